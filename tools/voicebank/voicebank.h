// voicebank: the window through which a person reaches the sampler. It loads
// sample files into voice 1 of a bank (one sub-voice a file), shows the
// selected sub-voice in the bank's views, plays it from the computer
// keyboard and hands the mouse, the wheel and the keys to the bank's view
// state, its beat-slice hit tests and its preset pick lists. It is a window
// over the shell, not a sampler application: there is no MIDI input, no
// saving, and no more than these views.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "source/sampler/beatslice.h"
#include "source/sampler/voice.h"
#include "source/shell/varnix2.h"

// A name as one report line shows it: printable text (UTF-8 included) as it
// stands; a newline, tab or return as \n, \t, \r; every other control
// (C0, DEL, C1) and every byte that is not UTF-8 as \xHH: a name neither
// splits its line nor acts on the terminal.
std::string ShownName(const std::string& name);

class TVoiceBankApp : public TVarnix2 {
 public:
  static constexpr int kVoice = 1;  // the voice the files go into
  static constexpr const char* kRemoveBox = "remove.png";  // a beat slice's remove box
  static constexpr int kWidth = 1200, kHeight = 860;
  // The smallest window the panels are laid out in: a window made smaller
  // than the full layout gets every panel, laid out again, down to this size.
  static constexpr int kMinWidth = 800, kMinHeight = 690;
  // The right-hand column (LFO, presets, help, tables) in the full layout.
  static constexpr int kColumnX = 896, kColumnWidth = 296;
  // The views' least width beside the column: a window narrower than the
  // program's smallest (a tiling manager's tile) narrows the column rather
  // than the views below it.
  static constexpr int kNarrowestViews = 160;
  // The loop draws the page at most once a frame.
  static constexpr int kFrameMs = 16;
  // A compositing manager (mutter) may go on showing the picture from
  // before a size change, cut to the new size, when the program's drawing
  // reaches the window while the manager still sizes it: the page is drawn
  // again once the size has stood this long.
  static constexpr int kResizeSettleMs = 200;

  // Two pages: the sample page shows the selected sub-voice, the voice page
  // every loaded sub-voice on one time axis and the selected one cut into
  // wavetables.
  enum Page : int { kSamplePage, kVoicePage };

  // The panels, by control id. Each is a control of its page whose
  // rectangle the shell lays out and hit-tests.
  enum Panel : int {
    kHeader = 1,
    kOverview,      // the whole sample; a click or drag moves the view window
    kMain,          // the view window in the display mode's view
    kEditOverview,  // the whole sample; a drag moves the edit window
    kEdit,          // the edit window: click sets the cursor, drag the highlight
    kSlices,        // beat-slice markers over the edit window
    kLFO,           // the active LFO's shape
    kPresetTabs,    // LFO, envelope and rotor preset lists
    kPresetBrowse,  // the list's folders
    kPresetPick,    // the folder's presets
    kHelp,
    kVoices,        // voice page: a row a loaded sub-voice; a click selects it
    kTables,        // voice page: every wavetable of the sample, stacked
    kTable,         // voice page: one wavetable
  };

  // Which preset list the preset panels show.
  enum PresetList : int { kLFOPresets, kEnvelopePresets, kRotorPresets };

  TVoiceBankApp();
  ~TVoiceBankApp() override;

  // Opens the audio output and makes the bank, then the window and its panels.
  void SetUp();
  // Loads one file through the sample loader into the next free sub-voice
  // of voice 1 and prints a line saying how it loaded: the sub-voice, or 0
  // after printing why it was not loaded. The line names the file as the
  // user named it (`given`, a path on the command line; path itself when
  // empty), so that two files of one name in different folders are told apart.
  int LoadFile(const std::string& path, const std::string& given = {});
  // One line on standard error for each start-up resource that is missing
  // or broken: the resources folder, the slices' remove box, the font.
  void ReportStartResources();
  // Why the audio is silent, empty while a sound device plays it.
  const std::string& SilentAudio() const { return silentAudio_; }

  // The shown sub-voice and the loaded ones, in loading order.
  int SubVoice() const { return subVoice_; }
  const std::vector<int>& Loaded() const { return loaded_; }
  void SelectSubVoice(int sv);
  TMultiList& Presets();
  // The panel's control on the page shown, null when that page has none.
  TMControl* PanelControl(int panel);

  // The note key's index in the note table (C3 = 36 ...), -1 for no note key.
  static int NoteOfKey(int key);
  // The frame of the sample under column mx of a panel showing frames
  // first..end across its width less its 1-pixel frame.
  static int FrameAt(int mx, int width, int first, int end);
  // The height of a row of the voice page, by the panel's height.
  int VoiceRowHeight(int panelHeight) const;
  // The edit window as the edit views show it: the whole sample while none is set.
  void EditRange(int& first, int& end) const;
  // The help panel's lines on a page; an empty line parts two sections.
  static std::span<const char* const> HelpLines(int page);

  // A line of the program's own text as the page lays it out: the panel
  // it is drawn in, its colour and its box, the font's line height high.
  struct TextLine {
    int panel = 0;
    std::string text;
    std::array<int, 3> colour{};
    int x = 0, y = 0, width = 0, height = 0;
  };
  // The lines of a panel's own text (the header, the preset tabs, the
  // help), as drawn: each keeps the font's line height and lies whole
  // inside its panel, none over another. A line too long for its panel is
  // cut with an ellipsis; lines that find no room are left out, a whole
  // line at a time, and a help section's heading never stands last without
  // a line of its own.
  std::vector<TextLine> PanelText(const TMControl& c);

  std::unique_ptr<TVoices> bank;
  int TimeFrame = 0;        // frame of the edit views' time-frame cursor
  int PresetShown = kLFOPresets;
  int TableAmount = 2;      // wavetable count code: 1 to 4 give 32 to 256 tables
  int Table = 1;            // the wavetable shown alone, 1 to the count
  int Notes[256] = {};      // per note key: the sub-voice its held note plays, 0 for none

  // ---- The loop ---------------------------------------------------------------
  // A turn of the loop takes every event waiting, then draws the page once
  // if anything changed, so that a held key's auto-repeats or a burst of
  // wheel steps never queue up drawings behind them. While a note sounds
  // the page is drawn every frame, so that its play line moves.
  int ProgMain() override;
  // One turn: waits up to waitMs (-1: until one comes) for an event, and no
  // longer than the frame's rest while a drawing is due or a channel plays
  // and the window can be seen; dispatches it and those behind it, and
  // draws the page when it changed and a frame has passed since the last
  // drawing.
  void RunTurn(int waitMs);
  // While a turn dispatches, a redraw only marks the page as changed.
  int RedrawUI() override;
  int MResize() override;
  // Below the full width the right-hand column keeps its width, so that its
  // text stays whole, and the views left of it give up the room, down to
  // kNarrowestViews; narrower still, the column gives up the rest, its
  // panels in proportion, until the two share the width equally.
  int ResetControlPositions(int width, int height, int statusHeight) override;
  // The column's width in a window of that width.
  static int ColumnWidth(int windowWidth);
  // Where an edge of a panel below the header, at fullY in the full
  // layout, lies in a window of that height: the header and the preset
  // tabs keep their heights, so that their text shows whole, and the other
  // panels share the rest in the full layout's proportions.
  static int PanelEdge(float fullY, int height);

  // ---- Shell hooks ------------------------------------------------------------
  int MCustomDraw(TMControl* control, int live) override;
  int MMouseDown(int x, int y, int ctrl, int cmd, int shift, TMControl* control) override;
  int MMouseMove(int x, int y, int ctrl, int cmd, int shift, int down, TMControl* control) override;
  int MMouseUp(int x, int y, int ctrl, int cmd, int shift, TMControl* control) override;
  int MMouseWheel(int direction, int x, int y, int total, TMControl* control) override;
  int MKeyDown(int x, int y, int key, int ctrl, int cmd, int shift, int repeat, TMControl* control) override;
  int MKeyUp(int x, int y, int key, int ctrl, int cmd, int shift, TMControl* control) override;

 private:
  void AddPanel(int id, int x, int y, int w, int h);
  // True while the channel of a loaded sub-voice plays.
  bool AnyChannelPlays() const;
  // Panel drawing (voicebank_draw.cpp).
  std::vector<TextLine> HeaderText(const TMControl& c);
  std::vector<TextLine> HelpText(const TMControl& c);
  std::vector<TextLine> PresetTabsText(const TMControl& c);
  void DrawPresetTabs(const TMControl& c);
  void DrawEmpty(const TMControl& c, const std::string& text);
  void DrawVoices(const TMControl& c);
  // The sub-voice of a row of the voice page (rows from 0), 0 for none.
  int VoiceRow(int row) const;
  // Pointer routing by panel, positions relative to the panel.
  void Point(TMControl& c, int x, int y, int shift, bool pressed);
  void Released(TMControl& c, int x, int y);
  void Wheel(TMControl& c, int rose);
  void ApplyPreset();
  void Slice();
  // A press on the beat-slice view: a remove box removes its slice, a label tab plays it.
  void SliceClick(TMControl& c);
  // The view window as the wheel and paging read it: a window that ends at
  // or before its start (the whole-sample window of a mono sub-voice) runs
  // to the end of the sample, as a stereo sub-voice's does.
  void OpenViewWindow(TVoice& voice);
  // Falls back to SDL's silent output when no sound device opens.
  void OpenAudio();
  // Draws the lines, each in its colour.
  void DrawLines(const std::vector<TextLine>& lines);

  // What belongs to one sub-voice of the views, kept while another is shown:
  // its beat slices (none until A is pressed on it) and its edit zoom.
  struct SubVoiceView {
    bool sliced = false;
    std::vector<int> envelope;
    int envelopeMax = 0, envelopeLast = -1, count = 0;
    std::array<int, kBeatSliceTableSize> slices{}, enabled{};
    int zoom = 0;  // the edit window's zoom, 0 (to the end) .. 570
  };
  void KeepSlices(SubVoiceView& view) const;
  void ShowSlices(const SubVoiceView& view) const;
  SubVoiceView& View() { return views_[size_t(subVoice_)]; }

  int subVoice_ = 0;
  std::vector<int> loaded_;
  int downPanel_ = 0;    // the panel the button went down on, 0 for none
  int downX_ = 0, downY_ = 0;
  bool dragged_ = false;
  std::array<SubVoiceView, 33> views_;  // by sub-voice, 1 .. 32
  std::array<int, 33> noteKey_{};       // by sub-voice: the key of the note it sounds
  std::string silentAudio_;
  bool holdDraws_ = false;   // a turn is dispatching its events
  bool pageChanged_ = false;
  bool lineShown_ = false;   // the last drawing showed a channel playing
  int drawnAt_ = -kFrameMs;  // when the page was last drawn
  int drawAgainAt_ = -1;     // when to draw the page again after a size change, -1: not due
};
