// Monsters meeting the chicken: the touch window, eating, and every killer
// with its death cause and what it leaves behind.
#include <gtest/gtest.h>

#include "tests/game/monsters/monsters_fixture.h"

namespace {

// Tests here put an entity at (5, 10), the chicken on or near it, and run one Update. Since a
// burst draws random numbers, UpdateWithBursts proves from the script how many were thrown,
// without looking at particles.
class Contact : public MonsterTest {
 protected:
  // A still entity (kind 15 does not move) at (5, 10).
  int Place(int model) { return Spawn(15, model, 5.0f, 10.0f); }
  // One update with the bursts it should throw.
  void UpdateWithBursts(int bursts) {
    // Declared outside the inner block, so that its findings can still be read once it is no
    // longer the random source.
    ScriptedRandom random;
    ExpectBursts(random, bursts);
    {
      ScopedRandomSource scope(random);
      Update();
    }
    // The two checks catch opposite errors: problems names a draw the script did not expect,
    // Exhausted fails when a scripted draw was not made. With 0 bursts the script adds no draws,
    // so any draw at all is an error.
    EXPECT_EQ(random.problems, "");
    EXPECT_TRUE(random.Exhausted()) << "fewer bursts than expected";
  }
};

// All four sides are exclusive: with the entity at (5, 10) the chicken is touched for x between
// 4.0 and 5.2 and y between 9.0 and 10.5, the limits themselves missing. The height limit is
// inclusive, 1.0 touches and 1.01 does not, and it counts only while checkHeight is set.
TEST_F(Contact, TheTouchWindowReachesOneLeftAndAFifthRightOneBelowAndAHalfAbove) {
  struct Case {
    float x, y, height;
    int checkHeight;
    bool touches;
  };
  const Case cases[] = {
      {4.1f, 10.0f, 0, 0, true},    {5.19f, 10.0f, 0, 0, true},  {4.0f, 10.0f, 0, 0, false},
      {5.25f, 10.0f, 0, 0, false},  {5.2f, 10.0f, 0, 0, false},  {5.0f, 9.1f, 0, 0, true},
      {5.0f, 10.49f, 0, 0, true},   {5.0f, 9.0f, 0, 0, false},   {5.0f, 10.5f, 0, 0, false},
      {5.0f, 10.0f, 1.0f, 1, true}, {5.0f, 10.0f, 1.01f, 1, false},
      {5.0f, 10.0f, 3.0f, 0, true},  // only a dropping spider can be out of reach above
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "chicken at " << c.x << ", " << c.y << " height " << c.height);
    game->RemoveMonsters();
    game->GamePage = PAGE_PLAY;
    // A touching case leaves -1.9999 here, and AddDeathCard refuses a death unless it finds -1.1.
    // Without this reset the next touch would just remove the spider and the page would stay
    // PAGE_PLAY.
    game->mapDeathAward = -1.1f;
    // The dropping spider flattens, which leaves splat at 0, so each case has to stand the chicken
    // up again.
    Chicken().splat = 1;
    const int i = Place(gModelSpiderdrop);
    Slot(i).heightpos = c.height;
    Slot(i).checkHeight = c.checkHeight;
    PlaceChicken(c.x, c.y);
    Update();
    EXPECT_EQ(game->GamePage, c.touches ? PAGE_DEATH : PAGE_PLAY);
  }
}

// willKill 0 is decided before both dying and eating: no page change, no egg, no burst, and the
// entity keeps its slot.
TEST_F(Contact, HarmlessEntitiesHaveNoEffect) {
  const int i = Place(gModelKrab);
  Slot(i).willKill = 0;
  PlaceChicken(5.0f, 10.0f);
  Chicken().transition = 3000;  // not even eaten
  UpdateWithBursts(0);
  EXPECT_EQ(game->GamePage, PAGE_PLAY);
  EXPECT_EQ(game->meegg, 0);
  EXPECT_FALSE(Free(i));
}

// Three states let the chicken eat instead of die: a transition time still ahead (grown), a
// negative transition (growing), and a mapGhostTime still ahead, tested at its tightest with kNow
// + 1. Eating frees the monster's slot, throws one burst, adds one egg and spawns an egg pop; the
// chicken stays where it is.
TEST_F(Contact, GiantModeGrowingOrGrownAndPowerTimeEatMonstersForEggs) {
  struct Case {
    const char* what;
    int transition, ghostTime;
  };
  const Case cases[] = {{"grown", kNow + 5000, 0}, {"growing", -kNow, 0}, {"power time", 0, kNow + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Also clears the previous case's egg pop, so that the crab and its egg get neighbouring slots
    // again.
    game->RemoveMonsters();
    game->meegg = 3;
    Chicken().transition = c.transition;
    game->mapGhostTime = c.ghostTime;
    const int crab = Place(gModelKrab);
    PlaceChicken(4.5f, 9.75f);
    UpdateWithBursts(1);
    EXPECT_TRUE(Free(crab));
    EXPECT_EQ(game->meegg, 4);
    EXPECT_EQ(game->GamePage, PAGE_PLAY);
    EXPECT_EQ(Chicken().xpos, 4.5f);
    // The egg pop's row holds the chicken's row negated: it is drawn there.
    const int egg = crab + 1;  // the crab still held its slot when the egg came
    // An assertion that stops the test, because the lines below read a slot that may never have
    // been filled.
    ASSERT_FALSE(Free(egg));
    EXPECT_EQ(Slot(egg).kind, 60);
    EXPECT_EQ(Slot(egg).model, gModelEgg);
    EXPECT_EQ(Slot(egg).xpos, 4.5f);
    EXPECT_EQ(Slot(egg).ypos, -9.75f);
    EXPECT_EQ(Slot(egg).scale, 1.0f);
  }
}

// These two models are not removed when eaten: the same slot goes on with the eyes model and
// willKill 0, one egg is counted and no burst is thrown. The second Update runs with power time
// over, when a monster that could still kill would end the run.
TEST_F(Contact, EatenArcadeMonstersOneAndTwoBecomeHarmlessEyes) {
  game->mapGhostTime = kNow + 1000;
  for (int* model : {&gModelArcade1, &gModelArcade2}) {
    game->RemoveMonsters();
    game->meegg = 0;
    const int i = Spawn(34, *model, 5.0f, 10.0f, 0.0f);  // a walker standing still
    PlaceChicken(5.0f, 10.0f);
    UpdateWithBursts(0);
    EXPECT_EQ(Slot(i).model, gModelEyes);
    EXPECT_EQ(Slot(i).willKill, 0);
    EXPECT_EQ(game->meegg, 1);
    game->mapGhostTime = 0;  // the eyes never kill either
    Update();
    EXPECT_EQ(game->meegg, 1);
    EXPECT_EQ(game->GamePage, PAGE_PLAY);
    EXPECT_FALSE(Free(i));
    // Power time back on for the second model, which would otherwise kill the chicken instead of
    // being eaten.
    game->mapGhostTime = kNow + 1000;
  }
}

// What a killer leaves once the chicken dies.
enum Effect { kBurst, kFlatten, kLeccy, kPanda, kShark };

// Each row checks one model: its cause number, one card copy awarded, the death page, and the
// state of both chicken and killer afterwards. Flattening killers and the panda leave the chicken
// in place with splat 0 and throw nothing; the others throw one burst and move the chicken off the
// map.
TEST_F(Contact, EveryKillerRaisesItsCauseAndLeavesItsMark) {
  struct Case {
    int* model;
    int cause;
    Effect effect;
  };
  const Case cases[] = {
      {&gModelMineCart, 23, kFlatten},    {&gModelMineCartGold, 23, kFlatten}, {&gModelMineCartThing, 23, kFlatten},
      {&gModelMineCargo, 23, kFlatten},   {&gModelMineCartMan, 23, kFlatten},  {&gModelRails, 23, kFlatten},
      {&gModelCar8, 28, kFlatten},        {&gModelCar3, 27, kFlatten},         {&gModelCar4, 27, kFlatten},
      {&gModelCar9, 27, kFlatten},        {&gModelCar10, 27, kFlatten},        {&gModelCar, 26, kFlatten},
      {&gModelCar2, 26, kFlatten},        {&gModelCar6, 26, kFlatten},         {&gModelCar11, 26, kFlatten},
      {&gModelCar12, 26, kFlatten},       {&gModelCar13, 26, kFlatten},        {&gModelCar7, 24, kFlatten},
      {&gModelCar5, 24, kFlatten},        {&gModelVax, 29, kLeccy},            {&gModelPanda, 18, kPanda},
      {&gModelnado, 19, kBurst},          {&gModelSnake, 20, kBurst},          {&gModelRay2, 21, kBurst},
      {&gModelTortuga, 17, kBurst},       {&gModelSpider, 16, kBurst},         {&gModelSpiderdrop, 15, kFlatten},
      {&gModelArcade1, 9, kBurst},        {&gModelArcade2, 8, kBurst},         {&gModelArcade3, 7, kBurst},
      {&gModelMimicOpen, 22, kBurst},     {&gModelRay, 6, kLeccy},             {&gModelKrab, 5, kFlatten},
      {&gModelSaw, 13, kBurst},           {&gModelGhost, 14, kBurst},          {&gModelSpark, 12, kLeccy},
      {&gModelShark, 4, kShark},          {&gModelCart1, 25, kBurst},          {&gModelCart2, 25, kBurst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cause " << c.cause << " model " << *c.model);
    game->RemoveMonsters();
    game->GamePage = PAGE_PLAY;
    game->mapDeathAward = -1.1f;
    game->mapDeath = -1;
    // Several models share a cause, such as the six with 23, so a count left from the row before
    // would break the check for exactly 1.
    game->AwardCard[size_t(c.cause)]->count = 0;
    Chicken().splat = 1;
    const int i = Place(*c.model);
    // Speed and height start at values other than 0, so that a killer which resets one of them can
    // be told from one which leaves it alone. The height of 0.5 is also within any reach limit of
    // 1.0.
    Slot(i).speed = 0.04f;
    Slot(i).heightpos = 0.5f;
    // Half a tile left of the killer: inside the touch window, yet different from the killer's own
    // x, so the position check below can only match the chicken's.
    PlaceChicken(4.5f, 10.0f);
    const bool flat = c.effect == kFlatten || c.effect == kPanda;
    UpdateWithBursts(flat ? 0 : 1);

    EXPECT_EQ(game->mapDeath, c.cause);
    EXPECT_EQ(game->AwardCard[size_t(c.cause)]->count, 1);
    EXPECT_EQ(game->GamePage, PAGE_DEATH);
    EXPECT_FALSE(Free(i)) << "the killer keeps its slot";
    if (flat) {
      EXPECT_EQ(Chicken().splat, 0);
      EXPECT_EQ(Chicken().xpos, 4.5f);
      EXPECT_EQ(Chicken().ypos, 10.0f);
    } else {
      // A burst chicken keeps splat 1; it is the move to row -10 that takes it out of reach of
      // other monsters.
      EXPECT_EQ(Chicken().splat, 1);
      EXPECT_EQ(Chicken().xpos, 0.0f);
      EXPECT_EQ(Chicken().ypos, -10.0f);
    }
    const TPlayerData& e = Slot(i);
    switch (c.effect) {
      // The killer's own slot becomes the electrocuted chicken, so it must stop moving and be
      // drawn at full size whatever the killer's speed and scale were.
      case kLeccy:
        EXPECT_EQ(e.model, gModelchickenLeccy);
        EXPECT_EQ(e.speed, 0.0f);
        EXPECT_EQ(e.scale, 1.0f);
        break;
      case kPanda:
        EXPECT_EQ(e.model, gModelPandaJump);
        EXPECT_EQ(e.heightpos, 0.0f);
        break;
      case kShark: EXPECT_EQ(e.model, gModelSharkeat); break;
      // Bursting and flattening killers go on unchanged, with their model, speed and height.
      default:
        EXPECT_EQ(e.model, *c.model);
        EXPECT_EQ(e.speed, 0.04f);
        EXPECT_EQ(e.heightpos, 0.5f);
    }
  }
}

// Without a cause there is no call that counts: the chicken bursts and the page turns, but
// mapDeath stays -1, mapDeathAward stays -1.1 and no card can be awarded.
TEST_F(Contact, AnUnlistedModelKillsWithoutACause) {
  Place(gModelchickenLeccy);  // a killer's leftover
  PlaceChicken(5.0f, 10.0f);
  UpdateWithBursts(1);
  EXPECT_EQ(game->GamePage, PAGE_DEATH);
  EXPECT_EQ(game->mapDeath, -1);
  EXPECT_EQ(game->mapDeathAward, -1.1f);
  EXPECT_EQ(Chicken().ypos, -10.0f);
}

// The crab's cause is 5, so card 5 cancels the death. The card is used up, the chicken is left
// untouched, and the crab goes in one burst so that it cannot touch again in the next update.
TEST_F(Contact, ACardInAPlaySlotSavesTheChickenAndTheTouchingMonsterGoes) {
  game->playedCard2 = 5;
  const int crab = Place(gModelKrab);
  PlaceChicken(5.0f, 10.0f);
  UpdateWithBursts(1);
  EXPECT_EQ(game->playedCard2, -1);
  EXPECT_TRUE(Free(crab));
  EXPECT_EQ(game->GamePage, PAGE_PLAY);
  EXPECT_EQ(Chicken().splat, 1);
  EXPECT_EQ(Chicken().xpos, 5.0f);
  EXPECT_EQ(game->AwardCard[5]->count, 0);
}

// A flattened chicken stays on the map, so its killer can touch it again. That death is refused
// because one is already running, and a refused death removes the toucher, just as a played card
// does.
TEST_F(Contact, AFlattenedChickensKillerVanishesOnTheNextTouch) {
  const int car = Place(gModelCar);
  PlaceChicken(5.0f, 10.0f);
  UpdateWithBursts(0);
  EXPECT_EQ(game->mapDeath, 26);
  EXPECT_EQ(Chicken().splat, 0);
  // Set back so that a second kill would show as a page change.
  game->GamePage = PAGE_PLAY;
  UpdateWithBursts(1);  // a death runs: the touch only removes the car
  EXPECT_TRUE(Free(car));
  EXPECT_EQ(game->GamePage, PAGE_PLAY);
  EXPECT_EQ(game->AwardCard[26]->count, 1);
}

// The shark has the lower slot and is handled first; it moves the chicken to row -10 before the
// crab's turn. Had the chicken stayed, the crab would have been removed with a second burst, as
// any toucher is while a death runs.
TEST_F(Contact, AChickenBurstAwayIsNotTouchedLaterInThePass) {
  Place(gModelShark);
  const int second = Spawn(15, gModelKrab, 5.0f, 10.0f);
  PlaceChicken(5.0f, 10.0f);
  UpdateWithBursts(1);
  EXPECT_EQ(game->mapDeath, 4);
  EXPECT_FALSE(Free(second));
  EXPECT_EQ(Chicken().splat, 1);
}

}  // namespace
