// The tick's work on every page, the pad binding capture, the other timers
// and the input frame closed at the end of every call.
#include "platform/input/joystick.h"
#include "tests/game/tick/tick_fixture.h"

namespace {

struct PageCase {
  int page;
  int pause;
  bool moves;      // scroll step, entity update and the chicken's stored place
  bool readsInput; // GetGameInput ran (its input becomes the previous tick's)
};

// Names the case by its fields: the raw bytes gtest would print hold the
// struct's padding, which differs from build to build.
void PrintTo(const PageCase& c, std::ostream* os) { *os << "page " << c.page << " pause " << c.pause; }

class TickPages : public TickTest, public testing::WithParamInterface<PageCase> {};

TEST_P(TickPages, RunsThePagesWork) {
  const PageCase& p = GetParam();
  PlayField();
  game->GamePage = p.page;
  game->GamePause = p.pause;
  game->mapSpeed = 0.03f;
  const int mover = game->players.Add(10, gModelCar, 6, 12, 0, 0, 0.1f, 1);
  Chicken().xposOld = Chicken().yposOld = 0;
  game->currentCard = 3;
  game->playedCard1 = 4;
  game->playedCard2 = 5;
  FakeJoystick pad;
  pad.SetButton(game->GameInput._joy_fire1, true);

  Tick();

  EXPECT_FLOAT_EQ(game->mapPos, p.moves ? 0.03f : 0.0f);
  EXPECT_FLOAT_EQ(game->players.Data[size_t(mover)]->xpos, p.moves ? 5.9f : 6.0f);
  EXPECT_EQ(Chicken().xposOld, p.moves ? 5.0f : 0.0f);
  EXPECT_EQ(Chicken().yposOld, p.moves ? 8.0f : 0.0f);
  EXPECT_EQ(game->GameInput.aOldInput, p.readsInput ? 1 : 0);
  const bool emptied = p.page == PAGE_DEATH && p.pause == 0;
  EXPECT_EQ(game->currentCard, emptied ? -1 : 3);
  EXPECT_EQ(game->playedCard1, emptied ? -1 : 4);
  EXPECT_EQ(game->playedCard2, emptied ? -1 : 5);
  EXPECT_EQ(game->calls.back(), "RedrawGL");  // every page is redrawn
  EXPECT_EQ(game->GameTime, kNow);
}

INSTANTIATE_TEST_SUITE_P(EveryPage, TickPages,
                         testing::Values(PageCase{PAGE_CARDS, 0, true, false}, PageCase{PAGE_CARDS, 1, true, false},
                                         PageCase{PAGE_OPTIONS, 0, true, false},
                                         PageCase{PAGE_DEATH, 0, true, false}, PageCase{PAGE_DEATH, 1, false, false},
                                         PageCase{PAGE_MENU, 0, true, true}, PageCase{PAGE_MENU, 1, false, false},
                                         PageCase{PAGE_PLAY, 0, true, true}, PageCase{PAGE_PLAY, 1, false, true},
                                         PageCase{PAGE_SHOP, 0, false, false}, PageCase{13, 0, false, false}));

// Only a run is paused: a page that ended it (a death, the menu) drops the
// pause at its first tick, and then does its work as an unpaused page.
TEST_F(TickTest, AnEndedRunLeavesNoPauseBehind) {
  for (int page : {PAGE_DEATH, PAGE_MENU, PAGE_PLAY}) {
    SCOPED_TRACE(page);
    PlayField();
    game->GamePage = page;
    game->GamePause = 1;
    game->mapSpeed = 0.03f;
    game->playedCard1 = 4;
    Tick();
    EXPECT_EQ(game->GamePause, page == PAGE_PLAY ? 1 : 0);
    Tick();
    EXPECT_FLOAT_EQ(game->mapPos, page == PAGE_PLAY ? 0.0f : 0.03f);
    EXPECT_EQ(game->playedCard1, page == PAGE_DEATH ? -1 : 4);
  }
}

TEST_F(TickTest, OptionsPageCapturesAPadInputIntoTheBindingUntilOneIsPressed) {
  struct Capture {
    int item;
    int TArcadeInput::*binding;
  };
  for (const Capture& c : {Capture{540, &TArcadeInput::_joy_left}, Capture{541, &TArcadeInput::_joy_right},
                           Capture{542, &TArcadeInput::_joy_up}, Capture{543, &TArcadeInput::_joy_down}}) {
    SCOPED_TRACE(c.item);
    PlayField();
    game->GamePage = PAGE_OPTIONS;
    game->GameMouseEdit = c.item;
    FakeJoystick pad;
    pad.SetHat(0);  // reads as a pad without a hat
    const int old = game->GameInput.*c.binding;
    Tick();
    Tick();
    EXPECT_EQ(game->GameInput.*c.binding, old);  // nothing pressed: the old button stays, the capture goes on
    EXPECT_EQ(game->GameMouseEdit, c.item);
    pad.SetButton(7, true);
    Tick();
    EXPECT_EQ(game->GameInput.*c.binding, 7);
    EXPECT_EQ(game->GameMouseEdit, -1);
    pad.SetButton(7, false);
    pad.SetButton(3, true);
    Tick();
    EXPECT_EQ(game->GameInput.*c.binding, 7);  // the capture is over
  }
}

TEST_F(TickTest, KeyCaptureItemsAreLeftToTheKeyHandler) {
  PlayField();
  game->GamePage = PAGE_OPTIONS;
  game->GameMouseEdit = 560;
  const TArcadeInput before = game->GameInput;
  FakeJoystick pad;
  pad.SetButton(2, true);
  Tick();
  EXPECT_EQ(game->GameMouseEdit, 560);
  EXPECT_EQ(game->GameInput._joy_left, before._joy_left);
  EXPECT_EQ(game->GameInput._key_left, before._key_left);
}

TEST_F(TickTest, OtherTimersOnlySetTheTimeAndCloseTheInputFrame) {
  for (int timer : {1, 2, 3}) {
    SCOPED_TRACE(timer);
    PlayField();
    game->mapSpeed = 0.5f;
    clock.Set(kNow + timer);
    Hold("LU");
    Tick(timer);
    EXPECT_EQ(game->GameTime, kNow + timer);
    EXPECT_TRUE(game->calls.empty());  // no scroll, no entity update, no redraw
    EXPECT_EQ(game->mapPos, 0.0f);
    EXPECT_EQ(Chicken().dir, 270);
    const TArcadeInput& in = game->GameInput;
    EXPECT_EQ(in.aOldInput + in.aOldLeft + in.aOldUp, 3);
    EXPECT_EQ(in.aInput + in.aLeft + in.aUp + in.aOldRight + in.aOldDown, 0);
  }
}

TEST_F(TickTest, EveryTickRedrawsThenStoresAndClearsTheInputs) {
  PlayField();
  game->GamePage = PAGE_SHOP;  // nothing else runs
  Hold("RDF");
  game->GameInput.aStraifLeft = 1;
  game->GameInput.aFire4 = 1;
  Tick();
  EXPECT_EQ(game->calls, std::vector<std::string>{"RedrawGL"});
  EXPECT_EQ(game->aInputAtRedraw, 1);  // the frame is closed after the redraw
  const TArcadeInput& in = game->GameInput;
  EXPECT_EQ(in.aOldInput + in.aOldRight + in.aOldDown + in.aOldFire1 + in.aOldStraifLeft + in.aOldFire4, 6);
  EXPECT_EQ(in.aInput + in.aRight + in.aDown + in.aFire1 + in.aStraifLeft + in.aFire4, 0);
  Tick();
  EXPECT_EQ(in.aOldInput + in.aOldRight + in.aOldDown + in.aOldFire1 + in.aOldStraifLeft + in.aOldFire4, 0);
}

}  // namespace
