// Fuzzes one reader of the sample loader (chosen at build time): a load
// that succeeds must leave a preview sample of exactly its frames.
#include <cstdlib>
#include <iterator>

#include "platform/system/stream.h"
#include "source/sound/fairlightsoundio.h"
#include "source/sound/imdimport.h"

namespace {

void Check(const TSoundIO& io) {
  const auto& s = io.TempSample;
  if (!s) return;
  if ((s->format != SF_MONO16 && s->format != SF_STEREO16) ||
      s->bytes.size() != size_t(s->length) * size_t(AudioFormatBytesPerFrame[s->format]))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFairlightSoundIO io;
  TReadStream s(data, size);
#if defined(SAMPLE_READER_wav)
  io.LoadWav(s);
#elif defined(SAMPLE_READER_aif)
  io.LoadAif(s);
#elif defined(SAMPLE_READER_iff)
  io.LoadIFF(s);
#elif defined(SAMPLE_READER_cmi_voice)
  io.LoadAsFairlightVC(s, "fuzz.vc");
#elif defined(SAMPLE_READER_imd)
  if (OpenIMD(s, "fuzz.imd") == 1) {
    for (int i = 0; i < CMIFileCount; i++) io.LoadCMIDisk(i, 64, 8, 512, 1);
    ResetIMDDisk();
  }
#elif defined(SAMPLE_READER_emu)
  OpenEMU1(s, "fuzz.em1");
  if (CMIDataEnd - CMIDataStart > 1 << 20) return 0;
  io.LoadAs8BitLog(s, CMIDataStart, CMIDataEnd);
#elif defined(SAMPLE_READER_raw)
  // The first byte picks the extension; the rest is the file.
  static const char* const kExt[] = {"krz", "ksf", "dsk", "iff", "x0v", "ebl", "em1", "eb2", "ipa",
                                     "wav", "aif", "t01", "vcd", "p3k", "usr", "msmpl_bank", "aifc", "16sv"};
  if (size == 0) return 0;
  TReadStream file(data + 1, size - 1);
  io.ReadByExtension(kExt[data[0] % std::size(kExt)], file, "fuzz");
  (void)s;
#endif
  Check(io);
  return 0;
}
