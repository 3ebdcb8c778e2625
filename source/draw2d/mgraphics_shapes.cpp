// Shapes of the kit. The gradient and round shapes are immediate-mode GL
// with a colour per vertex; the rest draw through the 2D layer.
#include <GL/glew.h>

#include <cmath>

#include "platform/system/runtime.h"
#include "source/draw2d/mgraphics.h"

namespace {

// Colours go to GL as the low 8 bits of each component.
void FirstColour() { glColor4ub(GLubyte(g_bRed), GLubyte(g_bGreen), GLubyte(g_bBlue), GLubyte(g_bAlpha)); }
// The far end of a gradient: a shape switches between the two colours inside one glBegin, and GL
// blends between the vertices.
void SecondColour() { glColor4ub(GLubyte(g_bRed2), GLubyte(g_bGreen2), GLubyte(g_bBlue2), GLubyte(g_bAlpha2)); }

// The point at angle a (degrees, 0 right, 90 down) on a circle, in double
// precision and stored as float.
void ArcPoint(double cx, double cy, double r, double a, float* x, float* y) {
  *x = float(cx + r * Cos(a));
  *y = float(cy + r * Sin(a));
}

// Emits a vertex, so it belongs between glBegin and glEnd; the vertex takes whichever colour was
// set last.
void ArcVertex(double cx, double cy, double r, double a) {
  float x, y;
  ArcPoint(cx, cy, r, a, &x, &y);
  glVertex2f(x, y);
}

// A quarter circle in three 30-degree segments, starting at `from`.
void Corner(double cx, double cy, double r, int from) {
  // The bound is inclusive, so both ends of the quarter are emitted: from 270 gives 270, 300, 330
  // and 360. With r 0 the four points coincide and the corner is square.
  for (int a = from; a <= from + 90; a += 30) ArcVertex(cx, cy, r, a);
}

// The drawing layer's colour and alpha sent to GL.
void LayerColour() {
  // Shapes sent straight to GL set their own glColor, so those that should follow the layer's
  // colour fetch it here. glColor is allowed both before and after glBegin.
  int r, g, b;
  GetDrawColor(&r, &g, &b);
  glColor4ub(GLubyte(r), GLubyte(g), GLubyte(b), GLubyte(Int(GetDrawAlpha() * 255)));
}

void Grey(int level) { SetDrawColor(level, level, level); }

}  // namespace

// Walks the outline clockwise from the top right corner, one radius per corner. The top vertices
// take the first colour and the bottom ones the second, which makes a vertical gradient.
int MRoundRect(int x, int y, int w, int h, int rTL, int rTR, int rBR, int rBL) {
  int x2 = x + w, y2 = y + h;
  // These vertices carry no texture coordinates; with texturing on, the bound texture would alter
  // the colours. Texturing is on afterwards whatever it was before.
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_POLYGON);
  FirstColour();
  glVertex2i(x2 - rTR, y + rTR);
  Corner(x2 - rTR, y + rTR, rTR, 270);
  SecondColour();
  glVertex2i(x2, y2 - rBR);
  Corner(x2 - rBR, y2 - rBR, rBR, 0);
  glVertex2i(x + rBL, y2);
  Corner(x + rBL, y2 - rBL, rBL, 90);
  FirstColour();
  glVertex2i(x, y + rTL);
  Corner(x + rTL, y + rTL, rTL, 180);
  glVertex2i(x2 - rTR, y);
  glEnd();
  glEnable(GL_TEXTURE_2D);
  return 0;
}

// Follows the same arcs and edges as MRoundRect, so a frame and a fill given the same arguments
// line up.
int MRoundFrame(int x, int y, int w, int h, int rTL, int rTR, int rBR, int rBL) {
  int x2 = x + w, y2 = y + h;
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_LINE_SMOOTH);
  glBegin(GL_LINE_STRIP);
  FirstColour();
  Corner(x2 - rTR, y + rTR, rTR, 270);
  SecondColour();
  Corner(x2 - rBR, y2 - rBR, rBR, 0);
  Corner(x + rBL, y2 - rBL, rBL, 90);
  FirstColour();
  Corner(x + rTL, y + rTL, rTL, 180);
  // A line strip does not close itself: this returns to the start of the first arc and draws the
  // top edge.
  glVertex2f(float(x2 - rTR), float(y));
  glEnd();
  glDisable(GL_LINE_SMOOTH);
  glEnable(GL_TEXTURE_2D);
  return 0;
}

// The gradient runs sideways, first colour at x and second at x + w.
int MRectH(int x, int y, int w, int h) {
  int x2 = x + w, y2 = y + h;
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_POLYGON);
  SecondColour();
  glVertex2i(x2, y2);
  FirstColour();
  glVertex2i(x, y2);
  glVertex2i(x, y);
  SecondColour();
  glVertex2i(x2, y);
  glVertex2i(x2, y);
  glEnd();
  glEnable(GL_TEXTURE_2D);
  return 0;
}

// The gradient runs downwards, first colour on the top edge. Texturing is left as the caller set
// it.
int MFadeRect(float x, float y, float w, float h) {
  float x2 = x + w, y2 = y + h;
  glBegin(GL_POLYGON);
  FirstColour();
  glVertex2f(x, y);
  glVertex2f(x2, y);
  SecondColour();
  glVertex2f(x2, y2);
  glVertex2f(x, y2);
  glEnd();
  return 0;
}

// Like MFadeRect but from left to right, with the first colour on the left edge.
int MFadeHRect(float x, float y, float w, float h) {
  float x2 = x + w, y2 = y + h;
  glBegin(GL_POLYGON);
  FirstColour();
  glVertex2f(x, y2);
  glVertex2f(x, y);
  SecondColour();
  glVertex2f(x2, y);
  glVertex2f(x2, y2);
  glEnd();
  return 0;
}

// Integer corners are exact as floats for every pixel coordinate.
int MRectFade(int x, int y, int w, int h) { return MFadeRect(float(x), float(y), float(w), float(h)); }
int MRectHFade(int x, int y, int w, int h) { return MFadeHRect(float(x), float(y), float(w), float(h)); }

// Draws the outline of a slice: centre, arc, and back to the centre. The swap lets the two angles
// come in either order.
int MPie(int x, int y, int r, int a0, int a1) {
  if (a0 > a1) std::swap(a0, a1);
  if (a0 < 0) a0 += 360;
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_LINE_SMOOTH);
  glBegin(GL_LINE_STRIP);
  LayerColour();
  glVertex2i(x, y);
  // Points start one degree past a0 and step by 5: 0 to 90 gives 1, 6, up to 91. A span that is
  // not a multiple of 5 ends a few degrees before a1 + 1.
  for (int a = a0 + 1; a <= a1 + 1; a += 5) ArcVertex(x, y, r, a);
  glVertex2i(x, y);
  glEnd();
  glDisable(GL_LINE_SMOOTH);
  glEnable(GL_TEXTURE_2D);
  return 0;
}

int MFilledCircle(int x, int y, int r) {
  LayerColour();
  glBegin(GL_POLYGON);
  glVertex2i(x, y);
  // The last point, at 361 degrees, falls on the first, at 1 degree, so the 73 points close the
  // ring.
  for (int a = 1; a <= 361; a += 5) ArcVertex(x, y, r, a);
  glVertex2i(x, y);
  glEnd();
  return 0;
}

// Draws the arc as chords through the layer instead of raw GL. It runs from the smaller angle to
// the larger: 350 and 10 give the long way round, while 350 and 370 give the short arc through 0.
int MCircle(int x, int y, int r, int a0, int a1) {
  if (a0 > a1) std::swap(a0, a1);
  float px, py;
  ArcPoint(x, y, r, a0, &px, &py);
  // The first chord goes from a0 to a0 + 1 and the others span 5 degrees, each starting where the
  // one before ended.
  for (int a = a0 + 1; a <= a1 + 1; a += 5) {
    float qx, qy;
    ArcPoint(x, y, r, a, &qx, &qy);
    DrawLine(px, py, qx, qy);
    px = qx;
    py = qy;
  }
  return 0;
}

// The angle is in whole degrees and turns clockwise on screen, so 90 points down.
int MAngleLine(int x, int y, int len, int angle) {
  float x1, y1;
  ArcPoint(x, y, len, angle, &x1, &y1);
  DrawLine(float(x), float(y), x1, y1);
  return 0;
}

int MFrame(float x, float y, float w, float h) {
  // The far lines lie on the last pixel inside the rectangle: x 10 and w 5 put the right edge at
  // 14.
  float x2 = x + w - 1, y2 = y + h - 1;
  DrawLine(x, y, x2, y);
  DrawLine(x2, y, x2, y2);
  DrawLine(x2, y2, x, y2);
  DrawLine(x, y2, x, y);
  return 0;
}

// The left and top edges get one shade and the right and bottom the opposite one: dark then light
// when sunken, light then dark when raised. The alpha ends at g_fAlpha, not at the value it had on
// entry.
int MFrame3d(int x, int y, int w, int h, int sunken) {
  float fx = float(x), fy = float(y), x2 = float(x + w - 1), y2 = float(y + h - 1);
  int light = sunken ? 0 : 255;
  SetDrawAlpha(0.3f * g_fAlpha);
  Grey(light);
  DrawLine(fx, y2, fx, fy);
  DrawLine(fx, fy, x2, fy);
  Grey(255 - light);
  DrawLine(x2, fy, x2, y2);
  DrawLine(x2, y2, fx, y2);
  SetDrawAlpha(g_fAlpha);
  return 0;
}

// A faint fill, inset by a pixel to stay inside the frame, then the frame and both diagonals.
// Leaves the layer at alpha 1 and grey 10.
int MNullBox(float x, float y, float w, float h) {
  SetDrawAlpha(0.1f);
  Grey(1);
  DrawRect(x + 1, y + 1, w - 2, h - 2);
  SetDrawAlpha(1);
  Grey(10);
  MFrame(x, y, w, h);
  DrawLine(x, y, x + w, y + h);
  DrawLine(x, y + h, x + w, y);
  return 0;
}

int MColorBox(float x, float y, float w, float h, float cell, int r, int g, int b, int a) {
  // The grid goes first so that it shows through a translucent colour. It changes the drawing
  // colour, so r, g, b must be set after it, and it is drawn at the alpha in force on entry.
  MAlphaGrid(x, y + 1, w, h - 1, cell);
  SetDrawAlpha(a / 255.0f);
  SetDrawColor(r, g, b);
  DrawRect(x + 1, y + 1, w - 2, h - 2);
  SetDrawAlpha(1);
  Grey(10);
  MFrame(x, y, w, h);
  return 0;
}

// Both loops test at their end, so one cell is always drawn. A cell too
// small to move the next row or column on ends that loop (it would never
// finish otherwise).
int MAlphaGrid(float x, float y, float w, float h, float cell) {
  float right = x + w, bottom = y + h;
  int row = Int(y), r = 0;
  float ch = cell;
  do {
    // The shade counter starts at the row number, so neighbouring rows begin with opposite shades
    // and the cells form a checkerboard.
    int col = Int(x + 1), c = r;
    float cw = cell;
    // Cuts the last row to fit: with bottom 25, row 20 and cell 10 the height becomes 5. The
    // column width is cut the same way below.
    if (row + ch > bottom) ch = bottom - row;
    do {
      Grey(c % 2 == 0 ? 128 : 200);
      if (col + cw > right) cw = right - col;
      DrawRect(float(col), float(row), cw, ch);
      ++c;
      int next = Int(col + cell);
      if (next <= col) break;
      col = next;
    } while (col < right);
    int next = Int(row + cell);
    if (next <= row) break;
    row = next;
    ++r;
  } while (row < bottom);
  return 0;
}

// The shaft rises 30 pixels from (x, y), since y grows downwards. The barbs start at the tip and
// the label sits 20 pixels above it.
int MUpArrow(int x, int y, const std::string& text) {
  DrawLine(float(x), float(y), float(x), float(y - 30));
  DrawLine(float(x), float(y - 30), float(x - 3), float(y - 25));
  DrawLine(float(x), float(y - 30), float(x + 3), float(y - 25));
  DrawText(text, float(x - 2), float(y - 50));
  return 0;
}

// The same arrow turned to the right, 30 pixels long, with the label above its tip.
int MRightArrow(int x, int y, const std::string& text) {
  DrawLine(float(x), float(y), float(x + 30), float(y));
  DrawLine(float(x + 30), float(y), float(x + 25), float(y - 3));
  DrawLine(float(x + 30), float(y), float(x + 25), float(y + 3));
  DrawText(text, float(x + 25), float(y - 18));
  return 0;
}

// A panel whose top edge lies at y + 15 and rises to a peak at px. With x 0, w 100 and px 50 the
// edge is flat to 34, climbs to 49, falls from 50 to 65 and runs on to 100. The peak needs about
// 16 pixels of room on either side, or the flat parts run backwards.
int MRectUp(int x, int y, int w, int h, int px) {
  SetDrawAlpha(0.34f);
  Grey(255);
  DrawLine(float(x), float(y + 15), float(px - 16), float(y + 15));
  DrawLine(float(px - 16), float(y + 15), float(px - 1), float(y));
  DrawLine(float(px), float(y), float(px + 15), float(y + 15));
  DrawLine(float(px + 15), float(y + 15), float(x + w), float(y + 15));
  SetDrawAlpha(0.3f);
  Grey(0);
  DrawRect(float(x), float(y + 15), float(w), float(h - 15));
  // Signed-byte alphas: 51 is about 0.40, 30 about 0.24.
  glBegin(GL_POLYGON);
  glColor4b(0, 0, 0, 51);
  glVertex2i(px + 15, y + 15);
  glVertex2i(px - 15, y + 15);
  glVertex2i(px, y);
  glVertex2i(px + 15, y + 15);
  glEnd();
  // A shadow below the top edge, fading from its full alpha at y + 15 to nothing at y + 30
  // whatever h is.
  glBegin(GL_POLYGON);
  glColor4b(0, 0, 0, 0);
  glVertex2i(x, y + 30);
  glColor4b(0, 0, 0, 30);
  glVertex2i(x, y + 15);
  glVertex2i(x + w, y + 15);
  glColor4b(0, 0, 0, 0);
  glVertex2i(x + w, y + 30);
  glEnd();
  return 0;
}

int MDrawDiamond(int x, int y, int r, int filled) {
  // The fill has a fixed orange that ignores the layer's colour and alpha. It is drawn first so
  // that the grey outline lies over its edge.
  if (filled) {
    glBegin(GL_POLYGON);
    glColor4ub(250, 140, 60, 255);
    glVertex2i(x + 1, y - r + 1);
    glVertex2i(x + r + 1, y + 1);
    glVertex2i(x, y + r);
    glVertex2i(x - r, y + 1);
    glEnd();
  }
  Grey(170);
  DrawLine(float(x), float(y - r), float(x + r), float(y));
  DrawLine(float(x + r), float(y), float(x), float(y + r));
  DrawLine(float(x), float(y + r), float(x - r), float(y));
  DrawLine(float(x - r), float(y), float(x), float(y - r));
  return 0;
}

// A triangle with its flat side through the centre and its tip below: r 10 gives s 8, so corners
// at x - 8 and x + 8 on y, and the tip at y + 8.
int MDrawDiamondIn(int x, int y, int r) {
  Grey(140);
  float s = float(r - 2), fx = float(x), fy = float(y);
  DrawLine(fx + s, fy, fx, fy + s);
  DrawLine(fx - s, fy, fx + s, fy);
  DrawLine(fx - s, fy, fx, fy + s);
  return 0;
}

// The reverse of MDrawDiamondIn: the tip is at the centre and the flat side lies s below it.
int MDrawDiamondOut(int x, int y, int r) {
  Grey(140);
  float s = float(r - 2), fx = float(x), fy = float(y);
  DrawLine(fx + s, fy + s, fx, fy);
  DrawLine(fx - s, fy + s, fx + s, fy + s);
  DrawLine(fx - s, fy + s, fx, fy);
  return 0;
}

// Sets no colour, so GL's current one applies. The hexagon has flat top and bottom edges and spans
// 26 * sx by 32 * sy; being convex, it can be fanned from its left corner without a centre vertex.
int FillHex(int x, int y, float z, float sx, float sy) {
  float a = 7 * sx, b = 13 * sx, c = 16 * sy, fx = float(x), fy = float(y);
  glBegin(GL_TRIANGLE_FAN);
  glVertex3f(fx - b, fy, z);
  glVertex3f(fx - a, fy - c, z);
  glVertex3f(fx + a, fy - c, z);
  glVertex3f(fx + b, fy, z);
  glVertex3f(fx + a, fy + c, z);
  glVertex3f(fx - a, fy + c, z);
  glEnd();
  return 0;
}

// Uses the measures of FillHex so that the outline fits the fill. The first corner is repeated at
// the end to close the strip.
int DrawHex(int x, int y, float sx, float sy) {
  float a = 7 * sx, b = 13 * sx, c = 16 * sy, fx = float(x), fy = float(y);
  glBegin(GL_LINE_STRIP);
  glVertex3f(fx - a, fy - c, 0);
  glVertex3f(fx + a, fy - c, 0);
  glVertex3f(fx + b, fy, 0);
  glVertex3f(fx + a, fy + c, 0);
  glVertex3f(fx - a, fy + c, 0);
  glVertex3f(fx - b, fy, 0);
  glVertex3f(fx - a, fy - c, 0);
  glEnd();
  return 0;
}

// Emits four vertices and nothing else: the caller opens glBegin with a suitable mode such as
// GL_QUADS and closes it, and can put many squares in one batch.
int DrawQuad(int x, int y, int size) {
  float fx = float(x), fy = float(y), s = float(size);
  glVertex3f(fx, fy, 0);
  glVertex3f(fx + s, fy, 0);
  glVertex3f(fx + s, fy + s, 0);
  glVertex3f(fx, fy + s, 0);
  return 0;
}
