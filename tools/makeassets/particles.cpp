// The particle emitters ("p-" files). The game moves and draws only pool 2,
// as small shaded cubes; velocities are in units a millisecond, multiplied
// by the scale the emitter passes (3 for bursts, 2 for weather, 1 for the
// fire breath). Sizes and fades use the straight curve (type 2) from a start
// value over the particle's life, which reads directly as numbers.
#include "tools/makeassets/art.h"

namespace {

constexpr int kGamePool = 2;
constexpr int kStraight = 2;  // curve type: the position itself

TStormDefine Base(int life, int lifeRandom) {
  TStormDefine d;
  d.FlatFacing = kGamePool;
  d.ParticleA = 0;
  d.ParticleB = 1;
  d.Emit = 1;
  d.emitrate = 100;
  d.life = life;
  d.lifeRandom = lifeRandom;
  d.scalekind = d.alphakind = d.ABMix = d.rotatekind = kStraight;
  return d;
}

// Size over the life: from `start` to `start + change` (half an edge is
// scale x 0.5 x size).
void Size(TStormDefine& d, float start, float change, float random = 0) {
  d.scaleRotStart = start;
  d.scaleWidth = change;
  d.ScaleRandom = random;
}

// Fade from `start` by `change` over the life.
void Fade(TStormDefine& d, float start, float change) {
  d.alphaRotStart = start;
  d.alphaWidth = change;
}

// Turn: from `start` degrees (of 180 per unit) by `change`.
void Turn(TStormDefine& d, float start, float change, float random) {
  d.rotateRotStart = start;
  d.rotateWidth = change;
  d.rotateRandom = random;
}

// Colour from a, through b at `middle` of the life, to c at the end.
void Colours(TStormDefine& d, const float a[3], const float b[3], const float c[3], float middle, float random) {
  d.colMiddle = middle;
  d.colMiddle2 = 1 - middle;
  d.colARed = a[0], d.colAGreen = a[1], d.colABlue = a[2];
  d.colArDiff = b[0] - a[0], d.colAgDiff = b[1] - a[1], d.colAbDiff = b[2] - a[2];
  d.colBRed = b[0], d.colBGreen = b[1], d.colBBlue = b[2];
  d.colBrDiff = c[0] - b[0], d.colBgDiff = c[1] - b[1], d.colBbDiff = c[2] - b[2];
  d.colCRed = c[0], d.colCGreen = c[1], d.colCBlue = c[2];
  d.colARandom = d.colBRandom = d.colCRandom = random;
}

void Motion(TStormDefine& d, float x, float y, float z, float xr, float yr, float zr, float gravity) {
  d.xmov = x, d.ymov = y, d.zmov = z;
  d.xmovrand = xr, d.ymovrand = yr, d.zmovrand = zr;
  d.gravity = gravity;
}

// Feathers flying where something is splatted: a puff up and out, falling back.
TStormDefine Splat() {
  TStormDefine d = Base(900, 300);
  Motion(d, 0, 0.0008f, 0, 0.0012f, 0.0005f, 0.0012f, 7e-7f);
  Size(d, 0.05f, -0.035f, 0.02f);
  Fade(d, 1, -1);
  Turn(d, 0, 2, 1);
  const float a[3] = {1, 1, 1}, b[3] = {1, 0.95f, 0.85f}, c[3] = {0.9f, 0.75f, 0.7f};
  Colours(d, a, b, c, 0.5f, 0.08f);
  return d;
}

// Fire breath: the game gives the velocity; it rises, swells and darkens.
TStormDefine Fire() {
  TStormDefine d = Base(600, 300);
  d.Additive = 1;
  Motion(d, 0, 0, 0, 0.0003f, 0.0003f, 0.0003f, -1.5e-6f);
  Size(d, 0.15f, 0.25f, 0.05f);
  Fade(d, 1, -1);
  Turn(d, 0, 1, 1);
  const float a[3] = {1, 0.95f, 0.3f}, b[3] = {1, 0.45f, 0.05f}, c[3] = {0.35f, 0.2f, 0.2f};
  Colours(d, a, b, c, 0.35f, 0.05f);
  return d;
}

// Water thrown up by a hop into water.
TStormDefine Splash() {
  TStormDefine d = Base(700, 300);
  Motion(d, 0, 0.001f, 0, 0.0008f, 0.0004f, 0.0008f, 9e-7f);
  Size(d, 0.04f, -0.025f, 0.015f);
  Fade(d, 1, -1);
  const float a[3] = {0.85f, 0.95f, 1}, b[3] = {0.5f, 0.75f, 1}, c[3] = {0.4f, 0.6f, 0.95f};
  Colours(d, a, b, c, 0.3f, 0.05f);
  return d;
}

// Rain: from 4 units up to the ground in about 0.85 s at the weather's scale 2.
TStormDefine Rain() {
  TStormDefine d = Base(850, 100);
  Motion(d, 0.0002f, -0.0024f, 0, 0.0001f, 0.0002f, 0.0001f, 0);
  Size(d, 0.05f, 0);
  Fade(d, 0.8f, 0);
  const float a[3] = {0.6f, 0.7f, 1}, b[3] = {0.55f, 0.65f, 1}, c[3] = {0.5f, 0.6f, 0.95f};
  Colours(d, a, b, c, 0.5f, 0.05f);
  return d;
}

// Storm rain: faster, slanting in the wind, greyer; pale enough to show
// against the ground that the storm darkens.
TStormDefine StormRain() {
  TStormDefine d = Base(500, 100);
  Motion(d, 0.0009f, -0.004f, 0, 0.0002f, 0.0003f, 0.0002f, 0);
  Size(d, 0.06f, 0);
  Fade(d, 0.9f, 0);
  const float a[3] = {0.75f, 0.8f, 0.95f}, b[3] = {0.7f, 0.75f, 0.9f}, c[3] = {0.65f, 0.7f, 0.85f};
  Colours(d, a, b, c, 0.5f, 0.05f);
  return d;
}

// A spark of a lightning strike: a small bright cube that shoots down and
// dies within a quarter of a second (a big flash would be a big cube).
TStormDefine Lightning() {
  TStormDefine d = Base(250, 100);
  d.Additive = 1;
  Motion(d, 0, -0.006f, 0, 0.0005f, 0.001f, 0.0005f, 0);
  Size(d, 0.06f, -0.04f);
  Fade(d, 1, -1);
  const float a[3] = {1, 1, 1}, b[3] = {1, 1, 0.7f}, c[3] = {0.7f, 0.7f, 1};
  Colours(d, a, b, c, 0.3f, 0);
  return d;
}

}  // namespace

std::vector<StormRecipe> StormRecipes() {
  return {
      {"p-splat.3do", Splat},      {"p-fire.3do", Fire},           {"p-splash.3do", Splash},
      {"p-rain.3do", Rain},        {"p-rainStorm.3do", StormRain}, {"p-lightning.3do", Lightning},
  };
}
