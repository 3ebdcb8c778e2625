// The entity table and its records.
#include <gtest/gtest.h>

#include <cstring>

#include "Pecklon/players.h"

namespace {

// Fills slots 0..count-1 with one entity each, spread out along x.
void FillSlots(TPlayers& t, int count) {
  // The ASSERT leaves only this helper, not the calling test. Expecting i back also requires a
  // table whose first slots are free. Slot i gets model 100 + i, by which a test can tell the
  // records apart.
  for (int i = 0; i < count; ++i) ASSERT_EQ(t.Add(10, 100 + i, 10.0f * i, 0, 0, 0, 0, 1), i);
}

TEST(EntityTable, AddTakesTheFirstFreeSlotAndReusesFreedRecords) {
  TPlayers t;
  EXPECT_EQ(t.GetNextFree(), 0);
  FillSlots(t, 10);
  // The raw pointer is kept so that a record reused in place can be told from a new one put in the
  // same slot.
  TPlayerData* five = t.Data[5].get();
  five->heightpos = 3;
  t.Remove(5);
  EXPECT_EQ(t.Data[5].get(), five) << "a freed record stays in its slot";
  EXPECT_EQ(five->model, -1);
  EXPECT_EQ(t.GetNextFree(), 5);
  EXPECT_EQ(t.Add(30, 7, 1.5f, 2.5f, 0.25f, 180, -0.05f, 0.7f), 5);
  EXPECT_EQ(t.Data[5].get(), five);
  EXPECT_EQ(five->kind, 30);
  EXPECT_EQ(five->model, 7);
  EXPECT_FLOAT_EQ(five->xpos, 1.5f);
  EXPECT_FLOAT_EQ(five->ypos, 2.5f);
  EXPECT_FLOAT_EQ(five->heightpos, 0.25f);
  EXPECT_EQ(five->dir, 180);
  EXPECT_FLOAT_EQ(five->speed, -0.05f);
  EXPECT_FLOAT_EQ(five->scale, 0.7f);
  // Add takes no value for willKill or DistanceToMe, so these two show that the record was reset
  // before it was filled.
  EXPECT_EQ(five->willKill, 1) << "every other field as Reset leaves it";
  EXPECT_FLOAT_EQ(five->DistanceToMe, 999.0f);
}

TEST(EntityTable, AFullTableRefusesAndChangesNothing) {
  TPlayers t;
  FillSlots(t, TPlayers::kSlots);
  EXPECT_EQ(t.GetNextFree(), -1);
  // The filled slots all have y 0, so (500, 500) is far from each of them: AddUnique below is
  // refused for want of a slot, not for a near neighbour.
  EXPECT_EQ(t.Add(1, 1, 500, 500, 0, 0, 0, 1), -1);
  EXPECT_EQ(t.AddUnique(1, 1, 500, 500, 0, 0, 0, 1), -1);
  for (int i = 0; i < TPlayers::kSlots; ++i) EXPECT_EQ(t.Data[i]->model, 100 + i);
}

// A new entity is refused when it is less than 2 away in x and less than 1 away in y, both at
// once. Against (5, 10), (6.9, 10.5) is off by 1.9 and 0.5 and is refused, while (7, 10) is off by
// exactly 2 and goes in.
TEST(EntityTable, AddUniqueRefusesOnlyInsideTheStrictWindow) {
  struct Case {
    float x, y;
    bool refused;
  };
  // One record at (5, 10).
  const Case cases[] = {
      {7.0f, 10.0f, false}, {3.0f, 10.0f, false}, {5.0f, 11.0f, false}, {5.0f, 9.0f, false},
      {6.9f, 10.5f, true},  {3.1f, 9.1f, true},   {5.0f, 10.0f, true},  {6.99f, 10.99f, true},
  };
  for (const Case& c : cases) {
    // Each case has a table of its own, so an entity accepted in one case can't block the next;
    // slot 0 is taken, so success gives 1.
    TPlayers t;
    t.Add(10, 3, 5, 10, 0, 0, 0, 1);
    int got = t.AddUnique(10, 4, c.x, c.y, 0, 0, 0, 1);
    EXPECT_EQ(got, c.refused ? -1 : 1) << c.x << ", " << c.y;
  }
}

// Remove resets the position to (0, 0) but leaves the record in its slot, where AddUnique still
// compares against it. A slot that never held a record blocks nothing, which is why the first
// AddUnique succeeds.
TEST(EntityTable, FreedRecordsBlockAddUniqueAtTheOrigin) {
  TPlayers t;
  t.Add(10, 3, 50, 50, 0, 0, 0, 1);
  EXPECT_EQ(t.AddUnique(10, 4, 1.9f, 0.9f, 0, 0, 0, 1), 1);
  t.Remove(1);
  EXPECT_EQ(t.AddUnique(10, 4, 1.9f, 0.9f, 0, 0, 0, 1), -1) << "the freed record counts at (0, 0)";
  EXPECT_EQ(t.AddUnique(10, 4, -1.9f, -0.9f, 0, 0, 0, 1), -1);
  EXPECT_EQ(t.AddUnique(10, 4, 2.0f, 0, 0, 0, 0, 1), 1) << "the bound itself is outside";
  t.Remove(1);
  EXPECT_EQ(t.Add(10, 4, 0.5f, 0.5f, 0, 0, 0, 1), 1) << "Add looks at no window";
}

TEST(EntityTable, TheKeptSlotIsNeverHandedOut) {
  // The chicken with its model missing: model -1 would read as free.
  TPlayers t;
  int me = t.Add(1, -1, 4, 7, 0, 90, 0, 1);
  // Set before the next Add: with model -1 slot 0 would pass for free, and Add would overwrite the
  // record.
  t.kept = me;
  EXPECT_EQ(t.GetNextFree(), 1);
  EXPECT_EQ(t.Add(10, 5, 20, 20, 0, 0, 0, 1), 1);
  EXPECT_EQ(t.Data[me]->kind, 1) << "the chicken was not reset";
  EXPECT_FLOAT_EQ(t.Data[me]->xpos, 4);
}

TEST(EntityTable, RemoveAndGetStayInsideTheTable) {
  TPlayers t;
  EXPECT_EQ(t.Remove(3), 0) << "an empty slot";
  EXPECT_EQ(t.Remove(-1), 0);
  EXPECT_EQ(t.Remove(TPlayers::kSlots), 0);
  EXPECT_EQ(t.Get(-1), nullptr);
  EXPECT_EQ(t.Get(TPlayers::kSlots), nullptr);
  // Get gives whatever record the slot holds, while Used also wants a model other than -1.
  t.Add(10, -1, 0, 0, 0, 0, 0, 1);
  EXPECT_NE(t.Get(0), nullptr);
  EXPECT_EQ(t.Used(0), nullptr) << "a record with model -1 is not in use";
}

TEST(EntityRecord, ResetFreesTheRecordButKeepsTheOldPositions) {
  TPlayerData p;
  // Fields are moved off their fresh values so that one Reset forgets shows up in the memcmp. A
  // field added to the record needs a changed value here too, or the test can't notice it.
  p.model = 4, p.kind = 2, p.transition = 9, p.xpos = 3, p.ypos = 4, p.heightpos = 1, p.willKill = 0;
  p.dir = 45, p.speed = p.speedx = p.speedy = 1, p.DistanceToMe = 2, p.scale = 3, p.red = p.green = p.blue = 0;
  p.input_wait = p.time = 5, p.splat = 0, p.fall = p.sink = 0.5f, p.isBig = p.checkHeight = 1;
  p.oldXpos = 6, p.oldYpos = 7, p.xposOld = 8, p.yposOld = 9, p.heightposOld = 10;
  p.Reset();
  TPlayerData fresh;
  fresh.oldXpos = 6, fresh.oldYpos = 7, fresh.xposOld = 8, fresh.yposOld = 9, fresh.heightposOld = 10;
  EXPECT_EQ(std::memcmp(&p, &fresh, sizeof p), 0);
}

TEST(EntityRecord, CopyTakesAllButTheOldPositions) {
  TPlayerData src;
  src.model = 4, src.kind = 2, src.xpos = 3, src.ypos = 4, src.sink = 0.5f, src.checkHeight = 1;
  src.oldXpos = 6, src.oldYpos = 7, src.xposOld = 8, src.yposOld = 9, src.heightposOld = 10;
  TPlayerData dst;
  dst.copy(&src);
  TPlayerData want = src;
  // dst never had old positions of its own set, so they stay 0 while the rest equals src.
  want.oldXpos = want.oldYpos = want.xposOld = want.yposOld = want.heightposOld = 0;
  EXPECT_EQ(std::memcmp(&dst, &want, sizeof dst), 0);
  dst.copy(nullptr);
  EXPECT_EQ(std::memcmp(&dst, &want, sizeof dst), 0);
}

TEST(EntityRecord, CheckNewPosComparesWithTheStoredPosition) {
  TPlayerData p;
  p.xpos = 3, p.ypos = 4;
  p.StorePos();
  EXPECT_EQ(p.CheckNewPos(), 0);
  // The comparison has no tolerance: a change of 0.0001 already counts as a move.
  p.ypos = 4.0001f;
  EXPECT_EQ(p.CheckNewPos(), 1);
  p.Reset();
  EXPECT_EQ(p.CheckNewPos(), 1) << "(0, 0) against the stored (3, 4)";
  // Now (0, 0) is the stored position, so the Reset that follows leaves nothing changed.
  p.StorePos();
  p.Reset();
  EXPECT_EQ(p.CheckNewPos(), 0);
}

}  // namespace
