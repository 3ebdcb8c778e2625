// The page dispatch: the map under every page but 13 and 15, then the
// page's overlay, with the death fade between them on the menu and death
// pages.
#include <utility>

#include "Pecklon/lightmap.h"

int TMLightMap::MGLDraw(TMControl* control) {
  // A canvas with no pixels in either direction has no frame to draw.
  if (!control || control->nWidth <= 0 || control->nHeight <= 0) return 0;
  switch (GamePage) {
    case PAGE_MENU:
    case PAGE_DEATH:
      GLDrawMap(control);
      // The fade: transparent while no death runs (-1.1), toward 0.55 as
      // the award's value decays to 0. Below 0 GL clamps it to nothing.
      draw->Enable(TDrawCap::AlphaTest, false);
      draw->BlendAlpha();
      draw->Enable(TDrawCap::Blend, true);
      draw->Color(0.11f, 0.22f, 0.26f, (1.1f + mapDeathAward) * 0.5f);
      draw->Rect(-1, -1, 2, 2);
      GLDrawHUD(control);
      break;
    case PAGE_PLAY:
      GLDrawMap(control);
      GLDrawHUD(control);
      break;
    case PAGE_OPTIONS:
      GLDrawMap(control);
      GLDrawOptions(control);
      break;
    case PAGE_CARDS:
      GLDrawMap(control);
      GLDrawScores(control);
      break;
    case PAGE_SHOP:
      GLDrawMap(control);
      GLDrawGet(control);
      break;
    default: break;
  }
  draw->Flush();
  return 0;
}

int TMLightMap::MGLDrawUnseen(TMControl* control) {
  std::swap(draw, unseenDraw);
  MGLDraw(control);
  std::swap(draw, unseenDraw);
  return 0;
}
