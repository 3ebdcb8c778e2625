/*
 * Tests how a game frame ends: particles are emitted and drawn, the weather steps, the scene is
 * composited, and a giant chicken gets its banner. DrawFrameClose runs the whole sequence, while
 * StepWeather and GLDrawParticles are also called alone to pin their own rules. Draw calls land in
 * the recorder rec, so a test that looks at one frame of several clears it in between. Random
 * numbers come from a script in the order the game asks for them, so reordering two draws in the
 * game breaks these tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Pecklon/Pecklon_data.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/models/modeldefine.h"
#include "source/particles/mglstorm3.h"
#include "tests/game/drawactors/drawactors_fixture.h"

namespace {

class FrameCloseTest : public DrawTest {
 protected:
  FrameCloseTest() {
    // A camera that already exists is borrowed; otherwise the fixture owns one for the length of
    // the test.
    if (!Camera) {
      ownCamera = std::make_unique<TGLCamera>();
      Camera = ownCamera.get();
    }
    canvas.nWidth = 1024;
    canvas.nHeight = 640;
  }
  ~FrameCloseTest() override {
    // The global is cleared before the member frees the camera, so it isn't left dangling for the
    // next test.
    if (ownCamera) Camera = nullptr;
  }
  // A pool 2 of n particles at z 0, each living `life` ms from now.
  TStormBase& Pool(int n, int life) {
    Storm[2] = std::make_shared<TStorm>();
    Storm[2]->init(750);
    for (int i = 0; i < n; ++i) Storm[2]->Add(-1, life, 0, 0, 0, 1);
    return *Storm[2];
  }
  std::vector<int> Live() const {
    std::vector<int> out;
    // The pool is a linked list threaded through the particle array by index, and -1 ends it.
    for (int i = Storm[2]->Head; i != -1; i = Storm[2]->particle[size_t(i)].nxt) out.push_back(i);
    return out;
  }

  std::unique_ptr<TGLCamera> ownCamera;
  TMControl canvas;
};

TEST_F(FrameCloseTest, OrderOfTheClose) {
  Pool(1, 1000);
  game->mapWeatherFloat = 2;
  game->mapWeather = 2;  // easing then alternates around 2
  game->DrawFrameClose(canvas);
  std::vector<std::string> ops;
  for (const auto& c : rec->calls) ops.push_back(c.op);
  EXPECT_EQ((std::vector<std::string>{"storm", "endscene", "composite", "disable", "view"}), ops);
  auto composite = rec->Of("composite")[0];
  EXPECT_EQ(1, composite.n);
  // Read after the frame, because the weather step has moved mapWeatherFloat before the composite
  // uses it; at exactly 2 the factor would be 0.72.
  EXPECT_FLOAT_EQ(1 - game->mapWeatherFloat * 0.14f, composite.f[0]);
  EXPECT_EQ("depth", rec->Of("disable")[0].text);
  const std::vector<float> view = rec->Of("view")[0].f;  // then the eye and look-at point
  EXPECT_EQ((std::vector<float>{1024, 640}), std::vector<float>(view.begin(), view.begin() + 2));
  EXPECT_EQ(0.0f, Camera->LookatPosZ);
  EXPECT_EQ(1.0f, Camera->EyePosZ);
}

TEST_F(FrameCloseTest, WeatherStepsOnlyWhileAllowedAndClamps) {
  struct Case {
    // A roll of -1 means no draw is expected. Level 3 with step -2 gives 1, while 0 - 2 is held at
    // 0 and 4 + 1 at 4.
    int change, zone, level, roll, step, after;
  } cases[] = {
      {0, 2, 3, -1, 0, 3},   // not allowed: no draw at all
      {1, 2, 3, 2, 0, 3},    // roll missed
      {1, 2, 3, 1, -2, 1},   // zone without bit 4: Rand(-2, 1)
      {1, 2, 0, 0, -2, 0},
      {1, 4, 4, 1, 1, 4},    // bit 4: Rand(-1, 1)
      {1, 4, 2, 1, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 100 + c.step);
    game->mapWeatherChange = c.change;
    game->internalZone = c.zone;
    game->mapWeather = c.level;
    // Starting at 0 keeps one easing step far below the height where lightning is rolled, so the
    // script needs no Rnd entry.
    game->mapWeatherFloat = 0;
    ScriptedRandom random;
    if (c.roll >= 0) random.ExpectRand(0, 300, c.roll);
    // Only a roll of 0 or 1 leads to the second draw, the step itself.
    if (c.roll >= 0 && c.roll < 2) {
      if (c.zone & 4)
        random.ExpectRand(-1, 1, c.step);
      else
        random.ExpectRand(-2, 1, c.step);
    }
    {
      ScopedRandomSource use(random);
      game->StepWeather();
    }
    EXPECT_TRUE(random.Exhausted());
    EXPECT_EQ("", random.problems);
    EXPECT_EQ(c.after, game->mapWeather);
  }
}

TEST_F(FrameCloseTest, EasingClimbsToFourAlternatesAroundItAndRollsLightningFromFrame351) {
  game->mapWeather = 4;
  int firstRoll = 0;
  for (int frame = 1; frame <= 420; ++frame) {
    // A fresh script each frame holds one lightning roll, so Exhausted tells whether this very
    // frame rolled.
    ScriptedRandom random;
    random.ExpectRnd(0, 100, 50);  // never a flash
    ScopedRandomSource use(random);
    game->StepWeather();
    if (!firstRoll && random.Exhausted()) firstRoll = frame;
    if (frame >= 350 && frame < 420) {
      EXPECT_EQ(frame >= 351, random.Exhausted()) << frame;
    }
  }
  EXPECT_EQ(351, firstRoll);
  float a = game->mapWeatherFloat;
  ScriptedRandom random;
  random.ExpectRnd(0, 100, 50).ExpectRnd(0, 100, 50);
  ScopedRandomSource use(random);
  game->StepWeather();
  float b = game->mapWeatherFloat;
  EXPECT_NEAR(0.01f, std::abs(a - b), 1e-5);
  // The sum of many float steps of 0.01 lands just under 4, so the next step still goes up, to
  // 4.009997, and the one after comes back down. Which side a holds depends on the frame count,
  // hence min and max.
  EXPECT_NEAR(3.999997f, std::min(a, b), 2e-6);
  EXPECT_NEAR(4.009997f, std::max(a, b), 2e-6);
}

TEST_F(FrameCloseTest, LightningInvertsItsOwnFrameAndTheBoltComesNextFrameAtLevelFourOnly) {
  game->mapWeather = 4;
  game->mapWeatherFloat = 4;
  // The script shows the order inside a frame: emission comes before the lightning roll. A flash
  // rolled in frame 1 therefore finds that frame's particles already emitted, and its bolt waits
  // for frame 2.
  ScriptedRandom random;
  // Frame 1: a flash. Emission: rain roll, three storm drops (z, x each).
  random.ExpectRand(0, 100, 50);
  for (int i = 0; i < 3; ++i) random.ExpectRnd(-10, 0, -1).ExpectRnd(0, 11, 1);
  // 0.5 is low enough to flash; the 5 rolled in frame 2 is not.
  random.ExpectRnd(0, 100, 0.5f);
  // Frame 2: the bolt (rotY, rotX, z, x), its spark, then as before; no flash.
  random.ExpectRand(0, 360, 90).ExpectRand(-40, 40, -10).ExpectRnd(-10, 0, -2).ExpectRnd(0, 11, 3);
  random.ExpectRnd(-10, 0, -1).ExpectRnd(0, 11, 1);
  random.ExpectRand(0, 100, 50);
  for (int i = 0; i < 3; ++i) random.ExpectRnd(-10, 0, -1).ExpectRnd(0, 11, 1);
  random.ExpectRnd(0, 100, 5);
  ScopedRandomSource use(random);
  game->DrawFrameClose(canvas);
  EXPECT_FLOAT_EQ(1, rec->Of("composite")[0].f[1]);
  EXPECT_EQ(0, rec->Count("model"));
  rec->calls.clear();
  game->DrawFrameClose(canvas);
  EXPECT_FLOAT_EQ(0, rec->Of("composite")[0].f[1]);
  auto bolt = Models();
  ASSERT_EQ(1u, bolt.size());
  EXPECT_EQ(gModelLightning, bolt[0].n);
  // The scripted x 3 and z -2 place the bolt, at a fixed height of 3, and the rolls -10 and 90
  // become its rotX and rotY.
  EXPECT_EQ((std::vector<float>{3, 3, -2, -10, 90, 0, 2, 1, 1, 1, 1, 1}), bolt[0].f);
  EXPECT_TRUE(random.Exhausted());
  EXPECT_EQ("", random.problems);
  EXPECT_EQ(0, game->maplightning);
}

TEST_F(FrameCloseTest, EmissionPerLevel) {
  // The draws each level makes with its rolls passing: a particle is a
  // z then an x.
  struct Case {
    int level, lightning;
    // Drops count the bolt's spark too: level 4 with lightning makes 1 spark, 1 rolled raindrop
    // and 3 storm drops, 5 in all.
    int rolls, drops;
    bool bolt;
  } cases[] = {{0, 0, 0, 0, false}, {1, 0, 1, 1, false}, {2, 0, 0, 1, false},
               {3, 0, 1, 3, false}, {4, 0, 1, 4, false}, {4, 1, 1, 5, true},
               {5, 0, 0, 0, false}, {-1, 0, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 10 + c.lightning);
    game->mapWeather = c.level;
    game->maplightning = c.lightning;
    ScriptedRandom random;
    if (c.bolt) random.ExpectRand(0, 360, 0).ExpectRand(-40, 40, 0).ExpectRnd(-10, 0, 0).ExpectRnd(0, 11, 0);
    for (int i = 0; i < c.drops; ++i) {
      // The roll comes right before the level's own drops. With the bolt that is i = 5 - 4 = 1,
      // after the spark; without it i = 4 - 4 = 0.
      if (i == c.drops - (c.level == 4 ? 4 : c.level == 3 ? 3 : 1) && c.rolls)
        random.ExpectRand(0, 100, 0);
      random.ExpectRnd(-10, 0, 0).ExpectRnd(0, 11, 0);
    }
    ScopedRandomSource use(random);
    // Called directly, so no weather step adds a lightning roll to the script.
    game->GLDrawParticles();
    EXPECT_TRUE(random.Exhausted());
    EXPECT_EQ("", random.problems);
  }
}

TEST_F(FrameCloseTest, PoolWalkExpiresAtDeathTimeAndShiftsOncePerRowShift) {
  TStormBase& pool = Pool(4, 500);
  // Newest first: the head and the tail expire now, the middle two later.
  std::vector<int> live = Live();
  ASSERT_EQ(4u, live.size());
  // A deathTime equal to the clock already counts as dead, and one millisecond later still lives.
  // Removing the head and the tail tests both ends of the list's relinking.
  pool.particle[size_t(live[0])].deathTime = kNow;
  pool.particle[size_t(live[3])].deathTime = kNow;
  pool.particle[size_t(live[1])].deathTime = kNow + 1;
  pool.particle[size_t(live[2])].deathTime = kNow + 1;
  game->particleRowShift = 1;
  game->mapPos = 0;
  game->GLDrawParticles();
  EXPECT_EQ((std::vector<int>{live[1], live[2]}), Live());
  EXPECT_EQ(1.0f, pool.particle[size_t(live[1])].z);
  // The shift is used up by the walk that applies it; otherwise the second call would move the
  // survivors to z 2.
  EXPECT_EQ(0, game->particleRowShift);
  // The scroll standing at 0 on later frames shifts nothing more.
  game->GLDrawParticles();
  EXPECT_EQ(1.0f, pool.particle[size_t(live[1])].z);
  EXPECT_EQ(kNow, pool.oldtime);
}

TEST_F(FrameCloseTest, BannerOnlyWhileGiant) {
  // Zero and negative transitions show no banner; only a positive one does.
  for (int transition : {0, -(kNow + 100), kNow + 5000}) {
    SCOPED_TRACE(transition);
    rec->calls.clear();
    Chicken().transition = transition;
    clock.Set(kNow + 7);
    game->DrawFrameClose(canvas);
    auto text = rec->Of("text");
    if (transition <= 0) {
      EXPECT_EQ(0u, text.size());
      continue;
    }
    ASSERT_EQ(2u, text.size());
    // The banner turns by 1 every 25 ms and wraps at 285, so the 7 ms add a fraction of 0.28 that
    // whole-number division would lose.
    float turn = float(std::fmod((kNow + 7) / 25.0, 285));
    // bold, x, y, z, turn, step, radius, spacing, line, scale, yScale, r, g, b, a
    std::vector<float> shadow{1, 0.05f * 0.6608f, -0.3304f, 0, turn, 13, 0.45f, -0.1f, 1.1f,
                              0.1f, 1, 0, 0, 0, 0.35f};
    std::vector<float> letters{0, 0.05f * 0.6608f, -0.3304f, 0, turn, 13, 0.5f, -0.1f, 1.1f,
                               0.1f, 1, 0.9f, 0.9f, 0.9f, 0.7f};
    // The shadow is recorded first, so the letters lie over it.
    EXPECT_EQ(5, text[0].n);
    EXPECT_EQ(4, text[1].n);
    EXPECT_EQ("cluck-zilla", text[0].text);
    for (size_t i = 0; i < shadow.size(); ++i) {
      EXPECT_NEAR(shadow[i], text[0].f[i], 1e-5) << i;
      EXPECT_NEAR(letters[i], text[1].f[i], 1e-5) << i;
    }
  }
}

}  // namespace
