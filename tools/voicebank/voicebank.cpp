// voicebank: the bank, the window and its panels, and loading the files.
#include "tools/voicebank/voicebank.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/system/runtime.h"
#include "platform/video/video.h"
#include "source/sampler/beatslice.h"
#include "source/sampler/envelopelist.h"
#include "source/sampler/lfolist.h"
#include "source/sampler/rotorlist.h"

namespace {
constexpr int kDrawCustom = 100000;
}  // namespace

TVoiceBankApp::TVoiceBankApp() = default;

TVoiceBankApp::~TVoiceBankApp() {
  if (bank) bank->Shutdown();
}

void TVoiceBankApp::AddPanel(int id, int x, int y, int w, int h) {
  // The grid is the window in pixels, so a panel's place is its pixel rectangle.
  AddControl(kDrawCustom, kDrawCustom, 0, 0, id, kWidth, float(x), float(w), kHeight, float(y), float(h), 0, 0, 1, 1,
             1, 0, "", "", 0, 0, 0, 0, 0, "");
}

void TVoiceBankApp::OpenAudio() {
  // The engine's own fallback, the silent Null driver, keeps no sound: every
  // sample would show as empty. SDL's "dummy" output plays nowhere, in real
  // time, so notes, envelopes and views behave as with a device.
  if (GetAudioDriver()->Name() != "Null") return;
  const std::string why = SDL_GetError();
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SetAudioDriver("ZuroVezav") != 1) return;
  silentAudio_ = why.empty() ? "no sound device opened" : why;
  Print("voicebank: no sound device (" + silentAudio_ + "): the audio runs silent");
}

void TVoiceBankApp::SetUp() {
  OpenAudio();
  bank = std::make_unique<TVoices>();
  bank->Init();
  Print("Audio driver " + GetAudioDriver()->Name());
  SetBG(34, 36, 42);
  SetVersion("1");
  SetTitle("voicebank");
  FontInit(3);
  SetGrid(kWidth, kHeight);
  // Both pages: the header and the help on the right, the views between.
  AddPage(kSamplePage);
  PageLayer[kSamplePage] = 1;
  AddPanel(kHeader, 8, 6, 1184, 26);
  AddPanel(kOverview, 8, 36, 880, 70);
  AddPanel(kMain, 8, 112, 880, 250);
  AddPanel(kEditOverview, 8, 368, 880, 60);
  AddPanel(kEdit, 8, 434, 880, 180);
  AddPanel(kSlices, 8, 620, 880, 232);
  AddPanel(kLFO, 896, 36, 296, 170);
  AddPanel(kPresetTabs, 896, 212, 296, 24);
  AddPanel(kPresetBrowse, 896, 240, 110, 180);
  AddPanel(kPresetPick, 1010, 240, 182, 180);
  AddPanel(kHelp, 896, 426, 296, 426);
  AddPage(kVoicePage);
  PageLayer[kVoicePage] = 1;
  AddPanel(kHeader, 8, 6, 1184, 26);
  AddPanel(kVoices, 8, 36, 880, 816);
  AddPanel(kTables, 896, 36, 296, 300);
  AddPanel(kTable, 896, 342, 296, 200);
  AddPanel(kHelp, 896, 548, 296, 304);
  SetPage(kSamplePage);
  SetWindowPos(40, 40);
  // Any size from the smallest layout up: the panels scale with the window.
  // A screen smaller than the full layout (a laptop's) gets a window that
  // fits on it with its title bar and borders, so that no panel lies past
  // its edge.
  int width = kWidth, height = kHeight;
  if (int screenWidth = 0, screenHeight = 0; UsableWindowSize(screenWidth, screenHeight)) {
    width = std::clamp(screenWidth, kMinWidth, kWidth);
    height = std::clamp(screenHeight, kMinHeight, kHeight);
  }
  SetGraphicsResize(width, height, kMinWidth, kMinHeight, kWidth, kHeight);
  SetShowStatus(0);
  SetShowGrid(0);
  DontShowCtrlHighlight();
  // A drag keeps talking to the panel it started on, wherever the pointer goes.
  SetUsePersistantCtrls(1);
  MResize();
}

int TVoiceBankApp::ColumnWidth(int windowWidth) {
  // Three margins of 8: left of the views, between, right of the column.
  const int room = windowWidth - 24;
  return std::clamp(std::max(room - kNarrowestViews, room / 2), 0, kColumnWidth);
}

int TVoiceBankApp::PanelEdge(float fullY, int height) {
  // The full layout's band below the header, 36 to 852, stretched or
  // squeezed into the window's, the preset tabs' band keeping its height.
  constexpr float kTop = 36, kBottom = 852, kTabsTop = 212, kTabsBottom = 236, kTabs = kTabsBottom - kTabsTop;
  const float bottom = kTop + (kBottom - kTop) * float(height - kTop) / float(kHeight - kTop);
  const float scale = std::max(bottom - kTop - kTabs, 0.0f) / (kBottom - kTop - kTabs);
  float y = kTop + scale * (std::min(fullY, kTabsTop) - kTop);
  if (fullY > kTabsTop) y += std::min(fullY, kTabsBottom) - kTabsTop;
  if (fullY > kTabsBottom) y += scale * (fullY - kTabsBottom);
  return int(std::lround(y));
}

int TVoiceBankApp::ResetControlPositions(int width, int height, int statusHeight) {
  TVarnix2::ResetControlPositions(width, height, statusHeight);
  const int w = width > 1 ? width : AppWidth, h = width > 1 ? height - statusHeight : AppHeight;
  // Text keeps its own line height: the header and the preset tabs keep
  // their heights in pixels at any window height, and the panels below
  // share what is left.
  for (int i = 0; i <= ControlCount; ++i) {
    TMControl* c = Control(i);
    if (!c) continue;
    if (c->nID == kHeader) {
      c->nY = int(c->bYPos), c->nHeight = int(c->bYCount);
    } else {
      c->nY = PanelEdge(c->bYPos, h);
      c->nHeight = PanelEdge(c->bYPos + c->bYCount, h) - c->nY;
    }
    c->nY1 = c->nY + c->nHeight;
    c->nYMid = c->nY + c->nHeight / 2;
  }
  if (w >= kWidth) return 0;
  const int columnWidth = ColumnWidth(w);
  const int column = w - 8 - columnWidth;
  // A column panel's edges, in the full layout's pixels from the column's start.
  auto inColumn = [columnWidth](float offset) { return int(std::lround(double(offset) * columnWidth / kColumnWidth)); };
  for (int i = 0; i <= ControlCount; ++i) {
    TMControl* c = Control(i);
    if (!c) continue;
    if (c->bXPos >= kColumnX) {
      const float offset = c->bXPos - float(kColumnX);
      c->nX = column + inColumn(offset);
      c->nWidth = inColumn(offset + c->bXCount) - inColumn(offset);
    } else if (c->bXPos + c->bXCount <= kColumnX) {
      c->nWidth = std::max(column - 8 - c->nX, 0);
    } else {
      c->nWidth = std::max(w - 2 * c->nX, 0);  // the header, across both
    }
    c->nX1 = c->nX + c->nWidth;
    c->nXMid = c->nX + c->nWidth / 2;
  }
  return 0;
}

int TVoiceBankApp::MResize() {
  drawAgainAt_ = MilliSecs() + kResizeSettleMs;
  // The pick lists page by the rows their panel holds.
  if (!bank) return 0;
  const int index = FindControl(kSamplePage, kPresetPick);
  if (index < 0) return 0;
  for (TMultiList* list : std::initializer_list<TMultiList*>{bank->LFOList.get(), bank->EnvelopeList.get(),
                                                            bank->RotorList.get()})
    list->SetHeight(Control(index)->nHeight);
  return 0;
}

void TVoiceBankApp::SelectSubVoice(int sv) {
  if (sv == subVoice_ || sv < 1 || sv >= int(views_.size())) return;
  if (subVoice_ > 0) {
    bank->Stop(kVoice, subVoice_);
    KeepSlices(View());
  }
  subVoice_ = sv;
  ShowSlices(View());
  TimeFrame = 0;
  RedrawUI();
}

// The bank's beat slices are one set for the whole program; each sub-voice
// keeps its own here and puts it back when shown.
void TVoiceBankApp::KeepSlices(SubVoiceView& view) const {
  if (!view.sliced) return;
  view.envelope = BeatSlice;
  view.envelopeMax = BeatSliceMax;
  view.envelopeLast = BeatSliceCount;
  view.count = BeatSlicesCount;
  std::copy(std::begin(BeatSlices), std::end(BeatSlices), view.slices.begin());
  std::copy(std::begin(BeatSliceEnable), std::end(BeatSliceEnable), view.enabled.begin());
}

void TVoiceBankApp::ShowSlices(const SubVoiceView& view) const {
  BeatSliceClear();
  if (!view.sliced) return;
  BeatSlice = view.envelope;
  BeatSliceMax = view.envelopeMax;
  BeatSliceCount = view.envelopeLast;
  BeatSlicesCount = view.count;
  std::copy(view.slices.begin(), view.slices.end(), std::begin(BeatSlices));
  std::copy(view.enabled.begin(), view.enabled.end(), std::begin(BeatSliceEnable));
}

TMultiList& TVoiceBankApp::Presets() {
  if (PresetShown == kEnvelopePresets) return *bank->EnvelopeList;
  if (PresetShown == kRotorPresets) return *bank->RotorList;
  return *bank->LFOList;
}

TMControl* TVoiceBankApp::PanelControl(int panel) {
  const int index = FindControl(CurrentPage, panel);
  return index >= 0 ? Control(index) : nullptr;
}

int TVoiceBankApp::NoteOfKey(int key) {
  // Two rows of a piano: Z row from C3, Q row from C4, sharps on the row above.
  static const int kLower[] = {'Z', 'S', 'X', 'D', 'C', 'V', 'G', 'B', 'H', 'N', 'J', 'M'};
  static const int kUpper[] = {'Q', '2', 'W', '3', 'E', 'R', '5', 'T', '6', 'Y', '7', 'U', 'I'};
  for (int k = 0; k < 12; k++)
    if (kLower[k] == key) return 36 + k;
  for (int k = 0; k < 13; k++)
    if (kUpper[k] == key) return 48 + k;
  return -1;
}

int TVoiceBankApp::FrameAt(int mx, int width, int first, int end) {
  const int inner = std::max(width - 2, 1);
  const double f = first + double(std::clamp(mx - 1, 0, inner)) * (end - first) / inner;
  return std::clamp(int(f), first, std::max(first, end - 1));
}

void TVoiceBankApp::EditRange(int& first, int& end) const {
  const TVoice* voice = bank->Sounding(kVoice, subVoice_);
  first = 0, end = 0;
  if (!voice) return;
  end = voice->Frames();
  if (voice->EditWindowEnd >= 0) {
    first = std::clamp(voice->EditWindowStart, 0, end);
    end = std::clamp(voice->EditWindowEnd, first, end);
  }
}

int TVoiceBankApp::VoiceRowHeight(int panelHeight) const {
  const int rows = std::max(int(loaded_.size()), 1);
  return std::clamp(panelHeight / rows, 20, 62);
}

int TVoiceBankApp::VoiceRow(int row) const {
  return row >= 0 && size_t(row) < loaded_.size() ? loaded_[size_t(row)] : 0;
}
