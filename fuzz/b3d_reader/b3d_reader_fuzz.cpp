// Fuzzes the B3D reader.
#include "fuzz/foreign_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Run calls the lambda twice, each time with a new stream over the same input.
  return foreign_fuzz::Run(data, size,
                           [](TReadStream& in) { return ModelData.ReadB3DModel(in, "fuzz/input.b3d"); });
}
