// Decode speed of the sample loader in MB/s of file bytes, beside libsndfile
// reading the same files into 16-bit frames and a plain read of the bytes.
// Every side makes its output fresh in each run, as a load that creates a
// new sample must; times are the CPU time of the loading thread, best of five.
// Usage: bench_sample_load [folder] (default: the system's temporary folder).
#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/plain_read.h"
#include "bench/support/quiet.h"
#include "platform/system/file_limits.h"
#include "platform/system/stream.h"
#include "source/sound/soundio.h"

namespace {

using bench::CpuSeconds;

void Put(std::vector<uint8_t>& b, uint32_t v, int n, bool big = false) {
  for (int i = 0; i < n; i++) b.push_back(uint8_t(v >> (8 * (big ? n - 1 - i : i))));
}
void Id(std::vector<uint8_t>& b, const char* id) { b.insert(b.end(), id, id + 4); }

std::vector<uint8_t> Wav(int channels, int bits, uint32_t bytes) {
  std::vector<uint8_t> b;
  Id(b, "RIFF");
  Put(b, 36 + bytes, 4);
  Id(b, "WAVE");
  Id(b, "fmt ");
  Put(b, 16, 4);
  Put(b, 1, 2);
  Put(b, uint32_t(channels), 2);
  Put(b, 44100, 4);
  Put(b, uint32_t(44100 * channels * bits / 8), 4);
  Put(b, uint32_t(channels * bits / 8), 2);
  Put(b, uint32_t(bits), 2);
  Id(b, "data");
  Put(b, bytes, 4);
  return b;
}

std::vector<uint8_t> Aiff(int channels, uint32_t bytes) {
  std::vector<uint8_t> b;
  Id(b, "FORM");
  Put(b, 4 + 26 + 16 + bytes, 4, true);
  Id(b, "AIFF");
  Id(b, "COMM");
  Put(b, 18, 4, true);
  Put(b, uint32_t(channels), 2, true);
  Put(b, bytes / uint32_t(2 * channels), 4, true);
  Put(b, 16, 2, true);
  const uint8_t rate[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
  b.insert(b.end(), rate, rate + 10);
  Id(b, "SSND");
  Put(b, 8 + bytes, 4, true);
  Put(b, 0, 4);
  Put(b, 0, 4);
  return b;
}

// Best of five runs, in MB/s of `bytes`.
double Speed(int64_t bytes, const std::function<bool()>& run) {
  double best = 1e30;
  for (int i = 0; i < 5; i++) {
    const double t0 = CpuSeconds();
    if (!run()) return 0;
    best = std::min(best, CpuSeconds() - t0);
  }
  return double(bytes) / 1e6 / best;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = (argc > 1 ? std::string(argv[1]) : std::filesystem::temp_directory_path().string()) +
                          "/pecklon-bench-samples/";
  std::filesystem::create_directories(dir);
  const uint32_t data = 48u << 20;
  struct File {
    const char* name;
    std::vector<uint8_t> header;
  } files[] = {{"wav16_mono.wav", Wav(1, 16, data)},  {"wav16_stereo.wav", Wav(2, 16, data)},
               {"wav8_stereo.wav", Wav(2, 8, data)},  {"wav24_stereo.wav", Wav(2, 24, data - data % 6)},
               {"aiff16_stereo.aif", Aiff(2, data)}};
  std::printf("%-20s %10s %10s %10s %10s %8s %8s\n", "file", "reader", "LoadTemp", "sndfile", "read", "reader/", "LoadTemp/");
  std::printf("%-20s %10s %10s %10s %10s %8s %8s\n", "", "MB/s", "MB/s", "MB/s", "MB/s", "sndfile", "sndfile");
  uint32_t seed = 12345;
  for (File& f : files) {
    const std::string path = dir + f.name;
    std::vector<uint8_t> bytes = f.header;
    const size_t payload = f.name[0] == 'w' && f.name[3] == '2' ? data - data % 6 : data;
    bytes.reserve(bytes.size() + payload);
    for (size_t i = 0; i < payload; i++) bytes.push_back(uint8_t((seed = seed * 1664525u + 1013904223u) >> 24));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    const int64_t size = int64_t(bytes.size());
    const bool wav = f.name[0] == 'w';

    TSoundIO io;
    double reader = 0, whole = 0;
    bench::Quietly([&] {  // without the loaders' progress lines
      reader = Speed(size, [&] {
        auto s = TReadStream::Open(path, file_limit::kSample);
        return s && (wav ? io.LoadWav(*s) : io.LoadAif(*s)) == 1;
      });
      whole = Speed(size, [&] {
        TSoundIO fresh;  // a loader refuses the path it holds
        return fresh.LoadTemp(path) == 1;
      });
    });
    const double peer = Speed(size, [&] {
      SF_INFO info{};
      SNDFILE* sf = sf_open(path.c_str(), SFM_READ, &info);
      if (!sf) return false;
      // Left unfilled, as the loader leaves a new sample before its decode.
      auto frames = std::make_unique_for_overwrite<short[]>(size_t(info.frames * info.channels));
      const sf_count_t got = sf_readf_short(sf, frames.get(), info.frames);
      sf_close(sf);
      return got == info.frames;
    });
    uint64_t sum = 0;
    const double plain = Speed(size, [&] { return bench::PlainRead(path, &sum) == size; });
    std::printf("%-20s %10.0f %10.0f %10.0f %10.0f %8.2f %8.2f\n", f.name, reader, whole, peer, plain, reader / peer,
                whole / peer);
    std::filesystem::remove(path);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
