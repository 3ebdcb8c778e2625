#include "tests/game/input/input_fixture.h"

namespace {

// Pointer places on the collection page at 1024 x 640.
constexpr int kRowCards = 100, kRowSlots = 400;
int CardX(int position) { return 113 * (position + 1) + 5; }
constexpr int kSlot1X = 300, kSlot2X = 600;

}  // namespace

class CardFlowTest : public InputTest {
 protected:
  CardFlowTest() {
    game->GamePage = PAGE_CARDS;
    for (int i = 0; i < game->cardCount; ++i) Card(i).count = 0;
  }
  // Copies of every card in the collection, the slots and the hand.
  int Copies(int card) {
    return Card(card).count + (game->playedCard1 == card) + (game->playedCard2 == card) + (game->currentCard == card);
  }
};

TEST_F(CardFlowTest, TakeACopyAndReleaseItAboveTheMiddle) {
  game->cardSlider = 0.5f;  // cards 12 to 18 show
  Card(15).count = 1;
  Press(CardX(3), kRowCards);
  EXPECT_EQ(game->currentCard, 15);
  EXPECT_EQ(Card(15).count, 0);
  Move(10, 10);
  EXPECT_EQ(game->GameMouseOver, -1);  // no back button with a card in the hand
  Release(300, 319);
  EXPECT_EQ(game->currentCard, -1);
  EXPECT_EQ(Card(15).count, 1);
}

TEST_F(CardFlowTest, DropOnAFullSlotSendsItsCardBack) {
  Card(2).count = 2;
  game->playedCard1 = 5;
  Press(CardX(2), kRowCards);
  Move(kSlot1X, kRowSlots);
  Release(kSlot1X, kRowSlots);
  EXPECT_EQ(game->playedCard1, 2);
  EXPECT_EQ(Card(2).count, 1);
  EXPECT_EQ(Card(5).count, 1);
  EXPECT_EQ(game->currentCard, -1);

  // Taken from its slot and dropped there again, it stays.
  Press(kSlot1X, kRowSlots);
  EXPECT_EQ(game->currentCard, 2);
  EXPECT_EQ(game->playedCard1, -1);
  Release(kSlot1X, kRowSlots);
  EXPECT_EQ(game->playedCard1, 2);
  EXPECT_EQ(Copies(2), 2);

  // Moved across to the other slot.
  Press(kSlot1X, kRowSlots);
  Move(kSlot2X, 500);
  Release(kSlot2X, 500);
  EXPECT_EQ(game->playedCard1, -1);
  EXPECT_EQ(game->playedCard2, 2);
  EXPECT_EQ(Copies(2), 2);
}

// The middle is tested before the item: an item found by the last move
// does not slot a card released above the middle.
TEST_F(CardFlowTest, ReleaseAboveTheMiddleOrOverNothingReturnsTheCard) {
  Card(0).count = 1;
  Press(CardX(0), kRowCards);
  Move(kSlot1X, kRowSlots);
  Release(kSlot1X, 319);
  EXPECT_EQ(game->playedCard1, -1);
  EXPECT_EQ(Card(0).count, 1);

  Press(CardX(0), kRowCards);
  Move(1000, 600);
  Release(1000, 600);
  EXPECT_EQ(Card(0).count, 1);
  EXPECT_EQ(game->currentCard, -1);
}

TEST_F(CardFlowTest, NoCopyLeavesNoHandCard) {
  Press(CardX(4), kRowCards);  // no copies
  EXPECT_EQ(game->currentCard, -1);
  Press(kSlot2X, kRowSlots);  // empty slot
  EXPECT_EQ(game->currentCard, -1);
  Release(kSlot2X, kRowSlots);
  EXPECT_EQ(game->playedCard2, -1);
}

// A copy in the hand is never lost: a second press puts it back before it
// acts, and so does a release off the canvas.
TEST_F(CardFlowTest, HeldCopyGoesBackOnASecondPressOrAReleaseOffTheCanvas) {
  Card(1).count = 1;
  Card(3).count = 1;
  Press(CardX(1), kRowCards);
  Press(CardX(3), kRowCards);
  EXPECT_EQ(game->currentCard, 3);
  EXPECT_EQ(Card(1).count, 1);
  EXPECT_EQ(Card(3).count, 0);
  game->MMouseUp(5, 5, 0, 0, 0, nullptr);
  EXPECT_EQ(game->currentCard, -1);
  EXPECT_EQ(Card(3).count, 1);

  game->playedCard2 = 1;
  Card(1).count = 0;
  Press(kSlot2X, kRowSlots);
  Press(10, 10);  // no back button while the hand holds a card
  EXPECT_EQ(game->GamePage, PAGE_CARDS);
  EXPECT_EQ(game->currentCard, -1);
  EXPECT_EQ(Card(1).count, 1);
  EXPECT_EQ(game->playedCard2, -1);
  Press(10, 10);
  EXPECT_EQ(game->GamePage, PAGE_MENU);
}

TEST_F(CardFlowTest, GetMarkOpensTheShopOnlyForACardWithoutCopies) {
  Card(0).count = 1;
  Press(CardX(0), 10);
  EXPECT_EQ(game->GamePage, PAGE_CARDS);
  EXPECT_EQ(game->currentCard, -1);
  game->cardSlider = 1.0f;  // cards 23 to 29
  Press(CardX(6), 10);
  EXPECT_EQ(game->GamePage, PAGE_SHOP);
  EXPECT_EQ(game->currentCard, 29);
}

// 60 eggs buy a card and leave none; 59 buy nothing. Either button goes
// back to the collection without a chosen card.
TEST_F(CardFlowTest, ShopBuysOnlyWithEnoughEggs) {
  struct Case {
    int eggs, eggsAfter, countAfter;
  } cases[] = {{60, 0, 1}, {59, 59, 0}};
  for (const Case& c : cases) {
    Card(29).count = 0;
    game->GamePage = PAGE_SHOP;
    game->currentCard = 29;
    game->meegg = c.eggs;
    ASSERT_EQ(Card(29).cost, 60);
    Press(700, 450);
    EXPECT_EQ(game->meegg, c.eggsAfter) << c.eggs << " eggs";
    EXPECT_EQ(Card(29).count, c.countAfter) << c.eggs << " eggs";
    EXPECT_EQ(game->GamePage, PAGE_CARDS);
    EXPECT_EQ(game->currentCard, -1);
  }
  game->GamePage = PAGE_SHOP;
  game->currentCard = 4;
  game->meegg = 100;
  Press(10, 10);
  EXPECT_EQ(game->GamePage, PAGE_CARDS);
  EXPECT_EQ(game->currentCard, -1);
  EXPECT_EQ(game->meegg, 100);
}
