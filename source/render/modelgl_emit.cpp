/*
 * Turns emitter models into particles: an entry function looks up the model, fetches the pool
 * picked by its definition's FlatFacing and passes one particle on through AddFromDefinition.
 * Emission from a model draw or a group member is held back by EmissionDue, which tests a
 * last-emission stamp and rewrites it. That stamp sits in the definition for a model draw but in
 * the member for a group, so members sharing one model still keep separate clocks.
 */
#include "source/render/modelgl_emit.h"

#include <climits>
#include <cstdint>

#include "platform/system/runtime.h"
#include "source/models/modeldefine.h"
#include "source/particles/mglstorm3.h"
#include "source/render/modelgl.h"

namespace {

constexpr int kPoolSize = 750;

// Callers add in 64 bits and narrow here, so a sum past the int range sticks at the limit instead
// of wrapping.
int ClampToInt(int64_t v) {
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}

float Cap(float v) { return v > 1.0f ? 1.0f : v; }

// The model at index when it passes the level of detail.
const TModel* DrawableModel(int model) {
  const TModel* m = ModelAt(model);
  return m && (m->LOD & gLevelOfDetail) != 0 ? m : nullptr;
}

}  // namespace

// The pool of index p, made on first use; null outside 0..3.
TStormBase* EmitterPool(int p) {
  if (p < 0 || p >= kStormPools) return nullptr;
  auto& slot = Storm[size_t(p)];
  if (!slot) {
    slot = std::make_shared<TStorm>();
    slot->init(kPoolSize);
  }
  return slot.get();
}

// The emission test on a last-emission time: passes for Emit 0 or once more
// than emitrate ms have gone by, and then moves the time on.
bool EmissionDue(const TStormDefine& def, int64_t elapsed, int& lastEmit) {
  // The comparison is strict: with emitrate 100, an elapsed time of 100 still waits and 101
  // passes.
  if (def.Emit != 0 && elapsed <= def.emitrate) return false;
  // Negating INT_MIN would overflow, so INT_MAX stands in for it.
  const int spread = def.EmitRandom == INT_MIN ? INT_MAX : def.EmitRandom;
  // The stamp may land ahead of the clock, which makes the next elapsed value negative and
  // lengthens the wait. With emitrate 100 and EmitRandom 20, the next emission comes due 81 to 121
  // ms after this one.
  lastEmit = ClampToInt(int64_t(MilliSecs()) + Rand(-spread, spread));
  return true;
}

static int Lifetime(const TStormDefine& def) {
  return ClampToInt(int64_t(def.life) + Rand(0, def.lifeRandom));
}

void AddFromDefinition(TStormBase& pool, const TStormDefine& def, int model, float x, float y,
                       float z, float vx, float vy, float vz, float windFX, float scale,
                       float alpha, float r, float g, float b) {
  const int life = Lifetime(def);
  pool.Add2(def.FlatFacing, def.ParticleA, def.ParticleB, model, life, x, y, z, vx, vy, vz,
            def.xmovrand, def.ymovrand, def.zmovrand, def.Additive, windFX, scale, alpha, r, g,
            b);
}

namespace {

void EmitFromMembers(const TModel& group, float x, float y, float z, float r, float g, float b) {
  for (const auto& slot : group.GroupObjects) {
    TGroup* member = slot.get();
    if (!member) continue;
    const TModel* m = ModelAt(member->Model);
    if (!m || m->nType != MODEL_STORM || !m->StormDefs) continue;
    const TStormDefine& def = *m->StormDefs;
    const int64_t elapsed = int64_t(MilliSecs()) - member->StormLastEmit;
    const float bx = x + member->Move.x, by = y + member->Move.y, bz = z + member->Move.z;
    TStormBase* pool = EmitterPool(def.FlatFacing);
    // The pool is checked first because EmissionDue moves the stamp; a member without a pool must
    // not use up its interval.
    if (!pool || !EmissionDue(def, elapsed, member->StormLastEmit)) continue;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    // The emitter's first vertex shifts the emission point away from the member's position; an
    // index outside Vertexes gives no shift.
    if (m->VertexStart >= 0 && m->VertexStart < Vertexes.Size()) {
      const TVertexSel& v = Vertexes[m->VertexStart];
      vx = v.x;
      vy = v.y;
      vz = v.z;
    }
    const bool tinted = def.FlatFacing == 3;
    AddFromDefinition(*pool, def, member->Model, vx + bx, vy + by, vz + bz, def.xmov, def.ymov,
                      def.zmov, def.windfx, 1.0f, 1.0f, tinted ? r : 1.0f, tinted ? g : 1.0f,
                      tinted ? b : 1.0f);
  }
}

}  // namespace

void EmitFromModelDraw(int model, float x, float y, float z, float scale, float yScale) {
  TModel* m = ModelAt(model);
  if (!m || !m->StormDefs) return;
  // Not const, because EmissionDue writes LastEmit back; draws of the same model through here
  // share that one interval.
  TStormDefine& def = *m->StormDefs;
  const int64_t elapsed = int64_t(MilliSecs()) - def.LastEmit;
  TStormBase* pool = EmitterPool(def.FlatFacing);
  if (!pool || !EmissionDue(def, elapsed, def.LastEmit)) return;
  AddFromDefinition(*pool, def, model, x, y, z, def.xmov, def.ymov, def.zmov, def.windfx, scale,
                    yScale, 1.0f, 1.0f, 1.0f);
}

int EmitGLParticle(int model, float x, float y, float z, float windFX, float scale, float alpha,
                   float red, float green, float blue) {
  const TModel* m = DrawableModel(model);
  if (!m) return 0;
  red = Cap(red);
  green = Cap(green);
  blue = Cap(blue);
  if (m->nType == MODEL_STORM && m->StormDefs) {
    const TStormDefine& def = *m->StormDefs;
    TStormBase* pool = EmitterPool(def.FlatFacing);
    if (!pool) return 0;
    const bool tinted = def.FlatFacing == 3;
    AddFromDefinition(*pool, def, model, x, y, z, def.xmov, def.ymov, def.zmov, windFX, scale,
                      alpha, tinted ? red : 1.0f, tinted ? green : 1.0f, tinted ? blue : 1.0f);
  } else if (m->nType == MODEL_GROUP) {
    // windFX, scale and alpha stop here: members take their definition's windfx, with scale and
    // alpha at 1.
    EmitFromMembers(*m, x, y, z, red, green, blue);
  }
  return 0;
}

int EmitGLParticleDirection(int model, float x, float y, float z, float vx, float vy, float vz,
                            float scale, float alpha, float, float, float) {
  const TModel* m = DrawableModel(model);
  if (!m || m->nType != MODEL_STORM || !m->StormDefs) return 0;
  const TStormDefine& def = *m->StormDefs;
  TStormBase* pool = EmitterPool(def.FlatFacing);
  if (!pool) return 0;
  AddFromDefinition(*pool, def, model, x, y, z, vx, vy, vz, 0.0f, scale, alpha, 1.0f, 1.0f, 1.0f);
  return 0;
}
