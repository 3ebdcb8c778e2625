// Operations of the model store's records.
#include <ctime>

#include "platform/system/runtime.h"
#include "source/models/modeldefine.h"

void TVertex::Copy(const TVertex* src) {
  if (src) *this = *src;
}

void TRGBAColor::SetCol(float red, float green, float blue, float alpha) {
  r = red;
  g = green;
  b = blue;
  a = alpha;
}

void TAnim::copy(const TAnim* src) {
  if (src) *this = *src;
}

int TTempVertex::GetVertex(float px, float py, float pz) const {
  for (int i = 0; i <= count; i++) {
    if (x[i] == px && y[i] == py && z[i] == pz) return i;
  }
  return -1;
}

int TTempVertex::AddVertex(float px, float py, float pz) {
  int found = GetVertex(px, py, pz);
  if (found >= 0) return found;
  if (count + 1 >= kTempVertexPoints) return -1;  // full: the arrays hold no more
  count++;
  x[count] = px;
  y[count] = py;
  z[count] = pz;
  return count;
}

void TTreePart::Set(float p0, float p1, float p2, float p3, float p4) {
  const float p[5] = {p0, p1, p2, p3, p4};
  for (int k = 0; k < 5; k++) profile[k] = Int(p[k]);
}

void TTree::FillProfile(int row, float c0, float c1, float c2, float c3, float c4) {
  if (row < 0 || row >= kTreeProfileRows) return;
  const float c[5] = {c0, c1, c2, c3, c4};
  // One running value through the four ramps, so each ramp starts where the
  // last one ended.
  float value = c0;
  for (int k = 0; k < 4; k++) {
    float step = (c[k + 1] - c[k]) / 25.0f;
    for (int s = 25 * k; s < 25 * k + 25; s++) {
      profile[row][s] = value * 0.01f;
      value += step;
    }
  }
}

void TFontDefine::Init() {
  for (int i = 0; i < kGlyphSlots; i++) {
    model[i] = -1;
    boldModel[i] = -1;
    selection[i] = 0;
  }
}

void TFontDefine::copy(const TFontDefine* src) {
  if (!src) return;
  for (int i = 0; i < kGlyphSlots; i++) {
    model[i] = src->model[i];
    boldModel[i] = src->boldModel[i];
    selection[i] = src->selection[i];
  }
}

namespace {

void CopyChannels(TAnimChannels& channels, int& animCount, int count, const TAnim* a,
                  const TAnim* b, const TAnim* c) {
  if (!a || !b || !c) return;
  animCount = count;
  const TAnim* src[3] = {a, b, c};
  for (size_t k = 0; k < 3; k++) {
    TAnim* channel = channels[k];
    (channel ? *channel : channels.Make(k)).copy(src[k]);
  }
}

}  // namespace

TGroup::TGroup() : StormLastEmit(MilliSecs()) {}

void TGroup::CopyAnim(int count, const TAnim* a, const TAnim* b, const TAnim* c) {
  CopyChannels(AnimGroup, AnimCount, count, a, b, c);
}

TModel::TModel() = default;
TModel::~TModel() = default;

void TModel::CopyAnim(int count, const TAnim* a, const TAnim* b, const TAnim* c) {
  CopyChannels(AnimModel, AnimCount, count, a, b, c);
}

void TModel::SetGuid() {
  if (locked) return;
  // The clock number never repeats within a run, so two models given a GUID
  // in the same millisecond still differ (compound files find their members
  // by GUID). The date and time texts have fixed widths, so the number is
  // told apart from them.
  static int64_t lastNumber = -1;
  int64_t number = MilliSecs();
  if (number <= lastNumber) number = lastNumber + 1;
  lastNumber = number;

  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%02d %s %04d%02d:%02d:%02d%lld", local.tm_mday,
                kMonths[local.tm_mon % 12], local.tm_year + 1900, local.tm_hour, local.tm_min,
                local.tm_sec, static_cast<long long>(number));
  GUID = text;
}
