/*
 * Turns a particle's birth time into a channel value: the clock gives an age, the age is wrapped
 * to a position in the period, and a numbered curve shape maps that position to the channel's
 * range.
 */
#include "source/particles/mglbehaviour.h"

#include <cstdint>

#include "platform/system/runtime.h"
#include "source/particles/mrange.h"

std::array<std::unique_ptr<TParticleBehaviour>, kBehaviourSlots> Behaviours;

int TSimpleBehaviour::SetMinMax(float min, float max) {
  nMin = min;
  nMax = max;
  return 0;
}

float TSimpleBehaviour::Position(int birth, int offset) const {
  if (nTime <= 0) return 0.0f;
  // The remainder keeps the sign of the age, as the clock's maths does.
  int64_t age = int64_t(MilliSecs()) - birth + offset;
  // With nTime 10000, an age of 12500 gives 0.25 and a birth 2500 ms ahead gives -0.25.
  return float(double(age % nTime) / double(nTime));
}

float TSimpleBehaviour::GetValue0(int birth) { return GetPos(Position(birth, 0)); }

float TSimpleBehaviour::GetValue(int birth, int offset) { return GetPos(Position(birth, offset)); }

float TSimpleBehaviour::GetValue01(int birth, int offset) {
  return GetRange01(Position(birth, offset), nRangeType, 0);
}

float TSimpleBehaviour::GetPos(float pos) { return GetRange(nMin, nMax, pos, nRangeType, 0); }

TParticleBehaviour::TParticleBehaviour() {
  xsize.nRangeType = 2;
  ysize.nRangeType = 2;
  for (TSimpleBehaviour* c : {&weight, &speed, &randomSize, &randomRotate, &randomSpeed})
    c->nRangeType = 3;
  speed.nMin = 0.04f;
}

int CheckForValidBehaviour(int index) {
  if (index < 0 || index >= kBehaviourSlots) return -1;
  // A filled slot keeps its object, so settings made earlier survive another check.
  if (!Behaviours[index]) Behaviours[index] = std::make_unique<TParticleBehaviour>();
  return index;
}
