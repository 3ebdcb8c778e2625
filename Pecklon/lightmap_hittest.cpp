// The pointer's hit-test: the pages are drawn inside the one GL canvas, so
// their buttons, sliders, cards and binding fields are found again by
// position alone, through a grid of fractions of the canvas size that
// depends on the page. The item under the pointer goes into GameMouseOver,
// which the press hook acts on and the page drawing highlights.
#include <algorithm>

#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

// A cell of a page's grid; col and row are -1 off the canvas, and past the
// grid for the pixels right of or below the last whole cell. A canvas too
// small for one pixel a cell has no cells.
struct GridCell {
  int col = -1, row = -1;
  int cw = 0, ch = 0;  // cell size in pixels
};

GridCell CellOf(const TMControl& canvas, int x, int y, int columns, int rows) {
  GridCell cell;
  cell.cw = canvas.nWidth / columns;
  cell.ch = canvas.nHeight / rows;
  if (cell.cw <= 0 || cell.ch <= 0 || x < 0 || y < 0) return cell;
  cell.col = x / cell.cw;
  cell.row = y / cell.ch;
  return cell;
}

bool Within(int v, int low, int high) { return v >= low && v <= high; }

// The play button of the menu and death pages.
bool OverPlayButton(int x, int y, int w, int h) { return y > 4 * (h / 6) && 2 * (w / 5) < x && x < 3 * (w / 5); }

int MenuItem(int x, int y, int w, int h) {
  if (OverPlayButton(x, y, w, h)) return TMLightMap::ITEM_PLAY;
  if (y > 5 * (h / 6)) {
    if (x < w / 8) return TMLightMap::ITEM_CARDS;
    if (x > 7 * (w / 8)) return TMLightMap::ITEM_OPTIONS;
  }
  return TMLightMap::ITEM_NONE;
}

// The pause button's height is the one size of the hit-test in pixels.
int PlayItem(int x, int y, int w) {
  return y < 140 && x > float(w) - 0.5f * float(w / 5) ? TMLightMap::ITEM_PAUSE : TMLightMap::ITEM_NONE;
}

// The binding fields of the options page, by grid row and column.
int BindingItem(int row, int col) {
  struct Field {
    int row, col, item;
  };
  static constexpr Field kFields[] = {
      {3, 2, TMLightMap::ITEM_KEY_UP},    {3, 7, TMLightMap::ITEM_JOY_UP},   {4, 1, TMLightMap::ITEM_KEY_LEFT},
      {4, 3, TMLightMap::ITEM_KEY_RIGHT}, {4, 6, TMLightMap::ITEM_JOY_LEFT}, {4, 8, TMLightMap::ITEM_JOY_RIGHT},
      {5, 2, TMLightMap::ITEM_KEY_DOWN},  {5, 7, TMLightMap::ITEM_JOY_DOWN},
  };
  for (const Field& f : kFields) {
    if (f.row == row && f.col == col) return f.item;
  }
  return TMLightMap::ITEM_NONE;
}

}  // namespace

int TMLightMap::FirstVisibleCard() const {
  int first = std::min(Int(float(std::max(cardCount - 6, 0)) * cardSlider), cardCount - 7);
  // A table of fewer than seven cards would give a negative start, whose
  // get marks would fall among the ids of the other items.
  return std::max(first, 0);
}

int TMLightMap::OptionsItem(int x, int y, int held, const TMControl& canvas) {
  GridCell cell = CellOf(canvas, x, y, 10, 6);
  if (cell.row == 0 && cell.col == 0) return ITEM_BACK;
  bool slider = Within(cell.col, 2, 7);
  if (cell.row == 1 && slider) {
    SetGameSlider(float(x), float(2 * cell.cw), float(8 * cell.cw));
    if (held != 0) GameSoundVol = GameSlider;
    return ITEM_SOUND;
  }
  if (cell.row == 2 && slider) {
    // Music is offered only while there is sound at all.
    if (GameSoundVol <= 0) return ITEM_NONE;
    SetGameSlider(float(x), float(2 * cell.cw), float(8 * cell.cw));
    if (held != 0) GameMusicVol = GameSlider;
    return ITEM_MUSIC;
  }
  return BindingItem(cell.row, cell.col);
}

int TMLightMap::CardsItem(int x, int y, int held, const TMControl& canvas) {
  GridCell cell = CellOf(canvas, x, y, 9, 8);
  bool cards = Within(cell.col, 1, 7);
  if (cell.row == 0) {
    // No way back to the menu with a card in the hand.
    if (cell.col == 0) return currentCard == -1 ? ITEM_BACK : ITEM_NONE;
    if (cards) return ITEM_GET_MARK + FirstVisibleCard() + (cell.col - 1);
    return ITEM_NONE;
  }
  if (Within(cell.row, 1, 2) && cards) return ITEM_VISIBLE_CARD + (cell.col - 1);
  if (cell.row == 3 && Within(cell.col, 2, 6)) {
    SetGameSlider(float(x), float(2 * cell.cw), float(7 * cell.cw));
    if (held != 0) cardSlider = GameSlider;
    return ITEM_CARD_SLIDER;
  }
  if (Within(cell.row, 4, 6)) {
    if (Within(cell.col, 2, 3)) return ITEM_SLOT1;
    if (Within(cell.col, 5, 6)) return ITEM_SLOT2;
  }
  return ITEM_NONE;
}

int TMLightMap::ShopItem(int x, int y, const TMControl& canvas) {
  GridCell cell = CellOf(canvas, x, y, 10, 8);
  if (cell.row == 0 && cell.col == 0) return ITEM_BACK;
  if (Within(cell.row, 5, 6) && Within(cell.col, 6, 8)) return ITEM_BUY;
  return ITEM_NONE;
}

int TMLightMap::MMouseMove(int x, int y, int, int, int, int held, TMControl* control) {
  GameMouseOver = ITEM_NONE;
  if (!IsGameCanvas(control)) return 0;
  const int w = control->nWidth, h = control->nHeight;
  switch (GamePage) {
    case PAGE_MENU:
      GameMouseOver = MenuItem(x, y, w, h);
      break;
    case PAGE_DEATH:
      GameMouseOver = OverPlayButton(x, y, w, h) ? ITEM_PLAY : ITEM_NONE;
      break;
    case PAGE_PLAY:
      GameMouseOver = PlayItem(x, y, w);
      break;
    case PAGE_OPTIONS:
      GameMouseOver = OptionsItem(x, y, held, *control);
      break;
    case PAGE_CARDS:
      GameMouseOver = CardsItem(x, y, held, *control);
      break;
    case PAGE_SHOP:
      GameMouseOver = ShopItem(x, y, *control);
      break;
    default:
      break;
  }
  return 0;
}
