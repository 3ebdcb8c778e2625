// FindBeatSlices on a ten-minute stereo sample at 44.1 kHz (a click track
// over noise), against a plain peak pass over the same samples.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "source/sampler/beatslice.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  const int frames = 44100 * 600;
  std::vector<int16_t> s(static_cast<size_t>(frames) * 2);
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> noise(-300, 300);
  for (size_t i = 0; i < s.size(); i++) {
    // Samples are interleaved, so i / 2 is the frame; a beat is 22050 frames, and its first 2000
    // (about 45 ms) carry the click.
    const bool click = (i / 2) % 22050 < 2000;  // two beats a second
    // Bit 1 of i flips once a frame, so both channels swing together between -16000 and 16000;
    // with noise the peak is 16300, inside int16_t.
    s[i] = static_cast<int16_t>(noise(rng) + (click ? ((i & 2) ? 16000 : -16000) : 0));
  }
  const double mb = s.size() * 2 / 1e6;
  const int runs = 5;

  // The fastest of the runs is kept, since other load on the machine can only lengthen a run.
  double best = 1e9;
  for (int r = 0; r < runs; r++) {
    const auto t0 = std::chrono::steady_clock::now();
    FindBeatSlices(s.data(), frames, 1, BeatSliceRatio);
    best = std::min(best, Seconds(t0));
  }
  double plain = 1e9;
  // The volatile store keeps the compiler from dropping the peak loop as unused work.
  volatile int sink = 0;
  for (int r = 0; r < runs; r++) {
    const auto t0 = std::chrono::steady_clock::now();
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int{v}));
    sink = peak;
    plain = std::min(plain, Seconds(t0));
  }
  (void)sink;
  std::printf("FindBeatSlices: %.1f MB/s (%d blocks, %d slice points)\n", mb / best, BeatSliceCount + 1,
              BeatSlicesCount > 2 ? BeatSlicesCount - 2 : 0);
  std::printf("plain peak pass: %.1f MB/s\n", mb / plain);
  return 0;
}
