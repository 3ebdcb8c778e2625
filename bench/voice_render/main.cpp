// Sampler voice speed: voice-seconds of 44.1 kHz stereo output rendered per
// CPU-second through the bank, on the manual device, for one-shot, looped,
// wavetable (an LFO on the wave position) and Mode-1 sub-voices with
// envelopes, LFOs and matrix routes on, beside plain one-shot voices (the
// mixer's own benchmark, bench_audio_mix, measures those without the bank);
// then notes started per second through PlayNote.
//
//   bench_voice_render [voices] [seconds]
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "audio/mixer/mixer.h"
#include "audio/mixer/mixer_device.h"
#include "bench/support/quiet.h"
#include "platform/system/runtime.h"
#include "source/sampler/voice.h"

namespace {

double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Ten seconds of noise-like frames, so that one-shot notes outlast the run.
std::shared_ptr<TAudioSample> Noise(int seed, int frames) {
  auto r = CreateAudioSample(frames, 44100, SF_MONO16);
  uint32_t x = uint32_t(seed) * 2654435761u + 1;
  auto* p = reinterpret_cast<int16_t*>(r->data());
  for (int i = 0; i < frames; i++) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    p[i] = int16_t(x >> 16);
  }
  return r;
}

void Synthesis(TVoices& bank, int v, int sv) {
  for (int k = 0; k < 4; k++) {
    bank.SetEnvelope(v, sv, k, 2, 50);
    bank.SetEnvelope(v, sv, k, 4, 2500);
    bank.SetActiveLFO(v, sv, k);
    bank.SetLFO(v, sv, 32, float(k * 2));
    bank.SetLFO(v, sv, 1, float(2000 + 700 * k));
  }
  bank.SetMatrix(v, sv, 0, 12, 1);   // LFO 0 to amplitude
  bank.SetMatrix(v, sv, 1, 13, 1);   // LFO 1 to pitch
  bank.SetMatrix(v, sv, 2, 15, 1);   // LFO 2 to pan
  bank.SetMatrix(v, sv, 4, 12, 1);   // envelope 0 to amplitude
  bank.SetMatrix(v, sv, 12, 12, 1);  // the rotor to amplitude
}

struct Case {
  const char* name;
  int type;
  bool synthesis;
};

std::unique_ptr<TVoices> Bank(const Case& c, int voices, manualaudio*& device) {
  device = new manualaudio();
  if (fa_Reset(device) != 0) std::abort();
  auto bank = std::make_unique<TVoices>();
  bank->Init();
  for (int i = 0; i < voices; i++) {
    const int v = 1 + i / 32, sv = 1 + i % 32;
    bank->TransferToVoice(v, sv, Noise(i % 16, 44100 * 10), "", "noise", "noise", 0, 0, 0);
    bank->SetVolume(v, sv, 1, 0.1f);
    if (c.type == VOICE_LOOPED) bank->SetLoop(v, sv, 0, 4);
    if (c.type == VOICE_MODE1) bank->SetVolume(v, sv, 9, 2000);
    bank->SetVolume(v, sv, 7, float(c.type));
    if (c.synthesis) Synthesis(*bank, v, sv);
    if (c.type == VOICE_WAVETABLE) bank->SetMatrix(v, sv, 3, 14, 1);  // LFO 3 moves the wave
  }
  return bank;
}

double Measure(const Case& c, int voices, int seconds) {
  FakeClock clock(1000);
  manualaudio* device = nullptr;
  std::unique_ptr<TVoices> bank;
  bench::Quietly([&] {
    bank = Bank(c, voices, device);
    for (int i = 0; i < voices; i++) bank->PlayNote(1 + i / 32, 1 + i % 32, 1.0f);
  });
  std::vector<int16_t> out(2 * 512);
  for (int k = 0; k < 24; k++) device->pull(out.data(), 64);
  const double start = CpuSeconds();
  for (int done = 0; done < 44100 * seconds;) {
    done += device->pull(out.data(), 512);
    clock.Set(1000 + int(int64_t(done) * 1000 / 44100));
  }
  const double cpu = CpuSeconds() - start;
  bank.reset();
  return double(voices) * seconds / cpu;
}

double NotesPerSecond(int voices) {
  FakeClock clock(1000);
  manualaudio* device = nullptr;
  const Case c{"", VOICE_ONESHOT, true};
  std::unique_ptr<TVoices> bank;
  bench::Quietly([&] { bank = Bank(c, voices, device); });
  const int notes = 200000;
  const double start = CpuSeconds();
  for (int n = 0; n < notes; n++) bank->PlayNote(1 + (n % voices) / 32, 1 + n % 32, 1.0f + float(n % 7) * 0.1f);
  return notes / (CpuSeconds() - start);
}

}  // namespace

int main(int argc, char** argv) {
  const int voices = std::min(argc > 1 ? std::atoi(argv[1]) : 128, 1024);
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (SetAudioDriver("ZuroVezav") != 1) {
    std::printf("no audio driver\n");
    return 1;
  }
  SamplerStartup();
  const Case cases[] = {
      {"one-shot, plain", VOICE_ONESHOT, false},
      {"one-shot, envelopes, LFOs, matrix", VOICE_ONESHOT, true},
      {"looped, envelopes, LFOs, matrix", VOICE_LOOPED, true},
      {"wavetable, LFO on the wave position", VOICE_WAVETABLE, true},
      {"Mode-1, envelopes, LFOs, matrix", VOICE_MODE1, true},
  };
  std::printf("%d sub-voices, %d s of output a case, 512-frame steps\n", voices, seconds);
  std::printf("%-40s %24s\n", "", "voice-seconds per CPU-s");
  for (const Case& c : cases) {
    const double r = Measure(c, voices, seconds);
    std::printf("%-40s %12.0f (%5.1f%% of a core)\n", c.name, r, 100.0 * voices / r);
  }
  std::printf("%-40s %12.0f\n", "notes started per CPU-second", NotesPerSecond(voices));
  SetAudioDriver("Null");
  return 0;
}
