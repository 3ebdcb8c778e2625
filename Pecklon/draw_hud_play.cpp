// The play page: the wind-up key and time bar, pause, the two play slots
// and the strip of the zone's items.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/draw_hud.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

// The item model of a zone theme, 1 to 7.
int ZoneItemModel(int theme) {
  switch (theme) {
    case 1: return gModelBurger;
    case 2: return gModelBrolly;
    case 3: return gModelLolly;
    case 4: return gModelPresent;
    case 5: return gModelIceCream;
    case 6: return gModelCoffee;
    case 7: return gModelCherry;
    default: return -1;
  }
}

}  // namespace

void TMLightMap::DrawHUDPlay(TMControl* control, const TOverlayPen& pen, int now) {
  DrawHUDTopScore(pen);
  pen.Model(gModelKey, -0.915f, -0.8f, 0.08f, 1, 1, 1, 1, 1);

  // The time bar: 20 segments from the bottom, lit up to MapTime, paling to
  // red as it falls and pulsing every 3.6 s. f steps in single precision.
  const float pulse = 0.75f + 0.15f * float(Sin(now / 10));
  for (float f = -0.33f; f <= 0.24f; f += 0.03f) {
    const float x = -0.9f * pen.X2d, y = 2 * f * pen.Y2d;
    if (f <= MapTime)
      pen.TextLaid("-", 0, 0, x, y, 0.01f, 0, 0, 0, 0.2f, 1, 0.9f, 0.5f + MapTime, 0.5f + MapTime, pulse);
    else
      pen.TextLaid("-", 0, 0, x, y, 0.01f, 0, 0, 0, 0.2f, 1, 0.9f, 0.5f, 0.5f, 0.2f);
  }

  // The pause glyph is the double-quote character.
  if (GamePause) {
    DrawHUDPanel(pen);
    DrawOutlined(pen, "\"", 1, 0.05f, 0, 0.3f, 1, 0.9f, 0.9f, 0.9f);
  } else {
    const float h = HoverFactor(GameMouseOver == ITEM_PAUSE);
    DrawOutlined(pen, "\"", 1, 0.97f * pen.X2d, 0.72f * pen.Y2d, 0.085f, 0.8f, 0.9f * h, 0.9f * h, 0.9f);
  }

  DrawPlaySlot(control, pen, 0.77f, playedCard1, playedCard1store, card1ypos);
  DrawPlaySlot(control, pen, 0.92f, playedCard2, playedCard2store, card2ypos);
  DrawZoneStrip(pen);
}

void TMLightMap::DrawPlaySlot(TMControl* control, const TOverlayPen& pen, float fx, int card,
                              int& store, float& ypos) {
  const float x = fx * pen.X2d, scale = 0.25f * pen.sizing;
  if (card >= 0) {
    GLDrawCard(control, card, x, ypos * pen.Y2d, 0, 0, scale, 1, 0);
    store = card;
    ypos = -0.84f;
    return;
  }
  // The card last shown here (one a death has just used) rises out of the
  // slot and off the top.
  if (ypos > -0.85f && ypos < 1) {
    ypos += 0.1f;
    GLDrawCard(control, store, x, ypos * pen.Y2d, 0, 0, scale, 1, 0);
  }
  GLDrawCard(control, -1, x, -0.85f * pen.Y2d, 0, 0, scale, 0.2f, 180);
}

void TMLightMap::DrawZoneStrip(const TOverlayPen& pen) {
  // A zone shows its four items; the hub (theme 8) the five foods of the
  // bonuses taken, with faint stars for those still to take.
  const int theme = mapZone & 15;
  const bool themed = theme >= 1 && theme <= 7;
  for (int k = 0; k < (themed ? 4 : 5); ++k) {
    const bool taken = k < mapProgress;
    const int model = themed ? ZoneItemModel(theme) : taken ? endlessModel[size_t(k)] : gModelStar;
    const float x = -(0.92f - 0.08f * float(k)) * pen.X2d;
    draw->Model(model, x, -0.93f * pen.Y2d, 0.01f, 0, 0, 0, 0.06f, 1, 1, 1, 1, taken ? 1.0f : 0.15f);
  }
}
