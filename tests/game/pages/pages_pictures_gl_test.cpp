// The options, card collection and card shop pages over the hub map in the
// game's real window, saved under test-output/game/ for a person to judge.
// A text is found where the layout puts it by drawing the frame once more
// without the model font: the model-font pixels are the difference.
#include <gtest/gtest.h>

#include "Pecklon/Pecklon_data.h"
#include "platform/system/runtime.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_font.h"
#include "tests/game/support/game_pictures.h"

namespace {

class PagePicturesTest : public GamePicturesTest {
 protected:
  // The hub map under a clear sky; the clock stands still, so that the two
  // frames of a page differ only by their texts.
  void SetUp() override {
    LayClearHub(91, 0.3f);
    game().GameMouseOver = -1;
    game().GameMouseEdit = -1;
    game().currentCard = game().playedCard1 = game().playedCard2 = -1;
    for (int i = 0; i < game().cardCount; ++i) game().AwardCard[size_t(i)]->count = 0;
  }

  // The page's frame with its texts, and the same frame without them.
  void Shoot(int page, const std::string& name) {
    game().GamePage = page;
    SetGLFont(gModelFont1);  // as the menu page leaves it
    Draw();                  // the renderer settles
    shot = Frame();
    Save(shot, name);
    GLFontModel = -1;
    bare = Frame();
    SetGLFont(gModelFont1);
    // No page is one colour, nor the map under a plain tint.
    EXPECT_GT(shot.Colours(), 64);
  }
  // Model-font pixels within a box around the layout position (fx, fy):
  // fractions of the half sizes, as the pages place their texts.
  int TextPixels(float fx, float fy, int halfWidth, int halfHeight) const {
    const int x = int((1 + fx) / 2 * kPictureWidth), y = int((1 - fy) / 2 * kPictureHeight);
    return shot.Differing(bare, x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight);
  }

  FakeClock clock{400000};
  Picture shot, bare;
};

TEST_F(PagePicturesTest, OptionsWithAKeyCaptureRunning) {
  game().GameSoundVol = 0.7f;
  game().GameMusicVol = 0.4f;
  game().GameMouseEdit = TMLightMap::ITEM_KEY_UP;
  game().GameMouseOver = TMLightMap::ITEM_KEY_UP;
  clock.Set(400180);  // the capture's pulse at its brightest
  Shoot(PAGE_OPTIONS, "page-options.png");
  EXPECT_GT(TextPixels(-0.83f, 0.82f, 40, 40), 200) << "back button";
  EXPECT_GT(TextPixels(0.05f, 0.45f, 250, 20), 200) << "sound slider";
  EXPECT_GT(TextPixels(-0.45f, -0.15f, 40, 40), 200) << "the capturing cap";
  EXPECT_GT(TextPixels(-0.69f, -0.5f, 30, 12), 20) << "name Left";
  EXPECT_GT(TextPixels(-0.29f, -0.5f, 30, 12), 20) << "name Right";
  EXPECT_GT(TextPixels(0.55f, -0.1f, 40, 12), 20) << "name But11";
  EXPECT_GT(TextPixels(0.57f, -0.5f, 50, 50), 200) << "joystick picture";
}

TEST_F(PagePicturesTest, CardsOwnedStackedMissingAndInTheHand) {
  const int counts[] = {1, 3, 0, 2, 1, 0, 1};
  for (int i = 0; i < 7; ++i) game().AwardCard[size_t(i)]->count = counts[i];
  game().playedCard1 = 8;
  game().currentCard = 5;  // its one copy in the hand, held over slot 2
  game().AppMouseX = int(1.33f / 2 * kPictureWidth);
  game().AppMouseY = int(1.6f / 2 * kPictureHeight);
  game().meegg = 37;
  Shoot(PAGE_CARDS, "page-cards.png");
  EXPECT_GT(TextPixels(0.85f, 0.87f, 40, 15), 20) << "egg count";
  EXPECT_GT(TextPixels(-0.83f, 0.82f, 40, 40), 100) << "back button";
  EXPECT_GT(TextPixels(-0.44f, 0.22f, 15, 15), 20) << "count 3";
  EXPECT_GT(TextPixels(0.0f, 0.22f, 15, 15), 20) << "count 2";
  EXPECT_GT(TextPixels(-0.21f, 0.855f, 25, 10), 20) << "get of the missing card";
  EXPECT_GT(TextPixels(0.45f, 0.855f, 25, 10), 20) << "get of the card in the hand";
  EXPECT_EQ(TextPixels(-0.66f, 0.855f, 25, 10), 0) << "no get over an owned card";
  EXPECT_GT(TextPixels(0.33f, -0.7f, 60, 30), 50) << "the hand card's words";
  // The row's cards and the slot are drawn whatever the font.
  EXPECT_GT(shot.Differing(bare, 0, 0, kPictureWidth - 1, kPictureHeight - 1), 1000);
}

TEST_F(PagePicturesTest, ShopWithThePointerOnTheBuyButtonAndTooFewEggs) {
  game().currentCard = 12;
  game().meegg = 23;
  game().GameMouseOver = TMLightMap::ITEM_BUY;
  Shoot(PAGE_SHOP, "page-shop.png");
  EXPECT_GT(TextPixels(0.515f, -0.52f, 30, 30), 50) << "the red x";
  EXPECT_GT(TextPixels(0.515f, 0.2f, 60, 30), 100) << "egg count";
  EXPECT_GT(TextPixels(-0.33f, -0.25f, 120, 30), 100) << "spell drum";
  EXPECT_GT(TextPixels(-0.83f, 0.82f, 40, 40), 100) << "back button";
  // The button is red where the layout puts it.
  const unsigned button = shot.At(int(1.7f / 2 * kPictureWidth), int(1.475f / 2 * kPictureHeight));
  EXPECT_GT(int(button >> 16), 2 * int(button >> 8 & 255)) << std::hex << button;
}

}  // namespace
