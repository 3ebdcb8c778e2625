// Anim channels as numbers: (wave, speed, reverse, send, time) to value.
#include <gtest/gtest.h>

#include "source/render/modelgl.h"
#include "source/render/modelgl_anim.h"

namespace {

// One channel's settings, the clock and the expected result. While animRun and speed are both
// non-zero the phase comes from t, otherwise from runTime / 1000.
struct Case {
  const char* name;
  // 0 is a saw, 1 quarter steps, 2 a triangle, 3 a square; other numbers act as a saw.
  int wave;
  int speed;
  // Multiplies the time: at 0.5, 1500 ms gives phase 0.75. A negative value gives a negative
  // phase.
  float fSpeed;
  // Adds 1 to the phase before the wave shapes it, without wrapping again: a triangle at 0.25
  // becomes 2 - 2 * 1.25 = -0.5, while quarter steps stop at 0.75.
  int reverse;
  int send;
  // Applied last: 0.25 * 2 + 0.5 = 1.0.
  float scale, offset;
  // Milliseconds added to t. In the last row the sum, 4294966000, is beyond int and must still
  // wrap to exactly 0.
  int timeoffset;
  int animRun, runTime;
  double t;
  bool on;
  double value;
};

TEST(AnimChannel, ValueTable) {
  const Case cases[] = {
      {"send 0 is off", 0, 1, 1, 0, 0, 1, 0, 0, 1, 0, 250, false, 0},
      {"send 15 still forms a value", 0, 1, 1, 0, 15, 1, 0, 0, 1, 0, 250, true, 0.25},
      {"saw runs", 0, 1, 1, 0, 1, 1, 0, 0, 1, 0, 250, true, 0.25},
      {"saw wraps each second", 0, 1, 1, 0, 1, 1, 0, 0, 1, 0, 1250, true, 0.25},
      {"half speed takes two seconds", 0, 1, 0.5f, 0, 1, 1, 0, 0, 1, 0, 1500, true, 0.75},
      {"time offset adds", 0, 1, 1, 0, 1, 1, 0, 500, 1, 0, 250, true, 0.75},
      {"negative speed runs backwards", 0, 1, -1, 0, 1, 1, 0, 0, 1, 0, 250, true, -0.25},
      {"negative speed reversed", 0, 1, -1, 1, 1, 1, 0, 0, 1, 0, 250, true, 0.75},
      {"reverse adds one", 0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 250, true, 1.25},
      {"reversed quarter steps", 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 250, true, 0.75},
      {"reversed square", 3, 1, 1, 1, 1, 1, 0, 0, 1, 0, 250, true, 1.0},
      {"reversed triangle", 2, 1, 1, 1, 1, 1, 0, 0, 1, 0, 250, true, -0.5},
      {"quarter steps at 0.5", 1, 1, 1, 0, 1, 1, 0, 0, 1, 0, 500, true, 0.5},
      {"quarter steps below 0.25", 1, 1, 1, 0, 1, 1, 0, 0, 1, 0, 249, true, 0.0},
      {"quarter steps at 0.25", 1, 1, 1, 0, 1, 1, 0, 0, 1, 0, 250, true, 0.25},
      {"square below 0.5", 3, 1, 1, 0, 1, 1, 0, 0, 1, 0, 250, true, 0.0},
      {"triangle top", 2, 1, 1, 0, 1, 1, 0, 0, 1, 0, 500, true, 1.0},
      {"triangle rising", 2, 1, 1, 0, 1, 1, 0, 0, 1, 0, 250, true, 0.5},
      {"triangle falling", 2, 1, 1, 0, 1, 1, 0, 0, 1, 0, 750, true, 0.5},
      {"square low", 3, 1, 1, 0, 1, 1, 0, 0, 1, 0, 499, true, 0.0},
      {"unknown wave is a saw", 9, 1, 1, 0, 1, 1, 0, 0, 1, 0, 300, true, 0.3},
      {"scale and offset", 0, 1, 1, 0, 3, 2, 0.5f, 0, 1, 0, 250, true, 1.0},
      {"no speed: manual", 0, 0, 1, 0, 1, 3, 0.5f, 0, 1, 0, 250, true, 0.5},
      {"no speed reversed", 0, 0, 1, 1, 1, 3, 0.5f, 0, 1, 0, 250, true, 3.5},
      {"not running: manual", 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 250, true, 0.0},
      {"manual time is not wrapped", 0, 0, 1, 0, 1, 1, 0, 0, 1, 1500, 0, true, 1.5},
      {"manual quarter steps", 1, 0, 1, 0, 1, 1, 0, 0, 1, 1500, 0, true, 0.75},
      {"manual triangle", 2, 0, 1, 0, 1, 1, 0, 0, 1, 1500, 0, true, -1.0},
      {"manual square", 3, 0, 1, 0, 1, 1, 0, 0, 1, 1500, 0, true, 1.0},
      {"far times stay exact", 0, 1, 1, 0, 1, 1, 0, 2147483000, 1, 0, 2147483000.0, true,
       0.0},
  };
  for (const Case& c : cases) {
    gAnimRun = c.animRun;
    gRunTime = c.runTime;
    TAnim a;
    a.wave = c.wave;
    a.speed = c.speed;
    a.fSpeed = c.fSpeed;
    a.reverse = c.reverse;
    a.send = c.send;
    a.scale = c.scale;
    a.offset = c.offset;
    a.timeoffset = c.timeoffset;
    // A value no row expects, so a channel that reports itself on without setting v fails.
    double v = -99;
    EXPECT_EQ(AnimChannelValue(a, c.t, v), c.on) << c.name;
    if (c.on) {
      EXPECT_NEAR(v, c.value, 1e-9) << c.name;
    }
  }
  // These globals outlive the test, so the last row's values must not reach the next one.
  gAnimRun = 0;
  gRunTime = 0;
}

TEST(AnimChannel, TintChannelsMultiplyInOrderWithoutCap) {
  TAnimChannels channels;
  for (float v : {4.0f, 0.5f}) {
    // The first round finds slot 0 empty and fills it, the second goes to slot 1.
    TAnim& c = channels.Make(channels[0] ? 1 : 0);
    c.send = 11;
    c.offset = v;
    c.scale = 0;  // manual phase 0: the value is the offset
  }
  float r = 1.0f, g = 0.5f, b = 0.25f;
  // The 1 is the last index to apply, so both channels count: r is 1 * 4 * 0.5 = 2. A cap at 1
  // after the first channel would give 0.5.
  ApplyAnimChannels(channels, 1, 0, r, g, b);
  EXPECT_EQ(r, 2.0f);
  EXPECT_EQ(g, 1.0f);
  EXPECT_EQ(b, 0.5f);
  // Entries past the fifth and empty entries are passed over.
  ApplyAnimChannels(channels, 99, 0, r, g, b);
  // Both channels apply once more to the r of 2 left above, hence 4.
  EXPECT_EQ(r, 4.0f);
}

}  // namespace
