/*
 * Moves the pointer over each page and checks which item the game finds there, and how the sliders
 * and the card list follow. The tests go through the game's own pointer hooks and read back
 * GameMouseOver, where -1 means nothing was hit. Many points come in pairs on either side of an
 * edge, so a region that shifts by one pixel fails.
 */
#include <cmath>
#include <limits>

#include "tests/game/input/input_fixture.h"

namespace {

// item is the expected GameMouseOver. On grid pages the cell comes from whole division: (790, 559)
// on the collection page is column 790 / 113 = 6 and row 559 / 80 = 6, inside the second slot,
// while x = 791 is column 7 and outside it.
struct Hit {
  int page, x, y, item;
};

// At 1024 x 640: the menu's play button 408 < x < 612, y > 424; its cards
// and options buttons x < 128 and x > 896, y > 530; the pause button
// x > 922, y < 140; options cells 102 x 106; collection cells 113 x 80;
// shop cells 102 x 80.
constexpr Hit kHits[] = {
    {PAGE_MENU, 409, 425, 4},      {PAGE_MENU, 611, 639, 4},      {PAGE_MENU, 408, 500, -1},
    {PAGE_MENU, 612, 500, -1},     {PAGE_MENU, 500, 424, -1},     {PAGE_MENU, 127, 531, 6},
    {PAGE_MENU, 127, 530, -1},     {PAGE_MENU, 128, 600, -1},     {PAGE_MENU, 897, 531, 5},
    {PAGE_MENU, 896, 600, -1},     {PAGE_MENU, 923, 10, -1},

    {PAGE_DEATH, 500, 500, 4},     {PAGE_DEATH, 408, 500, -1},    {PAGE_DEATH, 100, 600, -1},
    {PAGE_DEATH, 1000, 600, -1},

    {PAGE_PLAY, 923, 0, 1},        {PAGE_PLAY, 1023, 139, 1},     {PAGE_PLAY, 922, 50, -1},
    {PAGE_PLAY, 1000, 140, -1},    {PAGE_PLAY, 500, 500, -1},

    {PAGE_OPTIONS, 0, 0, 7},       {PAGE_OPTIONS, 101, 105, 7},   {PAGE_OPTIONS, 102, 0, -1},
    {PAGE_OPTIONS, 204, 106, 2},   {PAGE_OPTIONS, 815, 211, 2},   {PAGE_OPTIONS, 203, 150, -1},
    {PAGE_OPTIONS, 816, 150, -1},  {PAGE_OPTIONS, 500, 212, 3},   {PAGE_OPTIONS, 204, 318, 562},
    {PAGE_OPTIONS, 714, 423, 542}, {PAGE_OPTIONS, 102, 424, 560}, {PAGE_OPTIONS, 306, 529, 561},
    {PAGE_OPTIONS, 612, 424, 540}, {PAGE_OPTIONS, 816, 424, 541}, {PAGE_OPTIONS, 204, 530, 563},
    {PAGE_OPTIONS, 714, 635, 543}, {PAGE_OPTIONS, 714, 636, -1},  {PAGE_OPTIONS, 1020, 0, -1},
    {PAGE_OPTIONS, 510, 424, -1},

    {PAGE_CARDS, 0, 0, 7},         {PAGE_CARDS, 113, 0, 110},     {PAGE_CARDS, 903, 79, 116},
    {PAGE_CARDS, 904, 0, -1},      {PAGE_CARDS, 113, 80, 100},    {PAGE_CARDS, 903, 239, 106},
    {PAGE_CARDS, 112, 100, -1},    {PAGE_CARDS, 226, 240, 300},   {PAGE_CARDS, 790, 319, 300},
    {PAGE_CARDS, 225, 300, -1},    {PAGE_CARDS, 791, 300, -1},    {PAGE_CARDS, 226, 320, 108},
    {PAGE_CARDS, 451, 559, 108},   {PAGE_CARDS, 452, 400, -1},    {PAGE_CARDS, 564, 400, -1},
    {PAGE_CARDS, 565, 320, 109},   {PAGE_CARDS, 790, 559, 109},   {PAGE_CARDS, 791, 400, -1},
    {PAGE_CARDS, 300, 560, -1},

    {PAGE_SHOP, 0, 0, 7},          {PAGE_SHOP, 612, 400, 8},      {PAGE_SHOP, 917, 559, 8},
    {PAGE_SHOP, 611, 400, -1},     {PAGE_SHOP, 918, 400, -1},     {PAGE_SHOP, 700, 399, -1},
    {PAGE_SHOP, 700, 560, -1},     {PAGE_SHOP, 102, 0, -1},
};

}  // namespace

TEST_F(InputTest, EveryPageHitTestsItsGrid) {
  for (const Hit& hit : kHits) {
    EXPECT_EQ(ItemAt(hit.page, hit.x, hit.y), hit.item) << "page " << hit.page << " at " << hit.x << ", " << hit.y;
  }
}

TEST_F(InputTest, OnlyTheGameCanvasIsHitTested) {
  // Puts the play button under the pointer first, so the -1 below shows that the foreign control
  // cleared it.
  ItemAt(PAGE_MENU, 500, 500);
  TMControl other = canvas;
  other.nDrawType = 1;
  game->MMouseMove(500, 500, 0, 0, 0, 0, &other);
  EXPECT_EQ(game->GameMouseOver, -1);
  ItemAt(PAGE_MENU, 500, 500);
  game->MMouseMove(500, 500, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(game->GameMouseOver, -1);
}

TEST_F(InputTest, CanvasTooSmallForOnePixelCellsHasNoGridItems) {
  // The cell sizes above fit grids of 10 x 6, 9 x 8 and 10 x 8. At 9 x 7 each page gets a cell
  // side of 0, which must not be divided by.
  canvas.nWidth = 9;
  canvas.nHeight = 7;
  for (int page : {PAGE_OPTIONS, PAGE_CARDS, PAGE_SHOP}) {
    for (int x : {0, 5, 8}) EXPECT_EQ(ItemAt(page, x, 0), -1) << "page " << page << " x " << x;
  }
}

TEST_F(InputTest, FirstVisibleCardFollowsTheSliderUpToTheLastSeven) {
  ASSERT_EQ(game->cardCount, 30);
  struct Case {
    float slider;
    int first;
  } cases[] = {{0.0f, 0}, {0.5f, 12}, {0.99f, 23}, {1.0f, 23}};
  for (const Case& c : cases) {
    game->cardSlider = c.slider;
    EXPECT_EQ(game->FirstVisibleCard(), c.first) << "slider " << c.slider;
  }
  // Get marks carry the card index, visible cards their position.
  game->cardSlider = 0.5f;
  // x = 452 is column 4, position 3. With card 12 first that is card 15, so the mark gives 125 and
  // the card itself 103.
  EXPECT_EQ(ItemAt(PAGE_CARDS, 113 * 4, 10), 110 + 12 + 3);
  EXPECT_EQ(ItemAt(PAGE_CARDS, 113 * 4, 100), 103);
  game->cardSlider = 1.0f;
  EXPECT_EQ(ItemAt(PAGE_CARDS, 113 * 7, 10), 110 + 29);
}

TEST_F(InputTest, FewerThanSevenCardsStartAtTheFirst) {
  // Three cards minus the seven places would be -4; the first card must not fall below 0.
  game->cardCount = 3;
  game->cardSlider = 1.0f;
  EXPECT_EQ(game->FirstVisibleCard(), 0);
  EXPECT_EQ(ItemAt(PAGE_CARDS, 113, 10), 110);
}

// The sliders' ends lie 30 pixels inside their hit regions; the value
// follows the pointer and is stored only while a button is held.
TEST_F(InputTest, SlidersFollowThePointerAndStoreWhileHeld) {
  struct Case {
    int x;
    float value;
  } sound[] = {{204, 0.0f}, {234, 0.0f}, {510, 0.5f}, {786, 1.0f}, {815, 1.0f}};
  for (const Case& c : sound) {
    game->GamePage = PAGE_OPTIONS;
    // 0.25 is none of the expected values, so a move without a button that stored anything would
    // show.
    game->GameSoundVol = 0.25f;
    Move(c.x, 150);
    EXPECT_FLOAT_EQ(game->GameSlider, c.value) << "x " << c.x;
    EXPECT_FLOAT_EQ(game->GameSoundVol, 0.25f);
    Move(c.x, 150, 1);
    EXPECT_FLOAT_EQ(game->GameSoundVol, c.value) << "x " << c.x;
  }
  // The music slider exists only while the sound volume is above 0.
  game->GameSoundVol = 0.5f;
  Move(786, 250, 1);
  EXPECT_FLOAT_EQ(game->GameMusicVol, 1.0f);
  Move(234, 250, 1);
  EXPECT_FLOAT_EQ(game->GameMusicVol, 0.0f);

  game->GamePage = PAGE_CARDS;
  // This track starts at 226 + 30 = 256 and is 505 long, so a fifth of the way is 0.2.
  Move(256 + 505 / 5, 260);
  EXPECT_NEAR(game->GameSlider, 0.2f, 1e-6);
  EXPECT_FLOAT_EQ(game->cardSlider, 0.0f);
  Move(256 + 505 / 5, 260, 1);
  EXPECT_NEAR(game->cardSlider, 0.2f, 1e-6);
}

TEST_F(InputTest, WithoutSoundTheMusicSliderIsNotThere) {
  game->GamePage = PAGE_OPTIONS;
  game->GameSoundVol = 0.0f;
  game->GameMusicVol = 0.7f;
  // Both start at values the pointer at 786 would not give, since that is the slider's 1.0 end.
  game->GameSlider = 0.3f;
  Move(786, 250, 1);
  EXPECT_EQ(game->GameMouseOver, -1);
  EXPECT_FLOAT_EQ(game->GameSlider, 0.3f);
  Press(786, 250);
  EXPECT_FLOAT_EQ(game->GameMusicVol, 0.7f);
}
