#include <gtest/gtest.h>

#include <vector>

#include "platform/system/runtime.h"
#include "source/particles/mglstorm3.h"

namespace {

// Walks the list from head; checks the back links and that it ends.
std::vector<int> Walk(const TStormBase& s, int head) {
  std::vector<int> out;
  int prev = -1;
  for (int i = head; i != -1 && int(out.size()) <= s.TotalCount + 1; i = s.particle[i].nxt) {
    EXPECT_EQ(prev, s.particle[i].prev) << "back link of " << i;
    out.push_back(i);
    prev = i;
  }
  return out;
}

// Every index on exactly one list, the sentinel last on the free list, and
// counts that match the lists.
void ExpectSound(const TStormBase& s) {
  std::vector<int> live = Walk(s, s.Head), free = Walk(s, s.Pool);
  std::vector<int> seen(s.TotalCount + 1, 0);
  for (int i : live) seen[i]++;
  for (int i : free) seen[i]++;
  for (int i = 0; i <= s.TotalCount; ++i) EXPECT_EQ(1, seen[i]) << "index " << i;
  ASSERT_FALSE(free.empty());
  EXPECT_EQ(s.TotalCount, free.back());
  EXPECT_EQ(int(live.size()), s.ParticleCount);
  EXPECT_EQ(int(free.size()) - 1, s.PoolCount);
}

int AddAt(TStormBase& s, float x, int life = 1000) {
  return s.Add2(2, 0, 1, 7, life, x, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
}

TEST(StormLists, FillsToCapacityNewestFirstThenRefuses) {
  FakeClock clock(100);
  TStorm s;
  testing::internal::CaptureStdout();
  s.init(750);
  EXPECT_EQ("Storm3 Init count=750\n", testing::internal::GetCapturedStdout());
  EXPECT_EQ(751u, s.particle.size());
  ExpectSound(s);

  std::vector<int> added;
  for (int n = 0; n < 750; ++n) {
    int i = AddAt(s, float(n));
    ASSERT_GE(i, 0) << "add " << n;
    ASSERT_LT(i, 750);
    added.push_back(i);
  }
  EXPECT_EQ(-1, AddAt(s, 0));
  EXPECT_EQ(-1, s.Add(7, 1000, 0, 0, 0, 1));
  EXPECT_EQ(750, s.Pool);
  ExpectSound(s);
  EXPECT_EQ(750, s.ParticleCount);
  EXPECT_EQ(0, s.PoolCount);
  std::vector<int> newestFirst(added.rbegin(), added.rend());
  EXPECT_EQ(newestFirst, Walk(s, s.Head));
}

TEST(StormLists, RemoveRelinksAndTheNextAddReusesTheSlot) {
  FakeClock clock;
  TStorm s;
  s.init(10);
  int a = AddAt(s, 1), b = AddAt(s, 2), c = AddAt(s, 3), d = AddAt(s, 4);  // live: d c b a

  s.Remove(d);  // the head
  EXPECT_EQ(c, s.Head);
  EXPECT_EQ((std::vector<int>{c, b, a}), Walk(s, s.Head));
  s.Remove(b);  // the middle
  EXPECT_EQ((std::vector<int>{c, a}), Walk(s, s.Head));
  s.Remove(a);  // the tail
  EXPECT_EQ((std::vector<int>{c}), Walk(s, s.Head));
  ExpectSound(s);
  EXPECT_EQ(a, AddAt(s, 5));  // removed last, reused first
  EXPECT_EQ(b, AddAt(s, 6));
  s.Remove(c);
  s.Remove(a);
  s.Remove(b);
  EXPECT_EQ(-1, s.Head);
  EXPECT_EQ(0, s.ParticleCount);
  ExpectSound(s);
}

TEST(StormLists, RemoveRefusesIndicesThatAreNotParticles) {
  FakeClock clock;
  TStorm s;
  s.init(4);
  int a = AddAt(s, 1);
  for (int bad : {-1, 4, 5, 1000}) s.Remove(bad);  // 4 is the sentinel
  ExpectSound(s);
  EXPECT_EQ(a, s.Head);
  s.Remove(a);
  s.Remove(a);  // nothing is live any more
  ExpectSound(s);
  EXPECT_EQ(0, s.ParticleCount);
}

TEST(StormLists, InitClampsTheCountToTheTable) {
  struct {
    int asked, capacity;
  } cases[] = {{5000, 1000}, {1001, 1000}, {1000, 1000}, {0, 0}, {-3, 0}};
  FakeClock clock;
  for (auto c : cases) {
    SCOPED_TRACE(c.asked);
    TStorm s;
    testing::internal::CaptureStdout();
    s.init(c.asked);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(c.capacity, s.TotalCount);
    ExpectSound(s);
    int added = 0;
    while (AddAt(s, 0) >= 0 && added <= 1001) ++added;
    EXPECT_EQ(c.capacity, added);
    ExpectSound(s);
  }
}

TEST(StormLists, PoolWithoutInitAddsNothing) {
  TStorm s;
  EXPECT_EQ(-1, s.ParticleCount);
  EXPECT_EQ(-1, AddAt(s, 0));
  EXPECT_EQ(-1, s.Add(0, 10, 0, 0, 0, 1));
  s.Remove(0);
  s.SetDirection(1, 2, 3);
  s.SetWindFX(1);
  EXPECT_EQ(0, s.Update(0, 0, 0, 0));
  EXPECT_TRUE(s.particle.empty());
}

TEST(StormLists, ResetFreesEverything) {
  FakeClock clock;
  TStorm s;
  s.init(5);
  AddAt(s, 0);
  AddAt(s, 1);
  s.Reset();
  EXPECT_EQ(-1, s.Head);
  EXPECT_EQ(0, s.Pool);
  ExpectSound(s);
}

// Update walks the live list while removing from it: every expired particle
// goes, every other one is stepped once.
TEST(StormLists, UpdateExpiresDuringTheWalk) {
  FakeClock clock(1000);
  TStorm s;
  s.init(8);
  // Lives chosen so that at t = 1500 the expired ones sit at the head, in the
  // middle and at the tail of the live list; a life of 0 never lived and a
  // negative life never runs out.
  int lives[] = {400, 900, 500, 0, 700, -50, 300};
  std::vector<int> idx;
  for (int life : lives) idx.push_back(AddAt(s, 0, life));
  for (int i : idx) s.particle[i].xMov = 0.01f;
  s.oldtime = 1000;
  clock.Set(1500);
  s.Update(0, 0, 0, 0);
  EXPECT_EQ((std::vector<int>{idx[5], idx[4], idx[1]}), Walk(s, s.Head));
  ExpectSound(s);
  for (int k : {1, 4, 5}) EXPECT_FLOAT_EQ(5.0f, s.particle[idx[k]].x);  // 0.01 per ms over 500 ms
  EXPECT_EQ(1000, s.oldtime);  // Update leaves the pass's clock alone
}

TEST(StormLists, UpdateWaitsForTheLock) {
  FakeClock clock(0);
  TStorm s;
  s.init(2);
  int i = AddAt(s, 0, 10);
  s.particle[i].xMov = 1;
  clock.Set(50);
  s.Lock();
  s.Update(0, 0, 0, 0);
  EXPECT_EQ(i, s.Head);
  EXPECT_EQ(0.0f, s.particle[i].x);
  s.Unlock();
  s.Update(0, 0, 0, 0);
  EXPECT_EQ(-1, s.Head);
}

}  // namespace

// A pass steps by the time since the previous pass, but an idle or reset
// pool forgets it, so particles added later step from their add instead of
// jumping by the whole idle time.
TEST(StormLists, IdleAndResetPoolsForgetTheirPassTime) {
  FakeClock clock(1000);
  TStorm s;
  s.init(4);
  AddAt(s, 0);
  DrawStormPass(&s, TStormDrawer::Step, 0, 0, 0, 0, 0);
  EXPECT_EQ(1000, s.passtime);
  s.Reset();
  EXPECT_EQ(TStormBase::kNoPass, s.passtime);
  clock.Set(2000);
  DrawStormPass(&s, TStormDrawer::Step, 0, 0, 0, 0, 0);  // nothing live: idle
  EXPECT_EQ(TStormBase::kNoPass, s.passtime);
}
