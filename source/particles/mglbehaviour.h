// Particle behaviours: how a particle's size, turn, weight, speed, texture
// mix and colour change over its life, each channel following a numbered
// curve shape over a period.
#pragma once

#include <array>
#include <memory>

#include "source/particles/mgradient.h"

class TSimpleBehaviour {
 public:
  virtual ~TSimpleBehaviour() = default;
  float nMin = 0.0f;
  float nMax = 1.0f;  // span: values run from nMin to nMin + nMax
  int nRangeType = 1;
  int nTime = 10000;  // period in ms
  int nRandomStart = 0;

  virtual int SetMinMax(float min, float max);
  // The value at the age now - birth (+ offset), repeating every nTime ms; a
  // birth in the future gives a position in (-1, 0]. A period of 0 or less
  // stays at position 0.
  virtual float GetValue0(int birth);
  virtual float GetValue(int birth, int offset);
  // The bare shape between 0 and 1, ignoring nMin and nMax.
  virtual float GetValue01(int birth, int offset);
  virtual float GetPos(float pos);

  // Position in the period at the age now - birth + offset.
  float Position(int birth, int offset) const;
};

class TBehaviour {
 public:
  virtual ~TBehaviour() = default;
  TSimpleBehaviour xsize, ysize, zsize, zrotate, xrotate, yrotate, weight, speed, randomSize,
      randomRotate, randomSpeed;
};

class TParticleBehaviour : public TBehaviour {
 public:
  TParticleBehaviour();
  int ATex = 31;
  int BTex = 21;
  TSimpleBehaviour ABMix;
  TGradient AColor;
  TSimpleBehaviour CAlpha;
  int CTex = 34;
  TSimpleBehaviour CMix;
  TGradient CColor;
};

constexpr int kBehaviourSlots = 50;
extern std::array<std::unique_ptr<TParticleBehaviour>, kBehaviourSlots> Behaviours;

// Fills an empty slot; returns the index, or -1 outside 0..49.
int CheckForValidBehaviour(int index);
