// The card shop: one missing card offered large with its spell text turning
// on a drum, the eggs owned and the buy button, which shows the price until
// the pointer is on it and then whether the eggs suffice. Buying and leaving
// are the mouse hooks' work.
#include <cmath>
#include <string>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/draw_overlay.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

int TMLightMap::GLDrawGet(TMControl* control) {
  const TOverlayPen pen(*draw);
  pen.BeginPage();
  pen.Panel(-1, -1, 2, 2, 0.11f, 0.22f, 0.26f, 0.95f);
  pen.Panel(-1, 0, 2, 1, 0, 0, 0, 0.25f);
  pen.BackButton(GameMouseOver == ITEM_BACK);

  const float cardX = -0.33f * pen.X2d, cardY = -0.25f * pen.Y2d;
  GLDrawCard(control, currentCard, cardX, cardY, 0, 0, 1.3f, 0.9f, 0);
  const TCardData* card = currentCard < cardCount ? CardAt(currentCard) : nullptr;
  if (card) pen.SpellDrum(card->whatis, cardX, cardY);

  pen.Model(gModelEgg, 0.475f, 0.475f, 0.15f, 1, 1, 1, 1, 1);
  pen.Text(std::to_string(meegg), 0, 1, 0.515f, 0.2f, 0.13f, 1, 1, 1, 0.7f, 0.8f);

  // Nothing on offer, nothing to buy.
  if (!card) return 0;
  const bool pointed = GameMouseOver == ITEM_BUY, affordable = meegg >= card->cost;
  if (!pointed) {
    const float pulse = 0.6f + 0.2f * float(Sin(double(MilliSecs() / 2)));
    pen.Model(gModelCard, 0.5f, -0.475f, 0.5f, 0.3f, 0.2f, 0.8f, 0.2f, pulse);
  } else if (affordable) {
    pen.Model(gModelCard, 0.5f, -0.475f, 0.6f, 0.3f, 0.2f, 0.8f, 0.2f, 1);
  } else {
    pen.Model(gModelCard, 0.5f, -0.475f, 0.6f, 0.3f, 1, 0.2f, 0.2f, 1);
  }
  // The price, or the pointed button's answer; the price a little smaller.
  const std::string label = !pointed ? std::to_string(card->cost) : affordable ? "get" : "x";
  const float scale = pointed ? 0.1f : 0.09f;
  pen.Text(label, 1, 1, 0.515f, -0.52f, scale, 1, 0, 0, 0, 1);
  pen.Text(label, 0, 1, 0.515f, -0.52f, scale, 1, 1, 1, 0.7f, 0.8f);
  return 0;
}
