// The menu page (the awarded card leaving, the title, the buttons) and the
// death page (the awarded card arriving with its spell turning on a drum).
#include <string>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/draw_hud.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

// The play button, under the awarded card on the death page.
void DrawPlayButton(const TOverlayPen& pen, int over) {
  const float h = HoverFactor(over == TMLightMap::ITEM_PLAY);
  DrawOutlined(pen, ">", 1, 0.05f, -0.8f * pen.Y2d, 0.3f, 1, 0.9f * h, 0.9f * h, 0.7f);
}

}  // namespace

void TMLightMap::DrawHUDMenu(TMControl* control, const TOverlayPen& pen, int now) {
  DrawHUDPanel(pen);
  if (mapDeathAward > -1.1f) {
    GLDrawCard(control, GetCardFromRef(mapDeath), 0, mapDeathAward, mapDeathAward, 10, 1, 1, 0);
    mapDeathAward -= 0.05f;
  } else {
    mapDeath = -1;
  }

  // The title rises and comes forward into place over 1.5 s from the page's opening.
  const float t = now < mapCluckHead ? float(mapCluckHead - now) / 2300.0f : 0.0f;
  draw->Model(gModelStar, 0, 0.1f, -6 * t, 0, 0, 0, 0.9f, 1.25f, 1, 1, 1, 0.8f);
  draw->Model(gModelchickenHead, 0, 0.015f - t, -t, 0, 35, 0, 0.43f, 1, 0, 0, 0, 0.25f);
  draw->Model(gModelchickenHead, 0, 0.025f - t, -t, 0, 35, 0, 0.4f, 1, 1, 1, 1, 1);
  // "Pecklon" arcs over the head, "cluck" hangs below it.
  const float y2d = pen.Y2d;
  for (int bold : {2, 0}) {
    const float c = bold ? 0.1f : 0.9f;
    pen.TextLaid("Pecklon", bold, 2, -0.03f, 0, 0, 0.8f * y2d, -40, 40, 0.11f, 1, c, c, c, 1);
  }
  for (int bold : {2, 0}) {
    const float c = bold ? 0.1f : 0.9f;
    pen.TextLaid("cluck", bold, 3, -0.01f * pen.X2d, 0.52f * y2d, 0, -0.4f * y2d, -40, 40, 0.18f, 1,
                 c, c, c, 1);
  }

  DrawPlayButton(pen, GameMouseOver);
  float h = HoverFactor(GameMouseOver == ITEM_CARDS);
  // A card awarded and not yet seen in the collection: the button's green swings.
  const float green = GameGotAward ? h + float(Sin(now / 2)) : 0.9f * h;
  DrawOutlined(pen, "%", 1, -0.83f * pen.X2d, -0.9f * y2d, 0.1f, 1, 0.9f * h, green, 0.7f);
  h = HoverFactor(GameMouseOver == ITEM_OPTIONS);
  DrawOutlined(pen, "@", 1, 0.97f * pen.X2d, -0.92f * y2d, 0.13f, 1, 0.9f * h, 0.9f * h, 0.7f);
  DrawHUDTopScore(pen);
}

void TMLightMap::DrawHUDDeath(TMControl* control, const TOverlayPen& pen) {
  DrawPlayButton(pen, GameMouseOver);
  DrawHUDTopScore(pen);
  const int i = GetCardFromRef(mapDeath);
  const TCardData* card = CardAt(i);
  if (!card) return;
  GLDrawCard(control, i, 0, mapDeathAward, mapDeathAward, 10, 1, 1, 0);
  // The spell shows until the collection has shown the card.
  if (card->isNew == 0) pen.SpellDrum(card->whatis, 0.05f * pen.X2d, -0.4f * pen.Y2d + mapDeathAward);
  mapDeathAward *= 0.9f;
}
