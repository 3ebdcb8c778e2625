/*
 * Draws the card shop page into the recorder and compares the calls with the expected layout. One
 * test takes the buy button through pointer, egg count and clock; the other follows the card and
 * its turning spell text. Each row sets its state and the clock before DrawPage, since the readers
 * see just the last frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Pecklon/lightmap.h"
#include "tests/game/pages/pages_fixture.h"

namespace {

class ShopPageTest : public PagesTest {
 protected:
  // With the pictures numbered, the shown card, index 4, reads back as model 1004.
  ShopPageTest() {
    NumberCardPictures();
    game->currentCard = 4;
  }
  // The buy button: the card model pressed flat.
  std::vector<TDrawCall> Buttons() const {
    std::vector<TDrawCall> out;
    for (const TDrawCall& c : rec->Of("model"))
      if (c.n == gModelCard && YScale(c) == 0.3f) out.push_back(c);
    return out;
  }
};

TEST_F(ShopPageTest, TheBuyButtonByPointerAndEggs) {
  struct Case {
    int over, eggs, ms;
    const char* label;
    float scale, r, g, alpha, labelScale;
  };
  // The first three rows sample the pulse: opacity 0.6 at 0 ms, 0.8 at 180 and 0.4 at 540. The
  // counts 59 and 60 lie on either side of the price.
  const Case cases[] = {
      // Off the button it pulses with the price, whatever the eggs.
      {-1, 0, 0, "60", 0.5f, 0.2f, 0.8f, 0.6f, 0.09f},
      {-1, 59, 180, "60", 0.5f, 0.2f, 0.8f, 0.8f, 0.09f},
      {TMLightMap::ITEM_BACK, 500, 540, "60", 0.5f, 0.2f, 0.8f, 0.4f, 0.09f},
      // On it: enough eggs or not.
      {TMLightMap::ITEM_BUY, 60, 180, "get", 0.6f, 0.2f, 0.8f, 1, 0.1f},
      {TMLightMap::ITEM_BUY, 500, 0, "get", 0.6f, 0.2f, 0.8f, 1, 0.1f},
      {TMLightMap::ITEM_BUY, 59, 0, "x", 0.6f, 1, 0.2f, 1, 0.1f},
      {TMLightMap::ITEM_BUY, 0, 0, "x", 0.6f, 1, 0.2f, 1, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "over " << c.over << " eggs " << c.eggs);
    game->GameMouseOver = c.over;
    game->meegg = c.eggs;
    clock.Set(c.ms);
    DrawPage(PAGE_SHOP);
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_NEAR(X(buttons[0]) / X2d, 0.5f, 1e-5);
    EXPECT_NEAR(Y(buttons[0]) / Y2d, -0.475f, 1e-5);
    EXPECT_FLOAT_EQ(Scale(buttons[0]), c.scale);
    EXPECT_FLOAT_EQ(buttons[0].f[8], c.r);
    EXPECT_FLOAT_EQ(buttons[0].f[9], c.g);
    EXPECT_NEAR(Alpha(buttons[0]), c.alpha, 1e-5);
    auto label = Texts(c.label);
    // The label is recorded twice, a bold copy without red first, so place, scale and opacity are
    // read from index 1.
    ASSERT_EQ(label.size(), 2u);
    EXPECT_EQ(label[0].bold, 1);
    EXPECT_EQ(label[0].r, 0);
    EXPECT_NEAR(label[1].fx, 0.515f, 1e-5);
    EXPECT_NEAR(label[1].fy, -0.52f, 1e-5);
    EXPECT_FLOAT_EQ(label[1].scale, c.labelScale);
    EXPECT_FLOAT_EQ(label[1].a, 0.8f);
    // The back button is bright only under the pointer.
    EXPECT_FLOAT_EQ(Texts("(")[1].r, c.over == TMLightMap::ITEM_BACK ? 0.9f : 0.54f);
    // The egg count, once, below the egg.
    auto eggs = Texts(std::to_string(c.eggs));
    // Texts matches by wording alone: off the button, a count of 60 would also match the price's
    // two copies, making three.
    ASSERT_EQ(eggs.size(), c.eggs == 60 && c.over != TMLightMap::ITEM_BUY ? 3u : 1u);
    EXPECT_NEAR(eggs[0].fx, 0.515f, 1e-5);
    EXPECT_NEAR(eggs[0].fy, 0.2f, 1e-5);
    EXPECT_EQ(eggs[0].mode, 1);
    EXPECT_FLOAT_EQ(eggs[0].scale, 0.13f);
  }
}

TEST_F(ShopPageTest, TheCardAndItsSpellTurningOnTheDrum) {
  TCardData& card = *game->AwardCard[4];
  card.whatis = std::string(40, 'w');  // starts over every 20 x 40 degrees
  struct Case {
    int ms;
    float turn;
  };
  // The turn is one degree per 25 ms, wrapped at 800: 123456 / 25 = 4938.24, less six rounds of
  // 800, leaves 138.24.
  const Case cases[] = {{0, 0}, {25, 1}, {1000, 40}, {19999, 799.96f}, {20000, 0}, {20050, 2}, {123456, 138.24f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    clock.Set(c.ms);
    DrawPage(PAGE_SHOP);
    auto drum = Texts(card.whatis);
    ASSERT_EQ(drum.size(), 2u);
    EXPECT_EQ(drum[0].mode, 5);
    EXPECT_EQ(drum[1].mode, 4);
    EXPECT_NEAR(drum[0].z, 0, 0);
    for (const PageText& t : drum) {
      EXPECT_NEAR(t.rotX, c.turn, 1e-3);  // the start angle
      EXPECT_FLOAT_EQ(t.rotY, 13);        // degrees per character
      EXPECT_NEAR(t.fx, -0.33f, 1e-5);
      EXPECT_NEAR(t.fy, -0.25f, 1e-5);
      EXPECT_FLOAT_EQ(t.scale, 0.06f);
    }
    // PageText keeps no radius, so it comes from slot 6 of the raw calls, in recorded order: mode
    // 5 first, then mode 4.
    auto radius = rec->Of("text");
    std::vector<float> radii;
    for (const TDrawCall& t : radius)
      if (t.text == card.whatis) radii.push_back(t.f[6]);
    EXPECT_EQ(radii, (std::vector<float>{0.28f, 0.3f}));
  }
  auto cards = Cards();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].model, 1004);
  EXPECT_NEAR(cards[0].fx, -0.33f, 1e-5);
  EXPECT_NEAR(cards[0].fy, -0.25f, 1e-5);
  EXPECT_FLOAT_EQ(cards[0].scale, 1.3f);
  EXPECT_FLOAT_EQ(cards[0].alpha, 0.9f);

  // An empty spell text turns no drum.
  card.whatis.clear();
  // The card is held by reference, so this draw sees the cleared text. The drum's modes are 4 and
  // 5, hence the bound below.
  DrawPage(PAGE_SHOP);
  for (const PageText& t : Texts()) EXPECT_LT(t.mode, 4);
}

}  // namespace
