#include "platform/system/runtime.h"
#include "tests/game/input/input_fixture.h"

// The menu's play button starts a run on the rebuilt hub map with the run
// start values laid over it; the death page's rebuilds the hub map after
// them, so the menu shows the hub map's values.
TEST_F(InputTest, PlayButtonsRunTheirTwoOrders) {
  FakeClock clock(4000);
  game->GamePage = PAGE_MENU;
  game->mapDeath = 7;
  game->mapDeathAward = 0.5f;
  game->mapZone = 3;
  Press(500, 500);
  EXPECT_EQ(game->GamePage, PAGE_PLAY);
  EXPECT_EQ(game->mapZone, 0x208);  // the hub map
  EXPECT_EQ(game->mapmin, 4);
  EXPECT_EQ(game->nextbonus, 50);
  EXPECT_EQ(game->mapDeath, -1);
  EXPECT_FLOAT_EQ(game->mapDeathAward, -1.1f);
  EXPECT_EQ(game->GameTime, 4000);

  game->GamePage = PAGE_DEATH;
  game->mapDeath = 7;
  game->mapZone = 3;
  clock.Set(6000);
  Press(500, 500);
  EXPECT_EQ(game->GamePage, PAGE_MENU);
  EXPECT_EQ(game->mapZone, 0x208);
  EXPECT_EQ(game->mapmin, 9);
  EXPECT_EQ(game->mapCluckHead, 7500);
  EXPECT_EQ(game->mapDeath, 7);  // the menu page's drawing clears it
}

TEST_F(InputTest, MenuButtonsOpenTheirPages) {
  struct Case {
    int x, y, page;
  } cases[] = {{900, 600, PAGE_OPTIONS}, {50, 600, PAGE_CARDS}, {500, 100, PAGE_MENU}};
  for (const Case& c : cases) {
    game->GamePage = PAGE_MENU;
    Press(c.x, c.y);
    EXPECT_EQ(game->GamePage, c.page) << c.x << ", " << c.y;
  }
  for (int page : {PAGE_OPTIONS, PAGE_CARDS}) {
    game->GamePage = page;
    Press(10, 10);  // the back button
    EXPECT_EQ(game->GamePage, PAGE_MENU);
  }
}

// The pause button pauses; then any press resumes, the pause button too.
// The time bar's next step is the paused ticks' to move on, not the press's.
TEST_F(InputTest, PauseAndResumeByPointer) {
  FakeClock clock(1000);
  game->GamePage = PAGE_PLAY;
  game->MapNextTime = 2000;
  Press(500, 500);
  EXPECT_EQ(game->GamePause, 0);
  Press(1000, 50);
  EXPECT_EQ(game->GamePause, 1);
  clock.Set(9000);
  Press(1000, 50);
  EXPECT_EQ(game->GamePause, 0);
  Press(1000, 50);
  clock.Set(12000);
  Press(10, 600);
  EXPECT_EQ(game->GamePause, 0);
  EXPECT_EQ(game->MapNextTime, 2000);
}

TEST_F(InputTest, PressesStartAndEndBindingCaptures) {
  game->GamePage = PAGE_OPTIONS;
  Press(102, 424);
  EXPECT_EQ(game->GameMouseEdit, 560);
  Press(714, 530);  // another binding takes over
  EXPECT_EQ(game->GameMouseEdit, 543);
  Press(500, 450);  // no item
  EXPECT_EQ(game->GameMouseEdit, -1);
  Press(102, 424);
  game->MMouseDown(0, 0, 0, 0, 0, nullptr);  // off the canvas
  EXPECT_EQ(game->GameMouseEdit, -1);
  EXPECT_EQ(game->GamePage, PAGE_OPTIONS);
}

TEST_F(InputTest, PressOnASliderStoresItsValue) {
  game->GamePage = PAGE_OPTIONS;
  Press(510, 150);
  EXPECT_FLOAT_EQ(game->GameSoundVol, 0.5f);
  Press(234, 250);
  EXPECT_FLOAT_EQ(game->GameMusicVol, 0.0f);
  game->GamePage = PAGE_CARDS;
  Press(761, 260);
  EXPECT_FLOAT_EQ(game->cardSlider, 1.0f);
}

// The custom pointer only on the play page in full screen; anything else
// brings the default pointer back at the next move or key.
TEST_F(InputTest, PointerShapeFollowsPageAndFullScreen) {
  struct Case {
    int page, fullScreen, cursor;
  } cases[] = {
      {PAGE_PLAY, 1, -610}, {PAGE_PLAY, 1, -610}, {PAGE_DEATH, 1, 0},   {PAGE_PLAY, 1, -610},
      {PAGE_PLAY, 0, 0},    {PAGE_MENU, 1, 0},    {PAGE_OPTIONS, 0, 0},
  };
  EXPECT_EQ(game->CurrentCursor, 0);
  for (const Case& c : cases) {
    game->GamePage = c.page;
    game->AppFullScreen = c.fullScreen;
    game->MMouseCursor(0, 0, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(game->CurrentCursor, c.cursor) << "page " << c.page << " full screen " << c.fullScreen;
  }
}
