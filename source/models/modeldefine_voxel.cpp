/*
 * Hides voxel models in the store and rounds coordinates to voxel grid cells.
 */
#include "source/models/modeldefine_voxel.h"

#include <algorithm>
#include <cstdint>

#include "platform/system/runtime.h"
#include "source/models/modeldefine.h"

int HideAllVoxels() {
  const int end = std::min(ObjectCount, int(Models.size()));
  for (int i = 5; i < end; i++) {
    TModel* m = Models[size_t(i)].get();
    if (m && m->nType == MODEL_VOXEL && m->Visible != 0 && m->Deleted == 0) m->Visible = 0;
  }
  return 0;
}

int CorrectVoxelPos(float v) {
  // 0.37 becomes 37, then 40, and returns 4; 0.25 becomes 25, then 20, and returns 2.
  int64_t a = Int(double(v) * 100.0);
  const int64_t r = a % 10;
  if (r > 5) {
    a += 10 - r;
  } else {
    a -= r;
  }
  return int(a / 10);
}
