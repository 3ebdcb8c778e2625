// The sample loader: one object loads one sample file at a time into a
// preview sample (16-bit PCM at 44100 Hz, mono or stereo), makes a playable
// sound of it, keeps a 512-point overview and plays it on a channel of its
// own. Also the WAV writer and the cutter of stretches from memory.
//
// Every reader takes a path, or the bytes themselves in a TReadStream (the
// fuzz targets feed those). Files come from outside: a read that would pass
// the end fails the load, and no count read from a file is trusted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "audio/objects/sound.h"
#include "platform/audio/audiosample.h"

class TReadStream;

class TSoundIO {
 public:
  static constexpr int SOUND_CLEAR = 0;
  static constexpr int SOUND_WAVE = 1;

  TSoundIO();
  virtual ~TSoundIO() = default;
  TSoundIO(const TSoundIO&) = delete;
  TSoundIO& operator=(const TSoundIO&) = delete;

  // ---- Preview ----------------------------------------------------------------------
  int Init();
  // Empties the overview and stops the preview; the loaded and the last
  // tried path are kept, and LoadTemp reads either again.
  int ResetTempData();
  int StopTemp();
  int KeyUp();
  int SetTempVol(float volume);
  int SetTempFreq(float rate);
  int PlayTempVol(float rate, float volume);
  int PlayTempVolPan(float rate, float volume, float pan);
  int PlayTemp(float rate);
  int PlayTempVoice(float rate, float s0, float s1, float s2, float s3, float s4, float s5, float s6, float s7,
                    float direct);
  int GetLength();
  int Playing();
  int GetPlayhead();
  int FillTempData();
  int SetTempSound(const std::string& name);

  // ---- Loads by extension or by a named layout ---------------------------------------
  int LoadTemp(const std::string& path);
  int ForceLoadTemp(const std::string& path, int bits, int layout);
  int LoadCMIDisk(int index, int frames, int bits, int sector, int flag);
  int LoadVC(const std::string& path, int flag);
  int LoadMp3(const std::string& path);
  // The reader that LoadTemp picks for a lower-case extension, on bytes
  // already read ("vc" and unknown extensions give 0). Sets CurrBits.
  int ReadByExtension(const std::string& ext, TReadStream& s, const std::string& path);

  // ---- File readers: 1 loaded, 0 refused, -1 after an error line --------------------
  int LoadWav(const std::string& path);
  int LoadWav(TReadStream& s);
  int LoadAif(const std::string& path);
  int LoadAif(TReadStream& s);
  int LoadIFF(const std::string& path);
  int LoadIFF(TReadStream& s);
  int LoadIFFRaw(TReadStream& s);

  // ---- Data readers on an open stream; each refuses a count past the bytes left -----
  int LoadAifData(TReadStream& s, int64_t frames, int64_t bytes, int channels, int littleEndian);
  int LoadAifData8(TReadStream& s, int64_t frames, int64_t bytes, int channels, int flag);
  int LoadAifData24(TReadStream& s, int64_t frames, int64_t bytes, int channels, int flag);
  int LoadIFFData(TReadStream& s, int64_t bytes);
  int LoadIFF16Data(TReadStream& s, int64_t bytes);

  // ---- Headerless readers (the whole stream is the file) ----------------------------
  int LoadAs16BitRev(TReadStream& s, int64_t header);
  int LoadAs16Bit(TReadStream& s, int64_t header, int64_t trailer);
  int LoadAs16BitStereo(TReadStream& s, int64_t header);
  int xLoadAs16BitStereo(TReadStream& s, int64_t header);
  int LoadAs8Bit(TReadStream& s);
  int LoadAs8Bit2(TReadStream& s);
  int LoadAs8BitFlipped(TReadStream& s);
  int LoadAs8BitLog(TReadStream& s, int64_t start, int64_t end);
  int LoadAs12Bit(TReadStream& s, int64_t header);
  int LoadAs16BitRev(const std::string& path, int64_t header);

  // Three bytes of a 24-bit sample, least significant first, as 16 bits.
  static int convert24(uint8_t b0, uint8_t b1, uint8_t b2);
  // A silent mono sample of `frames` frames as the preview.
  int Zero();
  int CreateNew(int frames);

  // ---- Field readers: big-endian 32 and 16 bits, and the skipped name --------------
  static int64_t SampleReadLong(TReadStream& s);
  static int SampleReadShort(TReadStream& s);
  static std::string SampleReadPString(TReadStream& s);
  static int SampleReadRlndInt(TReadStream& s);

  // ---- The loader's record ------------------------------------------------------------
  int CurrLoad = 0;
  std::string TempSound;
  std::string OldTempSound;
  std::shared_ptr<TAudioSample> TempSample;
  int16_t* SegmentPtr = nullptr;
  TSoundPtr Sound;
  int GotSound = 0;
  TChannelPtr Channel;
  std::string aliasName;
  int LpStart = 0;
  int LpEnd = -1;
  float data[512] = {};
  int DataType = SOUND_CLEAR;
  int CurrChannel = 0;
  int CurrBits = 8;

  // Why the last LoadTemp or ForceLoadTemp was refused, for a caller that
  // tells its user; the first reason a load meets is the one kept. The
  // loads' results stay as they are.
  enum class Refusal {
    None,
    Unreadable,   // the file cannot be opened
    NotSample,    // an extension or a header that no reader takes
    Format,       // a sample encoding the readers do not decode
    Compressed,   // compressed sample data
    Sizes,        // sizes or counts that do not fit the file
    NoFrames,     // a sample of no frames
  };
  Refusal Refused = Refusal::None;
  // The file's own reason when it could not be opened (Unreadable): "too
  // large (over N MB)", "permission denied"...
  std::string UnreadableWhy;
  // Why the last load was refused, in the words a line naming the file goes
  // on with: "sizes that do not fit the file".
  std::string RefusalText() const;

 protected:
  // The end of every load: the preview made from TempSample, or reset.
  int LoadEnding(int result, const std::string& path);
  int LoadFailed();
  void Refuse(Refusal why) {
    if (Refused == Refusal::None) Refused = why;
  }
  // A chunk walk that met the end of the file (or a form it does not take):
  // prints the line with the file LoadTemp reads and the reason after it,
  // answers -1.
  int ReadError(const char* line = "error", Refusal why = Refusal::Sizes);
  // The data readers' checks, each noting its refusal: `bytes` lie within
  // the stream and the channel count is one or two; a sample has frames.
  bool DataFits(TReadStream& s, int64_t bytes, int channels);
  // Data that the file no longer holds when it is read (it shrank since it
  // was opened): refused for its sizes, answers 0.
  int Unread();
  int Framed(const TAudioSample& sample);
  // A new 44100 Hz preview sample, zeroed; null when it cannot be made.
  std::shared_ptr<TAudioSample> NewSample(int64_t frames, int format);
  // The same left unwritten, for a decoder that writes every byte of it.
  std::shared_ptr<TAudioSample> NewSampleForOverwrite(int64_t frames, int format);
  // A headerless file's body from `header` on, as the new TempSample;
  // big-endian 16-bit values are swapped on the way.
  TAudioSample* ReadBody(TReadStream& s, int64_t header, int64_t frames, int format, bool bigEndian);

 private:
  int Play(float rate, const float* sends, const float* volume, const float* pan);
};

// Writes 16-bit PCM as a WAV file, with the "RLND" chunk of a name and loop
// points when `rlnd` is set. Trailing spaces are cut and ".wav" added unless
// the path ends in it (any case). 0 when that path names an existing file or
// folder, or the file cannot be written; a failed write leaves no file.
int SoundIOSaveRolandWav(std::string path, const std::string& name, int rlnd, int loopStart, int loopEnd, int stereo,
                         int frames, const int16_t* data);
// The same without the chunk; ".wav" is always appended.
int SoundIOSaveWav(const std::string& path, int stereo, int frames, const int16_t* data);
// A new sample of `frames` frames copied from `data` from the 16-bit value
// at `offset` (values, not frames); the caller keeps the range in its data.
std::shared_ptr<TAudioSample> SoundIOLoadPartial(const int16_t* data, int frames, int channels, int offset);
