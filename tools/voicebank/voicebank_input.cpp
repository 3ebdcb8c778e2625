// voicebank: the pointer, the wheel and the keys, handed to the bank.
#include <algorithm>

#include "platform/system/runtime.h"
#include "source/sampler/beatslice.h"
#include "source/sampler/note.h"
#include "tools/voicebank/voicebank.h"

namespace {

// Key codes (Windows virtual keys).
enum : int {
  kReturn = 13, kTab = 9, kEscape = 27, kSpace = 32, kPageUp = 33, kPageDown = 34, kHome = 36,
  kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kF1 = 112, kF6 = 117, kComma = 188, kPeriod = 190,
};
// The wheel's zoom stops one step short of kZoomMax, so it runs from 0 to 570.
constexpr int kZoomStep = 30, kZoomMax = 600;
// These are SetDisplay numbers, which the keys reach as kDisplayWave plus the F key's offset: F1
// gives 10, F3 gives 12 and F5 gives 14.
constexpr int kDisplayWave = 10, kDisplayTrue3d = 12, kDisplayGrid = 14;

}  // namespace

// Serves both the press (pressed true, from MMouseDown) and each move with the button held
// (pressed false, from MMouseMove). Cases that test pressed act once per click; the two overviews
// follow the pointer throughout.
void TVoiceBankApp::Point(TMControl& c, int x, int y, int shift, bool pressed) {
  const int sv = subVoice_;
  TVoice* voice = bank->Sounding(kVoice, sv);
  // The preset panels work with no voice. Every other panel stops here, which is what lets the
  // kMain case read voice without a check of its own.
  if (!voice && c.nID != kPresetTabs && c.nID != kPresetBrowse && c.nID != kPresetPick) return;
  // The clamp includes the far edge, so mx can equal nWidth and my can equal nHeight; the cases
  // below have to allow for that.
  const int mx = std::clamp(x, 0, c.nWidth), my = std::clamp(y, 0, c.nHeight);
  switch (c.nID) {
    case kOverview: bank->SetWindowFromMouse(kVoice, sv, mx, c.nWidth); break;
    case kEditOverview: bank->SetEditWindowFromMouse(kVoice, sv, mx, c.nWidth); break;
    case kMain:
      if (voice->CurrDisplay == kDisplayTrue3d && !pressed) {
        if (shift)
          bank->SetWindow3dSpacing(kVoice, sv, mx, c.nWidth);
        else
          bank->SetWindow3d(kVoice, sv, mx, my);
      } else if (voice->CurrDisplay == kDisplayGrid && pressed) {
        bank->SetSegmentFromMouse(kVoice, sv, mx, my, c.nX, c.nY, c.nWidth, c.nHeight);
      }
      break;
    case kEdit:
      // A drag marks the highlight from the press to the pointer.
      if (!pressed && dragged_) {
        int first, end;
        EditRange(first, end);
        const int a = FrameAt(downX_, c.nWidth, first, end), b = FrameAt(mx, c.nWidth, first, end);
        // Sorting the two frames lets a drag to the left mark the same range as one to the right:
        // index 0 takes the lower frame, index 1 the higher.
        bank->SetRange(kVoice, sv, std::min(a, b), 0);
        bank->SetRange(kVoice, sv, std::max(a, b), 1);
      }
      break;
    case kPresetTabs:
      // Each tab takes a third of the width. At width 300, x 99 gives 0, 100 gives 1 and 200 gives
      // 2; x 300 would give 3, so the clamp brings it back to 2.
      if (pressed) PresetShown = std::clamp(mx * 3 / std::max(c.nWidth, 1), 0, 2);
      break;
    case kPresetBrowse:
      if (pressed) Presets().MouseDownBrowse(my);
      break;
    case kPresetPick:
      if (pressed) Presets().MouseDownPick(my);
      break;
    case kVoices:
      if (pressed) {
        if (const int row = VoiceRow(my / VoiceRowHeight(c.nHeight)); row > 0) SelectSubVoice(row);
      }
      break;
    default: break;
  }
  RedrawUI();
}

// Acts on a click in kEdit that never became a drag. After a drag the highlight stands and the
// cursor stays where it was.
void TVoiceBankApp::Released(TMControl& c, int x, int) {
  if (c.nID != kEdit || dragged_) return;
  // A click in the edit view places the time-frame cursor.
  int first, end;
  EditRange(first, end);
  if (end > first) TimeFrame = FrameAt(std::clamp(x, 0, c.nWidth), c.nWidth, first, end);
  RedrawUI();
}

// A nonzero rose means the wheel went up. The preset lists are handled before the voice lookup, so
// they scroll with no sample loaded.
void TVoiceBankApp::Wheel(TMControl& c, int rose) {
  const int sv = subVoice_;
  TMultiList& list = Presets();
  if (c.nID == kPresetPick) {
    list.MouseWheel(rose);
    RedrawUI();
    return;
  }
  if (c.nID == kPresetBrowse) {
    list.KeyDownBrowse(rose ? kUp : kDown);
    RedrawUI();
    return;
  }
  TVoice* voice = bank->Sounding(kVoice, sv);
  if (!voice) return;
  const int step = rose ? -1 : 1;
  switch (c.nID) {
    case kLFO: bank->SetActiveLFO(kVoice, sv, std::clamp(bank->GetActiveLFO(kVoice, sv) + step, 0, 3)); break;
    case kTables:
      TableAmount = std::clamp(TableAmount + step, 1, 4);
      // A new TableAmount can offer fewer tables, so Table is pulled down to the last one it has.
      Table = std::min(Table, bank->GetWavetableAmount(TableAmount));
      break;
    case kTable: Table = std::clamp(Table + step, 1, bank->GetWavetableAmount(TableAmount)); break;
    case kOverview:
    case kMain: {
      // This comes before the widths are taken, so an end at or before the start has already been
      // moved to the sample's end. A negative end passes through and is handled separately below.
      OpenViewWindow(*voice);
      if (shiftKeyDown) {
        // Shift and the wheel widen or narrow the view window by an eighth.
        const int width = voice->WindowEnd < 0 ? voice->Frames() : voice->WindowEnd - voice->WindowStart;
        // A window of 1600 frames passes 100, negative when the wheel goes up. The floor of 1
        // keeps a narrow window from passing 0.
        bank->SetWindowModify(kVoice, sv, (rose ? -1 : 1) * std::max(width / 16, 1));
        break;
      }
      // The wheel scrolls the view window an eighth of its width a step (a
      // segment a step in the segment and 3D modes, which ignore the size).
      const int width = voice->WindowEnd < 0 ? 0 : voice->WindowEnd - voice->WindowStart;
      // A window of 8000 frames with a SegmentStep of 100 gives 8000 / 8 / 100 = 10. A negative
      // WindowEnd makes the width 0, and the step is then 1.
      const int step = std::max(width / 8 / std::max(voice->SegmentStep, 1), 1);
      bank->SetWindowPos(kVoice, sv, rose ? -step : step);
      break;
    }
    case kEditOverview: {
      int first, end;
      EditRange(first, end);
      bank->ModifyEditWindowStart(kVoice, sv, (rose ? -1 : 1) * std::max((end - first) / 8, 1));
      break;
    }
    case kEdit:
    case kSlices: {
      int& zoom = View().zoom;
      // zoom is a reference into View(), so the stored value and the one given to the bank stay
      // equal.
      zoom = std::clamp(zoom + (rose ? kZoomStep : -kZoomStep), 0, kZoomMax - kZoomStep);
      bank->SetZoom(kVoice, sv, zoom);
      break;
    }
    // Panels without a wheel action leave here, before the redraw.
    default: return;
  }
  RedrawUI();
}

int TVoiceBankApp::MMouseDown(int x, int y, int, int, int shift, TMControl* c) {
  if (!c) return 0;
  // The pressed panel is remembered so that moves and the release count only while the pointer is
  // over that same panel.
  downPanel_ = c->nID;
  downX_ = x, downY_ = y;
  dragged_ = false;
  if (c->nID == kSlices) {
    SliceClick(*c);
    return 0;
  }
  Point(*c, x, y, shift, true);
  return 0;
}

int TVoiceBankApp::MMouseMove(int x, int y, int, int, int shift, int down, TMControl* c) {
  if (!c || !down || c->nID != downPanel_) return 0;
  // Up to 2 pixels of movement on either axis still counts as a click. Once set, dragged_ holds
  // until the next press, even if the pointer returns to where it started.
  if (std::abs(x - downX_) > 2 || std::abs(y - downY_) > 2) dragged_ = true;
  Point(*c, x, y, shift, false);
  return 0;
}

int TVoiceBankApp::MMouseUp(int x, int y, int, int, int, TMControl* c) {
  if (c && c->nID == downPanel_) Released(*c, x, y);
  // Cleared wherever the button comes up, so a release over another panel also ends the drag.
  downPanel_ = 0;
  return 0;
}

int TVoiceBankApp::MMouseWheel(int direction, int, int, int, TMControl* c) {
  // Wheel reads the direction as a yes or no, so values other than 0 and 1 are dropped here.
  if (c && (direction == 0 || direction == 1)) Wheel(*c, direction);
  return 0;
}

void TVoiceBankApp::SliceClick(TMControl& c) {
  const int sv = subVoice_;
  const int hit = bank->Check2DBeatSlice(kVoice, sv, c.nX, c.nY, c.nWidth, c.nHeight, c.nX + c.nWidth,
                                         c.nY + c.nHeight);
  // The sign of hit picks the action: negative removes slice -hit, positive plays slice hit, 0
  // does nothing. -9999 is kept out so that it is not taken for slice 9999.
  if (hit < 0 && hit != -9999) {
    BeatSliceRemove(-hit);
  } else if (hit > 0) {
    // The label tab plays its slice.
    const TVoice* voice = bank->Sounding(kVoice, sv);
    if (voice && hit < BeatSlicesCount) {
      const int channels = std::max(voice->Channels(), 1);
      // Slice entries become frames by multiplying by BeatSliceRatio and dividing by the channels:
      // with a ratio of 4 and two channels, entry 1000 is frame 2000.
      const int start = BeatSlices[hit] * BeatSliceRatio / channels;
      // The last slice has no successor to end it, so it runs to the end of the sample.
      const int end = hit + 1 < BeatSlicesCount ? BeatSlices[hit + 1] * BeatSliceRatio / channels : voice->Frames();
      bank->PlayNotePart(kVoice, sv, 1, start, end);
    }
  }
  RedrawUI();
}

// Repairs an empty or reversed window by moving its end to the sample's end. A negative end is
// left alone, since the wheel code gives it a meaning of its own.
void TVoiceBankApp::OpenViewWindow(TVoice& voice) {
  if (voice.WindowEnd >= 0 && voice.WindowEnd <= voice.WindowStart) voice.WindowEnd = voice.Frames();
}

void TVoiceBankApp::Slice() {
  const TVoice* voice = bank->Sounding(kVoice, subVoice_);
  if (!voice || !voice->SamplePtr) return;
  FindBeatSlices(voice->SamplePtr, voice->Frames(), voice->Channels() > 1 ? 1 : 0, BeatSliceRatio);
  View().sliced = true;
  RedrawUI();
}

void TVoiceBankApp::ApplyPreset() {
  const int sv = subVoice_;
  if (PresetShown == kLFOPresets) bank->LFOApply(kVoice, sv);
  if (PresetShown == kEnvelopePresets) bank->EnvelopeApply(kVoice, sv);
  if (PresetShown == kRotorPresets) bank->RotorApply(kVoice, sv);
}

int TVoiceBankApp::MKeyDown(int, int, int key, int, int, int shift, int repeat, TMControl*) {
  const int sv = subVoice_;
  // Note keys are taken first, so a key that NoteOfKey maps never reaches the commands below.
  const int n = NoteOfKey(key);
  if (n >= 0) {
    // A held key's auto-repeats are no new press: the note sounds on.
    if (repeat || bank->PlayNote(kVoice, sv, note.GetPureNote(n)) != 1) return 0;
    // Both records are made only after PlayNote returned 1. Notes tells which sub-voice the key
    // started, with 0 for none, and noteKey_ tells which key last started a note there; MKeyUp
    // needs the two to agree.
    Notes[key] = sv;
    noteKey_[size_t(sv)] = key;
    RedrawUI();
    return 0;
  }
  TVoice* voice = bank->Sounding(kVoice, sv);
  // When the shown sub-voice is not in loaded_, at equals the list's size, and the bounds tests
  // for left and right both fail.
  const size_t at = size_t(std::find(loaded_.begin(), loaded_.end(), sv) - loaded_.begin());
  switch (key) {
    case kUp:
    case kDown:
      if (shift)
        Presets().KeyDownBrowse(key);
      else
        Presets().KeyDownPick(key);
      break;
    case kLeft:
      if (at > 0 && at < loaded_.size()) SelectSubVoice(loaded_[at - 1]);
      break;
    case kRight:
      if (at + 1 < loaded_.size()) SelectSubVoice(loaded_[at + 1]);
      break;
    case kTab: PresetShown = (PresetShown + 1) % 3; break;
    case kReturn: ApplyPreset(); break;
    case kSpace: bank->Stop(kVoice, sv); break;
    case kHome: bank->SetWindowAll(kVoice, sv); break;
    case kPageUp:
    case kPageDown:
      if (voice) OpenViewWindow(*voice);
      bank->SetWindowPos2(kVoice, sv, key == kPageUp ? -1 : 1);
      break;
    case kComma:
    case kPeriod:
      if (voice) {
        const int size = voice->SegmentSize;
        // Halving stops at 16: a size of 24 becomes 16, not 12.
        bank->SetSegmentSize(kVoice, sv, key == kPeriod ? size * 2 : std::max(size / 2, 16));
      }
      break;
    case 'A': Slice(); break;
    case 'L':
      // The highlight becomes the loop.
      if (voice && voice->HighlightEnd > voice->HighlightStart) {
        bank->SetLoop(kVoice, sv, voice->HighlightStart, 0);
        bank->SetLoop(kVoice, sv, voice->HighlightEnd, 1);
        bank->SetVolume(kVoice, sv, 7, float(VOICE_LOOPED));
      }
      break;
    case 'F': bank->SetLoop(kVoice, sv, TimeFrame, 6); break;
    case kF6:
      SetPage(CurrentPage == kSamplePage ? kVoicePage : kSamplePage);
      break;
    case kEscape: {
      TEvent quit;
      quit.id = EVENT_APPTERMINATE;
      PostEvent(quit);
      break;
    }
    default:
      // Other keys change nothing, and draw nothing.
      if (key < kF1 || key >= kF1 + 5) return 0;
      bank->SetDisplay(kVoice, sv, kDisplayWave + key - kF1);
      break;
  }
  RedrawUI();
  return 0;
}

int TVoiceBankApp::MKeyUp(int, int, int key, int, int, int, TMControl*) {
  // The release goes to the sub-voice the key started, whichever is shown
  // now, and only while that note is still the key's: a later key's note on
  // the same sub-voice sounds on (legato).
  if (key < 0 || key >= 256 || !Notes[key]) return 0;
  const int sv = Notes[key];
  Notes[key] = 0;
  // Press one key, then a second on the same sub-voice: noteKey_ now holds the second. Releasing
  // the first clears its Notes entry and returns here; releasing the second goes on to KeyUp.
  if (noteKey_[size_t(sv)] != key) return 0;
  noteKey_[size_t(sv)] = 0;
  bank->KeyUp(kVoice, sv);
  RedrawUI();
  return 0;
}
