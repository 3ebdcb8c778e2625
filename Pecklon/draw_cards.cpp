// The card collection page: the eggs, the back button, the slider, the row
// of seven cards with their copies, the two play slots and the card in the
// hand under the pointer. It clears the award flag and marks the owned
// cards it shows as seen; everything else changes through the mouse hooks.
#include <string>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/draw_overlay.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

constexpr float kDark = 0.1f;
constexpr int kRowLength = 7;
constexpr int kLastCardSlot = 100;

// The ripple that runs along cards 0 to 7 while the hand is empty: its
// crest by the clock, and what it adds to the card with index i.
float Ripple(int i) {
  const int crest = (MilliSecs() / 150) % 7;
  if (crest == i) return 0.09f;
  if (crest == i - 1 || crest == i + 1) return 0.025f;
  return 0;
}

void DrawCardRow(TMLightMap& game, TMControl* control, const TOverlayPen& pen) {
  const int first = game.FirstVisibleCard();
  for (int k = 0; k < kRowLength; ++k) {
    const int i = first + k;
    TCardData* card = i <= kLastCardSlot ? game.CardAt(i) : nullptr;
    if (!card) break;
    const float fx = -0.66f + 0.22f * float(k);
    const float x = fx * pen.X2d;
    const float y = 0.4f * pen.Y2d;
    if (card->count <= 0) {
      // Missing, its copies in the hand or a slot included: faint, with a
      // button to the shop above it.
      game.GLDrawCard(control, i, x, y, 0, 0, 0.38f, 0.2f, 0);
      const float button = game.GameMouseOver == TMLightMap::ITEM_GET_MARK + i ? 0.8f : 0.3f;
      pen.Model(gModelCard, fx, 0.875f, 0.2f, 0.3f, 0.2f, 0.8f, 0.2f, button);
      pen.Text("get", 0, 1, fx + 0.01f, 0.845f, 0.04f, 1, 0, 0, 0, 0.2f);
      pen.Text("get", 0, 1, fx + 0.01f, 0.855f, 0.04f, 1, 1, 1, 0.7f, 0.8f);
      continue;
    }
    card->isNew = 1;
    float scale = game.GameMouseOver == TMLightMap::ITEM_VISIBLE_CARD + k ? 0.44f : 0.38f;
    if (game.currentCard == -1) scale += Ripple(i);
    // The further copies stand faint above the card, the highest first.
    for (int copy = card->count - 2; copy >= 0; --copy)
      game.GLDrawCard(control, i, x, (0.45f + 0.05f * float(copy)) * pen.Y2d, 0, 0, 0.38f, 0.2f, 0);
    game.GLDrawCard(control, i, x, y, 0, 0, scale, 1, 0);
    if (card->count >= 2) {
      const std::string count = std::to_string(card->count);
      pen.Text(count, 1, 1, fx, 0.22f, 0.065f, 1, 0, 0, 0, 1);
      pen.Text(count, 0, 1, fx, 0.22f, 0.065f, 1, 1, 1, 0, 1);
    }
  }
}

void DrawPlaySlots(TMLightMap& game, TMControl* control, const TOverlayPen& pen) {
  // The pointers bob toward the empty slots while a card is in the hand.
  const float bob = 0.1f * float(Sin(double(MilliSecs() / 3)));
  const float pointerY = 0.4f * bob - 0.45f * pen.Y2d;
  const bool holding = game.currentCard >= 0;
  struct Slot {
    int card;
    float fx, pointerFx, pointerYaw;
  };
  const Slot slots[] = {{game.playedCard1, -0.33f, -0.30f, -20}, {game.playedCard2, 0.33f, 0.45f, 20}};
  for (const Slot& slot : slots) {
    const float x = slot.fx * pen.X2d, y = -0.65f * pen.Y2d;
    if (slot.card >= 0) {
      game.GLDrawCard(control, slot.card, x, y, 0, 0, 0.7f, 0.9f, 0);
      continue;
    }
    game.GLDrawCard(control, -1, x, y, 0, 0, 0.7f, 0.9f, 180);
    if (holding)
      pen.TextAt("`", 0, 1, slot.pointerFx * pen.X2d, pointerY, bob, 30, slot.pointerYaw, 0.2f, 1, 1,
                 1, 1, 1);
  }

  // The hand card under the pointer; a canvas without pixels has no place
  // for it.
  if (!holding || !control || control->nWidth <= 0 || control->nHeight <= 0) return;
  const float x = (2.0f * float(game.AppMouseX) / float(control->nWidth) - 1) * pen.X2d;
  const float y = (1 - 2.0f * float(game.AppMouseY) / float(control->nHeight)) * pen.Y2d;
  game.GLDrawCard(control, game.currentCard, x, y, 0, 0, 0.48f, 1, 0);
}

}  // namespace

int TMLightMap::GLDrawScores(TMControl* control) {
  const TOverlayPen pen(*draw);
  pen.BeginPage();
  pen.Panel(-1, -1, 2, 2, 0.11f, 0.22f, 0.26f, 0.95f);
  pen.Panel(-1, 0, 2, 1, 0, 0, 0, 0.25f);

  const std::string eggs = std::to_string(meegg);
  pen.Text("_", 1, 0, 0.88f, 0.82f, 0.175f, 0.85f, 1, 0.7f, 0.1f, 0.5f);
  pen.Model(gModelEgg, 0.93f, 0.9f, 0.03f, 1.1f, 1, 1, 1, 1);
  pen.Text(eggs, 1, 0, 0.82f, 0.87f, 0.04f, 1, kDark, kDark, kDark, 1);
  pen.Text(eggs, 0, 0, 0.82f, 0.87f, 0.04f, 1, 0.9f, 0.9f, 0.7f, 1);
  GameGotAward = 0;

  pen.BackButton(GameMouseOver == ITEM_BACK);
  const float hs = HoverFactor(GameMouseOver == ITEM_CARD_SLIDER);
  const float knob = 0.9f * cardSlider - 0.45f;
  pen.Text("-", 0, 0, 0.05f, 0.08f, 1.8f, 0.05f, 0.9f * hs, 0.9f * hs, 0.7f, 0.5f);
  pen.Text(":", 1, 0, knob, 0.09f, 0.07f, 1, kDark, kDark, kDark, 1);
  pen.Text(":", 0, 0, knob, 0.09f, 0.07f * 0.8f, 1, 0.9f * hs, 0.9f * hs, 0.7f, 1);

  DrawCardRow(*this, control, pen);
  DrawPlaySlots(*this, control, pen);
  return 0;
}
