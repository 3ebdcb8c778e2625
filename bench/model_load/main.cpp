// Model file load speed: writes a few thousand model files of every kind with
// the writer, then loads them all through LoadModel and compares the rate
// with a plain read of the same bytes, in the same order. Both run with the
// files in the page cache; a read round and a load round take turns, five
// times, so that whatever else loads the machine weighs on both alike, and
// each side's best round counts. Times are this thread's CPU time, the
// kernel's reads included.
//
//   bench_model_load [files] [folder]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/plain_read.h"
#include "bench/support/quiet.h"
#include "source/models/models.h"
#include "source/models/models_writer.h"
#include "tests/models/sample_models.h"

using bench::CpuSeconds;
using bench::Quietly;

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 3000;
  namespace fs = std::filesystem;
  const fs::path dir = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "pecklon-bench-models";
  fs::create_directories(dir);

  InitModels();
  int (*const kinds[])(const std::string&) = {BuildSampleMesh, BuildSampleGroup, BuildSampleTree,
                                              BuildSampleFont, BuildSampleStorm};
  std::vector<std::string> paths;
  Quietly([&] {
    for (int i = 0; i < count; i++) {
      const std::string name = "model " + std::to_string(i);
      paths.push_back((dir / (std::to_string(i) + ".3do")).string());
      if (SaveModel(kinds[i % 5](name), paths.back()) != 0) std::abort();
    }
  });
  ResetModelStore();
  ResetModelData();

  int64_t bytes = 0;
  uint64_t sum = 0;
  int failed = 0;
  double readTime = 1e30, loadTime = 1e30;
  Quietly([&] {
    for (int round = 0; round < 5; round++) {
      // The files read whole with no parsing.
      bytes = 0;
      double start = CpuSeconds();
      for (const std::string& p : paths) {
        const int64_t n = bench::PlainRead(p, &sum);
        if (n < 0) std::abort();
        bytes += n;
      }
      readTime = std::min(readTime, CpuSeconds() - start);

      // Loaded into an empty store, as a program does at start.
      ResetModelStore();
      ResetModelData();
      failed = 0;
      start = CpuSeconds();
      for (const std::string& p : paths) failed += ModelData.LoadModel(p) < 0;
      loadTime = std::min(loadTime, CpuSeconds() - start);
    }
  });

  const double mb = double(bytes) / (1024.0 * 1024.0);
  std::printf("%d model files, %.2f MB (checksum %llu)\n", count, mb,
              static_cast<unsigned long long>(sum % 1000));
  std::printf("plain read: %8.1f MB/s  (%.3f s)\n", mb / readTime, readTime);
  std::printf("LoadModel:  %8.1f MB/s  (%.3f s, %.1f us a file, %d failed)\n", mb / loadTime,
              loadTime, 1e6 * loadTime / count, failed);
  std::printf("ratio to the plain read: %.2f\n", readTime / loadTime);
  std::printf("models in the store: %d, vertices %d, faces %d, colours %d\n", ObjectCount,
              ModelData.VertexPos, ModelData.FacePos, ColorCount);
  fs::remove_all(dir);
  return failed == 0 ? 0 : 1;
}
