// The sampler voice bank: the control snapshot of a sound, the sub-voice
// (one sample held as a sound, with how it plays, its mix, view state,
// overview and one level of undo and redo) and the bank of 32 voices by 32
// sub-voices that keeps sub-voices in a pool and plays each on a channel of
// its own.
//
// Voices and sub-voices are numbered 1..32; every table has 33 entries a
// dimension and index 0 is reserved. A pair outside 0..32, a pair that
// names no pool entry, and (for what needs a sound) a pair whose sound
// failed to load all answer as an empty pair.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/objects/sound.h"
#include "platform/audio/audiosample.h"
#include "source/sampler/envelopelist.h"
#include "source/sampler/harmonics.h"
#include "source/sampler/lfolist.h"
#include "source/sampler/note.h"
#include "source/sampler/rotorlist.h"

class TFilter;

// Voice types and table sizes.
constexpr int VOICE_ONESHOT = 2001, VOICE_LOOPED = 2002, VOICE_WAVETABLE = 2003, VOICE_MODE1 = 2004;
constexpr int VOICE_TABLE64 = 2021, VOICE_TABLE128 = 2022;

// The wave count of a `VoiceTable` value: 64, 128, or 32 for any other.
int WaveCountOfTable(int voiceTable);

// The synthesis controls of one sound, taken out or put back as a whole.
struct TVoiceData {
  int nDelay[4] = {}, nAttack[4] = {}, nDecay[4] = {}, nSustain[4] = {}, nRelease[4] = {};
  float fWave[4] = {}, fHertz[4] = {}, fOffset[4] = {}, fVOffset[4] = {}, fSync[4] = {}, fScale[4] = {};
  int nRotorLevel[16] = {};
  int nRotorActive = 0, nRotorTime = 0, nRotorCount = 0;
  int nMode1Repeat[128] = {};
  int nMode1Position[128] = {};
  int nMatrixLevel[15] = {};
  int nMatrix[15][17] = {};
};

// One sub-voice.
class TVoice {
 public:
  static constexpr int SOUND_UNKNOWN = 0, SOUND_MONO = 1, SOUND_STEREO = 2;
  static constexpr int BITS_8 = 8, BITS_16 = 16, BITS_24 = 24, BITS_32 = 32;

  TVoice();
  virtual ~TVoice();
  TVoice(const TVoice&) = delete;
  TVoice& operator=(const TVoice&) = delete;

  virtual int Init();
  // Pauses the channel when the sub-voice holds a sound.
  virtual int Stop(const TChannelPtr& channel);
  // Plays frames start..end on the channel: 1 played, 0 no sound.
  virtual int PlayPart(const TChannelPtr& channel, float trackedRate, float fixedRate, int start, int end);
  // Plays the whole sound. Mute mode -99 follows MixMute, 0 sounds, any
  // other value is silent.
  virtual int Play(const TChannelPtr& channel, float trackedRate, float fixedRate, float volume, int mute);
  // The sub-voice's sound from a record (8-bit and big-endian records are
  // made 16-bit first); 1 when a sound was made.
  virtual int SoundFromSample(const std::shared_ptr<TAudioSample>& sample);
  virtual int Transfer(const std::shared_ptr<TAudioSample>& sample, const std::string& folder, const std::string& name,
                       const std::string& alias, int flag);
  virtual int ResetVoice();
  virtual int ResetData();
  // The sound's loop from LoopStart and LoopEnd.
  virtual int SetLoop();
  virtual float GetHarmonic(int table, int harmonic, int code);
  virtual float SetHarmonic(int table, int harmonic, int code, float value);
  // Edit `code` of the sound (voice_edit.cpp): cuts, copies, pastes, length
  // and channel changes, loop cross-fades and the effects of EffectFilter;
  // takes the undo snapshot and puts the synthesis controls back after.
  virtual int DoFilter(int start, int end, int amount, int code);
  virtual int CopyControlData(const TSoundPtr& sound, TVoiceData* data, const std::string& label);
  virtual int PasteControlData(const TVoiceData* data, const TSoundPtr& sound, const std::string& label);
  virtual int SetUndo();
  virtual int SetRedo();
  virtual int Undo();
  virtual int Redo();
  virtual int CreateFromSound(const TSoundPtr& sound);
  virtual int RefillData(int channels, int frames, int16_t* address);
  virtual int FillData();

  // The sound's frames and channel count; 0 without a sound.
  int Frames() const;
  int Channels() const;

  std::unique_ptr<TAllHarmonics> Harmonics;
  int16_t* SamplePtr = nullptr;
  TSoundPtr Sound;
  int VoiceType = VOICE_ONESHOT;
  int OldVoiceType = VOICE_ONESHOT;
  int VoiceTable = VOICE_TABLE128;
  int SampleModified = 0;
  int ControlModified = 0;
  int Segment = 0;
  int SegmentLength = 128;
  std::string dir, Name, strAlias;
  float data[512] = {};
  int CurrChannel = 0;
  int CurrBits = 8;
  int CurrDisplay = 10;
  int CurrSegment = 0;
  int SegmentSize = 128;
  int SegmentStep = 1;
  int GotSound = 0;
  int WindowStart = 0, WindowEnd = -1;
  int EditWindowStart = 0, EditWindowEnd = -1;
  int HighlightStart = 0, HighlightEnd = -1;
  int LoopStart = 0, LoopEnd = -1;
  int LoopXFade = 0;
  int Mouse3dX = 180, Mouse3dY = 0;
  float Spacing3d = 1.0f;
  int ActiveLFO = 0;
  int ActiveEnvelope = 0;
  float mixvolume = 0.7f;
  int KeyboardTracking = 1;
  float MixPan = 0.0f;
  int MixMute = 0;
  int MixSolo = 0;
  float DrumVolume = 0.7f;
  float DrumPan = 0.0f;
  int DrumNote = 45;
  int MixStartDelay = 0;
  float RealMixVolume = 0.0f;
  std::unique_ptr<TFilter> EffectFilter;
  TSoundPtr UndoSound;
  std::unique_ptr<TVoiceData> UndoSoundData;
  TSoundPtr RedoSound;
  std::unique_ptr<TVoiceData> RedoSoundData;
  int CanRedo = 0, CanUndo = 0;
  int MarkA = -1, MarkB = -1;
  int loaded = 0;

 private:
  // The overview of mono or stereo data; `bound` is the last value index + 1
  // that may be read.
  void Overview(int channels, int frames, const int16_t* p, int bound);
  // Replaces Sound and SamplePtr together.
  void SetSound(TSoundPtr sound);
  // One edit code of DoFilter on a sub-voice with a sound; false for a
  // refused loop cross-fade.
  bool Edit(int start, int end, int amount, int code);
  bool CrossFade(int code);
};

// The bank.
class TVoices {
 public:
  static constexpr int kSize = 33;        // entries of each dimension; 1..32 in use
  static constexpr int kAllocEntries = 120;
  static constexpr int kPoolStep = 33;

  TVoices();
  virtual ~TVoices();
  TVoices(const TVoices&) = delete;
  TVoices& operator=(const TVoices&) = delete;

  // ---- Core (voice_bank.cpp) -------------------------------------------------------------
  virtual int CopyVoiceMix(int v, int sv);
  virtual int PasteVoiceMix(int v, int sv);
  virtual int newVoiceMixSingle(int v, int sv);
  virtual int newVoiceMix();
  virtual int NewVoices();
  virtual int InitSubVoice(int v, int sv);
  virtual int Init();
  virtual int Shutdown();
  virtual int GetAlloc(int v, int sv, int k);
  virtual int SetAlloc(int v, int sv, int k, int value);
  virtual int Redo(int v, int sv);
  virtual int Undo(int v, int sv);
  virtual int SetFXSend(int v, int sv, int k, int value);
  virtual int GetFXSend(int v, int sv, int k);
  virtual int SetFXRoute(int route);
  virtual int GetFXRoute();
  virtual int SetFX(int code, int unit, int value);
  virtual int GetFX(int code, int unit);
  virtual int16_t* GetPtr(int v, int sv);
  virtual int GetLength(int v, int sv);
  virtual int GetVoiceActive(int v);
  virtual int GetActive(int v, int sv);
  virtual std::string GetName(int v, int sv);
  virtual std::string GetFolder(int v, int sv);
  virtual std::string GetAlias(int v, int sv);
  virtual int SetAlias(int v, int sv, const std::string& alias);

  // ---- Sample edits (voice_edit.cpp) ----------------------------------------------------
  // Stops the pair and applies edit `code`; a paste (1..4) into an empty
  // pair first makes a one-frame "New Sound" there. 0.
  virtual int Filter(int v, int sv, int start, int end, int amount, int code);

  // ---- Marked sub-voice operations (voice_marked.cpp) --------------------------------------
  // Combine the marked pair's samples into the target's in place, index by
  // index; the target's channel is stopped first. Swap changes nothing.
  virtual int MarkedSubVoiceSwap(int v, int sv, int mv, int msv);
  virtual int MarkedSubVoiceAdd(int v, int sv, int mv, int msv);
  virtual int MarkedSubVoiceFadein(int v, int sv, int mv, int msv);
  virtual int MarkedSubVoiceFadeout(int v, int sv, int mv, int msv);
  virtual int MarkedSubVoiceApply(int v, int sv, int mv, int msv);

  // ---- Harmonic effects (voice_harmonic_fx.cpp) --------------------------------------------
  // Edits the sample as a row of equal waves (the harmonic tables' amount):
  // code 1 copies wave source - 1 over first..last, 2 to 5 interpolate and
  // fade, 6 fades the edges of each wave, 7 to 10 shrink or stretch the whole
  // sample, 11 averages pairs, 12 smooths across waves. 0.
  virtual int HarmonicEffect(int v, int sv, int code, int source, int first, int last);

  // ---- Parameter codes (voice_codes.cpp) ---------------------------------------------------
  virtual float GetVolume(int v, int sv, int code);
  virtual int SetVolume(int v, int sv, int code, float value);
  virtual TSoundPtr GetSound(int v, int sv);
  virtual float GetChannels(int v, int sv);
  virtual float GetStereo(int v, int sv);

  // ---- Ranges, loops and modulation settings (voice_ranges.cpp) ----------------------------
  virtual int GetRange(int v, int sv, int which);
  virtual int SetRange(int v, int sv, int value, int mode);
  virtual int ResetLoop(int v, int sv);
  virtual int GetLoop(int v, int sv, int which);
  virtual int SetLoop(int v, int sv, int value, int mode);
  virtual int GetActiveEnvelope(int v, int sv);
  virtual int SetActiveEnvelope(int v, int sv, int envelope);
  virtual int GetEnvelope(int v, int sv, int envelope, int stage);
  virtual int SetEnvelope(int v, int sv, int envelope, int stage, int value);
  virtual int GetDisplay(int v, int sv);
  virtual int SetDisplay(int v, int sv, int mode);
  virtual int GetModified(int v, int sv, int which);
  virtual int SetModified(int v, int sv, int which, int value);
  virtual int GetRotor(int v, int sv, int what, int step);
  virtual int SetRotor(int v, int sv, int what, int value, int step);
  virtual int GetMatrix(int v, int sv, int row, int column);
  virtual int SetMatrix(int v, int sv, int row, int column, int on);
  virtual int GetMatrixLevel(int v, int sv, int row);
  virtual int SetMatrixLevel(int v, int sv, int row, int level);

  // ---- Mode-1, harmonic and wavetable settings (voice_mode1.cpp) ---------------------------
  virtual int GetMode1(int v, int sv, int code, int step);
  virtual int Mode1Conform(int v, int sv);
  virtual int GetMode1Tables(int v, int sv);
  virtual int SetMode1(int v, int sv, int code, int step, int value);
  virtual float GetHarmonic(int v, int sv, int table, int harmonic, int code);
  virtual int SetHarmonic(int v, int sv, int table, int harmonic, int code, float value);
  virtual int SetWavetable(int v, int sv, int wave);

  // ---- Modulation presets (voice_presets.cpp) ----------------------------------------------
  virtual int GetActiveLFO(int v, int sv);
  virtual int SetActiveLFO(int v, int sv, int lfo);
  virtual int GetLFOWave(int v, int sv, int lfo);
  virtual int SetLFOWave(int v, int sv, int wave, int lfo);
  virtual int LFORemove(int v, int sv);
  virtual int LFOApply(int v, int sv);
  virtual int LFOAddToFolder(int v, int sv);
  virtual int RotorRemove(int v, int sv);
  virtual int RotorApply(int v, int sv);
  virtual int RotorAddToFolder(int v, int sv);
  virtual int EnvelopeRemove(int v, int sv);
  virtual int EnvelopeApply(int v, int sv);
  virtual int EnvelopeAddToFolder(int v, int sv);
  virtual float GetLFO(int v, int sv, int code, int lfo);
  virtual int SetLFO(int v, int sv, int code, float value);

  // ---- Copy and paste (voice_clipboard.cpp) ------------------------------------------------
  virtual int CopySubVoice(int v, int sv);
  virtual int PasteSubVoice(int v, int sv);
  virtual int CopyMatrix(int v, int sv);
  virtual int PasteMatrix(int v, int sv);
  virtual int CopyEnvelope(int v, int sv);
  virtual int PasteEnvelope(int v, int sv);
  virtual int CopyRotor(int v, int sv);
  virtual int PasteRotor(int v, int sv);
  virtual int CopyLFO(int v, int sv);
  virtual int PasteLFO(int v, int sv);

  // ---- Voice-bank file and WAV export (voice_file.cpp, voice_export.cpp) -------------------
  // 0 written, -1 not (the old file kept).
  virtual int Save(const std::string& path, const std::string& name);
  virtual int CollectForExport(const std::string& folder);
  virtual int SaveWavVoiceGroup(int v, int sv, const std::string& folder);
  virtual int SaveWav(int v, int sv, const std::string& folder);

  // ---- Wavetables (voice_wavetable.cpp) ----------------------------------------------------
  virtual int GetWavetableAmount(int amount);
  virtual int CalculateTable(int v, int sv, int third, int amount, int wave);
  virtual int ReFillData(int v, int sv);

  // ---- View window and segment state (voice_view_state.cpp) -------------------------------
  // Mouse positions count from the view's left or top edge; w and h are the
  // view's size in pixels. Segment size and step below 1 count as 1; views of
  // 2 pixels or less, grids under 10 x 12 pixels and a spacing extent of 0
  // change nothing.
  virtual int SetZoom(int v, int sv, int zoom);
  virtual int GetSegmentSize(int v, int sv);
  virtual int GetWindowSize(int v, int sv);
  virtual int SetSegmentSize(int v, int sv, int size);
  virtual int GetSegmentStep(int v, int sv);
  virtual int SetSegmentStep(int v, int sv, int step);
  virtual int SetSegmentFromMouse(int v, int sv, int mx, int my, int left, int top, int w, int h);
  virtual int SetSegment(int v, int sv, int n);
  virtual int GetSegment(int v, int sv);
  virtual int GetLastSegment(int v, int sv);
  virtual int SetWindow3d(int v, int sv, int x, int y);
  virtual int SetWindow3dSpacing(int v, int sv, int a, int b);
  virtual int SetWindowPos(int v, int sv, int d);
  virtual int SetWindowPos2(int v, int sv, int d);
  virtual int SetEditWindowFromMouse(int v, int sv, int mx, int w);
  virtual int SetWindowFromMouse(int v, int sv, int mx, int w);
  virtual int ForceModifyStart(int v, int sv, int d);
  // 1 when WindowStart did not move, else 0.
  virtual int SetWindowStart(int v, int sv, int s);
  virtual int GetWindowStart(int v, int sv);
  virtual int ModifyEditWindowStart(int v, int sv, int d);
  virtual int GetWindowEnd(int v, int sv);
  virtual int SetWindowAll(int v, int sv);
  virtual int SetWindowModify(int v, int sv, int d);

  // ---- Waveform and edit views (voice_view_wave.cpp, voice_view_edit.cpp) ------------------
  // Each draws one pair into the frame x, y, width, height through the 2D
  // layer; `right` and `bottom` are where its lines and overlays end. An
  // empty pair (no pool entry, no sound or no channel) draws nothing and
  // answers 1. Geometry too small for a view's scale, widths of 2 or less and
  // ranges outside the sample draw at most flat lines; no word outside the
  // sample is read.
  //
  // The waveform view: the whole sample (`zoomed` 0, window range red and
  // overlaid) or the window range; zoomed display types 11 to 14 go to the
  // 3D and segment views and stereo pairs to Display2DStereo, answering
  // their result. An overview of display types above 10 draws the segment
  // grid and sets CurrSegment. 0 after drawing.
  virtual int Display2D(int voice, int subVoice, int x, int y, int width, int height, int right, int bottom,
                        int zoomed, int highlight, int red, int green, int blue);
  // The stereo forms, left channel above right; the second carries its
  // position from frame start to frame start and shows the highlight
  // whenever the window reaches the sample's end. 0 after drawing.
  virtual int Display2DStereox(int voice, int subVoice, int x, int y, int width, int height, int right,
                               int bottom, int zoomed, int highlight, int red, int green, int blue);
  virtual int Display2DStereo(int voice, int subVoice, int x, int y, int width, int height, int right, int bottom,
                              int zoomed, int highlight, int red, int green, int blue);

  // The edit view: highlight, loop, cross-fade and play line over the edit
  // window (zoomed) or the whole sample with the edit window boxed, and the
  // time-frame cursor at the first column reaching `timeFrame` (words in the
  // stereo form); the mono form, zoomed, adds the "Pos:" and "Val:" read-out
  // and writes ActualTimeFrame and ActualTimeFramePos. A stereo pair goes to
  // Display2DEditStereo with `timeFrame` doubled and answers 1. 1 when
  // `framed` is 0, else 0.
  virtual int Display2DEditStereo(int voice, int subVoice, int x, int y, int width, int height, int right,
                                  int bottom, int zoomed, int red, int green, int blue, int timeFrame, int framed);
  virtual int Display2DEdit(int voice, int subVoice, int x, int y, int width, int height, int right, int bottom,
                            int zoomed, int red, int green, int blue, int timeFrame, int framed);

  // ---- Segment and 3D views, reached from Display2D ------------------------------------------
  // (voice_view_segments.cpp, voice_view_3d.cpp) Eleven ints as Display2D
  // passes them (no `zoomed`, no `highlight`); 1 for an empty pair, else 0.
  // The grids set CurrSegment from the box at the window start; the 3D views
  // also answer 1 when the rows are too dense to draw.
  virtual int Display3d(int voice, int subVoice, int x, int y, int width, int height, int right, int bottom,
                        int red, int green, int blue);
  virtual int Display3dTrue(int voice, int subVoice, int x, int y, int width, int height, int right, int bottom,
                            int red, int green, int blue);
  virtual int DisplaySegment(int voice, int subVoice, int x, int y, int width, int height, int right, int bottom,
                             int red, int green, int blue);
  virtual int DisplaySegmentStereo(int voice, int subVoice, int x, int y, int width, int height, int right,
                                   int bottom, int red, int green, int blue);
  virtual int DisplaySegments(int voice, int subVoice, int x, int y, int width, int height, int right, int bottom,
                              int red, int green, int blue);
  virtual int DisplaySegmentsStereo(int voice, int subVoice, int x, int y, int width, int height, int right,
                                    int bottom, int red, int green, int blue);

  // ---- Beat-slice views, hit tests and transfer (voice_beatslice_*.cpp) --------------------
  // The views draw the sample, the slice envelope and one marker per slice
  // (a label tab on top, a remove box below) and poll the mouse to highlight
  // the marker under it; the hit tests place the markers as the views do and
  // answer k over slice k's tab, -k over its remove box, 0 elsewhere in the
  // view and -9999 outside it or for an empty pair. Stereo positions count
  // words, two a frame.
  virtual int Display2DBeatSliceStereo(int v, int sv, int x, int y, int width, int height, int right, int bottom,
                                       int zoomed, int red, int green, int blue, int timeFrame, int framed);
  // Where the views last drew the time-frame cursor, while it lies inside
  // the sample; -1 when it does not or for an empty pair.
  virtual int GetTimeFrame(int v, int sv);
  virtual int Check2DBeatSliceStereo(int v, int sv, int x, int y, int width, int height, int right, int bottom);
  virtual int Check2DBeatSlice(int v, int sv, int x, int y, int width, int height, int right, int bottom);
  // The mono view hands stereo pairs on with timeFrame doubled and answers 0
  // for them and for an empty pair; the stereo view answers 1 for an empty
  // pair.
  virtual int Display2DBeatSlice(int v, int sv, int x, int y, int width, int height, int right, int bottom, int zoomed,
                                 int red, int green, int blue, int timeFrame, int framed);
  // Copies each slice of the pair's sample into a sub-voice of its own, from
  // sub-voice 1 of voice `BeatSliceVoice` on, passing over the pair itself.
  virtual int ApplyBeatSlice(int v, int sv);

  // ---- LFO, combined, wavetable and overview views ---------------------------------------
  // (voice_view_lfo.cpp, voice_view_combine.cpp, voice_view_tables.cpp, voice_view_wavdata.cpp)
  // Each draws one pair into the rectangle x, y, width, height through the
  // 2D layer; an empty pair (no pool entry, no sound or no channel) answers
  // as the comment of each says.
  // The shape of LFO `lfo` with its name and rate; the first call that finds
  // a sub-voice fills the engine's LFO shape table. 0.
  virtual int DisplayLFO(int v, int sv, int lfo, int x, int y, int w, int h);
  // The sample on a time axis of `frameSpan` frames across the view. The
  // mono view returns the frames it showed (the smaller of the length and
  // the span), the stereo one the span it used (the larger); 1 when empty.
  virtual int DisplayCombine2DStereo(int v, int sv, int x, int y, int w, int h, int right, int bottom, int spare1,
                                     int spare2, int spare3, int frameSpan, int background);
  virtual int DisplayCombine2D(int v, int sv, int x, int y, int w, int h, int right, int bottom, int spare1,
                               int spare2, int spare3, int frameSpan, int background);
  // One wavetable of the sample (tables numbered from 1), and the stack of
  // all of them; 1 when empty, else 0.
  virtual int DisplayHarmonicTable(int v, int sv, int x, int y, int w, int h, int right, int bottom, int tableAmount,
                                   int table, int showLine, int lineX1, int lineY1, int lineX2, int lineY2);
  virtual int DisplayHarmonicTables(int v, int sv, int x, int y, int w, int h, int right, int bottom, int tableAmount,
                                    int table);
  // The sub-voice's 512-value overview spread over `span` pixels (-1: w). 1.
  virtual int DisplayWavData(int v, int sv, int x, int y, int w, int h, int right, int bottom, int span);

  // ---- Note playing and pool (voice_play.cpp) ----------------------------------------------
  virtual int Stop(int v, int sv);
  virtual int PlayTrackNote(float a, int v, int sv, float b, int c, int d);
  virtual int PlayNoteVol(int v, int sv, float rate, float volume);
  virtual int PlayNote(int v, int sv, float rate);
  virtual int PlayNotePart(int v, int sv, int rate, int start, int end);
  virtual int KeyUp(int v, int sv);
  virtual int TransferToVoice(int v, int sv, const std::shared_ptr<TAudioSample>& sample, const std::string& folder,
                              const std::string& name, const std::string& alias, int flag, int loopStart,
                              int loopEnd);
  virtual int GetNewVoice();

  // The pool entry of a pair, or null for an empty pair; Sounding() also
  // wants a sound.
  TVoice* Pair(int v, int sv) const;
  TVoice* Sounding(int v, int sv) const;
  static bool InTable(int v, int sv) { return v >= 0 && v < kSize && sv >= 0 && sv < kSize; }

  int VoiceCount = kSize;
  std::vector<std::unique_ptr<TVoice>> VocRef;
  int Voc[kSize][kSize];
  int MixSolo[kSize] = {};
  TChannelPtr Channel[kSize][kSize];
  int FXSends[kSize][kSize][9] = {};
  int rootnote[kSize][kSize] = {};
  std::string voiceAlias[kSize][kSize];
  int voiceMissing = 0;
  int voiceArm[kSize] = {};
  int alloc[kSize][kSize][kAllocEntries] = {};
  int ActualTimeFrame = 0, ActualTimeFramePos = 0, SubVoiceActive = 0;
  std::unique_ptr<TLFOList> LFOList;
  std::unique_ptr<TEnvelopeList> EnvelopeList;
  std::unique_ptr<TRotorList> RotorList;
  int FXCopy[9] = {};
  int GotFXCopy = 0;

 private:
  // One export of a sub-voice under `exportName` into `folder`; 1 written.
  int ExportOne(TVoice* voice, const std::string& folder, const std::string& exportName);
  std::string GroupName(int v, int sv);
  void DefaultMix(int v, int sv);
  void NewChannel(int v, int sv);
};

// ---- The unit's globals ---------------------------------------------------------------

extern TSoundPtr gSoundCopy;
extern TVoiceData gSoundData, gSoundDataCopy, gSoundDataCopyBuffer;
extern TSoundPtr gSoundCopyBuffer;
extern std::string gSoundCopyName, gSoundCopyAlias, gSoundCopyFolder;
extern int gSoundCopyVoiceType, gSoundCopyVoiceTables, gSoundCopyLoopStart, gSoundCopyLoopEnd;
extern float gSoundCopyVolume, gSoundCopyTuning, gSoundCopyRoot, gSoundCopyTracking, gSoundCopyPan, gSoundCopyDly;
extern int LFOHasBeenSetup;
extern std::string LFOName, EnvelopeName, RotorName;
extern int CurrentSongLocked;
extern int voiceChanged;
extern int PrefCreateGroupDir;
extern int Mode1Envelopes[128];
extern int Mode1ShowingPosition;
extern float voiceDirectVolume[33];
extern std::string voiceDirectName[33];

// The sampler units' start-up: runs once, filling the note table and the
// source waves. 0.
int SamplerStartup();
// Puts the unit's globals (clipboard, direct names and volumes, flags)
// back to their start values; for tests.
void SamplerResetGlobals();
