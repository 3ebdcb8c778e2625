// voicebank: drawing the panels. The sample panels are the bank's own
// views; the program draws only the header, the help and the preset tabs.
#include <algorithm>

#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mtext.h"
#include "tools/voicebank/voicebank.h"

namespace {

// The highlight's colour in the views.
constexpr int kTint[3] = {90, 150, 240};

// The codes are the values CurrDisplay holds, and the header prints the text returned here. A code
// outside 10 to 14 reads as "waveform", so a mode added without a case here would be shown under
// that name.
const char* DisplayName(int display) {
  switch (display) {
    case 10: return "waveform";
    case 11: return "3D";
    case 12: return "true 3D";
    case 13: return "segment";
    case 14: return "segments";
    default: return "waveform";
  }
}

// HelpText tells a heading by its exact text, "Keys" or "Mouse", so a heading renamed here must be
// renamed there too or it loses its colour. An empty string leaves a blank row between sections.
// In a short panel the lines at the end are dropped first, so the order is also a priority.
const char* const kSampleHelp[] = {
    "Keys",
    "Z S X D C V G B H N J M   notes C3 to B3",
    "Q 2 W 3 E R 5 T 6 Y 7 U I   notes C4 to C5",
    "Space   stop",
    "Left, Right   previous, next sub-voice",
    "F1 .. F5   waveform, 3D, true 3D, segment, grid",
    "F6   the voice page",
    "Home   whole sample in the view window",
    "Page Up, Page Down   page the view window",
    ", .   halve, double the segment size",
    "A   find the beat slices",
    "L   loop the highlight",
    "F   cross-fade from the cursor",
    "Up, Down   preset; Shift: folder",
    "Tab   next preset list; Return: apply",
    "Escape   quit",
    "",
    "Mouse",
    "Overview: click or drag moves the view window",
    "Wheel: scroll; Shift+wheel: wider, narrower",
    "Edit overview: drag moves the edit window",
    "Edit view: click sets the cursor, drag the",
    "  highlight; wheel zooms",
    "Grid: click picks a segment",
    "True 3D: drag turns, Shift+drag spaces",
    "Slices: x box removes, tab plays a slice",
    "LFO: the wheel picks one of the four",
};

const char* const kVoiceHelp[] = {
    "Every sub-voice of voice 1 on one time axis.",
    "",
    "Click a row   select its sub-voice",
    "Wheel over the stack   32, 64, 128, 256 tables",
    "Wheel over the table   previous, next table",
    "Note keys, Space, Left, Right   as before",
    "F6   the sample page",
};

}  // namespace

// The arrays are static and the span takes its length from them, so a line can be added without
// touching a count and the result stays valid after the call. A page other than kVoicePage gets
// the sample page's help.
std::span<const char* const> TVoiceBankApp::HelpLines(int page) {
  if (page == kVoicePage) return kVoiceHelp;
  return kSampleHelp;
}

// Background, frame and text are painted in that order, since each lies over the one before.
void TVoiceBankApp::DrawEmpty(const TMControl& c, const std::string& text) {
  SetDrawAlpha(1.0f);
  SetDrawColor(24, 26, 30);
  DrawRect(float(c.nX), float(c.nY), float(c.nWidth), float(c.nHeight));
  SetDrawColor(60, 64, 72);
  MFrame(float(c.nX), float(c.nY), float(c.nWidth), float(c.nHeight));
  SetDrawColor(120, 124, 132);
  DrawText(text, float(c.nX + 10), float(c.nY + 8));
}

// Drawing takes its lines from the same builders, so the boxes returned here match what is on
// screen. A panel without text of its own gives an empty list.
std::vector<TVoiceBankApp::TextLine> TVoiceBankApp::PanelText(const TMControl& c) {
  if (c.nID == kHeader) return HeaderText(c);
  if (c.nID == kHelp) return HelpText(c);
  if (c.nID == kPresetTabs) return PresetTabsText(c);
  return {};
}

void TVoiceBankApp::DrawLines(const std::vector<TextLine>& lines) {
  SetDrawAlpha(1.0f);
  for (const TextLine& line : lines) {
    SetDrawColor(line.colour[0], line.colour[1], line.colour[2]);
    DrawText(line.text, float(line.x), float(line.y));
  }
}

std::vector<TVoiceBankApp::TextLine> TVoiceBankApp::HeaderText(const TMControl& c) {
  // The audio output on the right, the sub-voice on the left; a long file
  // name is what gives way, so that neither runs into the other.
  const std::string audio =
      FitText(silentAudio_.empty() ? "audio: " + GetAudioDriver()->Name() : "audio: silent, " + silentAudio_,
              c.nWidth / 2);
  // Measured after the cut, so the room left for the sub-voice text follows the audio text as it
  // is drawn.
  const int audioWidth = TextWidth(audio);
  // The 24 pixels are the two outer margins of 4 and a gap of 16. In a header 1184 wide with audio
  // text of 200, room is 960: the left text ends by 964 and the audio starts at 980, counted from
  // the panel's left edge.
  const int room = c.nWidth - audioWidth - 24;
  const TVoice* voice = bank->Sounding(kVoice, subVoice_);
  std::string text = "voicebank: no sample loaded. Name sample files on the command line.";
  if (voice) {
    // This is the place in loading order, from 0, which can differ from the sub-voice number; the
    // text adds 1 to it.
    const size_t at = size_t(std::find(loaded_.begin(), loaded_.end(), subVoice_) - loaded_.begin());
    const std::string head = "Voice 1, sub-voice " + std::to_string(subVoice_) + " (" + std::to_string(at + 1) +
                             " of " + std::to_string(loaded_.size()) + "):  ";
    const std::string tail = "   " + std::to_string(voice->Frames()) + " frames, " +
                             (voice->Channels() > 1 ? "stereo" : "mono") +
                             (voice->VoiceType == VOICE_LOOPED ? ", looped" : "") +
                             "   display: " + DisplayName(voice->CurrDisplay);
    const std::string name = voice->Name + "  \"" + voice->strAlias + "\"";
    // Head and tail are measured first and the name gets what remains, so the frame count and
    // display mode stay readable beside a long name.
    text = head + FitText(name, room - TextWidth(head) - TextWidth(tail)) + tail;
  }
  // This second cut covers a head and tail that are too wide even without the name, and the
  // message shown when nothing is loaded.
  text = FitText(text, room);
  const int height = int(TextHeight(text)), y = c.nY + 4;
  return {{kHeader, text, {200, 204, 212}, c.nX + 4, y, int(TextWidth(text)), height},
          {kHeader, audio, {130, 134, 142}, c.nX + c.nWidth - audioWidth - 4, y, audioWidth, height}};
}

std::vector<TVoiceBankApp::TextLine> TVoiceBankApp::HelpText(const TMControl& c) {
  const auto lines = HelpLines(CurrentPage);
  auto heading = [](const char* line) { return line == std::string("Keys") || line == std::string("Mouse"); };
  // Whole lines, at the font's line height, as many as the panel holds.
  const int step = int(TextHeight("")), room = step > 0 ? (c.nHeight - 8) / step : 0;
  // Starts from the lines that fit, then steps back over headings and blank lines left at the end.
  // With a step of 20 and a panel 380 high, 18 lines fit; on the sample page the 18th is "Mouse"
  // and the 17th is blank, so 16 are shown.
  size_t shown = std::min(lines.size(), size_t(std::max(room, 0)));
  while (shown > 0 && (heading(lines[shown - 1]) || !*lines[shown - 1])) shown--;
  std::vector<TextLine> out;
  for (size_t k = 0; k < shown; k++) {
    const std::string text = FitText(lines[k], c.nWidth - 8);
    if (text.empty()) continue;
    // The heading test reads the uncut line, so a heading shortened to fit keeps its colour.
    const std::array<int, 3> colour = heading(lines[k]) ? std::array{200, 204, 212} : std::array{150, 154, 162};
    // The row comes from k, not from the number of lines put out, so a skipped blank line still
    // takes up its height.
    out.push_back({kHelp, text, colour, c.nX + 4, c.nY + 4 + int(k) * step, int(TextWidth(text)), step});
  }
  return out;
}

std::vector<TVoiceBankApp::TextLine> TVoiceBankApp::PresetTabsText(const TMControl& c) {
  // The order must follow the PresetList enum, because DrawPresetTabs lights the box whose index
  // equals PresetShown.
  static const char* const kNames[] = {"LFO", "Envelope", "Rotor"};
  // The same division as in DrawPresetTabs, so text and boxes line up. At the full width of 296, w
  // is 98: the box is 96 wide and the text may take 86 from pixel 8, ending 2 pixels inside it.
  const int w = c.nWidth / 3;
  std::vector<TextLine> out;
  for (int k = 0; k < 3; k++) {
    // Within the tab's box, w - 2 wide, with 8 pixels before the text.
    const std::string text = FitText(kNames[k], w - 12);
    if (!text.empty())
      out.push_back({kPresetTabs, text, {220, 222, 228}, c.nX + k * w + 8, c.nY + 4, int(TextWidth(text)),
                     int(TextHeight(text))});
  }
  return out;
}

void TVoiceBankApp::DrawVoices(const TMControl& c) {
  // One time axis for all: the longest sample spans the row.
  int span = 1;
  // Starting from 1 keeps the span above zero when there is no sample or only empty ones.
  for (int sv : loaded_)
    if (const TVoice* voice = bank->Sounding(kVoice, sv)) span = std::max(span, voice->Frames());
  // Four pixels of each row are left as a gap. Three samples in a panel 816 high give rows of 62,
  // the upper limit, drawn 58 high.
  const int rowH = VoiceRowHeight(c.nHeight), h = rowH - 4;
  // The thumbnail and the label keep their widths in the smallest window's
  // panel and narrower ones share the width alike, so that every row keeps
  // its time axis.
  constexpr int kFullThumb = 150, kFullLabel = 130, kSmallestPanel = kMinWidth - 24 - kColumnWidth;
  // kSmallestPanel is 800 - 24 - 296 = 480. From that width up the thumbnail is 150 and the label
  // 130; at 240 they shrink to 75 and 65, which leaves 100 for the time axis.
  const int thumb = kFullThumb * std::min(c.nWidth, kSmallestPanel) / kSmallestPanel;
  const int label = kFullLabel * std::min(c.nWidth, kSmallestPanel) / kSmallestPanel;
  for (size_t r = 0; r < loaded_.size(); r++) {
    // The row is placed by its index in loaded_, the same index VoiceRow looks up, so a sub-voice
    // skipped below leaves its row blank instead of moving the later ones up.
    const int sv = loaded_[r], y = c.nY + int(r) * rowH;
    // Rows are at least 20 high, so many samples can overrun a low panel. With 32 in a panel 500
    // high, 25 rows are drawn and the rest are left out whole.
    if (y + h > c.nY + c.nHeight) break;
    const TVoice* voice = bank->Sounding(kVoice, sv);
    if (!voice) continue;
    SetDrawAlpha(1.0f);
    SetDrawColor(24, 26, 30);
    DrawRect(float(c.nX), float(y), float(thumb), float(h));
    // The wave data trace takes the colour the host sets.
    SetDrawColor(150, 200, 160);
    bank->DisplayWavData(kVoice, sv, c.nX, y, thumb, h, c.nX + thumb, y + h, -1);
    SetDrawAlpha(1.0f);
    SetDrawColor(sv == subVoice_ ? 235 : 170, sv == subVoice_ ? 238 : 174, sv == subVoice_ ? 245 : 182);
    DrawText(FitText(std::to_string(sv) + "  " + voice->strAlias, label - 12), float(c.nX + thumb + 8), float(y + 4));
    const int cx = c.nX + thumb + label, cw = c.nWidth - thumb - label;
    bank->DisplayCombine2D(kVoice, sv, cx, y, cw, h, cx + cw, y + h, 0, 0, 0, span, 1);
    if (sv == subVoice_) {
      SetDrawAlpha(1.0f);
      SetDrawColor(AppHL.r, AppHL.g, AppHL.b);
      // The frame lies one pixel outside the row, within the gap between rows, so it covers none
      // of the row's drawing.
      MFrame(float(c.nX - 1), float(y - 1), float(c.nWidth + 2), float(h + 2));
    }
  }
}

void TVoiceBankApp::DrawPresetTabs(const TMControl& c) {
  const int w = c.nWidth / 3;
  for (int k = 0; k < 3; k++) {
    SetDrawAlpha(1.0f);
    if (k == PresetShown)
      SetDrawColor(AppHL.r, AppHL.g, AppHL.b);
    else
      SetDrawColor(48, 52, 60);
    // The box is 2 pixels narrower than its third, which parts the tabs. The boxes are painted
    // before the names, which they would otherwise cover.
    DrawRect(float(c.nX + k * w), float(c.nY), float(w - 2), float(c.nHeight));
  }
  DrawLines(PresetTabsText(c));
}

int TVoiceBankApp::MCustomDraw(TMControl* control, int) {
  if (!control) return 0;
  const TMControl& c = *control;
  const int v = kVoice, sv = subVoice_;
  const TVoice* voice = bank->Sounding(v, sv);
  const int x = c.nX, y = c.nY, w = c.nWidth, h = c.nHeight, right = x + w, bottom = y + h;
  // The highlight shows in the plain waveform; it would turn the other
  // display modes back into it.
  const int highlight = voice && voice->CurrDisplay == 10 ? 1 : 0;
  // The panels named here draw without a selected sample; DrawVoices checks each sub-voice itself.
  // A new panel that needs no sample must be added here, or it stays an empty box until one is
  // loaded.
  const bool needsSample = c.nID != kHeader && c.nID != kHelp && c.nID != kPresetTabs &&
                           c.nID != kPresetBrowse && c.nID != kPresetPick && c.nID != kVoices;
  if (!voice && needsSample) {
    DrawEmpty(c, "");
    return 0;
  }
  switch (c.nID) {
    case kOverview: bank->Display2D(v, sv, x, y, w, h, right, bottom, 0, highlight, kTint[0], kTint[1], kTint[2]); break;
    case kMain: bank->Display2D(v, sv, x, y, w, h, right, bottom, 1, highlight, kTint[0], kTint[1], kTint[2]); break;
    case kEditOverview:
      bank->Display2DEdit(v, sv, x, y, w, h, right, bottom, 0, kTint[0], kTint[1], kTint[2], TimeFrame, 1);
      break;
    case kEdit:
      bank->Display2DEdit(v, sv, x, y, w, h, right, bottom, 1, kTint[0], kTint[1], kTint[2], TimeFrame, 1);
      break;
    case kSlices: {
      // The beat-slice view writes the stretch it shows into the view
      // window; here that window belongs to the waveform panels, so it is
      // put back.
      TVoice& shown = *bank->Sounding(v, sv);
      // The reference taken above needs no null check, because needsSample has already turned this
      // panel away when there is no voice.
      const int start = shown.WindowStart, end = shown.WindowEnd;
      bank->Display2DBeatSlice(v, sv, x, y, w, h, right, bottom, 1, kTint[0], kTint[1], kTint[2], TimeFrame, 1);
      shown.WindowStart = start, shown.WindowEnd = end;
      break;
    }

    case kHeader:
    case kHelp: DrawLines(PanelText(c)); break;
    case kPresetTabs: DrawPresetTabs(c); break;
    case kPresetBrowse: Presets().DrawBrowse(c.nX, c.nY, c.nWidth, c.nHeight, -1); break;
    case kPresetPick: Presets().DrawPick(c.nX, c.nY, c.nWidth, c.nHeight, 0); break;
    case kVoices: DrawVoices(c); break;
    // TableAmount and Table go to both table panels, so the stack and the single table refer to
    // the same cut of the sample.
    case kTables: bank->DisplayHarmonicTables(v, sv, x, y, w, h, right, bottom, TableAmount, Table); break;
    case kTable:
      bank->DisplayHarmonicTable(v, sv, x, y, w, h, right, bottom, TableAmount, Table, 0, 0, 0, 0, 0);
      break;
    // The active LFO is asked for at each drawing, so the panel keeps no choice of its own that
    // could fall out of step with the bank.
    case kLFO: bank->DisplayLFO(v, sv, bank->GetActiveLFO(v, sv), x, y, w, h); break;

    default: break;
  }
  return 0;
}
