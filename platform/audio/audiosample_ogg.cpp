// Ogg Vorbis through libvorbisfile, decoded to signed 16-bit frames of one
// or two channels, read from memory.
#include <vorbis/vorbisfile.h>

#include <climits>
#include <cstring>
#include <new>

#include "platform/audio/audiosample.h"
#include "platform/audio/audiosample_codecs.h"

namespace {

struct Memory {
  const uint8_t* data;
  size_t size;
  size_t at;
};

size_t Read(void* out, size_t size, size_t count, void* source) {
  Memory& m = *static_cast<Memory*>(source);
  if (size == 0) return 0;
  size_t n = std::min(count, (m.size - m.at) / size);
  std::memcpy(out, m.data + m.at, n * size);
  m.at += n * size;
  return n;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
  Memory& m = *static_cast<Memory*>(source);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(m.at) : int64_t(m.size);
  if (offset > int64_t(m.size) || offset < -int64_t(m.size)) return -1;
  int64_t to = base + offset;
  if (to < 0 || to > int64_t(m.size)) return -1;
  m.at = size_t(to);
  return 0;
}

long Tell(void* source) { return long(static_cast<Memory*>(source)->at); }

}  // namespace

std::shared_ptr<TAudioSample> ReadOggSample(const uint8_t* data, size_t size) {
  Memory memory{data, size, 0};
  OggVorbis_File file;
  const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
  if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) return nullptr;
  std::shared_ptr<TAudioSample> out;
  const vorbis_info* info = ov_info(&file, -1);
  if (info && (info->channels == 1 || info->channels == 2) && info->rate > 0 && info->rate <= INT_MAX) {
    const int channels = info->channels;
    std::vector<uint8_t> bytes;
    char block[8192];
    bool ok = true;
    for (;;) {
      int section = 0;
      long got = ov_read(&file, block, sizeof block, 0, 2, 1, &section);
      if (got == 0) break;
      if (got == OV_HOLE) continue;  // a gap in the stream: go on after it
      // A later section with another layout would garble the frames.
      const vorbis_info* now = ov_info(&file, section);
      if (got < 0 || !now || now->channels != channels || bytes.size() + size_t(got) > INT_MAX / 2) {
        ok = false;
        break;
      }
      try {
        bytes.insert(bytes.end(), block, block + got);
      } catch (const std::bad_alloc&) {
        ok = false;  // the decoded stream outgrew the memory there is
        break;
      }
    }
    const int frameBytes = 2 * channels;
    // A stream that decodes to nothing (headers only, or cut before its
    // first audio page) is no sample.
    if (bytes.size() < size_t(frameBytes)) ok = false;
    if (ok) out = CreateAudioSampleForOverwrite(int(bytes.size() / size_t(frameBytes)), int(info->rate), channels == 1 ? SF_MONO16 : SF_STEREO16);
    if (out) std::memcpy(out->data(), bytes.data(), out->bytes.size());
  }
  ov_clear(&file);
  return out;
}
