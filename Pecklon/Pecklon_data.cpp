/*
 * Turns one model list into both the handle globals and the table that loads them, and serves a
 * built-in value table through one shared reader. Start-up rewinds the reader, brings up the game
 * base and only then loads the models, because the load path depends on it. Typed reads all take
 * their value from one step that advances the position, then convert it.
 */
#include "Pecklon/Pecklon_data.h"

#include <cstdlib>

#include "Pecklon/glx.h"
#include "platform/system/runtime.h"
#include "source/models/models.h"
#include "source/render/modelgl.h"

#define PECKLON_DEFINE_MODEL(global, file) int global = 0;
// Each handle is 0 until LoadModelList writes it through the pointer in kModelList.
PECKLON_MODEL_LIST(PECKLON_DEFINE_MODEL)
#undef PECKLON_DEFINE_MODEL

#define PECKLON_MODEL_ENTRY(global, file) {&global, file},
const TModelListEntry kModelList[kModelListSize] = {PECKLON_MODEL_LIST(PECKLON_MODEL_ENTRY)};
#undef PECKLON_MODEL_ENTRY

namespace {

// The GL canvas over the whole 80 x 40 grid, then the terminator.
const TDataValue kControlTable[] = {
    {TDataValue::Int, 48, nullptr}, {TDataValue::Int, 99, nullptr},  {TDataValue::Int, 0, nullptr},
    {TDataValue::Int, 80, nullptr}, {TDataValue::Int, 0, nullptr},   {TDataValue::Int, 40, nullptr},
    {TDataValue::Int, 0, nullptr},  {TDataValue::String, 0, "P1"},   {TDataValue::String, 0, ""},
    {TDataValue::Int, -100, nullptr}, {TDataValue::Int, 0, nullptr}, {TDataValue::Int, 0, nullptr},
    {TDataValue::Int, 0, nullptr},  {TDataValue::Int, 0, nullptr},   {TDataValue::Int, 0, nullptr},
    {TDataValue::Int, 0, nullptr},  {TDataValue::String, 0, ""},     {TDataValue::String, 0, ""},
};

std::string NumberText(const TDataValue& v) {
  switch (v.kind) {
    case TDataValue::Int:
      return std::to_string(static_cast<int>(v.number));
    case TDataValue::String:
      return v.text ? v.text : "";
    // Float and Double share this branch; Int drops any fraction instead.
    default:
      return FloatText(v.number);
  }
}

}  // namespace

TDataReader& ControlTableData() {
  static TDataReader reader(kControlTable, static_cast<int>(std::size(kControlTable)));
  return reader;
}

// At the end the position stays put, so further reads give 0, and ReadString gives "0", not an
// empty text.
TDataValue TDataReader::Next() {
  if (pos_ >= count_) return {TDataValue::Int, 0, nullptr};
  return values_[pos_++];
}

int TDataReader::ReadInt() {
  TDataValue v = Next();
  // Parsing stops at the first character that does not fit: "12a" gives 12 and "P1" gives 0.
  if (v.kind == TDataValue::String) return static_cast<int>(std::strtol(v.text ? v.text : "", nullptr, 10));
  return Int(v.number);
}

float TDataReader::ReadFloat() {
  TDataValue v = Next();
  if (v.kind == TDataValue::String) return std::strtof(v.text ? v.text : "", nullptr);
  return static_cast<float>(v.number);
}

std::string TDataReader::ReadString() { return NumberText(Next()); }

int StartPecklonData() {
  static bool started = false;
  if (started) return 0;
  // Set before the work, so a call made during start-up also returns at once.
  started = true;
  ControlTableData().Restore();
  StartGLX();
  return LoadModelList();
}

int LoadModelList() {
  for (const TModelListEntry& entry : kModelList) *entry.global = ModelData.LoadModel(ModelDir + entry.file);
  return 0;
}
