// Loads by extension, forced loads with a named layout, and voices taken
// out of an open CMI floppy image.
#include "platform/system/file_limits.h"
#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"
#include "source/sound/imdimport.h"
#include "source/sound/soundio.h"

namespace {

// The match is exact and case-sensitive, so the extension must already be lower-case, as LoadTemp
// passes it.
bool OneOf(const std::string& ext, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (ext == n) return true;
  return false;
}

}  // namespace

// Each branch answers its reader's result unchanged, so -1 from a broken chunk walk reaches the
// caller as well as 0 and 1.
int TSoundIO::ReadByExtension(const std::string& ext, TReadStream& s, const std::string& path) {
  // The reader is an argument of this call, so it has finished before CurrBits is set. The value
  // given here therefore replaces one the reader stored, and it is set even when the load gives 0.
  auto as = [&](int bits, int result) {
    CurrBits = bits;
    return result;
  };
  if (OneOf(ext, {"krz", "kr1", "kr2", "kr3", "kr4", "kr5", "kr6", "msmpl_bank", "p3k"}))
    return as(16, LoadAs16BitRev(s, 0));
  if (ext == "ksf") return as(16, LoadAs16BitRev(s, 140));
  // The first byte is skipped; the packed 12-bit values start at the second.
  if (ext == "dsk") return as(12, LoadAs12Bit(s, 1));
  if (ext == "8svx" || ext == "16sv" || ext == "iff") return as(16, LoadIFF(s));
  if (ext == "mp3") {
    LoadMp3(path);
    Refuse(Refusal::Compressed);
    return 0;
  }
  if (OneOf(ext, {"x0v", "x0a", "x0s", "x0w", "x3v", "x3a", "x3s", "x3w", "usr"})) return as(16, LoadAs16Bit(s, 0, 0));
  // Both ends are cut: a file of 1354 bytes leaves 1354 - 306 - 48 = 1000 bytes, which is 500
  // frames.
  if (ext == "ebl") return as(16, LoadAs16Bit(s, 306, 48));
  // OpenEMU1 must run first, because the range is read from CMIDataStart and CMIDataEnd only after
  // it. LoadAs8BitLog refuses a range that is empty or leaves the stream.
  if (ext == "em1") {
    OpenEMU1(s, path);
    return as(8, LoadAs8BitLog(s, CMIDataStart, CMIDataEnd));
  }
  if (ext == "eb2") return as(16, LoadAs16Bit(s, 29000, 0));
  if (ext == "ipa") return as(8, LoadAs8Bit2(s));
  // No fixed width here or for AIFF: those readers set CurrBits from the file's own header.
  if (ext == "wav") return LoadWav(s);
  if (ext == "aif" || ext == "aiff" || ext == "aifc") {
    Print("aif load, " + path);
    return LoadAif(s);
  }
  if (OneOf(ext, {"t01", "t02", "t03", "t04", "t05"})) return as(16, LoadAs16BitRev(s, 110592));
  // Size alone tells the two layouts apart: 19999 bytes become 19999 frames of 8 bits, 20000 bytes
  // become 10000 frames of 16 bits.
  if (ext == "vcd") return s.Size() < 20000 ? as(8, LoadAs8BitFlipped(s)) : as(16, LoadAs16Bit(s, 0, 0));
  Refuse(Refusal::NotSample);
  return 0;
}

// A result of 0 does not always mean a refusal: a sample that is already loaded and the whole
// image branch answer 0 too. GotSound tells whether a sample is there.
int TSoundIO::LoadTemp(const std::string& path) {
  // Only a sample still loaded is kept, with its loop and name; after a reset
  // or a failed load the same path is read again. A voice of the open CMI
  // image is known by its name, whatever the folder.
  if (GotSound == 1 && path == TempSound) return 0;
  const bool folder = FileType(path) == FILETYPE_DIR;
  const bool image = !folder && !CMIDisk.empty();
  const std::string name = image ? StripDir(path) : std::string();
  if (image && GotSound == 1 && name == TempSound) return 0;
  OldTempSound = path;
  LpStart = 0;
  LpEnd = -1;
  aliasName = "";
  // Refuse keeps the first reason it is given, so the reason from the load before must be cleared
  // here.
  Refused = Refusal::None;
  UnreadableWhy.clear();
  if (folder) {
    ResetTempData();
    return LoadFailed();
  }
  // LoadCMIDisk makes the sound and sets GotSound itself, so this branch does not pass through
  // LoadEnding. The loop runs on after a match, so the last of several equal names stays loaded.
  if (image) {
    for (int i = 0; i < CMIFileCount; i++) {
      if (CMIFileStructure[size_t(i)]->Name != name) continue;
      TempSound = name;
      LoadCMIDisk(i, 15939, 8, 512, 1);
    }
    return 0;
  }
  const std::string ext = Lower(ExtractExt(path));
  // LoadVC opens the file itself, so it is taken before the stream is opened here.
  if (ext == "vc") return LoadVC(path, 0);
  auto s = TReadStream::Open(path, file_limit::kSample, &UnreadableWhy);
  // These reasons are noted before any reader runs and so win over the reader's own: an empty .wav
  // is reported as NoFrames, not as NotSample.
  if (!s) Refuse(Refusal::Unreadable);
  else if (s->Size() == 0) Refuse(Refusal::NoFrames);
  const int result = s ? ReadByExtension(ext, *s, path) : 0;
  if (result == 1 && ext == "wav" && !aliasName.empty()) Print(aliasName + " " + path);
  return LoadEnding(result, path);
}

int TSoundIO::ForceLoadTemp(const std::string& path, int bits, int layout) {
  LpStart = 0;
  LpEnd = -1;
  aliasName = "";
  Refused = Refusal::None;
  if (FileType(path) == FILETYPE_DIR) {
    LoadTemp(path);
    return 0;
  }
  CurrLoad = 0;
  int result = 0;
  if (bits == 24) {
    if (layout == 256) {
      Print("forceloadtemp 24 bit reversed");
    } else {
      Print("forceloadtemp 24 bit");
      auto s = TReadStream::Open(path, file_limit::kSample);
      if (!s) return 0;
      result = LoadAifData24(*s, s->Size() / 3, s->Size(), 1, 1);
      CurrBits = 24;
    }
    return LoadEnding(result, path);
  }
  // Only these pairs of width and layout have a reader. Any other leaves the file unopened and
  // goes to LoadEnding with 0.
  const bool known = (bits == 8 && layout != 256) || bits == 12 ||
                     (bits == 16 && (layout == 256 || layout == 512 || layout == 514));
  auto s = known ? TReadStream::Open(path, file_limit::kSample) : nullptr;
  if (s) {
    if (bits == 8) {
      const bool ipa = path.size() >= 4 && path.compare(path.size() - 4, 4, ".ipa") == 0;
      result = ipa ? LoadAs8Bit2(*s) : LoadAs8Bit(*s);
    } else if (bits == 12) {
      result = LoadAs12Bit(*s, 1);
    } else if (layout == 256) {
      result = LoadAs16BitRev(*s, 0);
    } else if (layout == 512) {
      result = LoadAs16Bit(*s, 0, 0);
    } else {
      // Only layout 514 is left at this point, since `known` let no other through.
      result = LoadAs16BitStereo(*s, 0);
    }
    CurrBits = bits;
  }
  return LoadEnding(result, path);
}

// Only the index and the frame count are used; the voice is taken as 8-bit whatever the other
// arguments say.
int TSoundIO::LoadCMIDisk(int index, int frames, int, int, int) {
  if (index < 0 || index >= CMIFileCount || !CMIFileStructure[size_t(index)]) return 0;
  const TCMISample& e = *CMIFileStructure[size_t(index)];
  LpStart = 0;
  LpEnd = -1;
  aliasName = "";
  auto sample = NewSampleForOverwrite(frames, SF_MONO16);
  if (!sample) return 0;
  TempSample = sample;
  CurrLoad = 1;
  CurrBits = 8;
  int16_t* out = reinterpret_cast<int16_t*>(sample->data());
  for (int64_t i = 0, p = e.vcStart; i < frames; i++, p++) {
    // The sample was made unwritten, so frames outside the image must be set to silence here.
    if (p < 0 || p >= CMIDiskSize) {
      out[i] = 0;
      continue;
    }
    const int b = CMIRamDisk[size_t(p)];
    // Both middle codes are silent: 127 and 128 give 0, while 0 gives -16129 and 255 gives 16129.
    out[i] = int16_t(b >= 128 ? (b - 128) * 127 : (b - 127) * 127);
  }
  Sound = LoadSound(TempSample, 0);
  // An empty or reversed loop leaves LpEnd at -1. A loop end past the sample is held to its last
  // frame, 15938 for the 15939 frames LoadTemp asks for.
  if (e.LoopStart < e.LoopEnd) {
    LpStart = e.LoopStart;
    LpEnd = std::min(e.LoopEnd, frames - 1);
  }
  FillTempData();
  GotSound = 1;
  DataType = SOUND_WAVE;
  return 1;
}

int TSoundIO::LoadVC(const std::string& path, int) {
  Print("SoundIO");
  const int result = LoadAs16BitRev(path, 0);
  CurrBits = 16;
  return LoadEnding(result, path);
}

// Decodes nothing and answers 0; ReadByExtension notes the refusal as Compressed.
int TSoundIO::LoadMp3(const std::string&) { return 0; }
