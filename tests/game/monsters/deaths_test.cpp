// The death bookkeeping, the splat burst and the clearing of the table.
#include <gtest/gtest.h>

#include "source/particles/mglstorm3.h"
#include "source/render/modelgl.h"
#include "tests/game/monsters/monsters_fixture.h"
#include "tests/render/render_fixture.h"

namespace {

using Deaths = MonsterTest;

// The result is 1 when the death counts and 0 when a played card cancels it. A card matching the
// cause is spent from slot 1 first, and just one is spent. Cause 10 differs: its cards do not
// cancel the death, all of them are spent, and the eggs drop to 0.
TEST_F(Deaths, AddDeathCardUsesSlotsAwardsCardsAndEmptiesEggsForTheJoker) {
  struct Case {
    const char* what;
    int cause, slot1, slot2, count;
    int result, slot1After, slot2After, eggsAfter, countAfter, gotAward;
  };
  const Case cases[] = {
      {"a plain death awards a copy", 5, -1, -1, 0, 1, -1, -1, 40, 1, 1},
      {"slot 1 cancels before slot 2", 7, 7, 7, 0, 0, -1, 7, 40, 0, 0},
      {"slot 2 cancels alone", 7, 3, 7, 1, 0, 3, -1, 40, 1, 0},
      {"another cause's cards stay", 13, 5, 6, 0, 1, 5, 6, 40, 1, 1},
      {"two jokers both go and take the eggs", 10, 10, 10, 0, 1, -1, -1, 0, 1, 1},
      {"one joker in slot 2", 10, -1, 10, 2, 1, -1, -1, 0, 3, 1},
      {"no joker, eggs stay", 10, 4, -1, 0, 1, 4, -1, 40, 1, 1},
      {"three copies at most", 22, -1, -1, 3, 1, -1, -1, 40, 3, 0},
      {"the covered wagon's card", 25, -1, -1, 0, 1, -1, -1, 40, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->mapDeathAward = -1.1f;
    game->mapDeath = -1;
    game->GameGotAward = 0;
    game->meegg = 40;
    game->playedCard1 = c.slot1;
    game->playedCard2 = c.slot2;
    // The award stops at three copies: 2 becomes 3 and sets GameGotAward, while 3 stays 3 and
    // leaves it 0.
    game->AwardCard[size_t(c.cause)]->count = c.count;
    EXPECT_EQ(game->AddDeathCard(c.cause), c.result);
    EXPECT_EQ(game->playedCard1, c.slot1After);
    EXPECT_EQ(game->playedCard2, c.slot2After);
    EXPECT_EQ(game->meegg, c.eggsAfter);
    EXPECT_EQ(game->AwardCard[size_t(c.cause)]->count, c.countAfter);
    EXPECT_EQ(game->GameGotAward, c.gotAward);
    // Only a death that counts stores its cause and moves mapDeathAward to -1.9999, the value that
    // blocks further deaths; a cancelled one leaves the run open to the next.
    EXPECT_EQ(game->mapDeath, c.result ? c.cause : -1);
    EXPECT_EQ(game->mapDeathAward, c.result ? -1.9999f : -1.1f);
  }
}

// Only -1.1 admits a death: values on either side of it, -1.15 and 0, are refused like the running
// -1.9999. Causes must lie in 0 to 29, one for each card, and -1, 30 and 1000 are turned away
// before they can index AwardCard.
TEST_F(Deaths, AddDeathCardRefusesWhileADeathRunsAndForCausesWithoutACard) {
  struct Case {
    int cause;
    float award;
  };
  const Case cases[] = {{5, -1.9999f}, {5, -1.15f}, {5, 0.0f}, {-1, -1.1f}, {30, -1.1f}, {1000, -1.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cause " << c.cause << " award " << c.award);
    game->mapDeathAward = c.award;
    game->mapDeath = 3;
    // Card 5 would cancel cause 5, so finding it still in its slot shows that the refusal comes
    // before any card is spent.
    game->playedCard1 = 5;
    game->playedCard2 = 10;
    game->meegg = 40;
    game->GameGotAward = 0;
    EXPECT_EQ(game->AddDeathCard(c.cause), 0);
    EXPECT_EQ(game->playedCard1, 5);
    EXPECT_EQ(game->playedCard2, 10);
    EXPECT_EQ(game->meegg, 40);
    EXPECT_EQ(game->mapDeath, 3);
    EXPECT_EQ(game->mapDeathAward, c.award);
    EXPECT_EQ(game->GameGotAward, 0);
    for (int i = 0; i < 30; i++) EXPECT_EQ(game->AwardCard[size_t(i)]->count, 0);
  }
}

// The first call leaves mapDeathAward at -1.9999, so the later ones are refused whether they
// repeat the cause or bring a new one. The first cause stands.
TEST_F(Deaths, ASecondDeathInARunCountsNothing) {
  EXPECT_EQ(game->AddDeathCard(4), 1);
  EXPECT_EQ(game->AddDeathCard(4), 0);
  EXPECT_EQ(game->AddDeathCard(12), 0);
  EXPECT_EQ(game->mapDeath, 4);
  EXPECT_EQ(game->AwardCard[4]->count, 1);
  EXPECT_EQ(game->AwardCard[12]->count, 0);
}

TEST_F(Deaths, EmitBlockDrawsAlphaThenWindForEachOfItsTwentyParticles) {
  ScriptedRandom random;
  // Both draws are scripted over their ranges: alpha cycles through 5 to 10, and wind climbs from
  // 0.01 to 0.0195, below its limit of 0.02. Swapping the two draws, or making all the alpha draws
  // first, would break the script.
  for (int n = 0; n < 20; n++) random.ExpectRand(5, 10, 5 + n % 6).ExpectRnd(0.01f, 0.02f, 0.01f + 0.0005f * float(n));
  {
    ScopedRandomSource scope(random);
    EXPECT_EQ(game->EmitBlock(gParticleSplat, 1, 2, 3), 0);
  }
  EXPECT_EQ(random.problems, "");
  EXPECT_TRUE(random.Exhausted());
}

TEST_F(Deaths, EmitBlockPutsTwentyParticlesOfAnEmitterAtThePoint) {
  FreshRenderState();
  const int splat = MakeEmitter();
  // The emitter's FlatFacing picks the pool its particles go to, hence Storm[2] below.
  Models[size_t(splat)]->StormDefs->FlatFacing = 2;
  SeedRnd(7);  // the particles draw their own life and motion too
  game->EmitBlock(splat, 4.5f, 0.0f, -7.0f);
  const TStormBase& pool = *Storm[2];
  // Must hold before the walk: the loop follows exactly 20 links from Head.
  ASSERT_EQ(pool.ParticleCount, 20);
  for (int i = pool.Head, n = 0; n < 20; i = pool.particle[size_t(i)].nxt, n++) {
    const TSParticle& p = pool.particle[size_t(i)];
    EXPECT_EQ(p.x, 4.5f);
    EXPECT_EQ(p.z, -7.0f);
    EXPECT_EQ(p.scale, 3.0f);
    EXPECT_GE(p.windFX, 0.01f);
    EXPECT_LT(p.windFX, 0.02f);
    // Alpha comes from an integer draw, so it has no fraction.
    EXPECT_EQ(p.alpha, float(int(p.alpha)));
    EXPECT_GE(p.alpha, 5.0f);
    EXPECT_LE(p.alpha, 10.0f);
  }
}

// The script is empty, so a single draw would be reported. An index of -1 must return before the
// particle loop, or it would shift the random sequence for everything after it.
TEST_F(Deaths, EmitBlockOfAMissingModelEmitsAndDrawsNothing) {
  ScriptedRandom random;
  {
    ScopedRandomSource scope(random);
    game->EmitBlock(-1, 1, 2, 3);
  }
  EXPECT_EQ(random.problems, "") << "no draw was made";
}

// Removal frees slots but keeps their records: the 150 used ones can still be read, with their
// position zeroed, while slots never used stay null. The chicken is the one entity left as it was,
// even in the middle of a transition.
TEST_F(Deaths, RemoveMonstersFreesEverySlotButTheChickens) {
  for (int n = 0; n < 150; n++) Spawn(30, gModelKrab, float(n % 12), float(n % 24), 0.05f);
  TPlayerData& c = Chicken();
  c.xpos = 3.25f;
  c.splat = 0;
  c.transition = -5;
  // A copy, not a reference, so that it keeps the values from before the call.
  const TPlayerData before = c;
  EXPECT_EQ(game->RemoveMonsters(), 0);
  for (int i = 1; i <= 150; i++) {
    EXPECT_TRUE(Free(i)) << i;
    EXPECT_EQ(Slot(i).xpos, 0.0f);
    EXPECT_EQ(Slot(i).ypos, 0.0f);
  }
  for (int i = 151; i < TPlayers::kSlots; i++) EXPECT_EQ(game->players.Data[size_t(i)], nullptr) << i;
  EXPECT_EQ(c.model, before.model);
  EXPECT_EQ(c.xpos, 3.25f);
  EXPECT_EQ(c.splat, 0);
  EXPECT_EQ(c.transition, -5);
}

}  // namespace
