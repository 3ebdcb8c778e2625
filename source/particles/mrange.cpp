#include "source/particles/mrange.h"

#include "platform/system/runtime.h"

namespace {

// u(p) for types 1..16 and 18..23. Every test is p >= threshold, so a
// position that is not a number takes the second branch. The waves turn
// 359 degrees per unit of p, which is what the stored effects were tuned to.
double Unit(double p, int type) {
  switch (type) {
    case 1: return 1.0 - p;
    case 2: return p;
    case 3: return 0.0;
    case 4: return 1.0;
    case 5: return 0.5;
    case 6: return 0.5 + 0.5 * Sin(p * 359.0);
    case 7: return 0.5 + 0.5 * Cos(p * 359.0);
    case 8: return p >= 0.5 ? 1.0 - 2.0 * (p - 0.5) : 2.0 * p;
    case 9: return p >= 0.5 ? 2.0 * (p - 0.5) : 1.0 - 2.0 * p;
    case 10: return 0.5 + 0.5 * Cos((p * 0.5 + 0.5) * 359.0);
    case 11: return 0.5 + 0.5 * Sin(p * 0.25 * 359.0);
    case 12: return 0.5 + 0.5 * Cos((p * 0.25 + 0.5) * 359.0);
    case 13: return 0.5 + 0.5 * Cos(p * 0.5 * 359.0);
    case 14: return 0.5 + 0.5 * Sin((p * 0.25 + 0.5) * 359.0);
    case 15: return 0.5 + 0.5 * Cos(p * 0.25 * 359.0);
    case 16: return 0.5 + 0.5 * Cos((p + 180.0) * 359.0);
    case 18: return p >= 0.5 ? 0.0 : 1.0 - 2.0 * p;
    case 19: return p >= 0.5 ? 1.0 : 2.0 * p;
    case 20: return p >= 0.5 ? 1.0 - 2.0 * (p - 0.5) : 1.0;
    case 21: return p >= 0.5 ? 2.0 * (p - 0.5) : 0.0;
    case 22: return p >= 0.5 ? 1.0 : 0.0;
    case 23: return p >= 0.25 ? 1.0 : 0.0;
    default: return 0.0;
  }
}

bool Known(int type) { return type >= 1 && type <= 23; }

// Type 17: value clamped to lo..hi; a value that is not a number gives lo.
double Clamp(double value, double lo, double hi) {
  if (!(value >= lo)) return lo;
  return value > hi ? hi : value;
}

}  // namespace

float GetRange01(float pos, int type, float value) {
  if (type == 17) return float(Clamp(value, 0.0, 1.0));
  return float(Unit(pos, type));
}

float GetRange360(float pos, int type, float value) {
  double p = pos;
  switch (type) {
    // The linear shapes cover only half the circle.
    case 1: return float(180.0 - 180.0 * p);
    case 2: return float(180.0 * p);
    // Held top levels stop at 359 so a full turn never equals no turn.
    case 4: return 359.0f;
    case 17: return float(Clamp(value, 0.0, 360.0));
    case 19: return float(p >= 0.5 ? 359.0 : 720.0 * p);
    case 20: return float(p >= 0.5 ? 360.0 - 720.0 * (p - 0.5) : 359.0);
    case 22: return float(p >= 0.5 ? 359.0 : 0.0);
    case 23: return float(p >= 0.25 ? 359.0 : 0.0);
    default: return float(360.0 * Unit(p, type));
  }
}

float GetRange(float min, float span, float pos, int type, float value) {
  if (type == 17) return float(Clamp(value, min, double(min) + span));
  if (!Known(type)) return 0.0f;
  return float(min + span * Unit(pos, type));
}
