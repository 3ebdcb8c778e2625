// The harness of the foreign model readers' fuzz targets: each input is read
// twice into a fresh store (a second VOX load meets the first one's voxels),
// the store is checked after each read, and a model file must still load
// after them.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/system/stream.h"
#include "source/models/models.h"
#include "tests/models/model_bytes.h"
#include "tests/models/store_check.h"

namespace foreign_fuzz {

inline void Check(bool ok, const std::string& problem = "") {
  if (ok) return;
  std::fprintf(stderr, "%s\n", problem.c_str());
  std::abort();
}

// Runs read(stream) on the input twice, then loads a model file.
template <class Read>
int Run(const uint8_t* data, size_t size, Read read) {
  ResetModelStore();
  ResetModelData();
  for (int pass = 0; pass < 2; pass++) {
    TReadStream in(data, size);
    const int result = read(in);
    Check(result <= 0 || (result >= 6 && ModelAt(result) != nullptr), "bad result");
    const std::string problem = StoreProblems(6);
    Check(problem.empty(), problem);
  }
  static const Bytes kModelFile = FileStart().Add(TriangleObject("after"));
  TReadStream after(kModelFile.data);
  const int model = ModelData.LoadModelFile(after, "after.3do");
  Check(model == ModelData.ModelPtr - 2 && ModelAt(model) != nullptr, "the model file did not load");
  const std::string problem = StoreProblems(6);
  Check(problem.empty(), problem);
  return 0;
}

}  // namespace foreign_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The readers' lines would flood the fuzzer's output.
  if (!std::freopen("/dev/null", "w", stdout)) return 0;
  return 0;
}
