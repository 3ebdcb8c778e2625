// The heads-up display of the menu, play and death pages: the header of
// score and eggs, then the page's own part. Its texts and buttons are glyphs
// of the model font, each drawn as a near-black bold layer under the
// coloured one.
#include "Pecklon/draw_hud.h"

#include <string>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

void DrawOutlined(const TOverlayPen& pen, const std::string& text, int mode, float x, float y,
                  float scale, float yScale, float r, float g, float b) {
  pen.TextAt(text, 1, mode, x, y, 0, 0, 0, scale, yScale, 0.1f, 0.1f, 0.1f, 1);
  pen.TextAt(text, 0, mode, x, y, 0, 0, 0, scale, yScale, r, g, b, 1);
}

int TMLightMap::GLDrawHUD(TMControl* control) {
  const TOverlayPen pen(*draw);
  const int now = MilliSecs();
  draw->Font(gModelFont1);
  DrawHUDHeader(pen);
  switch (GamePage) {
    case PAGE_MENU: DrawHUDMenu(control, pen, now); break;
    case PAGE_DEATH: DrawHUDDeath(control, pen); break;
    case PAGE_PLAY: DrawHUDPlay(control, pen, now); break;
    default: break;
  }
  return 0;
}

void TMLightMap::DrawHUDHeader(const TOverlayPen& pen) {
  const float x = pen.X2d, y = pen.Y2d;
  DrawOutlined(pen, std::to_string(GameScore), 0, -0.92f * x, 0.85f * y, 0.1f, 1, 0.9f, 0.9f, 0.7f);
  pen.Text("_", 1, 0, 0.8f, 0.75f, 0.28f, 0.85f, 1, 0.7f, 0.1f, 0.5f);  // the egg counter's backdrop
  pen.Model(gModelEgg, 0.93f, 0.85f, 0.06f, 1, 1, 1, 1, 1);
  DrawOutlined(pen, std::to_string(meegg), 0, 0.7f * x, 0.85f * y, 0.09f, 1, 0.9f, 0.9f, 0.7f);
}

void TMLightMap::DrawHUDTopScore(const TOverlayPen& pen) {
  // Raised before it is drawn, so a new best shows on the frame it is made.
  if (GameScore > GameTopScore) GameTopScore = GameScore;
  DrawOutlined(pen, "top " + std::to_string(GameTopScore), 0, -0.95f * pen.X2d, 0.72f * pen.Y2d,
               0.04f, 1, 0.9f, 0.9f, 0.9f);
}

void TMLightMap::DrawHUDPanel(const TOverlayPen& pen) {
  draw->Enable(TDrawCap::AlphaTest, false);
  draw->BlendAlpha();
  draw->Enable(TDrawCap::Blend, true);
  if (pauseDimmed) {
    draw->Dim(1);
    pauseDimmed = false;
  } else {
    pen.Panel(-1, -1, 2, 2, 0, 0, 0, kPausePanelAlpha);
  }
}
