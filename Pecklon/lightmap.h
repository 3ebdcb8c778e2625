// The game's application object: the world state with the game's set-up,
// pages, input, rules and drawing. The program makes exactly one.
//
// Pages (GamePage): 10 menu, 11 play, 12 death, 14 options, 16 card
// collection, 17 card shop.
#pragma once

#include <memory>
#include <string>

#include "Pecklon/varnixdata.h"
#include "source/geometry/mpointintriangle.h"

class TGLRenderFBO;

enum : int {
  PAGE_MENU = 10,
  PAGE_PLAY = 11,
  PAGE_DEATH = 12,
  PAGE_OPTIONS = 14,
  PAGE_CARDS = 16,
  PAGE_SHOP = 17,
};

class TMLightMap : public TVarnixData {
 public:
  TMLightMap();
  ~TMLightMap() override;

  // Sets up the world and starts the 30 Hz tick; in place of the control
  // store's own Init, whose page tables keep their construction values.
  int Init() override;
  // GamePage = menu, and the title animation starts again 1500 ms on.
  virtual int SetMenuPage();

  std::unique_ptr<TGLRenderFBO> renderer;  // made by the canvas resize
  std::string TextureMapName;
  std::unique_ptr<TPointInTriangleQuad> pntInTriQuad;
  std::unique_ptr<TPointInTriangle> pntInTri;
  float mapPos = 0.0f;  // scroll phase between two row shifts, 0 to below 1
  int me = 0;           // the chicken's slot in players

  // Pointer and keys

  // Hub map, monsters, contact and deaths

  // Tick, hop, arrival and scrolling

  // Zone level start and row generation
  // Makes row `row` (1 to 23) anew over its cleared object codes: path,
  // zone, cell contents, lanes, level options and pickups. Returns 0.
  int AddMapLine(int row);

  // Drawing
};
