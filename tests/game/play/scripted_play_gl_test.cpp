// The whole game played as a person plays it: the menu, a run through the
// hub's first zone door into the meadow and down a hole, the awarded card
// put into a play slot, the "Up" key rebound, a second run whose first fall
// the card saves, a death, and the shop of a card not owned. Every step
// checks the page and the state the game gives it and saves a picture under
// test-output/game/play-*.png; nothing may print an error line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <iostream>
#include <memory>
#include <deque>
#include <cctype>
#include <sstream>
#include <string>

#include "platform/system/runtime.h"
#include "platform/video/video.h"
#include "tests/game/play/play_driver.h"
#include "tests/support/x_window.h"

namespace {

constexpr int kW = kPictureWidth, kH = kPictureHeight;
constexpr int kBeachyHead = 3;  // the card of a fall into a hole
constexpr int kKeyW = 87;
constexpr int kKeyArrowUp = 38;
constexpr int kKeyP = 80;
constexpr int kDrowned = 2;  // the card of sinking water
constexpr int kKeyLeftCtrl = 162;
constexpr int kKeyLeftSuper = 91;
constexpr int kKeyF = 70;

// Places of the pages' items in the 1024 x 640 window, by the pages' grids.
struct Spot {
  int x, y;
};
constexpr Spot kMenuPlay{kW / 2, 500};
constexpr Spot kMenuCards{60, 600};
constexpr Spot kMenuOptions{960, 600};
constexpr Spot kPageBack{40, 30};
// The card collection: 9 columns, 8 rows; a visible card in columns 1-7 of
// rows 1-2, its get mark above it in row 0, play slot 1 in columns 2-3 of
// rows 4-6.
Spot VisibleCard(int column) { return {column * (kW / 9) + kW / 18, kH / 8 + kH / 16}; }
Spot GetMark(int column) { return {column * (kW / 9) + kW / 18, kH / 16}; }
constexpr Spot kSlot1{2 * (kW / 9) + kW / 9, 5 * (kH / 8) + kH / 16};
// The options page: 10 columns, 6 rows; the key "Up" in column 2 of row 3,
// the pad's "left" in column 6 of row 4.
constexpr Spot kKeyUpField{2 * (kW / 10) + kW / 20, 3 * (kH / 6) + kH / 12};
constexpr Spot kPadLeftField{6 * (kW / 10) + kW / 20, 4 * (kH / 6) + kH / 12};
// The card shop: 10 columns, 8 rows; the buy button in columns 6-8 of rows 5-6.
constexpr Spot kBuyButton{7 * (kW / 10), 6 * (kH / 8)};

bool ErrorLine(std::string line) {
  for (char& c : line) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"error", "fail", "cant ", "can't", "invalid", "not supported"})
    if (line.find(word) != std::string::npos) return true;
  return false;
}

struct Cell {
  int x, y;
  bool operator==(const Cell&) const = default;
};

class ScriptedPlay : public testing::Test {
 protected:
  // The game's output from its set-up on, kept for the check at the end.
  void SetUp() override {
    testing::internal::CaptureStdout();
    capturing_ = true;
    play_ = std::make_unique<TPlayDriver>(20261214);
  }
  void TearDown() override {
    if (capturing_) std::cout << Output();  // a step failed: show what the game said
  }
  std::string Output() {
    capturing_ = false;
    return testing::internal::GetCapturedStdout();
  }

  TMLightMap& game() { return play_->game(); }
  TPlayerData& chicken() { return play_->chicken(); }
  TCardData& Card(int i) { return *game().AwardCard[size_t(i)]; }
  Cell ChickenCell() { return {int(chicken().xpos), int(chicken().ypos)}; }

  bool Click(Spot s, const std::function<bool()>& done) { return play_->Click(s.x, s.y, done); }

  // A tile the chicken can stand on without harm on its way.
  bool Safe(int x, int y) {
    const TMapData* t = game().Cell(x, y);
    if (!t) return false;
    const bool ground = t->Floor != -1 && t->Floor != 3 && t->Floor != 6 && t->Floor != 10;
    return ground && (t->map == 1 || t->map == 15 || t->map == 16 || t->map == 17 || t->map == 50);
  }

  // The first hop of a shortest way over safe tiles to a tile that goal
  // accepts, as a direction key; -1 when there is none.
  int NextHop(const std::function<bool(int, int)>& goal) {
    const Cell from = ChickenCell();
    std::array<std::array<int, 24>, 12> firstKey;
    for (auto& column : firstKey) column.fill(-2);
    const TArcadeInput& in = game().GameInput;
    const struct {
      int dx, dy, key;
    } steps[] = {{-1, 0, in._key_left}, {1, 0, in._key_right}, {0, 1, in._key_up}, {0, -1, in._key_down}};
    std::deque<Cell> open;
    if (from.x < 0 || from.x > 11 || from.y < 0 || from.y > 23) return -1;
    firstKey[size_t(from.x)][size_t(from.y)] = -1;
    open.push_back(from);
    while (!open.empty()) {
      const Cell c = open.front();
      open.pop_front();
      for (const auto& s : steps) {
        const Cell n{c.x + s.dx, c.y + s.dy};
        if (n.x < 0 || n.x > 11 || n.y < 1 || n.y > 23 || firstKey[size_t(n.x)][size_t(n.y)] != -2) continue;
        const int key = c == from ? s.key : firstKey[size_t(c.x)][size_t(c.y)];
        if (goal(n.x, n.y)) return key;
        if (!Safe(n.x, n.y)) continue;
        firstKey[size_t(n.x)][size_t(n.y)] = key;
        open.push_back(n);
      }
    }
    return -1;
  }

  // Hops toward the nearest tile goal accepts, planning again after every
  // hop (the map scrolls under the chicken), until arrived holds.
  void HopUntil(const std::function<bool(int, int)>& goal, const std::function<bool()>& arrived) {
    for (int hops = 0; hops < 40 && !arrived(); ++hops) {
      const int key = NextHop(goal);
      ASSERT_NE(key, -1) << "no way from " << chicken().xpos << ", " << chicken().ypos;
      // A chicken that is eating takes no hop: wait until it is done.
      ASSERT_TRUE(play_->RunUntil([&] { return MilliSecs() > chicken().input_wait; }));
      ASSERT_TRUE(play_->Tap(key));
      // Over a hole the fall decides; no hop before it has.
      const TMapData* under = game().CellAt(chicken().xpos, chicken().ypos);
      if (under && under->map == -1) break;
    }
    ASSERT_TRUE(play_->RunUntil(arrived, 30));
  }
  bool Hole(int x, int y) {
    const TMapData* t = game().Cell(x, y);
    return t && t->map == -1 && t->Floor != -1 && t->Floor != 6;
  }

  std::string Around() {
    std::ostringstream o;
    for (int y = int(chicken().ypos) + 2; y >= int(chicken().ypos) - 2; --y) {
      o << "\n";
      for (int x = 0; x < 12; ++x) o << (game().Cell(x, y) ? game().Cell(x, y)->map : -9) << " ";
    }
    return o.str();
  }
  // The picture of the step; a page is never one colour.
  Picture Snapshot(const std::string& name) {
    Picture p = play_->Snapshot(name);
    EXPECT_FALSE(p.rgb.empty()) << name << ": no picture of the window";
    if (!p.rgb.empty()) {
      EXPECT_GT(p.Colours(), 50) << name;
    }
    return p;
  }

  std::unique_ptr<TPlayDriver> play_;
  bool capturing_ = false;
};

TEST_F(ScriptedPlay, MenuRunDeathCardsOptionsSecondRunAndShop) {
  ASSERT_EQ(game().GamePage, PAGE_MENU);
  ASSERT_TRUE(play_->RunTicks(30));  // the hub drifts under the menu
  Snapshot("menu");

  // ---- Play: the run starts on the hub map.
  ASSERT_TRUE(play_->MoveTo(kMenuPlay.x, kMenuPlay.y));
  EXPECT_EQ(game().GameMouseOver, TMLightMap::ITEM_PLAY);
  ASSERT_TRUE(Click(kMenuPlay, [&] { return game().GamePage == PAGE_PLAY; }));
  EXPECT_EQ(ChickenCell(), (Cell{5, 7}));
  EXPECT_EQ(game().GameScore, 0);
  EXPECT_EQ(game().mapDeath, -1);
  EXPECT_FLOAT_EQ(game().MapTime, 0.25f);
  ASSERT_TRUE(play_->RunUntil([&] { return game().AppActive == 1; }, 30)) << "the window never had the focus";
  Snapshot("play");

  // ---- Across the hub into zone door 81; the meadow two seconds later.
  HopUntil([&](int x, int y) { return game().Cell(x, y)->map == 81; }, [&] { return game().mapEnterLevel != 0; });
  const int doorOpened = game().mapEnterLevel - 2000;
  EXPECT_EQ(game().mapZone, 1);
  EXPECT_EQ(game().GamePage, PAGE_PLAY);
  Snapshot("door");
  ASSERT_TRUE(play_->RunUntil([&] { return game().mapEnterLevel == 0; }, 30));
  EXPECT_GE(MilliSecs() - doorOpened, 2000);
  EXPECT_EQ(game().mapZone & 0x1f, 1);
  EXPECT_EQ(ChickenCell(), (Cell{5, 5}));
  for (int r = 0; r <= 8; ++r) EXPECT_EQ(game().Cell(4, r)->map == 1 || game().Cell(4, r)->map == 18, true) << r;
  ASSERT_TRUE(play_->RunTicks(2));
  Snapshot("meadow");

  // ---- Off the yard into a hole: the death page with the card of the fall.
  HopUntil([&](int x, int y) { return Hole(x, y); }, [&] { return game().GamePage == PAGE_DEATH; });
  EXPECT_EQ(game().mapDeath, kBeachyHead);
  EXPECT_EQ(Card(kBeachyHead).txt1, "beachy");
  EXPECT_EQ(Card(kBeachyHead).txt2, "head");
  EXPECT_EQ(Card(kBeachyHead).count, 1);
  EXPECT_EQ(game().GameGotAward, 1);
  // The card flies in from below and settles.
  EXPECT_LT(game().mapDeathAward, -1.1f);
  ASSERT_TRUE(play_->RunUntil([&] { return game().mapDeathAward > -0.1f; }, 30));
  Snapshot("death");

  // ---- The play button: the menu, with the hub map again.
  ASSERT_TRUE(play_->MoveTo(kMenuPlay.x, kMenuPlay.y));
  EXPECT_EQ(game().GameMouseOver, TMLightMap::ITEM_PLAY);
  ASSERT_TRUE(Click(kMenuPlay, [&] { return game().GamePage == PAGE_MENU; }));
  EXPECT_EQ(ChickenCell(), (Cell{5, 7}));
  EXPECT_EQ(game().Cell(0, 7)->map, 81);
  // The card flies out, then the death is over.
  EXPECT_EQ(game().mapDeath, kBeachyHead);
  ASSERT_TRUE(play_->RunUntil([&] { return game().mapDeath == -1; }, 30));
  EXPECT_LE(game().mapDeathAward, -1.1f);
  Snapshot("menu-after-death");

  // ---- The cards page: the new card into play slot 1.
  ASSERT_TRUE(play_->MoveTo(kMenuCards.x, kMenuCards.y));
  EXPECT_EQ(game().GameMouseOver, TMLightMap::ITEM_CARDS);
  ASSERT_TRUE(Click(kMenuCards, [&] { return game().GamePage == PAGE_CARDS; }));
  ASSERT_EQ(game().FirstVisibleCard(), 0);
  // The page has shown the new card: no longer new, the award seen.
  ASSERT_TRUE(play_->RunTicks(2));
  EXPECT_EQ(Card(kBeachyHead).isNew, 1);
  EXPECT_EQ(game().GameGotAward, 0);
  const Spot card = VisibleCard(1 + kBeachyHead);
  ASSERT_TRUE(play_->MoveTo(card.x, card.y));
  EXPECT_EQ(game().GameMouseOver, TMLightMap::ITEM_VISIBLE_CARD + kBeachyHead);
  ASSERT_TRUE(play_->Press());
  EXPECT_EQ(game().currentCard, kBeachyHead);
  EXPECT_EQ(Card(kBeachyHead).count, 0);
  ASSERT_TRUE(play_->MoveTo(kSlot1.x, kSlot1.y - 20));
  ASSERT_TRUE(play_->MoveTo(kSlot1.x, kSlot1.y));
  EXPECT_EQ(game().GameMouseOver, TMLightMap::ITEM_SLOT1);
  Snapshot("cards-hand");
  ASSERT_TRUE(play_->Release());
  EXPECT_EQ(game().playedCard1, kBeachyHead);
  EXPECT_EQ(game().currentCard, -1);
  Snapshot("cards");
  ASSERT_TRUE(Click(kPageBack, [&] { return game().GamePage == PAGE_MENU; }));

  // ---- Options: "Up" rebound to W.
  ASSERT_TRUE(play_->MoveTo(kMenuOptions.x, kMenuOptions.y));
  EXPECT_EQ(game().GameMouseOver, TMLightMap::ITEM_OPTIONS);
  ASSERT_TRUE(Click(kMenuOptions, [&] { return game().GamePage == PAGE_OPTIONS; }));
  EXPECT_EQ(game().GameInput._key_up, kKeyArrowUp);
  ASSERT_TRUE(play_->MoveTo(kKeyUpField.x, kKeyUpField.y));
  EXPECT_EQ(game().GameMouseOver, TMLightMap::ITEM_KEY_UP);
  ASSERT_TRUE(play_->Press());
  ASSERT_TRUE(play_->Release());
  EXPECT_EQ(game().GameMouseEdit, TMLightMap::ITEM_KEY_UP);
  Snapshot("options-capture");
  ASSERT_TRUE(play_->KeyDown(kKeyW));
  ASSERT_TRUE(play_->KeyUp(kKeyW));
  EXPECT_EQ(game().GameInput._key_up, kKeyW);
  EXPECT_EQ(game().GameMouseEdit, -1);
  Snapshot("options");
  ASSERT_TRUE(Click(kPageBack, [&] { return game().GamePage == PAGE_MENU; }));

  // ---- The second run, hopping forward with the new key only.
  ASSERT_TRUE(Click(kMenuPlay, [&] { return game().GamePage == PAGE_PLAY; }));
  ASSERT_TRUE(play_->Tap(kKeyArrowUp));
  EXPECT_EQ(game().mepos, 0) << "the old key still hops";
  ASSERT_TRUE(play_->Tap(kKeyW));
  EXPECT_EQ(game().mepos, 1);
  EXPECT_EQ(game().GameScore, 1);

  // A fall into a hole uses the card: the chicken lives, the hole is filled.
  HopUntil([&](int x, int y) { return Hole(x, y); }, [&] { return game().playedCard1 == -1; });
  EXPECT_EQ(game().GamePage, PAGE_PLAY);
  EXPECT_EQ(Card(kBeachyHead).count, 0);
  EXPECT_EQ(game().CellAt(chicken().xpos, chicken().ypos)->map, 1) << chicken().xpos << ", " << chicken().ypos << Around();
  // The used card rises out of its slot and off the top.
  ASSERT_TRUE(play_->RunUntil([&] { return game().card1ypos > 0; }, 30));
  Snapshot("card-used");
  ASSERT_TRUE(play_->RunUntil([&] { return game().card1ypos >= 1; }, 30));
  EXPECT_EQ(game().GamePage, PAGE_PLAY);

  // The next hole kills.
  HopUntil([&](int x, int y) { return Hole(x, y); }, [&] { return game().GamePage == PAGE_DEATH; });
  EXPECT_EQ(game().mapDeath, kBeachyHead);
  EXPECT_EQ(Card(kBeachyHead).count, 1);
  ASSERT_TRUE(play_->RunUntil([&] { return game().mapDeathAward > -0.1f; }, 30));
  Snapshot("death-again");
  ASSERT_TRUE(Click(kMenuPlay, [&] { return game().GamePage == PAGE_MENU; }));

  // ---- Cards, then the shop of a card not owned, with too few eggs.
  ASSERT_TRUE(Click(kMenuCards, [&] { return game().GamePage == PAGE_CARDS; }));
  ASSERT_EQ(Card(0).count, 0);
  const Spot mark = GetMark(1);
  ASSERT_TRUE(play_->MoveTo(mark.x, mark.y));
  EXPECT_EQ(game().GameMouseOver, TMLightMap::ITEM_GET_MARK + 0);
  ASSERT_TRUE(Click(mark, [&] { return game().GamePage == PAGE_SHOP; }));
  EXPECT_EQ(game().currentCard, 0);
  ASSERT_TRUE(play_->MoveTo(kBuyButton.x, kBuyButton.y));
  EXPECT_EQ(game().GameMouseOver, TMLightMap::ITEM_BUY);
  EXPECT_LT(game().meegg, Card(0).cost);
  const Picture shop = Snapshot("shop");
  // The buy button is red: too few eggs.
  if (!shop.rgb.empty()) {
    const unsigned button = shop.At(kBuyButton.x - 40, kBuyButton.y - 45);  // off its label
    EXPECT_GT(int(button >> 16), 2 * int(button >> 8 & 255)) << std::hex << button;
  }
  ASSERT_TRUE(Click(kPageBack, [&] { return game().GamePage == PAGE_CARDS; }));
  EXPECT_EQ(Card(0).count, 0);
  EXPECT_EQ(game().currentCard, -1);
  ASSERT_TRUE(Click(kPageBack, [&] { return game().GamePage == PAGE_MENU; }));
  ASSERT_TRUE(play_->RunTicks(5));
  Snapshot("menu-end");

  // No error line in all the game printed.
  const std::string output = Output();
  if (HasFailure()) {
    std::cout << output;  // gtest's own reports are among it
  } else {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) EXPECT_FALSE(ErrorLine(line)) << line;
  }
}

// A pad field's capture ended by a key keeps its button; a run paused on
// sinking water holds the chicken where it sank to, and the resumed run
// drowns it; the death page that follows is not paused.
TEST_F(ScriptedPlay, PadFieldKeepsItsButtonAndAPauseHoldsTheSinking) {
  ASSERT_TRUE(Click(kMenuOptions, [&] { return game().GamePage == PAGE_OPTIONS; }));
  const int padLeft = game().GameInput._joy_left;
  ASSERT_TRUE(play_->MoveTo(kPadLeftField.x, kPadLeftField.y));
  ASSERT_EQ(game().GameMouseOver, TMLightMap::ITEM_JOY_LEFT);
  ASSERT_TRUE(play_->Press());
  ASSERT_TRUE(play_->Release());
  ASSERT_EQ(game().GameMouseEdit, TMLightMap::ITEM_JOY_LEFT);
  ASSERT_TRUE(play_->RunTicks(3));  // the capture's ticks find no pad
  ASSERT_TRUE(play_->Tap(kKeyW));
  EXPECT_EQ(game().GameMouseEdit, -1);
  EXPECT_EQ(game().GameInput._joy_left, padLeft);
  ASSERT_TRUE(Click(kPageBack, [&] { return game().GamePage == PAGE_MENU; }));

  ASSERT_TRUE(Click(kMenuPlay, [&] { return game().GamePage == PAGE_PLAY; }));
  ASSERT_TRUE(play_->RunUntil([&] { return game().AppActive == 1; }, 30)) << "the window never had the focus";
  game().mapSpeed = 0;  // the chicken stays on its tile
  game().minSpeed = 0;
  game().CellAt(chicken().xpos, chicken().ypos)->Floor = 10;
  ASSERT_TRUE(play_->RunTicks(10));
  ASSERT_TRUE(play_->KeyDown(kKeyP));
  ASSERT_EQ(game().GamePause, 1);
  ASSERT_TRUE(play_->KeyUp(kKeyP));
  const float sunk = chicken().sink;
  EXPECT_GT(sunk, 0.1f);
  ASSERT_TRUE(play_->RunTicks(150));  // five seconds: long enough to drown twice over
  EXPECT_EQ(game().GamePage, PAGE_PLAY);
  EXPECT_EQ(chicken().sink, sunk);
  Snapshot("paused-sinking");
  ASSERT_TRUE(play_->KeyDown(kKeyP));
  EXPECT_EQ(game().GamePause, 0);
  ASSERT_TRUE(play_->KeyUp(kKeyP));
  ASSERT_TRUE(play_->RunUntil([&] { return game().GamePage == PAGE_DEATH; }, 30));
  EXPECT_EQ(game().mapDeath, kDrowned);
  EXPECT_EQ(game().GamePause, 0);
}

// The game on a desktop: the suite's bare display, or a window manager
// started on it before the game's window is made.
class ScriptedPlayOnDesktop : public ScriptedPlay, public testing::WithParamInterface<WindowManager> {
 protected:
  void SetUp() override {
    // SDL learns at the start of its video whether a manager runs, as a
    // program started on this desktop would.
    VideoShutdown();
    if (GetParam() != WindowManager::Bare) {
      manager_ = std::make_unique<ManagerOnDisplay>(GetParam());
      ASSERT_TRUE(manager_->Ready());
    }
    ScriptedPlay::SetUp();
  }
  std::unique_ptr<ManagerOnDisplay> manager_;
};
// The cases that need a manager: only a manager moves the focus between
// windows.
class ScriptedPlayUnderAManager : public ScriptedPlayOnDesktop {};

std::string DesktopName(const testing::TestParamInfo<WindowManager>& info) { return ManagerName(info.param); }
INSTANTIATE_TEST_SUITE_P(Desktops, ScriptedPlayOnDesktop, testing::Values(WindowManager::Bare, WindowManager::Openbox),
                         DesktopName);
INSTANTIATE_TEST_SUITE_P(Desktops, ScriptedPlayUnderAManager, testing::Values(WindowManager::Openbox), DesktopName);

// The full-screen keys pressed as a person does, Ctrl first: Ctrl is a fire
// key, yet the chord neither resumes a paused run nor pauses a running one,
// in whichever order the keys come up, and neither does the toggle's change
// of the window, carried out by the manager or by the program. A left Ctrl
// pressed and released alone resumes.
TEST_P(ScriptedPlayOnDesktop, FullScreenKeysLeaveThePauseAsItIsAndLeftCtrlAloneResumes) {
  ASSERT_TRUE(Click(kMenuPlay, [&] { return game().GamePage == PAGE_PLAY; }));
  ASSERT_TRUE(play_->RunUntil([&] { return game().AppActive == 1; }, 30)) << "the window never had the focus";
  game().mapSpeed = 0;  // the chicken stays on its tile
  game().minSpeed = 0;
  // Ctrl, Super, F down a few ticks apart; up in the order given.
  auto toggleFullScreen = [&](std::initializer_list<int> upOrder) {
    const int before = game().AppFullScreen;
    ASSERT_TRUE(play_->KeyDown(kKeyLeftCtrl));
    ASSERT_TRUE(play_->RunTicks(3));
    ASSERT_TRUE(play_->KeyDown(kKeyLeftSuper));
    ASSERT_TRUE(play_->RunTicks(2));
    ASSERT_TRUE(play_->KeyDown(kKeyF, [&] { return game().AppFullScreen != before; }));
    ASSERT_TRUE(play_->RunTicks(3));
    for (int key : upOrder) {
      ASSERT_TRUE(play_->KeyUp(key));
      ASSERT_TRUE(play_->RunTicks(1));
    }
    ASSERT_TRUE(play_->RunTicks(5));
  };

  ASSERT_TRUE(play_->KeyDown(kKeyP));
  ASSERT_TRUE(play_->KeyUp(kKeyP));
  ASSERT_EQ(game().GamePause, 1);
  toggleFullScreen({kKeyF, kKeyLeftSuper, kKeyLeftCtrl});
  EXPECT_EQ(game().AppFullScreen, 1);
  EXPECT_EQ(game().GamePause, 1) << "the full-screen keys resumed the run";
  toggleFullScreen({kKeyLeftCtrl, kKeyF, kKeyLeftSuper});
  EXPECT_EQ(game().AppFullScreen, 0);
  EXPECT_EQ(game().GamePause, 1) << "the full-screen keys resumed the run";

  ASSERT_TRUE(play_->KeyDown(kKeyLeftCtrl));
  ASSERT_TRUE(play_->RunTicks(3));
  EXPECT_EQ(game().GamePause, 1) << "held, Ctrl may still begin a chord";
  ASSERT_TRUE(play_->KeyUp(kKeyLeftCtrl));
  EXPECT_EQ(game().GamePause, 0);

  toggleFullScreen({kKeyLeftSuper, kKeyLeftCtrl, kKeyF});
  EXPECT_EQ(game().AppFullScreen, 1);
  EXPECT_EQ(game().GamePause, 0) << "the full-screen toggle paused the run";
  toggleFullScreen({kKeyF, kKeyLeftCtrl, kKeyLeftSuper});
  EXPECT_EQ(game().GamePause, 0) << "the full-screen toggle paused the run";
  EXPECT_EQ(game().GamePage, PAGE_PLAY);
}

// Another window takes the keyboard focus: the run pauses, and stays paused
// when the game's window has the focus again, until the player resumes it.
TEST_P(ScriptedPlayUnderAManager, AnotherWindowTakingTheFocusPausesTheRun) {
  const char* const kOther = "another program";
  ASSERT_TRUE(Click(kMenuPlay, [&] { return game().GamePage == PAGE_PLAY; }));
  ASSERT_TRUE(play_->RunUntil([&] { return game().AppActive == 1; }, 30)) << "the window never had the focus";
  game().mapSpeed = 0;  // the chicken stays on its tile
  game().minSpeed = 0;
  ASSERT_TRUE(play_->RunTicks(5));
  ASSERT_EQ(game().GamePause, 0);

  XCover other(40, 40, 320, 200, 0x3366cc, kOther);
  ASSERT_TRUE(other.Shown());
  ASSERT_TRUE(ActivateXWindow(kOther, getpid()));
  ASSERT_TRUE(play_->RunUntil([&] { return game().AppActive == 0 && game().GamePause == 1; }, 30))
      << "the focus never left, or the run went on without it";
  const int score = game().GameScore;
  const float time = game().MapTime;

  ASSERT_TRUE(ActivateXWindow("Base Game Version 1", getpid()));
  ASSERT_TRUE(play_->RunUntil([&] { return game().AppActive == 1; }, 30)) << "the focus never came back";
  ASSERT_TRUE(play_->RunTicks(10));
  EXPECT_EQ(game().GamePause, 1) << "the focus coming back resumed the run";
  EXPECT_EQ(game().GameScore, score);
  EXPECT_EQ(game().MapTime, time);
  ASSERT_TRUE(play_->KeyDown(kKeyP));
  EXPECT_EQ(game().GamePause, 0);
  ASSERT_TRUE(play_->KeyUp(kKeyP));
}

}  // namespace
