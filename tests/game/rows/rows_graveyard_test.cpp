// Graveyard cells and their grave markers.
#include "rows_fixture.h"

namespace {

class Graveyard : public RowsTest {
 protected:
  void Step(int x) { rows::GraveyardCell(*game, Values(14), x); }
};

// The draws run floor, tree, fire chance, fire divisor, ghost, clump, mushroom, marker. The
// divisor is drawn even when the chance is hopeless.
TEST_F(Graveyard, DrawsInOrderWithTheFireDivisorAfterItsChance) {
  TMapData& cell = Tile(3, 14);
  game->GameScore = 100;
  Draw(29);  // cobbles
  Draw(4);   // a dead tree: 4 < 100 / 20
  script.ExpectRnd(2.0f, 3.5f, 3.0f).ExpectRand(0, 260, 260);
  Draw(3);
  script.ExpectRand(20, 40, 25);  // fire: 3 < 100 / 25
  // The tree fills the cell, so this hit spawns nothing and no ghost speed is queued.
  Hit();                          // a ghost's chance, taken by the tree
  Miss(3);
  Step(3);
  EXPECT_EQ(cell.Floor, 6);
  EXPECT_EQ(cell.map, 1110);
  EXPECT_FLOAT_EQ(cell.scale, 3.0f);
  EXPECT_FLOAT_EQ(cell.data1, 260);
  EXPECT_TRUE(Entities(41).empty());
  EXPECT_EQ(game->mapWeatherChange, 1);

  // Below score 20: no tree, no fire, though every draw is made.
  game->GameScore = 19;
  // The first step left a tree here, so the cell is made walkable again. With whole-number
  // division 19 / 20 is 0, and even a draw of 0 is not below that.
  cell.map = 1;
  Draw(30);
  Draw(0);
  Draw(0);
  script.ExpectRand(20, 40, 20);
  Miss(4);
  Step(3);
  EXPECT_EQ(cell.Floor, 9);
  EXPECT_EQ(cell.map, 1);
}

TEST_F(Graveyard, GhostsNeverStartInColumn11OrBesideAnother) {
  for (int x : {9, 10, 11}) {
    Miss(2);
    Miss();
    script.ExpectRand(20, 40, 30);
    Hit();
    // Column 10 draws its speed although the ghost in column 9 then keeps it from spawning; column
    // 11 does not even draw one.
    if (x < 11) script.ExpectRnd(0.025f, 0.05f, 0.03f);
    Miss(3);
    Step(x);
  }
  ASSERT_EQ(Entities(41).size(), 1u);
  const TPlayerData& ghost = *Entities(41)[0];
  EXPECT_EQ(ghost.model, gModelGhost);
  EXPECT_FLOAT_EQ(ghost.xpos, 9.5f);
  EXPECT_FLOAT_EQ(ghost.ypos, 15);
  EXPECT_EQ(ghost.dir, 0);
  EXPECT_FLOAT_EQ(ghost.speed, 0.03f);
}

TEST_F(Graveyard, LeavesOverAClumpKeepItsTintAndAMarkerTakesTheLast) {
  TMapData& cell = Tile(3, 14);
  Miss(3);
  script.ExpectRand(20, 40, 30);
  Miss();
  Hit();
  script.ExpectRnd(0.2f, 0.6f, 0.4f).ExpectRnd(0.5f, 1, 0.6f).ExpectRnd(0.75f, 1, 0.8f).ExpectRnd(0.75f, 1, 0.9f);
  Hit();
  // The second hit takes a further draw, here 40, and a turn of 200 that replaces the clump's
  // scale of 0.4. Red stays at the clump's 0.6.
  Draw(40);
  script.ExpectRand(0, 360, 200);
  Miss();
  Step(3);
  EXPECT_EQ(cell.map, 3);
  EXPECT_FLOAT_EQ(cell.scale, 200);
  EXPECT_FLOAT_EQ(cell.red, 0.6f);
}

TEST_F(Graveyard, GraveMarkersByTheirDraw) {
  struct Case {
    // The turn's range depends on k: 1 and 3 use degrees as drawn, 4 and 5 multiply by 10 (-4
    // gives -40), 6 and 7 by 90 (3 gives 270).
    int k, turnLow, turnHigh, turnDraw, want;
    float turn;
  } cases[] = {
      {1, -90, 90, -90, 1109, -90}, {3, -90, 90, 90, 1109, 90}, {4, -4, 4, -4, 1112, -40},
      {5, -4, 4, 4, 1112, 40},      {6, 0, 3, 3, 1111, 270},    {7, 0, 3, 1, 1113, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    TMapData cell;
    // Starting from an occupied cell shows that a marker replaces what is there.
    cell.map = 1110;
    Draw(4);
    script.ExpectRand(1, 7, c.k).ExpectRand(c.turnLow, c.turnHigh, c.turnDraw);
    rows::GraveMarker(cell);
    EXPECT_EQ(cell.map, c.want);
    EXPECT_FLOAT_EQ(cell.scale, c.turn);
  }
  TMapData cell;
  cell.map = 9;
  // A draw of 4 passed above and 5 misses, which ends the rule without a kind or turn draw.
  Draw(5);
  rows::GraveMarker(cell);
  EXPECT_EQ(cell.map, 9);
}

}  // namespace
