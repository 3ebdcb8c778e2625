// Fairlight CMI voice files.
#include "source/sound/fairlightsoundio.h"

#include <cstring>

#include "platform/system/file_limits.h"
#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"

namespace {

// Widened before shifting, so a first byte of 0x80 or more still gives a positive size; 0, 1, 0, 0
// gives 65536.
int64_t Be32(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  return int64_t(a) << 24 | int64_t(b) << 16 | int64_t(c) << 8 | d;
}

std::string Num(int64_t v) { return std::to_string(v); }

}  // namespace

// Loads through LoadAsFairlightVC, which leaves its result in TempSample, then publishes it for
// playback as LoadEnding does for other loads.
int TFairlightSoundIO::LoadFairlightTemp(const std::string& path) {
  if (Lower(ExtractExt(path)) != "vc") return LoadTemp(path);
  const int r = LoadAsFairlightVC(path);
  CurrBits = 16;
  if (r != 1 || !TempSample) {
    ResetTempData();
    // Read before DataType is cleared: a failed load counts as a change only if a sample was shown
    // until now.
    const int changed = DataType == SOUND_WAVE ? 1 : 0;
    DataType = SOUND_CLEAR;
    return changed;
  }
  Sound = LoadSound(TempSample, 0);
  TempSound = path;
  // Sets GotSound as well, without which the play methods do nothing.
  FillTempData();
  DataType = SOUND_WAVE;
  return 1;
}

int TFairlightSoundIO::LoadAsFairlightVC(const std::string& path) {
  if (FileSize(path) < 4) return 0;
  // The sample for this path is already held in TempSample, so the file is not read again.
  if (path == TempSound) return 1;
  auto s = TReadStream::Open(path, file_limit::kSample);
  return s ? LoadAsFairlightVC(*s, path) : 0;
}

int TFairlightSoundIO::LoadAsFairlightVC(TReadStream& s, const std::string& path) {
  const int64_t size = s.Size();
  if (size < 4) return 0;
  Print("currload = " + Num(CurrLoad) + " " + path);
  // The size alone tells the two kinds apart; the contents are not looked at before this choice.
  if (size == 16384) {
    Print("CMI Series I/II/IIx instrument file (page 3)");
    return LoadAs16BitRev(s, 0);
  }
  Print("CMI Series III voice file");
  return voice3_info(s, size);
}

// Works in two passes. The first reads the 64 index entries, checks them against the file size and
// adds up the bytes; the second copies the accepted ones, in index order and without gaps, into
// one new sample.
int TFairlightSoundIO::voice3_info(TReadStream& s, int64_t size) {
  s.Seek(0);
  cmi3_vc_id_s head;
  if (!head.read(s)) return -1;
  if (head.version0 != 3) {
    Print("  not CMI Series III");
    return -1;
  }
  Print("CMI Series III voice file");
  Print("version:  " + Num(head.version0) + " " + Num(head.version1));
  if (head.version1 != 0 && head.version1 != 1) return -1;
  const bool stereo = head.stereo != 0;
  Print(stereo ? "mode:     STEREO" : "mode:     MONO");
  // Sizes are stored high byte first: 8 and 0 give 2048.
  const int psize = head.psize0 * 256 + head.psize1;
  if (psize != 0 && psize != 2048) {
    Print("incompatible voice mpcmds size");
    return -1;
  }
  const int fsize = head.fsize0 * 256 + head.fsize1;
  Print("funcs:    " + Num(fsize / 256));
  Print("funcsmax: " + Num(head.funcsmax));
  if (fsize > 0) Print("funcoff:  2816 (256 Bytes per table)");
  if (size < 512) return -1;  // the sub-voice index is cut short

  Print(stereo ? "subvoices: sv     start     sampleA    sampleB     size     bit  rate     name"
               : "subvoices: sv     start     sample     size        bit  rate      name");
  Print(std::string(74, '-'));
  Print("totalSize = " + Num(size));
  cmi3_sv_index_s entries[64];
  int64_t total = 0, prevStart = 0;
  bool ignoreRest = false;
  for (int sv = 1; sv <= 64; sv++) {
    cmi3_sv_index_s& e = entries[sv - 1];
    // Marks an entry so that the copying pass skips it; the negative length is what that pass
    // tests.
    auto reject = [&] {
      e.number = 255;
      e.sampleLength = -1;
    };
    // The remaining entries are not read, but they still need marking because the copying pass
    // visits all 64.
    if (ignoreRest) {
      reject();
      continue;
    }
    s.Seek(256 + 4 * (sv - 1));
    e.Read(s);
    if (e.number == 0) continue;
    // The 24-bit start counts units of 256 bytes: 0, 0, 12 gives offset 3072.
    const int64_t block = (int64_t(e.start0) * 65536 + e.start1 * 256 + e.start2) * 256;
    const int found = cmi3_find_subvoice_samples(s, stereo, block, sv, e, size);
    if (found < 0) return -1;
    // These bounds are what lets the copying pass read the file data unchecked. Starts must also
    // rise strictly, so a second entry that points at the same samples is dropped and not joined
    // twice.
    if (found == 0 || e.sampleStart + e.sampleLength > size || e.sampleStart <= prevStart ||
        (stereo && e.samplebStart + e.sampleLength > size)) {
      reject();
      continue;
    }
    int64_t end;
    if (stereo) {
      // Taken as if the second channel followed the first; used for the listing and the stop test
      // below, not for copying.
      end = e.sampleStart + 2 * e.sampleLength;
      Print("name: " + e.name + "  Lstart: " + Num(e.sampleStart) + "  Rstart: " + Num(e.samplebStart) +
            " size: " + Num(e.sampleLength) + " end: " + Num(end));
      if (e.sampleLength > 0) total += 2 * e.sampleLength;
    } else {
      end = e.sampleStart + e.sampleLength;
      Print("name: " + e.name + "  start: " + Num(e.sampleStart) + " size: " + Num(e.sampleLength) +
            " end: " + Num(end));
      if (e.sampleLength > 0) total += e.sampleLength;
    }
    // The entry that triggers this is itself kept if its length is above zero; only those after it
    // are dropped.
    if (end >= size || e.sampleStart < 10 || e.sampleLength < 10 || end < 10) {
      Print("IGNORE REST");
      ignoreRest = true;
    }
    prevStart = e.sampleStart;
  }
  if (total > 0) Print("Total bytes of all samples is: " + Num(total));
  Print("");

  // total counts bytes of 16-bit values over both channels. Two stereo sub-voices of 4000 bytes a
  // channel make 16000 bytes, hence 4000 frames. An odd length is rounded down per entry when
  // copying, so the output cannot overrun.
  auto sample = NewSample(stereo ? total / 4 : total / 2, stereo ? SF_STEREO16 : SF_MONO16);
  if (!sample) return -1;
  TempSample = sample;
  const uint8_t* in = s.Data();
  int16_t* out = reinterpret_cast<int16_t*>(sample->data());
  int64_t at = 0;
  // Values are stored high byte first and are signed: FF FE gives -2.
  auto value = [&](int64_t offset, int64_t k) { return int16_t(in[offset + 2 * k] << 8 | in[offset + 2 * k + 1]); };
  for (const cmi3_sv_index_s& e : entries) {
    if (e.number == 0 || e.sampleLength <= 0) continue;
    const int64_t frames = e.sampleLength / 2;
    for (int64_t k = 0; k < frames; k++) {
      out[at++] = value(e.sampleStart, k);
      if (stereo) out[at++] = value(e.samplebStart, k);
    }
  }
  CurrLoad = 7;
  return 1;
}

int TFairlightSoundIO::cmi3_find_subvoice_samples(TReadStream& s, int stereo, int64_t offset, int sv,
                                                  cmi3_sv_index_s& entry, int64_t size) {
  // Answering 0 drops just this sub-voice, whereas -1 ends the whole load.
  if (offset >= size) return 0;
  s.Seek(offset);
  cmi3_sv_id_s block;
  if (!block.read(s)) return -1;  // the block is cut short: the load fails
  int64_t sizeA = Be32(block.size0, block.size1, block.size2, block.size3);
  const int64_t sizeB = Be32(block.bsize0, block.bsize1, block.bsize2, block.bsize3);
  Print("name: " + block.name + " " + Num(block.svforwave & 127) + " " + Num(sv));
  // Must come before the offsets below, which use sizeA to step over the first waveform.
  if (sizeA == 0) sizeA = sizeB;
  // The top bit picks the second waveform. For a block at 4096 with sizeA 8000, the samples start
  // at 6400 with the bit clear and at 14400 with it set.
  if ((block.svforwave & 0x80) == 0) {
    entry.sampleStart = offset + 2304;
    entry.sampleLength = sizeA;
  } else {
    entry.sampleStart = offset + sizeA + 2304;
    entry.sampleLength = sizeB;
  }
  entry.name = block.name;
  entry.samplebStart = -1;
  // The right channel has its own select bit but shares sampleLength with the left.
  if (stereo) entry.samplebStart = (block.bsvforwave & 0x80) == 0 ? offset + 2304 : offset + sizeA + 2304;
  return 1;
}
