// Mixer speed: voice-seconds of 44.1 kHz stereo output rendered per
// CPU-second, on the manual device (no sound card, no SDL), for each kind of
// voice at render steps of 512 and 4096 frames; then the fixed cost of the
// effect path (route 7) per second of output.
//
//   bench_audio_mix [voices] [seconds]
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "audio/mixer/mixer.h"
#include "audio/mixer/mixer_device.h"
#include "platform/system/runtime.h"

namespace {

double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A looping sample of a second of noise-like values, so voices never end.
sample* MakeSample(int channels, int bits, int seed) {
  const int frames = 44100;
  std::vector<uint8_t> data(size_t(frames) * channels * (bits / 8));
  uint32_t x = uint32_t(seed) * 2654435761u + 1;
  for (auto& b : data) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    b = uint8_t(x);
  }
  return fa_CreateSound(frames, bits, channels, 44100, data.data(), -1);
}

struct Case {
  const char* name;
  int channels, bits;
  float rate;
  // Runs before each render step: what changes from block to block.
  std::function<void(const std::vector<int>& handles, int block)> perBlock;
  // Sets up a sample's synthesis.
  std::function<void(sample*)> setup;
};

void Synthesis(sample* s) {
  for (int k = 0; k < 4; k++) {
    fa_SetSoundADSR(s, k, 5 * k, 50, 200, 2500, 300);
    fa_SetSoundLFOWave(s, k, k * 2);
    fa_SetSoundLFOHertzRate(s, k, 2000 + 700 * k);
  }
  fa_SetSoundModMatrix(s, 0, 12, 1);   // LFO 0 to amplitude
  fa_SetSoundModMatrix(s, 1, 13, 1);   // LFO 1 to pitch
  fa_SetSoundModMatrix(s, 2, 15, 1);   // LFO 2 to pan
  fa_SetSoundModMatrix(s, 3, 2, 1);    // LFO 0 drives LFO 3's rate
  fa_SetSoundModMatrix(s, 4, 12, 1);   // envelope 0 to amplitude
  fa_SetSoundModMatrix(s, 9, 13, 1);   // inverted envelope 1 to pitch
  fa_SetSoundModMatrix(s, 0, 8, 1);    // envelope 0 scales LFO 0
  fa_SetSoundModMatrix(s, 12, 12, 1);  // the rotor to amplitude
  fa_SetSoundModMatrix(s, 12, 15, 1);  // and to pan
  fa_SetSoundRotorTime(s, 40);
}

// Voice-seconds per CPU-second for `voices` voices over `seconds` of output.
double Measure(const Case& c, int voices, int seconds, int block, bool fx = false) {
  FakeClock clock(1000);
  auto* device = new manualaudio();
  if (fa_Reset(device) != 0) std::abort();
  // LFO shapes with something in them: a sine in every row.
  for (int shape = 0; shape < kLFOShapes; shape++)
    for (int i = 0; i < kLFOPoints; i++) fa_SetSoundFunction(nullptr, shape, i, int(1000 * std::sin(i * 0.00628318)));
  if (fx) {
    fa_SetGlobalFX(969, 0, 1);
    fa_SetGlobalFXRoute(7);
    for (int u = 0; u < 8; u++)
      for (int side : {0, 100}) {
        const int codes[][2] = {{1, 40}, {2, 80}, {3, 50}, {4, 700}, {5, 3000 + 500 * u}, {6, 200}, {7, 60}, {8, 70}};
        for (const auto& cv : codes) fa_SetGlobalFX(cv[0] + side, u, cv[1]);
      }
  }
  std::vector<sample*> samples;
  for (int k = 0; k < 16; k++) {
    samples.push_back(MakeSample(c.channels, c.bits, k));
    if (c.setup) c.setup(samples.back());
  }
  std::vector<int> handles;
  for (int v = 0; v < voices; v++) {
    const int h = fa_AllocChannel();
    fa_SetChannelRate(h, c.rate);
    fa_SetChannelVolume(h, 0.1f);
    if (fx) fa_SetChannelAllFXSend(h, 10, 10, 10, 0, 20, 0, 30, 0, 1000);
    fa_PlaySound(samples[size_t(v % 16)], 0, h);
    handles.push_back(h);
  }
  std::vector<int16_t> out(2 * 4096);
  const int total = 44100 * seconds;
  // Past the warm-up and the first block's fade-in before timing.
  for (int k = 0; k < 24; k++) device->pull(out.data(), 64);
  const double start = CpuSeconds();
  int blockIndex = 0;
  for (int done = 0; done < total; blockIndex++) {
    if (c.perBlock) c.perBlock(handles, blockIndex);
    done += device->pull(out.data(), block);
    clock.Set(1000 + int(int64_t(done) * 1000 / 44100));
  }
  const double cpu = CpuSeconds() - start;
  fa_Close();
  for (sample* s : samples) fa_FreeSound(s);
  return voices > 0 ? double(voices) * seconds / cpu : cpu / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int voices = argc > 1 ? std::atoi(argv[1]) : 256;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  auto changing = [](const std::vector<int>& handles, int block) {
    for (size_t i = 0; i < handles.size(); i++) {
      const float t = float(block + int(i));
      fa_SetChannelVolume(handles[i], 0.05f + 0.05f * std::sin(t * 0.3f));
      fa_SetChannelPan(handles[i], std::sin(t * 0.17f));
      fa_SetChannelRate(handles[i], 1.0f + 0.25f * std::sin(t * 0.11f));
    }
  };
  const Case cases[] = {
      {"16-bit mono, rate 1.0", 1, 16, 1.0f, nullptr, nullptr},
      {"16-bit stereo, rate 1.0", 2, 16, 1.0f, nullptr, nullptr},
      {"8-bit mono, rate 1.0", 1, 8, 1.0f, nullptr, nullptr},
      {"8-bit stereo, rate 1.0", 2, 8, 1.0f, nullptr, nullptr},
      {"16-bit mono, rate 0.77", 1, 16, 0.77f, nullptr, nullptr},
      {"16-bit stereo, rate 1.31", 2, 16, 1.31f, nullptr, nullptr},
      {"16-bit mono, volume, pan, rate every block", 1, 16, 1.0f, changing, nullptr},
      {"16-bit mono, envelopes, LFOs, matrix, rotor", 1, 16, 1.0f, nullptr, Synthesis},
  };
  std::printf("%d voices, %d s of output a case; voice-seconds per CPU-second (share of a core for %d voices)\n",
              voices, seconds, voices);
  std::printf("%-46s %22s %22s\n", "", "512-frame steps", "4096-frame steps");
  for (const Case& c : cases) {
    const double a = Measure(c, voices, seconds, 512), b = Measure(c, voices, seconds, 4096);
    std::printf("%-46s %10.0f (%5.1f%%)    %10.0f (%5.1f%%)\n", c.name, a, 100.0 * voices / a, b,
                100.0 * voices / b);
  }
  const Case plain = {"", 1, 16, 1.0f, nullptr, nullptr};
  const double fxFixed512 = Measure(plain, 0, seconds, 512, true), fxFixed4096 = Measure(plain, 0, seconds, 4096, true);
  std::printf("effect path, route 7, no voices: %.1f ms (512) and %.1f ms (4096) of CPU a second of output\n",
              fxFixed512 * 1000, fxFixed4096 * 1000);
  const double fxVoices = Measure(plain, voices, seconds, 4096, true);
  std::printf("effect path, route 7, 16-bit mono voices with four sends: %.0f voice-seconds per CPU-second (%.1f%%)\n",
              fxVoices, 100.0 * voices / fxVoices);
  return 0;
}
