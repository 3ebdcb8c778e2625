// voicebank: the bank, the window and its panels, and loading the files.
#include "tools/voicebank/voicebank.h"

#include <algorithm>

#include "platform/system/runtime.h"
#include "source/sampler/envelopelist.h"
#include "source/sampler/lfolist.h"
#include "source/sampler/rotorlist.h"
#include "source/sound/soundio.h"

namespace {
constexpr int kDrawCustom = 100000;
constexpr int kReleaseMs = 100;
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

void TVoiceBankApp::SetUp() {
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
  AddPanel(kSlices, 8, 620, 880, 180);
  AddPanel(kLFO, 896, 36, 296, 170);
  AddPanel(kPresetTabs, 896, 212, 296, 24);
  AddPanel(kPresetBrowse, 896, 240, 110, 180);
  AddPanel(kPresetPick, 1010, 240, 182, 180);
  AddPanel(kHelp, 896, 426, 296, 374);
  AddPage(kVoicePage);
  PageLayer[kVoicePage] = 1;
  AddPanel(kHeader, 8, 6, 1184, 26);
  AddPanel(kVoices, 8, 36, 880, 764);
  AddPanel(kTables, 896, 36, 296, 300);
  AddPanel(kTable, 896, 342, 296, 200);
  AddPanel(kHelp, 896, 548, 296, 252);
  SetPage(kSamplePage);
  SetWindowPos(40, 40);
  SetGraphicsResize(kWidth, kHeight, -1, -1, -1, -1);
  SetShowStatus(0);
  SetShowGrid(0);
  DontShowCtrlHighlight();
  // A drag keeps talking to the panel it started on, wherever the pointer goes.
  SetUsePersistantCtrls(1);
  Presets().SetHeight(PanelControl(kPresetPick)->nHeight);
}

int TVoiceBankApp::LoadFile(const std::string& path) {
  TSoundIO io;
  io.LoadTemp(path);
  if (io.GotSound != 1 || !io.TempSample || io.TempSound != path) {
    Print("voicebank: cannot load " + path);
    return 0;
  }
  int sv = 1;
  while (sv <= 32 && bank->Pair(kVoice, sv)) sv++;
  if (sv > 32) {
    Print("voicebank: voice 1 is full, " + path + " not loaded");
    return 0;
  }
  const std::string name = StripDir(path);
  const std::string alias = io.aliasName.empty() ? StripExt(name) : io.aliasName;
  // The loader hands over loop points only when the file has a loop.
  const int loopStart = io.LpStart < io.LpEnd ? io.LpStart : 0;
  const int loopEnd = io.LpStart < io.LpEnd ? io.LpEnd : 0;
  if (bank->TransferToVoice(kVoice, sv, io.TempSample, ExtractDir(path), name, alias, io.CurrChannel, loopStart,
                            loopEnd) != 1)
    return 0;
  // Envelope 1 shapes the volume: full while the key is held, a short fade
  // once it comes up, so a note ends with its key.
  bank->SetEnvelope(kVoice, sv, 0, 5, kReleaseMs);
  bank->SetMatrix(kVoice, sv, 4, 12, 1);
  loaded_.push_back(sv);
  if (subVoice_ == 0) SelectSubVoice(sv);
  return sv;
}

void TVoiceBankApp::SelectSubVoice(int sv) {
  if (sv == subVoice_) return;
  if (subVoice_ > 0) bank->Stop(kVoice, subVoice_);
  subVoice_ = sv;
  TimeFrame = 0;
  RedrawUI();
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
