// Particle emission: emitter models (model type 10) turn their particle
// definition into particles of the pool Storm[FlatFacing], made with 750
// particles the first time it is named.
#pragma once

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
