// Fuzzes the OBJ reader.
#include "fuzz/foreign_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The lambda must return 0 or less, or a filled model slot from 6 up.
  return foreign_fuzz::Run(data, size,
                           [](TReadStream& in) { return ModelData.ReadOBJModel(in, "fuzz/input.obj"); });
}
