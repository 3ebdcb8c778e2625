// The world state: construction and run-start values, the tile map and its
// accessor, the death-cause cards, and the world after Init.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"
#include "platform/video/timer.h"
#include "source/render/modelgl.h"
#include "tests/game/support/game_fixture.h"

namespace {

TEST(WorldState, ConstructionValues) {
  // The clock has to be faked before the world is built, because the constructor reads it. At 5000
  // the next map time is 5000 + 1000 = 6000, the cluck head time 5000 + 1500 = 6500, and the ghost
  // time is the clock itself.
  FakeClock clock(5000);
  TVarnixData w;
  EXPECT_EQ(w.cardCount, -1);
  EXPECT_EQ(w.currentCard, -1);
  EXPECT_EQ(w.playedCard1, -1);
  EXPECT_EQ(w.playedCard2, -1);
  EXPECT_EQ(w.playedCard1store, -1);
  EXPECT_EQ(w.playedCard2store, -1);
  EXPECT_FLOAT_EQ(w.mapDeathAward, -1.1f);
  EXPECT_FLOAT_EQ(w.MapTime, 0.25f);
  EXPECT_EQ(w.mapmin, 0);
  EXPECT_EQ(w.nextbonus, 0);
  EXPECT_EQ(w.mapleft, 2);
  EXPECT_EQ(w.mapright, 5);
  EXPECT_EQ(w.mapmazepos, 5);
  EXPECT_EQ(w.mapmazeratio, 100);
  EXPECT_FLOAT_EQ(w.mapSpeed, 0.03f);
  EXPECT_FLOAT_EQ(w.minSpeed, 0.04f);
  EXPECT_FLOAT_EQ(w.eyeCam, 11.0f);
  EXPECT_EQ(w.MapNextTime, 6000);
  EXPECT_EQ(w.mapCluckHead, 6500);
  EXPECT_EQ(w.mapGhostTime, 5000);
  for (const auto& card : w.AwardCard) EXPECT_EQ(card, nullptr);
  for (int i = 0; i < TPlayers::kSlots; ++i) EXPECT_EQ(w.players.Data[i], nullptr);
  EXPECT_EQ(w.ZeroCursor.cursor, kNoCursor);
}

TEST(WorldState, ResetMapVarsSetsTheRunStartAndLeavesTheRest) {
  FakeClock clock(100);
  TVarnixData w;
  // Fields the reset must set are first moved off their start values, so one it skips shows up.
  // The five from meegg to cardCount get values that must survive the reset.
  w.mepos = 9, w.mapleft = 0, w.mapright = 9, w.mapmazecount = 7, w.mapmazepos = 1, w.mapmazeratio = 20;
  w.mapmazenextpos = 40, w.mapmin = 9, w.minSpeed = 1, w.mapSpeed = 1, w.MapTime = -1, w.eyeCam = 6;
  w.meegg = 12, w.mapZone = 3, w.mapProgress = 2, w.mapBlips = 4, w.cardCount = 30;
  // Moving the clock from 100 to 7000 tells times taken at the reset from those left by
  // construction: MapNextTime must be 7000 + 1000 = 8000, not 1100.
  clock.Set(7000);
  EXPECT_EQ(w.ResetMapVars(), 0);
  EXPECT_EQ(w.mepos, 0);
  EXPECT_EQ(w.mapleft, 2);
  EXPECT_EQ(w.mapright, 5);
  EXPECT_EQ(w.mapmazecount, 1);
  EXPECT_EQ(w.mapmazepos, 5);
  EXPECT_EQ(w.mapmazeratio, 100);
  EXPECT_EQ(w.mapmazenextpos, 10);
  // Here the run start differs from construction, where mapmin and nextbonus are both 0; the reset
  // makes them 4 and 50.
  EXPECT_EQ(w.mapmin, 4);
  EXPECT_FLOAT_EQ(w.minSpeed, 0.04f);
  EXPECT_FLOAT_EQ(w.mapSpeed, 0.03f);
  EXPECT_FLOAT_EQ(w.MapTime, 0.25f);
  EXPECT_EQ(w.MapNextTime, 8000);
  EXPECT_FLOAT_EQ(w.eyeCam, 11.0f);
  EXPECT_EQ(w.nextbonus, 50);
  EXPECT_EQ(w.GameTime, 7000);
  EXPECT_EQ(w.meegg, 12);
  EXPECT_EQ(w.mapZone, 3);
  EXPECT_EQ(w.mapProgress, 2);
  EXPECT_EQ(w.mapBlips, 4);
  EXPECT_EQ(w.cardCount, 30);
}

TEST(TileMap, ResetMapDrawsThreeTintsATileRowByRow) {
  TVarnixData w;
  // One tile is dirtied in fields the tints do not touch, so the loop below also proves that the
  // reset restores them.
  w.map[3][4].scale = 7, w.map[3][4].fall = 2, w.map[3][4].data1 = 1, w.map[3][4].red = 0;
  ScriptedRandom draws;
  // The script fixes the order of the draws: rows outside, columns inside, three draws a tile.
  // Each draw returns its own value, so a swapped loop or channel lands in the wrong tile or
  // field. Tile x = 1, y = 2 has number 1 + 12 * 2 = 25, so its draws are 0.875, 0.8751 and
  // 0.8752.
  for (int y = 0; y < kMapRows; ++y)
    for (int x = 0; x < kMapColumns; ++x)
      for (int c = 0; c < 3; ++c) draws.ExpectRnd(0.85f, 1.1f, 0.85f + 0.001f * (x + 12 * y) + 0.0001f * c);
  {
    ScopedRandomSource use(draws);
    EXPECT_EQ(w.ResetMap(), 0);
  }
  EXPECT_EQ(draws.problems, "");
  EXPECT_TRUE(draws.Exhausted());
  for (int y = 0; y < kMapRows; ++y)
    for (int x = 0; x < kMapColumns; ++x) {
      const TMapData& c = *w.Cell(x, y);
      EXPECT_EQ(c.map, 1);
      EXPECT_EQ(c.Floor, 1);
      // Red takes the tile's first draw and blue its third, hence the 0.0002 added for blue.
      EXPECT_FLOAT_EQ(c.floorred, 0.85f + 0.001f * (x + 12 * y));
      EXPECT_FLOAT_EQ(c.floorblue, 0.85f + 0.001f * (x + 12 * y) + 0.0002f);
      EXPECT_EQ(c.height, 0);
      EXPECT_EQ(c.scale, 1);
      EXPECT_EQ(c.fall, 0);
      EXPECT_EQ(c.data1, 0);
      EXPECT_EQ(c.red, 1);
    }
}

TEST(TileMap, CellsOutsideTheMapAreNone) {
  TVarnixData w;
  EXPECT_EQ(w.Cell(0, 0), &w.map[0][0]);
  EXPECT_EQ(w.Cell(11, 23), &w.map[11][23]);
  struct Case {
    int x, y;
  };
  // The map has 12 columns and 24 rows, indexed column first, so 11 and 23 are the last valid pair
  // and each case steps over an edge. The subtraction spells the smallest int without a literal
  // too large for int.
  for (Case c : {Case{-1, 0}, Case{12, 0}, Case{0, -1}, Case{0, 24}, Case{11, 24}, Case{-2147483647 - 1, 3}})
    EXPECT_EQ(w.Cell(c.x, c.y), nullptr) << c.x << ", " << c.y;
  // Positions are truncated toward zero.
  EXPECT_EQ(w.CellAt(11.99f, 23.5f), &w.map[11][23]);
  // Because of the truncation, positions between -1 and 0 still land on column 0; only from -1.0
  // downwards is there no tile.
  EXPECT_EQ(w.CellAt(-0.5f, 2.0f), &w.map[0][2]);
  EXPECT_EQ(w.CellAt(12.0f, 2.0f), nullptr);
  EXPECT_EQ(w.CellAt(-1.0f, 2.0f), nullptr);
  EXPECT_EQ(w.CellAt(5.0f, 24.0f), nullptr);
  // Converting NaN or a float beyond the range of int is undefined in C++, so CellAt has to turn
  // these away before it converts.
  EXPECT_EQ(w.CellAt(NAN, 2.0f), nullptr);
  EXPECT_EQ(w.CellAt(1e30f, 2.0f), nullptr);
}

TEST(TileMap, CopyCarriesEveryField) {
  TMapData src;
  // The twelve values all differ, so a field that is dropped or copied into another one shows.
  src.Floor = 7, src.map = 32, src.scale = 3, src.height = -2, src.fall = -0.5f, src.red = 0.1f, src.green = 0.2f;
  src.blue = 0.3f, src.floorred = 0.4f, src.floorgreen = 0.5f, src.floorblue = 0.6f, src.data1 = -0.07f;
  TMapData dst;
  EXPECT_EQ(dst.copy(src), 0);
  // Compares raw bytes, so a field added to TMapData is covered without a new line here, provided
  // src gives it a value of its own above.
  EXPECT_EQ(std::memcmp(&dst, &src, sizeof dst), 0);
}

TEST(WorldState, DoNothingOperations) {
  TVarnixData w;
  EXPECT_EQ(w.GetHighestPoint(3, 4), 0);
  EXPECT_EQ(w.LoadMap(-1, 99), 0);
}

TEST(DeathCards, TheThirtyCards) {
  // Has to come before the table: rows copies the model globals when it is built, and CreateCards
  // must later see the same values.
  AssignTestModelIndices();
  struct Row {
    const char *txt1, *txt2, *whatis;
    int model, xrot, yrot;
    float scale;
  };
  const Row rows[] = {
      {"frying", "tonight", "warmina secunda mortu - prevent instant heatrash", gModelRoastchicken, 0, 0, 1.0f},
      {"unsprung", "hero", "windus alchemechi undercrankenhofen - automatic rewind", gModelchickenDead, -10, 90, 1.0f},
      {"glubs", "revenge", "distilation creepen peepen - seamonster repellant", gModelWater, 20, 0, 1.0f},
      {"beachy", "head", "preventius plumitus - ignore gravity", gModelchickenFall, 0, 0, 1.7f},
      {"fishy", "fright", "jawsen clampus shtampun - render all fish harmless", gModelShark, 0, 0, 3.0f},
      {"rusty", "krab", "knacken klacken snapen - remove crustacian claws", gModelKrab, 0, 180, 1.0f},
      {"system", "shock", "tesla garganti sparkofski - reverse field generator", gModelchickenLeccy, -10, 120, 1.0f},
      {"the", "beast", "garganti munchos - dental hygenist not required", gModelArcade3, -10, 270, 1.5f},
      {"gummy", "delight", "arcardipacus engorgus - voxel tooth repellant", gModelArcade2, -10, 0, 1.7f},
      {"blue", "danube", "philipina irreleventia - flatened tooth repellant", gModelArcade1, -10, 0, 1.7f},
      {"dumb", "cluck", "ignorami mortuga plumitus - avoid this wild joker", gModelchickenFall, 0, 0, 1.7f},
      {"hefty", "hideaway", "digestivus glutanati - anti-bloating recipe", gModelGrain, 20, 0, 1.0f},
      {"sparked", "out", "circenda electio mortuga - power zapper recharge", gModelSpark, 20, 0, 1.7f},
      {"slicey", "dicey", "separati vindictus - rusty metal deflector", gModelSaw, 20, 0, 1.7f},
      {"fright", "night", "incantati specterhurgen - apparition detergent", gModelGhost, 20, 0, 1.7f},
      {"freeky", "creepy", "arachnidaus plumitus - kills all known dangle droppers", gModelSpiderdrop, 20, 0, 1.7f},
      {"the", "horror", "arachnidaus hexus creepen - eradictes creepy crawlers", gModelSpider, 20, 0, 1.2f},
      {"slow", "devotion", "tortuga mortuga cristo - hardened reptile deflector", gModelTortuga, 20, 0, 1.2f},
      {"tian", "tian", "pandarus plumitus - monochrome bamboo dropper repellant", gModelPandaJump, 20, 0, 1.2f},
      {"wilder", "west", "rotatarium fartus enliftenhurgen - prevents all known wind gusts", gModelnado, 20, 0, 1.7f},
      {"hiss", "off", "longus snapper nacker strapper - 2 tongued fun depriver", gModelSnake, 20, 0, 1.7f},
      {"vicious", "venom", "longus spitter nacker stripper - anti snake venom", gModelSnake, 20, 0, 1.7f},
      {"Kopy", "Kat", "bustenhalter crunchus munchos - instant mimic spray", gModelChestMimic, 20, 0, 1.7f},
      {"mein", "Kart", "deepen klanken karten - minecart rail deterrent", gModelMineCart, 20, 0, 1.7f},
      {"bike", "bash", "dos orbis mortia - prevent 2 wheeled calamity", gModelCar5, 20, -10, 1.2f},
      {"covered", "terror", "tighten whiten frighten - remember the alamo", gModelCart2, 20, 40, 1.7f},
      {"motor", "groan", "morta brmm - instant rubber repellant", gModelCar11, 20, 60, 1.2f},
      {"hell", "packed", "morta brmm laiden - package inverse rubber repellant", gModelCar10, 20, 60, 1.2f},
      {"hate", "board", "revoltis quad perambilis - teenage mutant deterrent", gModelCar8, 20, 0, 1.7f},
      {"mr", "sux", "felatini mortuga - stops wind related accidents", gModelVax, 20, 90, 0.9f},
  };
  TVarnixData w;
  EXPECT_EQ(w.CreateCards(), 0);
  EXPECT_EQ(w.cardCount, 30);
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    const TCardData& c = *w.AwardCard[i];
    // A card's reference equals its slot, so the order of the rows above is part of what is
    // checked; inserting a card in the middle renumbers those after it.
    EXPECT_EQ(c.reference, i);
    EXPECT_EQ(c.txt1, rows[i].txt1);
    EXPECT_EQ(c.txt2, rows[i].txt2);
    EXPECT_EQ(c.whatis, rows[i].whatis);
    EXPECT_EQ(c.model, rows[i].model);
    EXPECT_EQ(c.xrot, rows[i].xrot);
    EXPECT_EQ(c.yrot, rows[i].yrot);
    EXPECT_EQ(c.scale, rows[i].scale);
    EXPECT_EQ(c.cost, 60);
    EXPECT_EQ(c.count, 0);
    EXPECT_EQ(c.isNew, 0);
  }
  // Slots behind the thirtieth card stay null, so code walking AwardCard must stop at cardCount or
  // check the pointer.
  for (int i = 30; i < TVarnixData::kCardSlots; ++i) EXPECT_EQ(w.AwardCard[i], nullptr);
}

TEST(DeathCards, GetCardFromRef) {
  TVarnixData w;
  EXPECT_EQ(w.GetCardFromRef(0), -1) << "no cards yet";
  w.CreateCards();
  struct Case {
    int ref, index;
  };
  // 29 is the last card and 30 the first reference without one; an unknown or negative reference
  // gives -1 rather than a slot.
  for (Case c : {Case{0, 0}, Case{17, 17}, Case{29, 29}, Case{30, -1}, Case{-1, -1}, Case{1000, -1}})
    EXPECT_EQ(w.GetCardFromRef(c.ref), c.index) << c.ref;
}

TEST(DeathCards, CardAddResetsTheCopiesAndCardsStayInTheTable) {
  TCardData fresh;
  EXPECT_EQ(fresh.reference, -1);
  EXPECT_EQ(fresh.model, 0);
  // Joining the three texts gives an empty string only if each of them is empty.
  EXPECT_EQ(fresh.txt1 + fresh.txt2 + fresh.whatis, "");
  // Stale values are set first, so that Add is seen to clear both the count and the new mark. Of
  // its numbers, 60 is the cost and 1.5 the scale.
  fresh.count = 3, fresh.isNew = 1;
  fresh.Add(4, "a", "b", "c", 9, 1, 2, 60, 1.5f);
  EXPECT_EQ(fresh.count, 0);
  EXPECT_EQ(fresh.isNew, 0);
  EXPECT_EQ(fresh.cost, 60);
  EXPECT_EQ(fresh.scale, 1.5f);

  // Calls beyond the first run on behind it, never past the 101 entries.
  TVarnixData w;
  // Five runs of 30 cards would need 150 slots. Three runs fill 90, so the fourth already meets
  // the limit of 101. Reference 29 must still find the card of the first run.
  for (int i = 0; i < 5; ++i) w.CreateCards();
  EXPECT_LE(w.cardCount, TVarnixData::kCardSlots);
  EXPECT_EQ(w.GetCardFromRef(29), 29);
}

TEST(DeathCards, AMissingModelStaysMinusOne) {
  ClearModelIndices();
  TVarnixData w;
  w.CreateCards();
  // Card 25 is "covered terror", which uses gModelCart2. The cleared index is passed on as it is,
  // so whoever draws a card must expect a model of -1.
  EXPECT_EQ(w.AwardCard[25]->model, -1);
  // The model indices are globals shared with the other tests, so they are put back here.
  AssignTestModelIndices();
}

class WorldAfterInit : public GameTest {};

TEST_F(WorldAfterInit, TheChickenHoldsSlotMeOnTheMenuPage) {
  EXPECT_EQ(game->me, 0);
  EXPECT_EQ(game->GamePage, PAGE_MENU);
  EXPECT_EQ(game->mapPos, 0.0f);
  EXPECT_EQ(game->cardCount, 30);
  const TPlayerData& c = Chicken();
  EXPECT_EQ(c.kind, -1) << "the hub map resets the chicken's record";
  EXPECT_EQ(c.model, gModelchicken);
  EXPECT_EQ(c.xpos, 5.0f);
  EXPECT_EQ(c.ypos, 7.0f);
  // The chicken's record reads kind -1 although its slot is in use, so kept must name that slot.
  // AMissingChickenModelKeepsItsSlot checks that Add then hands out a different one.
  EXPECT_EQ(game->players.kept, game->me);
}

TEST(WorldInit, InitStartsTimerZeroAtThirtyTicks) {
  AssignTestModelIndices();
  TMLightMap game;
  game.Init();
  EXPECT_EQ(game.GetTimer(0), 30);
  EXPECT_FLOAT_EQ(TimerRate(game.Timer[0]), 30.0f);
  EXPECT_EQ(gAnimRun, 1);
  // Init leaves timer 0 running, so it is ended before game goes out of scope.
  game.EndTimer(0);
}

TEST(WorldInit, AMissingChickenModelKeepsItsSlot) {
  // The indices are missing only while the game is built, so the chicken is set up without a
  // model; they are restored before the first check that could leave the test early.
  ClearModelIndices();
  std::unique_ptr<TMLightMap> game = MakeHeadlessGame();
  AssignTestModelIndices();
  ASSERT_EQ(game->me, 0);
  EXPECT_NE(game->players.Add(10, 50, 30, 30, 0, 0, 0, 1), game->me) << "it would have reset the chicken";
  // An unchanged x position of 5 shows that Add wrote its new player somewhere else.
  EXPECT_EQ(game->players.Data[0]->xpos, 5.0f);
}

TEST(WorldInit, SetMenuPageRestartsTheTitle) {
  AssignTestModelIndices();
  FakeClock clock(1000);
  std::unique_ptr<TMLightMap> game = MakeHeadlessGame();
  // Leaving the menu page first makes the switch back visible. The clock moves too, so the cluck
  // head time must be taken anew: 4321 + 1500 = 5821, the same delay as at construction.
  game->GamePage = PAGE_PLAY;
  clock.Set(4321);
  EXPECT_EQ(game->SetMenuPage(), 0);
  EXPECT_EQ(game->GamePage, PAGE_MENU);
  EXPECT_EQ(game->mapCluckHead, 5821);
}

}  // namespace
