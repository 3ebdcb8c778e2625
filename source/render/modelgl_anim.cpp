/*
 * Turns an anim channel's numbers and a time into one value, then that value into a matrix change
 * or a tint factor. The phase comes from the running clock or from gRunTime, a waveform shapes it,
 * and scale and offset finish it. The matrix calls build on whatever matrix is current, so the
 * caller holds the push and pop.
 */
#include "source/render/modelgl_anim.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/system/runtime.h"
#include "source/render/modelgl.h"

double AnimationTime() { return double(int64_t(MilliSecs()) - GlobalTime); }

namespace {

// On the clock the phase wraps: fSpeed 2 with t + timeoffset = 1250 gives 2500, wrapped to 500, so
// 0.5. The fixed gRunTime is not wrapped.
double Phase(const TAnim& c, double t) {
  if (c.speed > 0 && gAnimRun != 0) {
    double h = std::fmod(double(c.fSpeed) * (t + c.timeoffset), 1000.0) / 1000.0;
    return c.reverse != 0 ? h + 1.0 : h;
  }
  double h = gRunTime / 1000.0;
  return c.reverse != 0 ? 1.0 - h : h;
}

// Four steps, a triangle and a square: a phase of 0.75 gives 0.75, 0.5 and 1 for waves 1, 2 and 3.
double Wave(int wave, double h) {
  switch (wave) {
    case 1:
      if (h >= 0.75) return 0.75;
      if (h >= 0.5) return 0.5;
      if (h >= 0.25) return 0.25;
      return 0.0;
    case 2:
      return h < 0.5 ? 2.0 * h : 1.0 - 2.0 * (h - 0.5);
    case 3:
      return h >= 0.5 ? 1.0 : 0.0;
    default:
      return h;
  }
}

}  // namespace

bool AnimChannelValue(const TAnim& c, double t, double& value) {
  if (c.send <= 0) return false;
  value = Wave(c.wave, Phase(c, t)) * c.scale + c.offset;
  return true;
}

void ApplyAnimChannel(const TAnim& c, double t, float& r, float& g, float& b, TMoveSums* sums) {
  double value;
  if (!AnimChannelValue(c, t, value)) return;
  const float v = float(value);
  // Rotations count in whole turns: 0.25 is 90 degrees.
  const float turn = float(value * 360.0);
  switch (c.send) {
    case 1: glRotatef(turn, 0, 1, 0); break;
    case 2: glRotatef(turn, 0, 0, 1); break;
    case 3:
      glTranslatef(v, 0, 0);
      if (sums) sums->x = float(sums->x + value);
      break;
    case 4:
      glTranslatef(0, v, 0);
      if (sums) sums->y = float(sums->y + value);
      break;
    case 5:
      glTranslatef(0, 0, -v);
      if (sums) sums->z = float(sums->z + value);
      break;
    case 6: glScalef(v, 1, 1); break;
    case 7: glScalef(1, v, 1); break;
    case 8: glScalef(1, 1, v); break;
    case 9: glScalef(v, 1, v); break;
    case 10: glScalef(v, v, v); break;
    case 11:
      r = float(r * value);
      g = float(g * value);
      b = float(b * value);
      break;
    case 12:
    case 13: glRotatef(turn, 1, 0, 0); break;
    case 14: glScalef(1, v, v); break;
    default: break;
  }
}

void ApplyAnimChannels(const TAnimChannels& channels,
                       int last, double t, float& r, float& g, float& b, TMoveSums* sums) {
  // Keeps the index inside the array; a negative last runs no channel.
  last = std::min(last, kAnimChannels - 1);
  for (int i = 0; i <= last; i++) {
    if (channels[size_t(i)]) ApplyAnimChannel(*channels[size_t(i)], t, r, g, b, sums);
  }
}
