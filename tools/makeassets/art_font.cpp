// The model font: a blocky pixel face for the letters, digits and
// punctuation the game writes, and the icon characters of its pages (play,
// pause, cards, options, arrows, sliders, joystick pictures, key caps).
// Lower-case letters have no glyphs of their own: the text layout falls
// back to the capitals.
//
// A glyph starts at the text cursor and reaches right, with the middle of a
// capital at the cursor's height: the pages place a text by the middle of
// its line (a key's name on its cap, a count under its card, the back
// button inside the top corner). With the character width of 0.8 and the
// pages' spacing of -0.1 the advance is 0.7, for which the layout's centring
// puts one-character icons on their spot.
#include <string>
#include <vector>

#include "tools/makeassets/art.h"
#include "tools/makeassets/colours.h"

namespace {

constexpr int kCharWidth = 40;  // fiftieths of a unit: 0.8
constexpr float kDepth = 0.05f;
constexpr float kBoldGrow = 0.035f;  // how far each box of a bold glyph reaches out
constexpr float kMiddle = 0.42f;     // the patterns' height of the cursor line

struct Pattern {
  char code;
  float pixel;     // size of one cell
  float x0, y0;    // where the pattern's lower left corner stands
  const char* rows;  // rows top to bottom, '|' between rows, 'X' filled
};

// Letters and digits: 5 x 7 cells of 0.12, so 0.6 wide and 0.84 tall.
constexpr float kP = 0.12f;
// Icons: 7 cells of 0.1 across, so their middle lies near the centring point.
constexpr float kI = 0.1f;

const Pattern kPatterns[] = {
    {'A', kP, 0, 0, ".XXX.|X...X|X...X|XXXXX|X...X|X...X|X...X"},
    {'B', kP, 0, 0, "XXXX.|X...X|X...X|XXXX.|X...X|X...X|XXXX."},
    {'C', kP, 0, 0, ".XXX.|X...X|X....|X....|X....|X...X|.XXX."},
    {'D', kP, 0, 0, "XXXX.|X...X|X...X|X...X|X...X|X...X|XXXX."},
    {'E', kP, 0, 0, "XXXXX|X....|X....|XXXX.|X....|X....|XXXXX"},
    {'F', kP, 0, 0, "XXXXX|X....|X....|XXXX.|X....|X....|X...."},
    {'G', kP, 0, 0, ".XXX.|X...X|X....|X.XXX|X...X|X...X|.XXXX"},
    {'H', kP, 0, 0, "X...X|X...X|X...X|XXXXX|X...X|X...X|X...X"},
    {'I', kP, 0, 0, "XXXXX|..X..|..X..|..X..|..X..|..X..|XXXXX"},
    {'J', kP, 0, 0, "..XXX|...X.|...X.|...X.|...X.|X..X.|.XX.."},
    {'K', kP, 0, 0, "X...X|X..X.|X.X..|XX...|X.X..|X..X.|X...X"},
    {'L', kP, 0, 0, "X....|X....|X....|X....|X....|X....|XXXXX"},
    {'M', kP, 0, 0, "X...X|XX.XX|X.X.X|X.X.X|X...X|X...X|X...X"},
    {'N', kP, 0, 0, "X...X|XX..X|X.X.X|X..XX|X...X|X...X|X...X"},
    {'O', kP, 0, 0, ".XXX.|X...X|X...X|X...X|X...X|X...X|.XXX."},
    {'P', kP, 0, 0, "XXXX.|X...X|X...X|XXXX.|X....|X....|X...."},
    {'Q', kP, 0, 0, ".XXX.|X...X|X...X|X...X|X.X.X|X..X.|.XX.X"},
    {'R', kP, 0, 0, "XXXX.|X...X|X...X|XXXX.|X.X..|X..X.|X...X"},
    {'S', kP, 0, 0, ".XXXX|X....|X....|.XXX.|....X|....X|XXXX."},
    {'T', kP, 0, 0, "XXXXX|..X..|..X..|..X..|..X..|..X..|..X.."},
    {'U', kP, 0, 0, "X...X|X...X|X...X|X...X|X...X|X...X|.XXX."},
    {'V', kP, 0, 0, "X...X|X...X|X...X|X...X|X...X|.X.X.|..X.."},
    {'W', kP, 0, 0, "X...X|X...X|X...X|X.X.X|X.X.X|X.X.X|.X.X."},
    {'X', kP, 0, 0, "X...X|X...X|.X.X.|..X..|.X.X.|X...X|X...X"},
    {'Y', kP, 0, 0, "X...X|X...X|.X.X.|..X..|..X..|..X..|..X.."},
    {'Z', kP, 0, 0, "XXXXX|....X|...X.|..X..|.X...|X....|XXXXX"},
    {'0', kP, 0, 0, ".XXX.|X...X|X..XX|X.X.X|XX..X|X...X|.XXX."},
    {'1', kP, 0, 0, "..X..|.XX..|..X..|..X..|..X..|..X..|.XXX."},
    {'2', kP, 0, 0, ".XXX.|X...X|....X|...X.|..X..|.X...|XXXXX"},
    {'3', kP, 0, 0, "XXXX.|....X|....X|.XXX.|....X|....X|XXXX."},
    {'4', kP, 0, 0, "...X.|..XX.|.X.X.|X..X.|XXXXX|...X.|...X."},
    {'5', kP, 0, 0, "XXXXX|X....|XXXX.|....X|....X|X...X|.XXX."},
    {'6', kP, 0, 0, "..XX.|.X...|X....|XXXX.|X...X|X...X|.XXX."},
    {'7', kP, 0, 0, "XXXXX|....X|...X.|..X..|.X...|.X...|.X..."},
    {'8', kP, 0, 0, ".XXX.|X...X|X...X|.XXX.|X...X|X...X|.XXX."},
    {'9', kP, 0, 0, ".XXX.|X...X|X...X|.XXXX|....X|...X.|.XX.."},
    {'.', kP, 0, 0, "..X.."},
    {',', kP, 0, -0.12f, "..X..|.X..."},
    {'!', kP, 0, 0, "..X..|..X..|..X..|..X..|..X..|.....|..X.."},
    {'?', kP, 0, 0, ".XXX.|X...X|....X|...X.|..X..|.....|..X.."},
    {'+', kP, 0, 0.12f, "..X..|..X..|XXXXX|..X..|..X.."},
    {'*', kP, 0, 0.12f, "X.X.X|.XXX.|XXXXX|.XXX.|X.X.X"},
    {'/', kP, 0, 0, "....X|....X|...X.|..X..|.X...|X....|X...."},
    {'|', kP, 0, 0, "..X..|..X..|..X..|..X..|..X..|..X..|..X.."},
    {'~', kP, 0, 0.36f, ".X..X|X.XX."},
    {'{', kP, 0, 0, "...XX|..X..|..X..|XX...|..X..|..X..|...XX"},
    {'}', kP, 0, 0, "XX...|..X..|..X..|...XX|..X..|..X..|XX..."},
    // Icons of the pages.
    {'>', kI, 0, 0.05f, "XX.....|XXXX...|XXXXXX.|XXXXXXX|XXXXXX.|XXXX...|XX....."},   // play; joystick right
    {'(', kI, 0, 0.05f, "...X...|..XX...|.XXXXXX|XXXXXXX|.XXXXXX|..XX...|...X..."},   // back; joystick left
    {')', kI, 0, 0.05f, "...X...|..XXX..|.XXXXX.|XXXXXXX|..XXX..|..XXX..|..XXX.."},   // joystick up
    {'\'', kI, 0, 0.05f, "..XXX..|..XXX..|..XXX..|XXXXXXX|.XXXXX.|..XXX..|...X..."},  // joystick down
    {'`', kI, 0, 0.05f, ".XXXXX.|.XXXXX.|.XXXXX.|XXXXXXX|.XXXXX.|..XXX..|...X..."},   // slot pointer
    {'%', kI, 0, 0.05f, "..XXXXX|..X...X|XXXXX.X|X...X.X|X...XXX|X...X..|XXXXX.."},   // cards
    {'@', kI, 0, 0.05f, ".X.X.X.|XXXXXXX|.XX.XX.|XXX.XXX|.XX.XX.|XXXXXXX|.X.X.X."},   // options
    {'"', kI, 0, 0.05f, ".XX.XX.|.XX.XX.|.XX.XX.|.XX.XX.|.XX.XX.|.XX.XX.|.XX.XX."},   // pause
    {'<', kI, 0.05f, 0.1f, ".XXXX.|XXXXXX|XX..XX|XX..XX|XXXXXX|.XXXX."},             // sound knob
    {';', kI, 0.05f, 0.1f, ".XXXX.|XXXXXX|XXXXXX|XXXXXX|XXXXXX|.XXXX."},             // music knob
    {':', kI, 0.1f, 0.15f, ".XXX.|XXXXX|XXXXX|XXXXX|.XXX."},                           // card slider knob
    {'=', kI, 0.1f, 0.1f, "....X|..X.X|..X.X|X.X.X|X.X.X"},                            // level mark
    {'#', kI, 0, 0.05f, "XXXXXXX|X.....X|X.....X|X.....X|X.....X|X.....X|XXXXXXX"},   // key cap
    {'&', kI, 0, 0.05f, "XXXXXXX|X.....X|X.XXX.X|X.X.X.X|X.XXX.X|X.....X|XXXXXXX"},   // key cap, waiting
    {'$', kI, 0, 0.0f, ".......|..XXX..|..XXX..|...X...|...X...|...X...|.XXXXX.|XXXXXXX"},  // joystick
    {'[', kI, 0, 0.0f, "..XXX..|..XXX..|...X...|...X...|...X...|...X...|.XXXXX.|XXXXXXX"},  // pushed up
    {'\\', kI, 0, 0.0f, ".......|.......|.......|..XXX..|..XXX..|...X...|.XXXXX.|XXXXXXX"}, // pushed down
    {']', kI, 0, 0.0f, ".......|XXX....|XXX....|..X....|...X...|...X...|.XXXXX.|XXXXXXX"},  // pushed left
    {'^', kI, 0, 0.0f, ".......|....XXX|....XXX|....X..|...X...|...X...|.XXXXX.|XXXXXXX"},  // pushed right
};

// Boxes [x0, x1) x [y0, y1) in cells: runs of a row, grown downward while
// the rows below are filled under the whole run.
struct CellBox {
  int x0, x1, y0, y1;
};

std::vector<CellBox> MergeCells(const std::vector<std::string>& rows) {
  int height = int(rows.size());
  std::vector<std::vector<bool>> used(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) used[size_t(y)].assign(rows[size_t(y)].size(), false);
  auto filled = [&](int x, int y) {
    return y < height && x < int(rows[size_t(y)].size()) && rows[size_t(y)][size_t(x)] == 'X' && !used[size_t(y)][size_t(x)];
  };
  std::vector<CellBox> boxes;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < int(rows[size_t(y)].size()); ++x) {
      if (!filled(x, y)) continue;
      int x1 = x;
      while (filled(x1, y)) ++x1;
      int y1 = y + 1;
      auto runRepeats = [&](int row) {
        for (int i = x; i < x1; ++i)
          if (!filled(i, row)) return false;
        return true;
      };
      while (y1 < height && runRepeats(y1)) ++y1;
      for (int r = y; r < y1; ++r)
        for (int i = x; i < x1; ++i) used[size_t(r)][size_t(i)] = true;
      boxes.push_back({x, x1, y, y1});
    }
  return boxes;
}

std::vector<std::string> Rows(const char* text) {
  std::vector<std::string> rows;
  std::string row;
  for (const char* c = text;; ++c) {
    if (*c == '|' || *c == 0) {
      rows.push_back(row);
      row.clear();
      if (*c == 0) break;
    } else {
      row += *c;
    }
  }
  return rows;
}

GlyphArt FromBoxes(char code, const std::vector<Vec3>& corners) {
  GlyphArt g{code, {}, {}};
  for (size_t i = 0; i + 1 < corners.size(); i += 2) {
    Vec3 lo = corners[i], hi = corners[i + 1];
    g.regular.box(lo.x, lo.y, -kDepth, hi.x, hi.y, kDepth, col::kWhite);
    g.bold.box(lo.x - kBoldGrow, lo.y - kBoldGrow, -kDepth - 0.01f, hi.x + kBoldGrow, hi.y + kBoldGrow,
               kDepth + 0.01f, col::kWhite);
  }
  return g;
}

GlyphArt FromPattern(const Pattern& p) {
  std::vector<std::string> rows = Rows(p.rows);
  int height = int(rows.size());
  std::vector<Vec3> corners;
  for (const CellBox& c : MergeCells(rows)) {
    corners.push_back({p.x0 + c.x0 * p.pixel, p.y0 - kMiddle + (height - c.y1) * p.pixel, 0});
    corners.push_back({p.x0 + c.x1 * p.pixel, p.y0 - kMiddle + (height - c.y0) * p.pixel, 0});
  }
  return FromBoxes(p.code, corners);
}

}  // namespace

FontArt MakeFontArt() {
  FontArt font{{}, kCharWidth};
  for (const Pattern& p : kPatterns) font.glyphs.push_back(FromPattern(p));
  // "-": a dash in text, one segment of the time bar and, stretched, the
  // track of a slider, so it sits round the cursor.
  font.glyphs.push_back(FromBoxes('-', {{-0.22f, -0.05f, 0}, {0.22f, 0.05f, 0}}));
  // "_": the rounded backdrop behind the egg counter and its egg, which the
  // pages place above its cursor line.
  font.glyphs.push_back(
      FromBoxes('_', {{-0.3f, 0.05f, 0}, {0.45f, 0.45f, 0}, {-0.35f, 0.1f, 0}, {0.5f, 0.4f, 0}}));
  return font;
}
