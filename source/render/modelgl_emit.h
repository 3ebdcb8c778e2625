// Particle emission: emitter models (model type 10) turn their particle
// definition into particles of the pool Storm[FlatFacing], made with 750
// particles the first time it is named.
#pragma once

#include <cstdint>

// One particle from an emitter model, with no interval; for a group model,
// one particle per emitter member whose own interval has passed. The
// colour (capped at 1) reaches only particles of pool 3.
int EmitGLParticle(int model, float x, float y, float z, float windFX, float scale, float alpha,
                   float red, float green, float blue);
// One white particle from an emitter model with the given base velocity
// and no wind; the colour has no effect.
int EmitGLParticleDirection(int model, float x, float y, float z, float vx, float vy, float vz,
                            float scale, float alpha, float red, float green, float blue);

// The composite draw's emitter branch: at most one particle per call, once
// the model's interval has passed; scale and yScale become the particle's
// scale and alpha.
void EmitFromModelDraw(int model, float x, float y, float z, float scale, float yScale);

// ---- Steps shared with the editor's emitters ------------------------------

class TStormBase;
struct TStormDefine;

// The pool Storm[p], made with 750 particles the first time; null outside 0..3.
TStormBase* EmitterPool(int p);
// The emission test on a last-emission time: passes for Emit 0 or once
// more than emitrate ms have gone by, and then moves the time on to the
// clock plus the jitter.
bool EmissionDue(const TStormDefine& def, int64_t elapsed, int& lastEmit);
// Draws the life and offers one particle of the definition to the pool.
void AddFromDefinition(TStormBase& pool, const TStormDefine& def, int model, float x, float y,
                       float z, float vx, float vy, float vz, float windFX, float scale,
                       float alpha, float r, float g, float b);
