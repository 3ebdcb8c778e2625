// The sample loader extended for Fairlight CMI "vc" files: a Series I/II/IIx
// waveform page of exactly 16384 bytes, or a Series III voice file whose
// sub-voices are listed and joined into one preview sample.
#pragma once

#include "source/sound/soundio.h"
#include "source/sound/vcimport.h"

class TFairlightSoundIO : public TSoundIO {
 public:
  // A "vc" file into the preview; any other file goes to LoadTemp. 1 when
  // the shown sample changed.
  int LoadFairlightTemp(const std::string& path);
  // 1 loaded (or already held), 0 or -1 not.
  int LoadAsFairlightVC(const std::string& path);
  int LoadAsFairlightVC(TReadStream& s, const std::string& path);
  // Checks, lists and joins a Series III voice; 1 loaded, -1 not.
  int voice3_info(TReadStream& s, int64_t size);
  // Reads the sub-voice block at `offset` into the entry; 0 when the block
  // does not lie whole within the file.
  int cmi3_find_subvoice_samples(TReadStream& s, int stereo, int64_t offset, int sv, cmi3_sv_index_s& entry,
                                 int64_t size);
};
