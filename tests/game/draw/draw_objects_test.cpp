/*
 * Checks the models drawn for each object code on a map tile, from plain scenery to objects that
 * move with the clock, the frame count or random draws. The fixture empties the map, puts one
 * object on tile (4, 6), draws a frame and collects the models at that row's depth. Fixed objects
 * are compared with tables of expected draws; the others set the clock or script the random source
 * before the frame. Several tests also check what drawing changes: the parachute's height, the
 * duckling's turn and the robot's beams.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Pecklon/Pecklon_data.h"
#include "tests/game/draw/draw_fixture.h"

namespace {

// One expected model draw on the tile (4, 6), which stands at height 0.
struct Draw {
  const int* model;
  // dx is added to column 4. The rest are the values passed to the draw, with y absolute because
  // the tile stands at 0.
  float dx, y, rotY, scale, yScale, r, g, b, a;
};

// The two values differ, so a drawing that takes its turn or size from the wrong field fails.
// Which field means what depends on the code: a palm turns by data1 and is sized by scale, bamboo
// the other way round.
constexpr float S = 0.5f, D = 30;              // the tile's scale and data1
constexpr float R = 0.6f, G = 0.7f, B = 0.8f;  // its tint
constexpr float L = 0.002f;                    // the flat copies' lift

// An object in its own colours, standing on the tile. The address of m is kept and read only when
// the draws are compared, so pass a global model index, not a temporary.
Draw Obj(const int& m, float rotY, float scale, float yScale, float a = 1, float dx = 0) {
  return {&m, dx, 0, rotY, scale, yScale, 1, 1, 1, a};
}
// The same for objects that take the tile's colour.
Draw Tinted(const int& m, float rotY, float scale, float yScale) {
  return {&m, 0, 0, rotY, scale, yScale, R, G, B, 1};
}
// The dark copy on the ground: black at alpha 0.3, squashed to no height unless yScale says
// otherwise. In most tables it is lifted by L and a little wider than its object.
Draw Flat(const int& m, float y, float rotY, float scale, float yScale = 0, float dx = 0) {
  return {&m, dx, y, rotY, scale, yScale, 0, 0, 0, 0.3f};
}

// The draws are listed in the order they must be recorded; an empty list means the code draws
// nothing.
struct Case {
  int code;
  std::vector<Draw> draws;
};

class DrawObjectsTest : public DrawTest {
 protected:
  // No floors and no objects, so a placed object is not mixed up with ground models on its row.
  DrawObjectsTest() { FillMap(-1, 1); }

  // Resets the tile before filling it, so nothing an earlier frame changed, such as a turn or a
  // height, carries over. Tests that need other values change them through the returned reference
  // before drawing.
  TMapData& Place(int code) {
    TMapData& tile = Tile(4, 6);
    tile = TMapData();
    tile.map = code;
    tile.scale = S;
    tile.data1 = D;
    tile.red = R, tile.green = G, tile.blue = B;
    return tile;
  }
  // Frees every entity but the chicken and moves the freed records away,
  // since an add is refused near freed records too.
  void ClearEntities() {
    for (int i = 0; i < 200; i++)
      if (i != game->me && game->players.Data[i]) {
        game->players.Data[i]->model = -1;
        game->players.Data[i]->xpos = game->players.Data[i]->ypos = -1000;
      }
  }
  // Every model at row 6's depth, whatever its column, which includes entities standing there. It
  // finds nothing once the row is stretched; use ModelsAt with the new depth then.
  std::vector<TDrawCall> Drawn() const {
    std::vector<TDrawCall> out;
    for (const TDrawCall& c : rec->Of("model"))
      if (Z(c) == -6) out.push_back(c);
    return out;
  }
  // Places the code anew and draws one frame, so the clock must be set before the call. A wrong
  // number of draws leaves only this helper, and the caller's loop goes on with the next case.
  void ExpectDraws(const Case& c) {
    Place(c.code);
    Frame();
    const std::vector<TDrawCall> drawn = Drawn();
    ASSERT_EQ(drawn.size(), c.draws.size()) << "code " << c.code;
    for (size_t i = 0; i < drawn.size(); i++) {
      const Draw& d = c.draws[i];
      EXPECT_EQ(drawn[i].n, *d.model) << "code " << c.code << " draw " << i;
      // Compared exactly: a sum in a table, such as S + 0.1f, must round to the same float as the
      // drawn value.
      EXPECT_EQ(drawn[i].f, (std::vector<float>{4 + d.dx, d.y, -6, 0, d.rotY, 0, d.scale, d.yScale,
                                                 d.r, d.g, d.b, d.a}))
          << "code " << c.code << " draw " << i;
    }
  }
};

}  // namespace

TEST_F(DrawObjectsTest, GroundSceneryFoodAndLanes) {
  // For the leaves, the sandcastle and the bucket the tile's scale is a turn: S = 0.5 becomes rotY
  // while the size is fixed. Codes 3 and 7 draw alike, as do 10 and 11.
  const Case cases[] = {
      {2, {Tinted(gModelFLower, 0, S, 1), Flat(gModelFLower, L, 0, S)}},
      {3, {Tinted(gModelLeafs, S, 0.8f, 0.8f), Flat(gModelLeafs, L, S, 0.9f)}},
      {7, {Tinted(gModelLeafs, S, 0.8f, 0.8f), Flat(gModelLeafs, L, S, 0.9f)}},
      {4, {Tinted(gModelShrooms, 0, S, 1), Flat(gModelShrooms, L, 0, S)}},
      {5, {Obj(gModelSandcastle, S, 1, 1)}},
      {9, {Obj(gModelShroom, 0, 0.6f, 1), Flat(gModelShroom, L, 0, 0.7f)}},
      {10, {Obj(gModelLeafs2, S, 0.5f, 1.3f), Flat(gModelLeafs2, L, S, 0.6f)}},
      {11, {Obj(gModelLeafs2, S, 0.5f, 1.3f), Flat(gModelLeafs2, L, S, 0.6f)}},
      {12, {Obj(gModelBucket, S, 1, 1.1f), Flat(gModelBucket, L, S, 1.1f)}},
      {13, {Obj(gModelDesert, 0, 0.9f, 0.9f), Flat(gModelDesert, L, 0, 1)}},
      {30, {Obj(gModelRoad, 0, 1, 1)}},
      {31, {Obj(gModelRoadb, 0, 1, 1)}},
      {32, {Obj(gModelRails, 0, 1, 1)}},
  };
  for (const Case& c : cases) ExpectDraws(c);
}

TEST_F(DrawObjectsTest, PickupsChestsAndTheMazeWalls) {
  // The four maze walls share one blue model and differ only in their turn. The key's copy turns
  // by the tile's scale although the key itself does not turn.
  const Case cases[] = {
      {6, {Obj(gModelGold, 0, 1, 1)}},
      {8, {Obj(gModelCoin, 0, 1, 1), Flat(gModelCoin, L, 0, 1.1f)}},
      {14, {Obj(gModelChest, S, 1.7f, 1.2f)}},
      {1122, {Obj(gModelChestOpen, S, 1.7f, 1.2f), Flat(gModelChestOpen, L, S, 1.8f)}},
      {50, {Obj(gModelEgg, 0, 0.75f, 1), Flat(gModelEgg, L, 0, 0.85f)}},
      {52, {Obj(gModelGrain, 0, 0.75f, 1)}},
      {54, {Obj(gModelPill, 0, 0.75f, 1)}},
      {55, {Obj(gModelBlip, 0, 0.75f, 1)}},
      {57, {Obj(gModelCobweb, S, 1, 1, 0.5f)}},
      {53, {Obj(gModelKey, 0, 0.75f, 1), Flat(gModelKey, L, S, 0.85f)}},
      {1140, {{&gModelArcadeConnect, 0, 0, -90, 1, 1, 0, 0, 1, 1}, Flat(gModelArcadeConnect, 0, -90, 1)}},
      {1141, {{&gModelArcadeConnect, 0, 0, 90, 1, 1, 0, 0, 1, 1}, Flat(gModelArcadeConnect, 0, 90, 1)}},
      {1142, {{&gModelArcadeConnect, 0, 0, 0, 1, 1, 0, 0, 1, 1}, Flat(gModelArcadeConnect, 0, 0, 1)}},
      {1143, {{&gModelArcadeConnect, 0, 0, 180, 1, 1, 0, 0, 1, 1}, Flat(gModelArcadeConnect, 0, 180, 1)}},
  };
  for (const Case& c : cases) ExpectDraws(c);
}

TEST_F(DrawObjectsTest, FencesGatesKeyAndSign) {
  // Codes 16, 17, 1123 and 1124 share a model shifted half a tile sideways: with dx = -0.5 it
  // stands at x = 3.5. The flat copy has to shift with it.
  const Case cases[] = {
      {15, {Obj(gModelFence2Open, 90, 1, 1), Flat(gModelFence2Open, L, 90, 1.1f)}},
      {16, {Obj(gModelFence3, 90, 1.1f, 1.3f, 1, -0.5f), Flat(gModelFence3, L, 90, 1.2f, 0, -0.5f)}},
      {17, {Obj(gModelFence3, 90, 1.1f, 1.3f, 1, 0.5f), Flat(gModelFence3, L, 90, 1.2f, 0, 0.5f)}},
      {1123, {Obj(gModelFence3, 0, 1.1f, 1.3f, 1, -0.5f), Flat(gModelFence3, L, 0, 1.2f, 0, -0.5f)}},
      {1124, {Obj(gModelFence3, 180, 1.1f, 1.3f, 1, 0.5f), Flat(gModelFence3, L, 180, 1.2f, 0, 0.5f)}},
      {18, {Obj(gModelGoldKey, 0, 0.6f, 1.3f), Flat(gModelGoldKey, L, 0, 0.7f)}},
      {19, {Obj(gModelArrow, 0, 1, 1, 0.4f)}},
      {1103, {Obj(gModelFence, 90, 1, 1), Flat(gModelFence, L, 90, 1.1f)}},
      {1106, {Obj(gModelFence, 0, 1, 1), Flat(gModelFence, L, 0, 1.1f)}},
      {1107, {Obj(gModelFence2, 90, 1, 1)}},
  };
  for (const Case& c : cases) ExpectDraws(c);
}

TEST_F(DrawObjectsTest, BlockingScenery) {
  // Trees and rocks turn by data1 and are sized by scale; bamboo and blossom swap the two, so
  // their size is 30 and their copy's 30.1. Code 1113 lays down the tomb's copy, not one of its
  // own model, and the last four copies lie at height 0 instead of L.
  const Case cases[] = {
      {1101, {Tinted(gModelTree1, 0, S, 1), Flat(gModelTree1, L, 0, S + 0.1f)}},
      {1102, {Tinted(gModelPalm, D, S, 1), Flat(gModelPalm, L, D, S + 0.1f)}},
      {1110, {Tinted(gModelBadTree, D, S, 1), Flat(gModelBadTree, L, D, S + 0.1f)}},
      {1104, {Obj(gModelRock, D, S, 1)}},
      {1118, {Obj(gModelRock2, D, S, 1)}},
      {1105, {Obj(gModelDeckChair, S, 1, 1), Flat(gModelDeckChair, L, S, 1.1f)}},
      {1109, {Obj(gModelSkull, S, 0.6f, 1.1f), Flat(gModelSkull, L, S, 0.7f)}},
      {1111, {Obj(gModelTomb, S, 2, 1.1f), Flat(gModelTomb, L, S, 2.1f)}},
      {1112, {Obj(gModelCross, S, 2, 1.1f), Flat(gModelCross, L, S, 2.1f)}},
      {1113, {Obj(gModelTC, S, 2, 1.1f), Flat(gModelTomb, L, S, 2.1f)}},
      {1114, {Obj(gModelBamboo, S, D, 1), Flat(gModelBamboo, L, S, D + 0.1f)}},
      {1115, {Obj(gModelPagoda, 0, 1.3f, 1)}},
      {1116, {Tinted(gModelBlossom, S, D, 1), Flat(gModelBlossom, L, S, D + 0.1f, 0.05f)}},
      {1117, {Obj(gModelBambootree, S, 2, 1.5f), Flat(gModelBambootree, 0, S, 2.1f, 0.1f)}},
      {1119, {Obj(gModelCacti1, D, S, 1), Flat(gModelCacti1, 0, D, S)}},
      {1120, {Obj(gModelCacti2, D, S, 1), Flat(gModelCacti2, 0, D, S)}},
      {1121, {Obj(gModelCacti3, D, S, 1), Flat(gModelCacti3, 0, D, S)}},
  };
  for (const Case& c : cases) ExpectDraws(c);
}

TEST_F(DrawObjectsTest, CodesWithoutADrawingDrawNothing) {
  // Besides the hole (-1) and the empty tile (1), these include codes next to drawn ones, such as
  // 1139 and 1144 around the maze walls 1140 to 1143.
  for (int code : {-1, 1, 0, 20, 21, 33, 34, 35, 60, 87, 100, 1100, 1108, 1125, 1139, 1144})
    ExpectDraws({code, {}});
}

// Objects on a stretched row, the blip and the bamboo's shadow included,
// stand at minus the row's drawn depth.
TEST_F(DrawObjectsTest, ObjectsMoveOutWithTheirStretchedRow) {
  // The stretch grows as the door's 2000 ms run down: with 1000 left, 1000 have passed, and each
  // row moves out by its index x 1000 / 800.
  game->mapEnterLevel = clock.Now() + 1000;
  for (int code : {55, 1114}) {
    Place(code);
    Frame();
    const std::vector<TDrawCall> at = ModelsAt(4, -13.5f);  // 6 + 6 x 1000 / 800
    // The blip has no flat copy; the bamboo has one, which must move out too.
    EXPECT_EQ(at.size(), code == 55 ? 1u : 2u) << "code " << code;
  }
}

TEST_F(DrawObjectsTest, CobwebsAndRingsFollowTheClock) {
  struct Case {
    int code, now;
    float rotY, alpha;
  };
  // The cobweb's alpha is 0.1 + 0.3 x sin of now / 12 in whole degrees: 1080 ms gives 90 degrees
  // and 0.4, and 2405 ms still counts as 200 degrees. The ring turns fit 180 x sin of now / 4: 90
  // degrees at 360 ms, 270 at 1080.
  const Case cases[] = {
      {58, 0, S, 0.1f},          {58, 12 * 90, S, 0.4f},   {58, 12 * 270, S, -0.2f},
      {58, 12 * 200 + 5, S, float(0.1 + 0.3 * std::sin(200 * M_PI / 180))},
      {59, 0, 0, 1},             {59, 360, 180, 1},        {59, 1080, -180, 1},
  };
  for (const Case& c : cases) {
    clock.Set(c.now);
    TMapData& tile = Place(c.code);
    Frame();
    const std::vector<TDrawCall> drawn = Drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_NEAR(RotY(drawn[0]), c.rotY, 1e-4) << c.code << " at " << c.now;
    EXPECT_NEAR(Alpha(drawn[0]), c.alpha, 1e-6) << c.code << " at " << c.now;
    if (c.code == 58) {
      EXPECT_EQ(drawn.size(), 1u);
      EXPECT_EQ(std::vector<float>(drawn[0].f.begin() + 8, drawn[0].f.begin() + 11),
                (std::vector<float>{0, 1, 1}));
    } else {
      ASSERT_EQ(drawn.size(), 2u);  // the rings' copy lies at the height itself
      // The copy must share the ring's turn exactly, so it is compared with the recorded turn,
      // itself checked above within a tolerance.
      EXPECT_EQ(drawn[1].f, (std::vector<float>{4, 0, -6, 0, c.rotY == 0 ? 0 : RotY(drawn[0]), 0,
                                                 0.85f, 0, 0, 0, 0, 0.3f}));
    }
    (void)tile;
  }
}

TEST_F(DrawObjectsTest, ZoneDoorsSpinAndPulseAroundTheirEmblems) {
  struct Case {
    int code;
    const int* emblem;
    float turn, scale, yScale;
  };
  const Case cases[] = {
      {81, &gModelFLower, 150, 0.8f, 1},    {82, &gModelBlossom, 180, 1.2f, 1.2f},
      {83, &gModelShroom, 150, 0.8f, 1},    {84, &gModelTC, 90, 1.3f, 1},
      {85, &gModelDeckChair, 150, 0.8f, 1}, {86, &gModelCacti1, 0, 1.3f, 1},
  };
  struct Time {
    int now;
    float pulse, spin;
  };
  // The pulse is 1 + sin of now / 4 degrees and the spin is now / 2 modulo 360, both from
  // whole-number division: 1441 ms gives 360 and 720, so pulse 1 and spin 0; 2000 ms gives 500
  // degrees and a spin of 1000 - 720 = 280.
  const Time times[] = {{360, 2, 180}, {1080, 0, 180}, {1441, 1, 0}, {2000, float(1 + std::sin(500 * M_PI / 180)), 280}};
  for (const Case& c : cases)
    for (const Time& t : times) {
      clock.Set(t.now);
      // Only the bonus model follows the clock; the emblem keeps its turn and size at every time.
      ExpectDraws({c.code,
                   {{&gModelBonus, 0, 0, t.spin, t.pulse, 0.75f, 1, 1, 1, 1},
                    {c.emblem, 0, 0, c.turn, c.scale, c.yScale, 1, 1, 1, 1}}});
    }
}

TEST_F(DrawObjectsTest, TheBonusStarSpinsAboveItsShadow) {
  // One degree per 25 ms, in whole steps: 9025 / 25 = 361, which wraps to 1, and 8999 / 25 gives
  // 359.
  for (auto [now, spin] : {std::pair{9025, 1.0f}, {8999, 359.0f}, {0, 0.0f}}) {
    clock.Set(now);
    TMapData& tile = Place(71);
    // For this code the scale field holds the number of the model to draw, not a size; the size is
    // fixed at 1.5.
    tile.scale = float(gModelStar);
    Frame();
    const std::vector<TDrawCall> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].n, gModelStar);
    EXPECT_EQ(drawn[0].f, (std::vector<float>{4, 0.5f, -6, 0, spin, 0, 1.5f, 1, 1, 1, 1, 1}));
    EXPECT_EQ(drawn[1].f, (std::vector<float>{4, L, -6, 0, spin, 0, 1.6f, 0, 0, 0, 0, 0.3f}));
  }
}

TEST_F(DrawObjectsTest, TheParachuteFloatsDownOneStepADrawnFrame) {
  // Here scale names the model under the parachute and data1 is its height, which the drawing
  // itself lowers.
  TMapData& tile = Place(70);
  tile.scale = float(gModelBurger);
  tile.data1 = 6;
  Frame();
  std::vector<TDrawCall> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].n, gModelChute);
  // The height drops before it is drawn: 6 - 0.02 = 5.98 for the burger, with the chute 0.4 above
  // it.
  EXPECT_FLOAT_EQ(Y(drawn[0]), 6.38f);
  EXPECT_FLOAT_EQ(Scale(drawn[0]), 2.2f);
  EXPECT_EQ(drawn[1].n, gModelBurger);
  EXPECT_FLOAT_EQ(Y(drawn[1]), 5.98f);
  EXPECT_FLOAT_EQ(Scale(drawn[1]), 0.7f);
  // The shadow widens as the load comes down: 0.12 x 0.02 = 0.0024 after the first frame.
  EXPECT_EQ(drawn[2].f, (std::vector<float>{4, 0, -6, 0, 0, 0, 0.12f * (6 - tile.data1), 0, 0, 0, 0, 0.3f}));
  // At 0.02 a frame, 251 frames leave about 0.98 and 301 about -0.02. The exact values carry the
  // rounding of that many single steps, so computing the height in one go would not match.
  for (int frame = 2; frame <= 251; frame++) Frame();
  EXPECT_EQ(tile.data1, 0.980004787f);
  for (int frame = 252; frame <= 301; frame++) Frame();
  EXPECT_EQ(tile.data1, -0.0199948438f);  // -0.0199948 in single precision
  EXPECT_EQ(Drawn().size(), 3u) << "the last frame with the parachute";
  Frame();
  // Once below zero the height stays put, and the burger and its shadow are drawn without the
  // chute.
  EXPECT_EQ(tile.data1, -0.0199948438f);  // -0.0199948 in single precision
  drawn = Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].n, gModelBurger);
  EXPECT_EQ(Y(drawn[0]), -0.0199948438f);
}

TEST_F(DrawObjectsTest, TheDucklingTurnsAfterItIsDrawn) {
  TMapData& tile = Place(51);
  // For the duckling the scale field is its heading in degrees.
  tile.scale = 10;
  ScriptedRandom random;
  ScopedRandomSource scoped(random);
  for (float turn : {1.0f, 3.5f}) {
    // Rows 0 and 1 ask for their 24 shakes before row 6 is drawn, so the duckling's turn comes
    // last in each frame's script.
    for (int i = 0; i < 24; i++) random.ExpectRnd(-0.1f, 0.1f, 0);
    random.ExpectRnd(1, 4, turn);
  }
  Frame();
  const std::vector<TDrawCall> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].f, (std::vector<float>{4, 0, -6, 0, 10, 0, 0.75f, 1, 1, 1, 1, 1}));
  EXPECT_EQ(drawn[1].f, (std::vector<float>{4, L, -6, 0, 10, 0, 0.85f, 0, 0, 0, 0, 0.3f}));
  // The first frame shows 10 and stores 10 + 1 = 11; the second shows 11 and stores 11 + 3.5 =
  // 14.5.
  EXPECT_FLOAT_EQ(tile.scale, 11);
  Frame();
  EXPECT_FLOAT_EQ(RotY(Drawn()[0]), 11);
  EXPECT_FLOAT_EQ(tile.scale, 14.5f);
  EXPECT_TRUE(random.Exhausted() && random.problems.empty()) << random.problems;
}

// The robot faces the chicken's way and fires, 1 time in 101, along its
// column toward the chicken's row or along its row toward its column.
TEST_F(DrawObjectsTest, TheRobotFiresBeamsTowardTheChicken) {
  struct Case {
    float chickenX, chickenY;
    int along;  // the second draw: below 50 along the column
    int kind;   // -1: no beam
    int heading;
  };
  // Whole tiles decide. Along the column, chicken row 2 is before the robot's row 6 and gives kind
  // 39, row 12 gives 38, and 6.9 is still row 6, so no beam. Along the row, column 1 gives 36,
  // column 9 gives 37, and 4.9 is still column 4, so none.
  const Case cases[] = {
      {4.2f, 2.5f, 10, 39, 90}, {4.2f, 12.5f, 10, 38, 90}, {4.2f, 6.9f, 10, -1, 0},
      {1.5f, 6.5f, 70, 36, 0},  {9.5f, 2.5f, 70, 37, 0},   {4.9f, 2.5f, 70, -1, 0},
  };
  for (const Case& c : cases) {
    // Removes the beam of the case before, so that the count below covers this frame only.
    ClearEntities();
    Chicken().xpos = c.chickenX;
    Chicken().ypos = c.chickenY;
    Chicken().dir = 45;
    Place(56);
    ScriptedRandom random;
    ScopedRandomSource scoped(random);
    for (int i = 0; i < 24; i++) random.ExpectRnd(-0.1f, 0.1f, 0);
    // The first draw of 0 lets the robot fire; the second picks the direction.
    random.ExpectRand(0, 100, 0).ExpectRand(0, 100, c.along);
    Frame();
    // The direction is drawn even when no beam follows, so the script must be used up in those
    // cases too.
    EXPECT_TRUE(random.Exhausted() && random.problems.empty()) << random.problems;
    std::vector<TDrawCall> drawn;  // the new beam is drawn on the tile too
    for (const TDrawCall& m : Drawn())
      if (m.n == gModelRobot) drawn.push_back(m);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(RotY(drawn[0]), 45);
    EXPECT_EQ(RotY(drawn[1]), 45);
    int beams = 0;
    for (int i = 0; i < 200; i++) {
      const TPlayerData* e = game->players.Used(i);
      if (!e || i == game->me) continue;
      beams++;
      EXPECT_EQ(e->kind, c.kind);
      EXPECT_EQ(e->model, gModelRay);
      // The beam starts in the middle of the robot's column. Its ypos of 6 puts it at the robot's
      // depth, which is why the draws above are filtered by model.
      EXPECT_FLOAT_EQ(e->xpos, 4.5f);
      EXPECT_FLOAT_EQ(e->ypos, 6);
      EXPECT_EQ(e->dir, c.heading);
      EXPECT_FLOAT_EQ(e->speed, 0.095f);
      EXPECT_FLOAT_EQ(e->scale, 0.5f);
    }
    EXPECT_EQ(beams, c.kind == -1 ? 0 : 1) << c.chickenX << ", " << c.chickenY;
  }
}

TEST_F(DrawObjectsTest, TheRobotHoldsFireMostFramesAndNearTheChicken) {
  ClearEntities();
  Place(56);
  Chicken().xpos = 5.5f;  // one column beside the robot, in its row
  Chicken().ypos = 6.5f;
  ScriptedRandom random;
  ScopedRandomSource scoped(random);
  // A first draw of 1 ends the matter, with no second draw. With 0 the robot picks its row (70),
  // but the chicken in column 5 is too near column 4 for a beam.
  for (int draw : {1, 0}) {
    for (int i = 0; i < 24; i++) random.ExpectRnd(-0.1f, 0.1f, 0);
    random.ExpectRand(0, 100, draw);
    if (draw == 0) random.ExpectRand(0, 100, 70);
    Frame();
  }
  EXPECT_TRUE(random.Exhausted() && random.problems.empty()) << random.problems;
  // No slot but the chicken's may be in use after both frames.
  for (int i = 0; i < 200; i++)
    if (i != game->me) {
      EXPECT_EQ(game->players.Used(i), nullptr) << "slot " << i;
    }
}
