// Fuzzes the the model file reader: each input is loaded twice into a fresh
// store (the second load meets the first one's models by GUID), and the
// store is checked after each load.
#include <cstdio>
#include <cstdlib>

#include "platform/system/stream.h"
#include "source/models/models.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Every model that the load completed refers only to slots that exist, and
// the next load's slot is free.
void CheckStore(int before, int result) {
  const int next = ModelData.ModelPtr - 1;
  Check(next >= before - 1 && ModelAt(next) == nullptr);
  Check(result == -1 || (result >= 5 && result < next && ModelAt(result) != nullptr));
  for (int i = before - 1; i < next; i++) {
    const TModel* m = ModelAt(i);
    if (!m || m->FaceEnd < m->FaceStart) continue;
    Check(m->FaceStart >= 0 && m->FaceEnd < ModelData.FacePos);
    for (int f = m->FaceStart; f <= m->FaceEnd; f++) {
      const TFaceVertex& v = FaceVerts[f];
      for (int corner : {v.v1, v.v2, v.v3}) Check(corner >= 0 && corner < ModelData.VertexPos);
      const TFaceColor& c = FaceCols[f];
      for (int colour : {c.col1, c.col2, c.col3}) Check(colour >= 0 && colour < ColorCount);
    }
    for (const auto& g : m->GroupObjects) Check(!g || ModelAt(g->Model) != nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The reader's failure lines would flood the fuzzer's output.
  if (!std::freopen("/dev/null", "w", stdout)) return 0;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetModelStore();
  ResetModelData();
  for (int pass = 0; pass < 2; pass++) {
    const int before = ModelData.ModelPtr;
    TReadStream stream(data, size);
    CheckStore(before, ModelData.LoadModelFile(stream, "fuzz/input.3do"));
  }
  return 0;
}
