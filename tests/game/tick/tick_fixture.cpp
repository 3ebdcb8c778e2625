/*
 * Sets up a game for each test, lays a plain field and feeds it inputs and random draws. The
 * watched game logs its redraws, shifts, entity updates and bursts in one list, in call order,
 * before passing them on. The recording source answers from its script first and then from a
 * seeded generator. Tests call PlayField before setting their own values, since it overwrites
 * them.
 */
#include "tests/game/tick/tick_fixture.h"

#include <algorithm>

#include "tests/game/support/game_fixture.h"

int WatchedGame::RedrawGL() {
  calls.push_back("RedrawGL");
  aInputAtRedraw = GameInput.aInput;
  return TMLightMap::RedrawGL();
}

int WatchedGame::MapShift() {
  calls.push_back("MapShift");
  return TMLightMap::MapShift();
}

int WatchedGame::MonsterUpdate() {
  calls.push_back("MonsterUpdate");
  return TMLightMap::MonsterUpdate();
}

int WatchedGame::EmitBlock(int model, float x, float y, float z) {
  calls.push_back("EmitBlock");
  // Without ownBursts the burst is only logged and emits nothing.
  return ownBursts ? TMLightMap::EmitBlock(model, x, y, z) : 0;
}

RecordingRandom& RecordingRandom::ExpectRand(int a, int b, int value) {
  script_.push_back({true, double(a), double(b), double(value)});
  return *this;
}

uint32_t RecordingRandom::Next() {
  // A zero state would stay zero for ever, so the seed must not be 0.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

int RecordingRandom::Rand(int a, int b) {
  int value;
  const size_t n = draws.size();
  // Rand and Rnd calls share one count, so an unexpected Rnd uses up a script entry too.
  if (n < script_.size()) {
    const Draw& want = script_[n];
    if (!want.isInt || want.a != a || want.b != b)
      problems += "draw " + std::to_string(n) + ": Rand(" + std::to_string(a) + ", " + std::to_string(b) + ") ";
    value = int(want.value);
  } else {
    const int lo = std::min(a, b), hi = std::max(a, b);
    // Both ends are included: Rand(0, 100) takes the remainder by 101.
    value = lo + int(Next() % uint32_t(int64_t(hi) - lo + 1));
  }
  draws.push_back({true, double(a), double(b), double(value)});
  return value;
}

float RecordingRandom::Rnd(float a, float b) {
  if (draws.size() < script_.size()) problems += "draw " + std::to_string(draws.size()) + ": Rnd ";
  float value = a + (b - a) * float(Next() >> 8) / float(1 << 24);
  // Rounding can bring the result up to b, which must stay excluded.
  if (value >= b) value = a;
  draws.push_back({false, a, b, value});
  return value;
}

TickTest::TickTest() {
  AssignTestModelIndices();
  game = std::make_unique<WatchedGame>();
  game->Init();
  game->EndTimer(0);
}

void TickTest::PlayField() {
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c) {
      TMapData& t = Tile(c, r);
      t = TMapData();
      t.Floor = 1;
      t.map = 1;
    }
  game->RemoveMonsters();
  TPlayerData& me = Chicken();
  me.Reset();
  me.kind = 1;
  me.model = gModelchicken;
  me.xpos = me.xposOld = 5;
  me.ypos = me.yposOld = 8;
  me.dir = 270;
  game->GamePage = PAGE_PLAY;
  game->AppActive = 1;
  game->GamePause = 0;
  game->mapSpeed = 0;
  game->mapPos = 0;
  game->mapEnterLevel = 0;
  // Far enough ahead that the time bar stands still unless a test moves it.
  game->MapNextTime = kNow + 1000000;
  game->GameTime = MilliSecs();  // the last tick's clock: a paused tick holds from it
  game->mapDeath = -1;
  game->mapDeathAward = -1.1f;
  game->playedCard1 = game->playedCard2 = -1;
  game->mepos = game->GameScore = 0;
  game->calls.clear();
}

void TickTest::Hold(const std::string& inputs) {
  TArcadeInput& in = game->GameInput;
  for (char c : inputs) {
    in.aInput = 1;
    if (c == 'L') in.aLeft = 1;
    if (c == 'R') in.aRight = 1;
    if (c == 'U') in.aUp = 1;
    if (c == 'D') in.aDown = 1;
    if (c == 'F') in.aFire1 = 1;
  }
}

// The first tick sees the inputs held and the second sees them let go, which is when the chicken
// hops.
void TickTest::Release(const std::string& inputs) {
  Hold(inputs);
  Tick();
  Tick();
}

int TickTest::Entities() const {
  int n = 0;
  for (int i = 0; i < TPlayers::kSlots; ++i)
    if (i != game->me && game->players.Used(i)) ++n;
  return n;
}
