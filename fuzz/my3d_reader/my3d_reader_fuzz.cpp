// Fuzzes the simple mesh reader.
#include "fuzz/foreign_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Run aborts on a store problem after either read, so returning means both passed.
  return foreign_fuzz::Run(data, size,
                           [](TReadStream& in) { return ModelData.ReadMy3dModel(in, "fuzz/input.my3d"); });
}
