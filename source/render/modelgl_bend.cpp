// The wind bend: one computation for two stages of the vertex copies.
// BendVertex moves a model's vertices (Vertexes into AVertexes) for the
// leaf drawers; BendTVertex moves a tree part's computed instance
// (AVertexes into TVertexes).
#include <algorithm>
#include <cmath>

#include "platform/system/runtime.h"
#include "source/models/modeldefine.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_leaf.h"
#include "source/render/modelgl_tree.h"

namespace {

// How the sway's phase takes the clock: the leaf stage multiplies the int
// clock as it is, the tree stage first turns it into a float.
enum class ClockAs { Int, Float };

template <class Src>
void WindCopy(const TModel& m, const TPool<Src>& src, TPool<TVertex>& dst, float windX,
              float windY, float windZ, ClockAs clockAs) {
  const float a = float(double(windX) * m.bend);
  const float b = float(double(windY) * m.bend);
  const float c = float(-(double(windZ) * m.bend));
  const int first = std::max(m.VertexStart, 0);
  const int last = std::min({m.VertexEnd, src.Size() - 1, dst.Size() - 1,
                             int(BendVertexes.size()) - 1});
  if (m.bendjitter > 0.0f) {
    // A jitter speed of 0 would make the phase infinite: the sway then
    // stands still at phase 0.
    const int now = MilliSecs();
    const double t = clockAs == ClockAs::Float ? double(float(now)) : double(now);
    float phase = float(t * (double(GLWindPower) / m.bendjitterspeed));
    if (!std::isfinite(phase)) phase = 0.0f;
    const float ja = float(double(a) * m.bendjitter);
    const float jb = float(double(b) * m.bendjitter);
    const float jc = float(double(c) * m.bendjitter);
    for (int i = first; i <= last; i++) {
      const double s = Sin(phase + 100.0 * i);
      const double w = BendVertexes[size_t(i)];
      const Src& v = src[i];
      dst[i].x = float(v.x + w * (a + s * ja));
      dst[i].y = float(v.y + w * (b + s * jb));
      dst[i].z = float(v.z + w * (c + s * jc));
    }
  } else {
    for (int i = first; i <= last; i++) {
      const double w = BendVertexes[size_t(i)];
      const Src& v = src[i];
      dst[i].x = float(v.x + w * a);
      dst[i].y = float(v.y + w * b);
      dst[i].z = float(v.z + w * c);
    }
  }
}

}  // namespace

int BendVertex(int model, float windX, float windY, float windZ) {
  if (const TModel* m = ModelAt(model)) {
    WindCopy(*m, Vertexes, AVertexes, windX, windY, windZ, ClockAs::Int);
  }
  return 0;
}

int BendTVertex(int model, float windX, float windY, float windZ) {
  if (const TModel* m = ModelAt(model)) {
    WindCopy(*m, AVertexes, TVertexes, windX, windY, windZ, ClockAs::Float);
  }
  return 0;
}
