// "woosh.wav": half a second of noise swept through a resonant band-pass
// filter, swelling and fading, as 16-bit mono PCM at 44100 Hz.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/system/files.h"
#include "source/sound/soundio.h"
#include "tools/makeassets/makeassets.h"

namespace {

constexpr int kRate = 44100;

std::vector<int16_t> Whoosh() {
  const int frames = kRate * 55 / 100;
  std::vector<int16_t> out(static_cast<size_t>(frames));
  uint32_t seed = 0x2545F491u;  // fixed, so every build writes the same file
  double low = 0, band = 0;
  for (int i = 0; i < frames; ++i) {
    double t = double(i) / frames;
    seed = seed * 1664525u + 1013904223u;
    double noise = (seed >> 8) / double(1u << 24) * 2 - 1;
    // The band rises from 250 Hz to about 3 kHz and falls back a little.
    double cutoff = 250 + 2800 * std::sin(M_PI * std::pow(t, 0.7));
    double f = 2 * std::sin(M_PI * cutoff / kRate), damping = 0.35;
    low += f * band;
    double high = noise - low - damping * band;
    band += f * high;
    double envelope = std::pow(std::sin(M_PI * t), 2) * (1 - 0.3 * t);
    double v = band * envelope * 0.9;
    out[size_t(i)] = int16_t(std::lround(std::fmax(-1.0, std::fmin(1.0, v)) * 32000));
  }
  return out;
}

}  // namespace

bool MakeSounds(const std::string& folder) {
  const std::vector<int16_t> samples = Whoosh();
  const std::string path = folder + "woosh.wav";
  // The writer refuses to overwrite: a rebuild removes the old file first.
  DeleteFile(path);
  const bool ok = SoundIOSaveRolandWav(path, "", 0, 0, 0, 0, int(samples.size()), samples.data()) == 1;
  if (!ok) std::fprintf(stderr, "makeassets: cannot write %s\n", path.c_str());
  return ok;
}
