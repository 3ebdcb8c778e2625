// The start of a zone level: its draws, the yard, the gate, the key and the
// chicken's place.
#include "tests/game/tick/tick_fixture.h"

namespace {

class LevelTest : public TickTest {
 protected:
  void SetUp() override {
    PlayField();
    for (int r = 0; r < kMapRows; ++r)
      for (int c = 0; c < kMapColumns; ++c) {
        Tile(c, r).map = 1107;  // a code no row lays
        Tile(c, r).Floor = 2;
        Tile(c, r).scale = 9;
        Tile(c, r).data1 = 3;
      }
    game->mapZone = 4;
    game->mapEnterLevel = kNow - 1;
    Chicken().dir = 135;
    for (int i = 0; i < 5; ++i) game->players.Add(30, gModelKrab, float(i), 15, 0, 0, 0.1f, 1);
  }
  // The path style and the four options are scripted, the rest drawn; the
  // key's row and side must be the last two draws.
  RecordingRandom Level(int style, std::array<int, 4> options, uint32_t seed = 1) {
    RecordingRandom draws(seed);
    draws.ExpectRand(1, 3, style);
    for (int o : options) draws.ExpectRand(0, 100, o);
    {
      ScopedRandomSource use(draws);
      game->NewLevel();
    }
    EXPECT_EQ(draws.problems, "");
    const size_t n = draws.draws.size();
    EXPECT_GT(n, 7u);  // the rows beyond the yard drew too
    if (n < 7) return draws;
    const RecordingRandom::Draw& row = draws.draws[n - 2];
    const RecordingRandom::Draw& side = draws.draws[n - 1];
    EXPECT_TRUE(row.isInt && row.a == 4 && row.b == 8);
    EXPECT_TRUE(side.isInt && side.a == 0 && side.b == 100);
    return draws;
  }
};

TEST_F(LevelTest, DrawsThePathStyleAndTheOptionsInOrder) {
  struct Case {
    int style;
    std::array<int, 4> options;
    int zone;
  } cases[] = {
      {1, {100, 100, 100, 100}, 4 | 0x200},
      {2, {39, 30, 30, 30}, 4 | 0x400 | 0x100},
      {3, {40, 29, 30, 30}, 4 | 0x80 | 0x2000},
      {1, {40, 30, 29, 30}, 4 | 0x200 | 0x1000},
      {1, {40, 30, 30, 29}, 4 | 0x200 | 0x800},
      {3, {0, 0, 0, 0}, 4 | 0x80 | 0x100 | 0x2000 | 0x1000 | 0x800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    SetUp();
    game->mapZoneExtra = 0x100;
    Level(c.style, c.options);
    EXPECT_EQ(game->mapZone, c.zone);
    EXPECT_EQ(game->mapZoneExtra, 0x100);
    EXPECT_EQ(game->mapEnterLevel, 0);
  }
}

TEST_F(LevelTest, LaysTheYardTheGateAndTheKey) {
  bool sides[2] = {};
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    SetUp();
    const RecordingRandom draws = Level(1, {100, 100, 100, 100}, seed);
    const int keyRow = int(draws.draws[draws.draws.size() - 2].value);
    const int keyColumn = draws.draws.back().value < 50 ? 8 : 3;
    sides[keyColumn == 8] = true;
    for (int r = 0; r <= 8; ++r)
      for (int c = 0; c < kMapColumns; ++c) {
        const bool key = r == keyRow && c == keyColumn;
        EXPECT_EQ(Tile(c, r).Floor, 8) << c << ", " << r;
        EXPECT_EQ(Tile(c, r).map, key ? 18 : c >= 4 && c <= 7 ? 1 : -1) << c << ", " << r;
        EXPECT_EQ(Tile(c, r).data1, 3);  // fields it does not name stay
      }
    const int gate[kMapColumns] = {1, 1, 1, 1, 1111, 1123, 1124, 1111, 1, 1, 1, 1};
    for (int c = 0; c < kMapColumns; ++c) {
      EXPECT_EQ(Tile(c, 9).map, gate[c]) << c;
      EXPECT_EQ(Tile(c, 9).Floor, c >= 4 && c <= 7 ? 8 : 6) << c;
    }
    EXPECT_EQ(Tile(4, 9).scale, 0);
    EXPECT_EQ(Tile(7, 9).scale, 0);
    // Past the gate the way is open, whatever the rows beyond hold.
    for (const auto& [c, r] : {std::pair{5, 10}, {6, 10}, {5, 11}, {6, 11}}) EXPECT_EQ(Tile(c, r).map, 1);
    // Every row beyond was emptied and laid anew.
    for (int r = 10; r < kMapRows; ++r)
      for (int c = 0; c < kMapColumns; ++c) EXPECT_NE(Tile(c, r).map, 1107) << c << ", " << r;
  }
  EXPECT_TRUE(sides[0] && sides[1]);
}

TEST_F(LevelTest, OnlyTheChickenStaysAndStandsAtTheYardsFoot) {
  Level(2, {0, 100, 100, 100});
  EXPECT_EQ(Chicken().xpos, 5.0f);
  EXPECT_EQ(Chicken().ypos, 5.0f);
  EXPECT_EQ(Chicken().dir, 135);
  EXPECT_EQ(Chicken().model, gModelchicken);
  for (int i = 0; i < TPlayers::kSlots; ++i) {
    const TPlayerData* p = game->players.Used(i);
    if (p && i != game->me) {  // what the rows brought may stay; the old crabs at row 15 are gone
      EXPECT_FALSE(p->model == gModelKrab && p->ypos == 15 && p->xpos < 5) << "slot " << i;
    }
  }
}

}  // namespace
