// Storm pools: fixed sets of recycled particles threaded on two index
// lists (free and live), and the pass that moves, expires and draws them.
#pragma once

#include <climits>
#include <vector>

#include "source/models/stormdefine.h"
#include "source/particles/mglparticle2.h"

// What a particle's curves and colour ramp give at one draw.
struct TStormLook {
  float rotation, mix, size, red, green, blue, alpha;
};

// Most particles a pool can hold; init clamps to it.
constexpr int kStormMaxCount = 1000;

class TStormBase {
 public:
  virtual ~TStormBase() = default;

  std::vector<TSParticle> particle;  // indices 0..TotalCount; TotalCount is the sentinel
  int ParticleCount = -1;  // live particles
  int PoolCount = -1;      // free particles, sentinel not counted
  int TotalCount = -1;     // capacity
  int Pool = 0;            // head of the free list
  int Head = -1;           // head of the live list, newest first; -1 = none
  int currentPrt = -1;     // particle added last
  int Locked = 0;          // set while a pass walks the live list
  int locked2 = 0;         // set while Add2 links a particle
  int oldtime = 0;         // clock at the last pass (and the last Add2)
  // Clock at the last DrawStormPass, which steps by the time since it: an
  // add just before a pass must not make that pass's step close to 0.
  int passtime = kNoPass;
  static constexpr int kNoPass = INT_MIN;

  // Makes count + 1 fresh particles (count clamped to 0..1000), all free.
  int init(int count);
  int Reset();
  // Moves live particle i to the free list; the next add reuses it.
  int Remove(int i);
  int Lock();
  int Unlock();
  // Steps and expires every live particle, unless a pass holds the lock.
  int Update(float gravity, float wx, float wy, float wz);

  // Step particle i by dt ms, work out its look from def and draw it.
  int DrawFacing(const TStormDefine* def, int i, float x, float y, float z, float dt, int rot1,
                 int rot2, float r, float g, float b, float wx, float wy, float wz);
  int DrawFlat(const TStormDefine* def, int i, float x, float y, float z, float dt, int rot1,
               int rot2, float r, float g, float b, float wx, float wy, float wz);
  int DrawSquare(const TStormDefine* def, int i, float x, float y, float z, float dt, int rot1,
                 int rot2, float k, float r, float g, float b, float wx, float wy, float wz);
  int DrawVoxel(const TStormDefine* def, int i, float x, float y, float z, float dt, int rot1,
                int rot2, float r, float g, float b, float wx, float wy, float wz);

  // Adds a particle and returns its index, or -1 when the pool is full.
  // The velocity gets a jitter of +-rand per axis, drawn z first.
  int Add2(int flatFacing, int texA, int texB, int model, int life, float x, float y, float z,
           float xmov, float ymov, float zmov, float xrand, float yrand, float zrand,
           int additive, float windFX, float scale, float alpha, float r, float g, float b);
  // Adds a particle at rest; -1 when full.
  int Add(int model, int life, float x, float y, float z, float size);
  // These act on the particle added last.
  int SetDirection(float vx, float vy, float vz);
  int SetWindFX(float w);

  // The step the drawers share: moves particle i by dt ms under def's
  // gravity and the wind, then works out its look at the current age, with
  // the tint r, g, b. Draws four channel offsets and three colour offsets
  // from the random source, in that order. False for a null def or an index
  // that is not a particle.
  bool StepLook(const TStormDefine* def, int i, float dt, float r, float g, float b, float wx,
                float wy, float wz, TStormLook& look);

 private:
  int Take();
};

class TStorm : public TStormBase {};

// Which particle drawer a pass uses for its pool.
// Step moves and expires the particles as the others do but draws nothing
// (runs without GL).
enum class TStormDrawer { Facing, Flat, Square, Voxel, Step };

// One draw pass over a pool: expires the particles whose life is over and
// steps and draws the others with their emitter model's definition, at
// offset 0 and tint 1, by the time since the previous pass (since the last
// add when the pool was idle or reset before), then stamps oldtime and
// passtime. Does nothing for a null pool; a pool without live particles only
// forgets its pass time. The game's pass also expires particles of life 0;
// with lifeZeroLives (the editor's view) only a positive life runs out.
int DrawStormPass(TStormBase* pool, TStormDrawer drawer, int rot1, int rot2, float wx, float wy,
                  float wz, bool lifeZeroLives = false);
