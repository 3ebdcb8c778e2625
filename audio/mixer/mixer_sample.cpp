/*
 * Manages a sample's life and its frames: a new one carries synthesis defaults, init gives it
 * storage and one holder, and the last free deletes it. init must come before write and setloop,
 * which rely on its length, framebytes and data. Both write forms advance the same running total
 * `written`, and writeptr is that total modulo the length.
 */
#include "audio/mixer/mixer_sample.h"

#include <algorithm>
#include <cstring>

#include "platform/system/blocks.h"

relaxed<int> lfofunction[kLFOShapes * kLFOPoints];

sample::sample() {
  for (int i = 0; i < kWaveSteps; i++) {
    wavetable[i] = i;
    wavetablerepeat[i] = 1;
  }
  for (int k = 0; k < 4; k++) {
    sustain[k] = 0;
    lfohertzrate[k] = 1000;
    lfosteps[k] = 8;
    lfoscale[k] = 1.0f;
    for (int j = 0; j < 8; j++) lfostep[k][j] = j;
  }
  for (auto& level : lfolevel) level = 1.0f;
  for (int j = 0; j < kRotorSlots; j++) {
    rotorfactor[j] = 1.0f;
    rotorlevel[j] = 100;
  }
}

sample::~sample() {
  if (ownedbytes > 0) FreeBlock(data, size_t(ownedbytes));
}

sample* NewSample() { return new sample(); }

void sample::init(int frames, int hz, int chans, int bitsPerValue, void* buffer) {
  hertz = hz;
  channels = chans;
  bits = bitsPerValue == 8 ? 8 : 16;
  length = frames;
  framebytes = channels * bits / 8;
  databytes = int64_t(length) * framebytes;
  holders.store(1, std::memory_order_relaxed);
  if (buffer) {
    data = static_cast<uint8_t*>(buffer);
    ownedbytes = 0;
  } else {
    // The extra frame gives interpolation at the last frame a right-hand neighbour to read.
    ownedbytes = databytes + framebytes;
    // A block of 2 MB pages: a long sample's first touch is then cheap.
    data = static_cast<uint8_t*>(AllocateBlock(size_t(ownedbytes)));
    std::memset(data, 0, size_t(ownedbytes));
  }
  writeptr = data;
  written = 0;
  looplength = length;
}

void sample::setloop(int on) {
  loop = on;
  islooped = on;
  if (length < 1) return;
  const uint8_t* from = on ? data : data + int64_t(length - 1) * framebytes;
  std::memmove(data + databytes, from, size_t(framebytes));
}

int sample::buffersize(int64_t readpos) const {
  // Full once the writer is a whole length ahead of the reader. With length 100, written 130 and
  // readpos 50, at is 30 and reader 50, so 20 frames fit.
  if (length < 1 || written - readpos >= length) return 0;
  const int64_t at = written % length;
  int64_t room = length - at;
  const int64_t reader = ((readpos % length) + length) % length;
  if (reader > at) room = std::min(room, reader - at);
  return int(room);
}

int sample::write(const void* src, int frames, int64_t readpos) {
  const uint8_t* from = static_cast<const uint8_t*>(src);
  int copied = 0;
  while (frames > 0 && from) {
    // Room stops at the end of the block, so a wrapping write takes a second pass from the start.
    const int room = buffersize(readpos);
    if (room == 0) break;
    const int n = std::min(room, frames);
    std::memcpy(writeptr, from, size_t(n) * size_t(framebytes));
    from += int64_t(n) * framebytes;
    frames -= n;
    copied += n;
    written += n;
    writeptr = data + (written % length) * framebytes;
  }
  return copied;
}

// Moves the write position without copying and returns the whole passes made: length 100 and a
// total of 250 give 2, with writeptr at frame 50.
int sample::write(int frames) {
  if (length < 1) return 0;
  written += frames;
  writeptr = data + (((written % length) + length) % length) * framebytes;
  return int(written / length);
}

int sample::peek(int frame) const {
  if (frame < 0 || frame >= length) return 0;
  const uint8_t* p = data + int64_t(frame) * framebytes;
  if (bits == 8) return (int(p[0]) << 8) - 32768;
  uint16_t v;
  std::memcpy(&v, p, 2);
  return int(v) - 32768;
}

void sample::free() {
  // Acquire-release makes the other holders' earlier writes visible before the delete.
  if (holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void sample::setwavetable(int i, int wave, int repeat) {
  if (i < 0 || i >= kWaveSteps) return;
  // A negative wave or a repeat below 1 leaves that value as it was.
  if (wave >= 0) wavetable[i] = wave;
  if (repeat > 0) wavetablerepeat[i] = repeat;
}

void sample::setdadsr(int k, int d, int a, int dc, int su, int r) {
  // An index out of range falls to envelope 0 instead of being refused.
  if (k < 0 || k > 3) k = 0;
  delay[k] = std::max(d, 0);
  attack[k] = std::max(a, 0);
  decay[k] = std::max(dc, 0);
  sustain[k] = std::max(su, 0);
  release[k] = std::max(r, 0);
  dadsrset[k] = 1;
}
