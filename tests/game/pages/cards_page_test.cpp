/*
 * Draws the cards page into a recorder and checks the card faces, texts and models that come out.
 * A test sets the slider, the card counts, the two slots, the hand card, the pointer or the clock,
 * calls DrawPage and reads the result back through Cards(), Texts() and rec. Faces are told apart
 * by their height on the page: the row lies at 0.4, extra copies above it and the slots at -0.65.
 * Several checks also rely on the order of drawing, in which later items cover earlier ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Pecklon/lightmap.h"
#include "tests/game/pages/pages_fixture.h"

namespace {

// Every card starts with one copy, so a test changes only the cards that matter to it. IndexOf()
// depends on the numbered pictures, where card i has model 1000 + i; an empty frame has model -1
// and must not be passed through it.
class CardsPageTest : public PagesTest {
 protected:
  CardsPageTest() {
    NumberCardPictures();
    for (int i = 0; i < game->cardCount; ++i) game->AwardCard[size_t(i)]->count = 1;
  }
  TCardData& Card(int i) { return *game->AwardCard[size_t(i)]; }
  // The full-alpha card faces of the row, in order (the row is at fy 0.4).
  std::vector<PageCard> Row() const {
    // Cards are picked by height alone. The extra copies at 0.45 and 0.5 fall outside the
    // tolerance, which leaves one face for each position.
    std::vector<PageCard> row;
    for (const PageCard& c : Cards())
      if (std::abs(c.fy - 0.4f) < 1e-4f) row.push_back(c);
    return row;
  }
  static int IndexOf(const PageCard& c) { return c.model - 1000; }
};

TEST_F(CardsPageTest, TheSliderChoosesTheSevenCardsShown) {
  // The cases fit int(slider * 24) held to 23: 0.04 gives 0.96 and so card 0, 0.042 gives 1.008
  // and so card 1, and 1 would give 24 but stays at 23. The last row therefore ends with card 29.
  const std::pair<float, int> cases[] = {{0, 0},      {0.04f, 0},  {0.042f, 1}, {0.5f, 12},
                                         {0.99f, 23}, {1, 23},     {0.25f, 6}};
  for (auto [slider, first] : cases) {
    SCOPED_TRACE(slider);
    game->cardSlider = slider;
    DrawPage(PAGE_CARDS);
    auto row = Row();
    ASSERT_EQ(row.size(), 7u);
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(IndexOf(row[size_t(k)]), first + k);
      EXPECT_NEAR(row[size_t(k)].fx, -0.66f + 0.22f * float(k), 1e-5);
    }
    // The knob runs from -0.45 to 0.45 with the slider.
    auto knob = Texts(":");
    ASSERT_EQ(knob.size(), 2u);
    EXPECT_NEAR(knob[1].fx, 0.9f * slider - 0.45f, 1e-5);
    EXPECT_NEAR(knob[1].scale, 0.056f, 1e-6);
  }
}

TEST_F(CardsPageTest, ShownOwnedCardsAreNoLongerNewAndTheAwardFlagClears) {
  // With no copy, card 3 is shown but not owned, so drawing the page must leave its flag alone.
  Card(3).count = 0;
  game->GameGotAward = 1;
  DrawPage(PAGE_CARDS);
  EXPECT_EQ(game->GameGotAward, 0);
  // Despite its name, isNew becomes 1 once an owned card has been shown. It stays 0 for card 3 and
  // for the cards past the seven in the row.
  for (int i = 0; i < game->cardCount; ++i)
    EXPECT_EQ(Card(i).isNew, i < 7 && i != 3 ? 1 : 0) << "card " << i;
}

TEST_F(CardsPageTest, CopiesByWhereTheCardIs) {
  game->cardSlider = 0.5f;  // cards 12 to 18, past the ripple
  Card(12).count = 2;
  Card(13).count = 3;
  Card(14).count = 0;                         // never owned
  Card(15).count = 0, game->playedCard1 = 15;  // its one copy in a slot
  Card(16).count = 0, game->currentCard = 16;  // its one copy in the hand
  DrawPage(PAGE_CARDS);

  struct Face {
    int card;
    float fy, scale, alpha;
  };
  std::vector<Face> faces;
  for (const PageCard& c : Cards()) faces.push_back({IndexOf(c), c.fy, c.scale, c.alpha});
  auto facesOf = [&](int card) {
    std::vector<Face> out;
    // The test for fy above 0 leaves out the face of card 15 that is also drawn in its slot at
    // -0.65.
    std::copy_if(faces.begin(), faces.end(), std::back_inserter(out),
                 [&](const Face& f) { return f.card == card && f.fy > 0; });
    return out;
  };
  // Two copies: one faint above; three: two faint, the highest first.
  auto two = facesOf(12), three = facesOf(13);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NEAR(two[0].fy, 0.45f, 1e-5);
  EXPECT_FLOAT_EQ(two[0].alpha, 0.2f);
  EXPECT_NEAR(two[1].fy, 0.4f, 1e-5);
  EXPECT_FLOAT_EQ(two[1].alpha, 1);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_NEAR(three[0].fy, 0.5f, 1e-5);
  EXPECT_NEAR(three[1].fy, 0.45f, 1e-5);
  EXPECT_FLOAT_EQ(three[1].scale, 0.38f);
  EXPECT_NEAR(three[2].fy, 0.4f, 1e-5);
  EXPECT_FLOAT_EQ(three[2].alpha, 1);
  // The number is drawn twice, the bold layer first and the yellow one over it, so index 1 is the
  // visible text. Card 13 is at position 1, which gives -0.66 + 0.22 = -0.44.
  auto counts = Texts("3");
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_NEAR(counts[1].fx, -0.44f, 1e-5);
  EXPECT_FLOAT_EQ(counts[1].fy, 0.22f);
  EXPECT_EQ((std::vector<float>{counts[1].r, counts[1].g, counts[1].b}), (std::vector<float>{1, 1, 0}));
  EXPECT_EQ(counts[0].bold, 1);
  EXPECT_EQ(Texts("2").size(), 2u);

  // Missing, however it is missing: faint, with a get button above it.
  for (int missing : {14, 15, 16}) {
    SCOPED_TRACE(missing);
    auto row = facesOf(missing);
    ASSERT_GE(row.size(), 1u);
    EXPECT_FLOAT_EQ(row[0].alpha, 0.2f);
    EXPECT_FLOAT_EQ(row[0].scale, 0.38f);
    EXPECT_EQ(Card(missing).isNew, 0);
  }
  auto gets = Texts("get");
  ASSERT_EQ(gets.size(), 6u);  // a shadow and the word for each
  EXPECT_NEAR(gets[0].fx, -0.22f + 0.01f, 1e-5);  // card 14 at position 2
  EXPECT_NEAR(gets[1].fy, 0.855f, 1e-5);
  int buttons = 0;
  // The get buttons are picked out from the recorded models by their Y scale of 0.3.
  for (const TDrawCall& c : rec->Of("model"))
    if (c.n == gModelCard && YScale(c) == 0.3f) {
      ++buttons;
      EXPECT_FLOAT_EQ(Alpha(c), 0.3f);
    }
  EXPECT_EQ(buttons, 3);
  // The get button under the pointer lights up.
  game->GameMouseOver = TMLightMap::ITEM_GET_MARK + 14;
  // The mark is counted from the card's index, 14, and not from its position in the row, so it
  // still fits after scrolling. Hover on a card works the other way, by visible position.
  DrawPage(PAGE_CARDS);
  std::vector<float> alphas;
  for (const TDrawCall& c : rec->Of("model"))
    if (c.n == gModelCard && YScale(c) == 0.3f) alphas.push_back(Alpha(c));
  EXPECT_EQ(alphas, (std::vector<float>{0.8f, 0.3f, 0.3f}));
}

TEST_F(CardsPageTest, TheCardUnderThePointerGrowsAndTheRippleRunsWithAnEmptyHand) {
  // The ripple's crest by the clock: card (ms div 150) mod 7.
  struct Case {
    float slider;
    int over;         // a visible position under the pointer, or -1
    int ms;
    int hand;
    std::vector<float> scales;
  };
  const float b = 0.38f;
  // The crest adds 0.09 and each neighbour 0.025, on top of 0.44 for a card under the pointer. The
  // ripple does not wrap round: with the crest on card 0, card 6 stays flat. After scrolling to
  // card 1 a crest on card 6 is at position 5, and card 7 beside it is raised too. A crest on card
  // 0 is then out of sight but still lifts card 1.
  const Case cases[] = {
      {0, -1, 0, -1, {b + 0.09f, b + 0.025f, b, b, b, b, b}},
      {0, -1, 3 * 150, -1, {b, b, b + 0.025f, b + 0.09f, b + 0.025f, b, b}},
      {0, -1, 6 * 150, -1, {b, b, b, b, b, b + 0.025f, b + 0.09f}},
      {0, -1, 3 * 150, 20, {b, b, b, b, b, b, b}},
      {0, 2, 3 * 150, 20, {b, b, 0.44f, b, b, b, b}},
      {0, 3, 3 * 150, -1, {b, b, b + 0.025f, 0.44f + 0.09f, b + 0.025f, b, b}},
      // Scrolled to card 1: the crest follows the card's index, not its place.
      {0.042f, -1, 6 * 150, -1, {b, b, b, b, b + 0.025f, b + 0.09f, b + 0.025f}},
      {0.042f, -1, 0, -1, {b + 0.025f, b, b, b, b, b, b}},
      {0.33f, 4, 0, -1, {b, b, b, b, 0.44f, b, b}},  // first 7 + 4 = card 11
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slider " << c.slider << " over " << c.over << " ms " << c.ms);
    game->cardSlider = c.slider;
    game->GameMouseOver = c.over < 0 ? -1 : TMLightMap::ITEM_VISIBLE_CARD + c.over;
    game->currentCard = c.hand;
    clock.Set(c.ms);
    DrawPage(PAGE_CARDS);
    auto row = Row();
    ASSERT_EQ(row.size(), 7u);
    for (size_t k = 0; k < 7; ++k) EXPECT_NEAR(row[k].scale, c.scales[k], 1e-5) << "position " << k;
  }
}

TEST_F(CardsPageTest, SlotsAndTheirPointersWhileACardIsHeld) {
  struct Case {
    int slot1, slot2, hand;
    int pointers;
  };
  // A pointer appears for each empty slot, and only while a card is in the hand.
  const Case cases[] = {{-1, -1, -1, 0}, {-1, -1, 5, 2}, {4, -1, 5, 1}, {4, 6, 5, 0}, {4, 6, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slot1 << " " << c.slot2 << " " << c.hand);
    game->playedCard1 = c.slot1;
    game->playedCard2 = c.slot2;
    game->currentCard = c.hand;
    // This puts the hand card at fx 0 and fy 1 - 100/320 = 0.6875, well away from the slot height,
    // so it is not counted as a third slot.
    game->AppMouseX = 512;
    game->AppMouseY = 100;
    DrawPage(PAGE_CARDS);
    std::vector<PageCard> slots;
    for (const PageCard& card : Cards())
      if (std::abs(card.fy + 0.65f) < 1e-4f) slots.push_back(card);
    ASSERT_EQ(slots.size(), 2u);
    const int want[] = {c.slot1, c.slot2};
    for (size_t s = 0; s < 2; ++s) {
      EXPECT_NEAR(slots[s].fx, s == 0 ? -0.33f : 0.33f, 1e-5);
      EXPECT_FLOAT_EQ(slots[s].scale, 0.7f);
      EXPECT_FLOAT_EQ(slots[s].alpha, 0.9f);
      if (want[s] >= 0) {
        EXPECT_EQ(IndexOf(slots[s]), want[s]);
      } else {
        // An empty frame with its back to the viewer.
        EXPECT_EQ(slots[s].model, -1);
        EXPECT_FALSE(slots[s].star);
        EXPECT_NEAR(std::abs(slots[s].frameRotY - 180), 0, 10);
      }
    }
    auto pointers = Texts("`");
    ASSERT_EQ(int(pointers.size()), c.pointers);
    for (const PageText& p : pointers) {
      EXPECT_FLOAT_EQ(p.rotX, 30);
      EXPECT_EQ(p.mode, 1);
      EXPECT_FLOAT_EQ(p.scale, 0.2f);
    }
    // They bob with 0.1 sin(ms div 3) in depth and a little in height.
    for (auto [ms, bob] : {std::pair{270, 0.1f}, {810, -0.1f}, {0, 0.0f}}) {
      // The angle is ms div 3 in degrees: 270 gives 90 and the top of the bob, 810 gives 270 and
      // the bottom, and 0 the middle.
      clock.Set(ms);
      DrawPage(PAGE_CARDS);
      for (const TDrawCall& t : rec->Of("text"))
        if (t.text == "`") {
          EXPECT_NEAR(t.f[2], 0.4f * bob - 0.45f * Y2d, 1e-5) << ms;
          EXPECT_NEAR(t.f[3], bob, 1e-5) << ms;
        }
    }
    // Places are checked only when both slots are empty. With a single pointer, index 0 could
    // belong to either slot.
    if (c.pointers == 2) {
      EXPECT_NEAR(pointers[0].fx, -0.30f, 1e-5);
      EXPECT_FLOAT_EQ(pointers[0].rotY, -20);
      EXPECT_NEAR(pointers[1].fx, 0.45f, 1e-5);
      EXPECT_FLOAT_EQ(pointers[1].rotY, 20);
    }
    // The back button stays dim while a card is held.
    EXPECT_FLOAT_EQ(Texts("(")[1].r, 0.54f);
  }
}

TEST_F(CardsPageTest, TheHandCardStaysUnderThePointer) {
  game->currentCard = 9;
  Card(9).count = 0;
  struct Case {
    int x, y;
    float fx, fy;
  };
  // Pixels turn into page units by x / 512 - 1 and 1 - y / 320, with y turned over because pixels
  // count downward. So 256, 480 gives -0.5, -0.5.
  const Case cases[] = {{0, 0, -1, 1}, {1023, 639, 1023.0f / 512 - 1, 1 - 639.0f / 320}, {512, 320, 0, 0},
                        {256, 480, -0.5f, -0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    game->AppMouseX = c.x;
    game->AppMouseY = c.y;
    DrawPage(PAGE_CARDS);
    const PageCard hand = Cards().back();  // drawn over everything
    EXPECT_EQ(IndexOf(hand), 9);
    EXPECT_FLOAT_EQ(hand.scale, 0.48f);
    EXPECT_FLOAT_EQ(hand.alpha, 1);
    EXPECT_NEAR(hand.fx, c.fx, 1e-5);
    EXPECT_NEAR(hand.fy, c.fy, 1e-5);
  }
  // A canvas of no pixels has no place for the hand card.
  canvas.nWidth = 0;
  // With a width of 0 the mouse position cannot be scaled to the page, so the hand card is left
  // out and the last face drawn belongs to something else.
  DrawPage(PAGE_CARDS);
  EXPECT_NE(IndexOf(Cards().back()), 9);
}

}  // namespace
