// Desert cells: water spans, sinking water and its edges, rocks, sand
// scenery and creatures.
#include "rows_fixture.h"

namespace {

class Desert : public RowsTest {
 protected:
  // Runs the cells of row `row` in column order, as the cell loop does.
  void StepRow(const RowValues& v) {
    for (int x = 0; x < 12; x++)
      if (Tile(x, v.row).map == 1) rows::DesertCell(*game, v, x);
  }
  void SetFloors(int row, std::vector<int> floors) {
    for (int x = 0; x < 12; x++) Tile(x, row).Floor = floors[x];
  }
  // Every chance missing on a cell of sand, or of water (the rock alone).
  void MissSand() { Miss(5); }
  void MissWater() { Miss(1); }
};

TEST_F(Desert, AWaterSpanDeepensIntoSinkingWaterThenAnEdgeThenSand) {
  RowValues v = Values(13);
  v.spanStart = 3;
  v.spanEnd = 6;
  SetFloors(12, std::vector<int>(12, 2));
  for (int x = 0; x < 12; x++) (x >= 3 && x < 6) ? MissWater() : MissSand();
  StepRow(v);
  EXPECT_EQ(Floors(13), (std::vector<int>{2, 2, 2, 3, 3, 3, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(game->mapWeather, 0);

  // Over the water: sinking water with sharks' draws, sand edges left and right.
  for (int x = 0; x < 12; x++) {
    if (x >= 3 && x < 6) Miss();                   // the shark
    (x >= 3 && x < 7) ? MissWater() : MissSand();  // column 2 is sand on its turn
  }
  StepRow(Values(14));
  EXPECT_EQ(Floors(14), (std::vector<int>{2, 2, 14, 10, 10, 10, 14, 2, 2, 2, 2, 2}));

  for (int x = 0; x < 12; x++) (x >= 3 && x < 6) ? MissWater() : MissSand();
  StepRow(Values(15));
  EXPECT_EQ(Floors(15), (std::vector<int>{2, 2, 2, 14, 14, 14, 2, 2, 2, 2, 2, 2}));

  for (int x = 0; x < 12; x++) MissSand();
  StepRow(Values(16));
  EXPECT_EQ(Floors(16), std::vector<int>(12, 2));
}

TEST_F(Desert, TheFirstSinkingCellMakesItsSandNeighbourAWalkableEdge) {
  SetFloors(13, {3, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2});
  SetRow(14, {1, -1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
  SetFloors(14, {5, 2, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
  Hit();  // column 0's shark, half a column off the map
  MissWater();
  Miss();  // column 2's shark
  MissWater();
  StepRow(Values(14));
  EXPECT_EQ(Objects(14), (std::vector<int>{1, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(Floors(14), (std::vector<int>{10, 14, 10, 5, 5, 5, 5, 5, 5, 5, 5, 5}));
  ASSERT_EQ(Entities(11).size(), 1u);
  EXPECT_FLOAT_EQ(Entities(11)[0]->xpos, -0.5f);
  EXPECT_FLOAT_EQ(Entities(11)[0]->ypos, 15);
  EXPECT_EQ(Entities(11)[0]->model, gModelShark);
}

TEST_F(Desert, ARockStandsOnAnyFloorButSandAloneCarriesScenery) {
  RowValues v = Values(14);
  v.spanStart = 0;
  v.spanEnd = 1;
  Hit();  // a rock on the water
  script.ExpectRnd(0.5f, 1.5f, 1.0f).ExpectRand(0, 3, 3);
  rows::DesertCell(*game, v, 0);
  EXPECT_EQ(Tile(0, 14).map, 1118);
  EXPECT_EQ(Tile(0, 14).Floor, 3);
  EXPECT_FLOAT_EQ(Tile(0, 14).data1, 270);

  // On sand a rock is replaced by a cactus, the cactus by a coin.
  Hit();
  script.ExpectRnd(0.5f, 1.5f, 1.0f).ExpectRand(0, 3, 0);
  Draw(5);
  Draw(20);
  script.ExpectRand(0, 2, 2).ExpectRnd(0.75f, 1.75f, 1.5f).ExpectRand(0, 3, 1);
  Draw(9);
  Draw(60);
  script.ExpectRnd(0.2f, 0.6f, 0.4f).ExpectRnd(0.5f, 1, 0.6f).ExpectRnd(0.5f, 1, 0.7f).ExpectRnd(0.5f, 1, 0.8f);
  rows::DesertCell(*game, v, 5);
  EXPECT_EQ(Tile(5, 14).map, 8);
  EXPECT_FLOAT_EQ(Tile(5, 14).data1, 90) << "the cactus's turn stays behind";
  EXPECT_FLOAT_EQ(Tile(5, 14).scale, 0.4f);

  // A skull's turn; no creature draw for a cell that holds something.
  Miss();
  Draw(5);
  Draw(19);
  script.ExpectRand(-90, 90, -90);
  Miss();
  rows::DesertCell(*game, v, 7);
  EXPECT_EQ(Tile(7, 14).map, 1109);
  EXPECT_FLOAT_EQ(Tile(7, 14).scale, -90);
}

TEST_F(Desert, ASnakeAndATornadoShareACellOneRowApart) {
  Miss(3);
  Hit(2);
  script.ExpectRnd(1.0f, 2.0f, 1.5f).ExpectRnd(0.02f, 0.07f, 0.05f);  // scale, then speed
  rows::DesertCell(*game, Values(14), 4);
  ASSERT_EQ(Entities(16).size(), 1u);
  ASSERT_EQ(Entities(17).size(), 1u);
  EXPECT_FLOAT_EQ(Entities(16)[0]->xpos, 4.5f);
  EXPECT_FLOAT_EQ(Entities(16)[0]->ypos, 15);
  const TPlayerData& nado = *Entities(17)[0];
  EXPECT_EQ(nado.model, gModelnado);
  EXPECT_FLOAT_EQ(nado.xpos, 4.5f);
  EXPECT_FLOAT_EQ(nado.ypos, 14);
  EXPECT_FLOAT_EQ(nado.speed, -0.05f);
  EXPECT_FLOAT_EQ(nado.scale, 1.5f);
}

}  // namespace
