#include "source/particles/mglstorm3.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/system/runtime.h"
#include "source/models/modeldefine.h"
#include "source/particles/mrange.h"

int TStormBase::init(int count) {
  Print("Storm3 Init count=" + std::to_string(count));
  // The particle table has room for 1000 particles and the sentinel.
  if (count > kStormMaxCount) count = kStormMaxCount;
  if (count < 0) count = 0;
  TotalCount = PoolCount = count;
  ParticleCount = 0;
  particle.assign(size_t(count) + 1, TSParticle{});
  Reset();
  return 0;
}

int TStormBase::Reset() {
  int n = TotalCount;
  if (n < 0 || n >= int(particle.size())) return 0;
  for (int i = 0; i <= n; ++i) {
    particle[i].prev = i - 1;
    particle[i].nxt = i + 1;
  }
  particle[n].nxt = -1;
  Pool = 0;
  Head = -1;
  passtime = kNoPass;  // the next pass steps from the next add
  // Every particle is free again; the counts say so too.
  ParticleCount = 0;
  PoolCount = n;
  return 0;
}

// Moves the head of the free list to the front of the live list; -1 when
// only the sentinel is left.
int TStormBase::Take() {
  int i = Pool;
  if (TotalCount < 0 || i == TotalCount || i < 0) return -1;
  Pool = particle[i].nxt;
  if (Pool >= 0) particle[Pool].prev = -1;
  int old = Head;
  Head = i;
  particle[i].prev = -1;
  particle[i].nxt = old;
  if (old > -1) particle[old].prev = i;
  PoolCount--;
  ParticleCount++;
  currentPrt = i;
  return i;
}

int TStormBase::Add2(int flatFacing, int texA, int texB, int model, int life, float x, float y,
                     float z, float xmov, float ymov, float zmov, float xrand, float yrand,
                     float zrand, int additive, float windFX, float scale, float alpha, float r,
                     float g, float b) {
  locked2 = 1;
  int i = Take();
  if (i >= 0) {
    // An add restarts the pool's clock as well, so a pass right after an
    // add steps the pool's particles by about 0 ms.
    oldtime = MilliSecs();
    // The draw order of the jitter is z, y, x.
    float zm = zmov + Rnd(-zrand, zrand);
    float ym = ymov + Rnd(-yrand, yrand);
    float xm = xmov + Rnd(-xrand, xrand);
    particle[i].Add2(flatFacing, texA, texB, model, life, x, y, z, xm, ym, zm, scale, additive,
                     windFX, alpha, r, g, b);
  }
  locked2 = 0;
  return i;
}

int TStormBase::Add(int model, int life, float x, float y, float z, float size) {
  int i = Take();
  if (i >= 0) particle[i].Add(model, life, x, y, z, size);
  return i;
}

int TStormBase::Remove(int i) {
  // Only live particles can go: never the sentinel, never past the table.
  if (i < 0 || i >= TotalCount || ParticleCount <= 0) return 0;
  int p = particle[i].prev, n = particle[i].nxt;
  if (i == Head) {
    Head = n;
    if (n > -1) particle[n].prev = -1;
  }
  if (n > -1) particle[n].prev = p;
  if (p > -1) particle[p].nxt = n;
  particle[i].prev = -1;
  particle[i].nxt = Pool;
  if (Pool >= 0) particle[Pool].prev = i;
  Pool = i;
  PoolCount++;
  ParticleCount--;
  if (ParticleCount == 0) Head = -1;
  return 0;
}

int TStormBase::Lock() {
  Locked = 1;
  return 0;
}

int TStormBase::Unlock() {
  Locked = 0;
  return 0;
}

int TStormBase::Update(float gravity, float wx, float wy, float wz) {
  if (Locked != 0 || Head == -1) return 0;
  int now = MilliSecs();
  float dt = float(int64_t(now) - oldtime);
  // next is read first, as Remove relinks the particle; the step bound
  // keeps a damaged list from looping.
  for (int i = Head, steps = 0; i >= 0 && steps <= TotalCount; ++steps) {
    TSParticle& p = particle[i];
    int next = p.nxt;
    if (p.Expired(now))
      Remove(i);
    else
      p.Update(gravity, dt, wx * p.windFX, wy * p.windFX, wz * p.windFX);
    i = next;
  }
  return 0;
}

bool TStormBase::StepLook(const TStormDefine* def, int i, float dt, float r, float g, float b,
                         float wx, float wy, float wz, TStormLook& look) {
  if (!def || i < 0 || i >= TotalCount) return false;
  TSParticle& p = particle[i];
  p.Update(def->gravity, dt, wx * p.windFX, wy * p.windFX, wz * p.windFX);

  // Age fraction; a negative life runs it from 0 towards -1, repeating every
  // |life| ms, and a life of 0 stays at age 0.
  int now = MilliSecs();
  float t = 0;
  if (p.life != 0) t = float((int64_t(now) - p.birth) % p.life) / float(p.life);

  // Each channel draws its random offset, in this order, at every draw.
  auto position = [t](float rotStart, float random, float time, float width) {
    double jitter = Rnd(0, random);
    return float(double(rotStart) + jitter + std::fmod(double(t), double(time)) * width);
  };
  float mixPos = position(def->ABRotStart, def->ABRandom, def->ABTime, def->ABWidth);
  look.mix = GetRange01(mixPos, def->ABMix, 0);
  float sizePos = position(def->scaleRotStart, def->ScaleRandom, def->scaleTime, def->scaleWidth);
  look.size = GetRange01(sizePos, def->scalekind, 0);
  float turnPos =
      position(def->rotateRotStart, def->rotateRandom, def->rotateTime, def->rotateWidth);
  look.rotation = GetRange360(turnPos, def->rotatekind, 0);
  float fadePos = position(def->alphaRotStart, def->alphaRandom, def->alphaTime, def->alphaWidth);
  float fade = GetRange01(fadePos, def->alphakind, 0);

  // Colour ramp: A towards B up to colMiddle, then B along its differences.
  float red, green, blue;
  if (t >= def->colMiddle) {
    float f = (t - def->colMiddle) / def->colMiddle2;
    float k = def->colBRandom;
    red = def->colBRed + f * def->colBrDiff + Rnd(-k, k);
    green = def->colBGreen + f * def->colBgDiff + Rnd(-k, k);
    blue = def->colBBlue + f * def->colBbDiff + Rnd(-k, k);
  } else {
    float f = 1.0f - (def->colMiddle - t) / def->colMiddle;
    float k = def->colARandom;
    red = def->colARed + f * def->colArDiff + Rnd(-k, k);
    green = def->colAGreen + f * def->colAgDiff + Rnd(-k, k);
    blue = def->colABlue + f * def->colAbDiff + Rnd(-k, k);
  }
  look.red = red * r;
  look.green = green * g;
  look.blue = blue * b;
  look.alpha = fade * p.alpha;
  return true;
}

int TStormBase::DrawFacing(const TStormDefine* def, int i, float x, float y, float z, float dt,
                           int rot1, int rot2, float r, float g, float b, float wx, float wy,
                           float wz) {
  TStormLook l;
  if (StepLook(def, i, dt, r, g, b, wx, wy, wz, l))
    particle[i].DrawFacing(x, y, z, float(rot1), float(rot2), l.rotation, l.mix, l.size, l.red,
                           l.green, l.blue, l.alpha);
  return 0;
}

int TStormBase::DrawFlat(const TStormDefine* def, int i, float x, float y, float z, float dt,
                         int rot1, int rot2, float r, float g, float b, float wx, float wy,
                         float wz) {
  TStormLook l;
  if (StepLook(def, i, dt, r, g, b, wx, wy, wz, l))
    particle[i].DrawFlat(x, y, z, float(rot1), float(rot2), l.rotation, l.mix, l.size, l.red,
                         l.green, l.blue, l.alpha);
  return 0;
}

int TStormBase::DrawSquare(const TStormDefine* def, int i, float x, float y, float z, float dt,
                           int rot1, int rot2, float k, float r, float g, float b, float wx,
                           float wy, float wz) {
  TStormLook l;
  if (StepLook(def, i, dt, r, g, b, wx, wy, wz, l))
    particle[i].DrawSquare(x, y, z, float(rot1), float(rot2), l.rotation, l.mix, l.size, k,
                           l.red, l.green, l.blue, l.alpha);
  return 0;
}

int TStormBase::DrawVoxel(const TStormDefine* def, int i, float x, float y, float z, float dt,
                          int rot1, int rot2, float r, float g, float b, float wx, float wy,
                          float wz) {
  TStormLook l;
  if (StepLook(def, i, dt, r, g, b, wx, wy, wz, l))
    particle[i].DrawVoxel(x, y, z, float(rot1), float(rot2), l.rotation, l.mix, l.size, l.red,
                          l.green, l.blue, l.alpha);
  return 0;
}

int TStormBase::SetDirection(float vx, float vy, float vz) {
  if (currentPrt < 0 || currentPrt >= int(particle.size())) return 0;
  TSParticle& p = particle[currentPrt];
  p.xMov = vx;
  p.yMov = vy;
  p.zMov = vz;
  return 0;
}

int TStormBase::SetWindFX(float w) {
  if (currentPrt < 0 || currentPrt >= int(particle.size())) return 0;
  particle[currentPrt].windFX = w;
  return 0;
}

int DrawStormPass(TStormBase* pool, TStormDrawer drawer, int rot1, int rot2, float wx, float wy,
                  float wz, bool lifeZeroLives) {
  if (!pool) return 0;
  if (pool->Head < 0) {
    // An idle pool: particles added later step from their add, not from a
    // pass long ago.
    pool->passtime = TStormBase::kNoPass;
    return 0;
  }
  int now = MilliSecs();
  int since = pool->passtime == TStormBase::kNoPass ? pool->oldtime : pool->passtime;
  float dt = float(int64_t(now) - since);
  pool->Lock();
  for (int i = pool->Head, steps = 0; i >= 0 && steps <= pool->TotalCount; ++steps) {
    const TSParticle& p = pool->particle[i];
    int next = p.nxt;
    const bool over = lifeZeroLives ? p.life > 0 && now >= p.deathTime : p.Expired(now);
    if (over) {
      pool->Remove(i);
    } else {
      // A particle whose model is gone or is no emitter is kept but not drawn.
      const TModel* m = ModelAt(p.model);
      const TStormDefine* def = m ? m->StormDefs.get() : nullptr;
      switch (drawer) {
        case TStormDrawer::Facing:
          pool->DrawFacing(def, i, 0, 0, 0, dt, rot1, rot2, 1, 1, 1, wx, wy, wz);
          break;
        case TStormDrawer::Flat:
          pool->DrawFlat(def, i, 0, 0, 0, dt, rot1, rot2, 1, 1, 1, wx, wy, wz);
          break;
        case TStormDrawer::Square:
          pool->DrawSquare(def, i, 0, 0, 0, dt, rot1, rot2, 1, 1, 1, 1, wx, wy, wz);
          break;
        case TStormDrawer::Voxel:
          pool->DrawVoxel(def, i, 0, 0, 0, dt, rot1, rot2, 1, 1, 1, wx, wy, wz);
          break;
        case TStormDrawer::Step: {
          TStormLook look;
          pool->StepLook(def, i, dt, 1, 1, 1, wx, wy, wz, look);
          break;
        }
      }
    }
    i = next;
  }
  pool->Unlock();
  pool->oldtime = now;
  pool->passtime = now;
  return 0;
}
