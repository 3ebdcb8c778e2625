/*
 * Draws the editor's helper shapes with immediate-mode OpenGL and prints a few facts about the
 * context. The small helpers at the top emit only vertices, so whoever calls them must hold the
 * matching glBegin block open. Ray, Light and the public drawing functions open and close their
 * own blocks and so have to be called outside one. The three GLDrawLight variants differ only in
 * the sizes and the path flag they hand to Light, which comes back to GLDrawLight for the copies
 * of a type 10 light.
 */
#include "source/gl/mglgizmos.h"

#include <GL/glew.h>

#include <cmath>

#include "platform/system/runtime.h"
#include "platform/video/glinfo.h"
#include "source/gl/mglcamera.h"

namespace {

// Emits two vertices and nothing else: the caller has GL_LINES open and has set the colour.
void Line(float x1, float y1, float z1, float x2, float y2, float z2) {
  glVertex3f(x1, y1, z1);
  glVertex3f(x2, y2, z2);
}

// The twelve edges of the cube of half-size h about (x, y, z): along x, then
// z, then y, each from its negative to its positive end.
void WireCube(float x, float y, float z, float h) {
  // The x edges: each sign pair of dy and dz gives one edge, four in all.
  for (float dy : {-h, h})
    for (float dz : {-h, h}) Line(x - h, y + dy, z + dz, x + h, y + dy, z + dz);
  // The four sign pairs serve twice, as (x, y) offsets for the edges along z and as (x, z) offsets
  // for those along y.
  const float xy[4][2] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
  for (const auto& o : xy) Line(x + o[0], y + o[1], z - h, x + o[0], y + o[1], z + h);
  for (const auto& o : xy) Line(x + o[0], y - h, z + o[1], x + o[0], y + h, z + o[1]);
}

// The cube sits at the second point, so the end of the ray can be told from its start. It opens
// its own GL_LINES block, which is why Light calls it before opening another.
int Ray(float x1, float y1, float z1, float x2, float y2, float z2, float r, float g, float b,
        float h) {
  glBegin(GL_LINES);
  glColor4f(r, g, b, 1);
  WireCube(x2, y2, z2, h);
  Line(x1, y1, z1, x2, y2, z2);
  glEnd();
  return 0;
}

// The four diagonals of the cube of half-size h about p.
void DiagonalCross(float x, float y, float z, float h) {
  // Each line joins two opposite corners and so passes through the centre; the caller's block and
  // colour apply.
  Line(x - h, y + h, z - h, x + h, y - h, z + h);
  Line(x - h, y + h, z + h, x + h, y - h, z - h);
  Line(x - h, y - h, z - h, x + h, y + h, z + h);
  Line(x - h, y - h, z + h, x + h, y + h, z - h);
}

// The axis cross of half-length h: x from its negative end, y and z from
// their positive ends.
void AxisCross(float x, float y, float z, float h) {
  Line(x - h, y, z, x + h, y, z);
  Line(x, y + h, z, x, y - h, z);
  Line(x, y, z + h, x, y, z - h);
}

// One unit along each axis in both directions. The distance is fixed and does not follow the size
// of the light.
constexpr float kUnitOffsets[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                      {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

// The light family: its ray, its crosses and, for type 10, six full-size
// copies with source and target moved together.
struct LightLook {
  // Half-sizes of the cube at the ray's target, of the diagonal cross at the light and of the axis
  // cross, which only type 20 draws.
  float raySize, cross, axisCross;
  bool debugPath;
};

int Light(const LightLook& look, int type, float x, float y, float z, float tx, float ty, float tz,
          float r, float g, float b, float reserved, float size) {
  Ray(x, y, z, tx, ty, tz, r, g, b, look.raySize);
  glBegin(GL_LINES);
  // Walks from the world origin to the light one axis at a time. A light at (3, 4, 5) gives (0, 0,
  // 0) to (3, 0, 0) in red, on to (3, 0, 5) in blue and up to (3, 4, 5) in green, the axis colours
  // of GLDrawAxis.
  if (look.debugPath) {
    glColor4f(1, 0, 0, 1);
    Line(0, 0, 0, x, 0, 0);
    glColor4f(0, 0, 1, 1);
    Line(x, 0, 0, x, 0, z);
    glColor4f(0, 1, 0, 1);
    Line(x, 0, z, x, y, z);
  }
  // The path may have left green as the current colour, so the light's own is set again.
  glColor4f(r, g, b, 1);
  DiagonalCross(x, y, z, look.cross);
  if (type == 20) AxisCross(x, y, z, look.axisCross);
  glEnd();
  // The block has to be closed by now, as each copy opens its own. The copies are of type 99,
  // which matches neither 10 nor 20, so the recursion ends after one level.
  if (type == 10)
    for (const auto& o : kUnitOffsets)
      GLDrawLight(99, x + o[0], y + o[1], z + o[2], tx + o[0], ty + o[1], tz + o[2], r, g, b,
                  reserved, size);
  return 0;
}

// One floor or wall quad: the corners' two free coordinates into a point.
using Place = void (*)(float a, float b);

// Each row holds four corners as (a, b) pairs, and place adds the coordinate that is constant over
// the surface. The caller has GL_QUADS open; the lambdas passed in capture nothing, which lets
// them convert to the plain function pointer.
void Quads(const float (*corners)[8], int count, Place place) {
  for (int q = 0; q < count; ++q)
    for (int k = 0; k < 4; ++k) place(corners[q][2 * k], corners[q][2 * k + 1]);
}

// Pairs are (x, z). The tiles cover 1 to 9 on either side of both axes; the strips below fill the
// middle band from -1 to 1 and the border from 9 to 10.
constexpr float kFloorTiles[4][8] = {{-9, -9, -9, -1, -1, -1, -1, -9}, {1, -9, 1, -1, 9, -1, 9, -9},
                                     {-9, 9, -1, 9, -1, 1, -9, 1},     {1, 9, 9, 9, 9, 1, 1, 1}};
constexpr float kFloorStrips[6][8] = {
    {-10, -10, -10, -9, 10, -9, 10, -10}, {-10, -9, -10, 9, -9, 9, -9, -9},
    {-1, -9, -1, 9, 1, 9, 1, -9},         {9, -9, 9, 9, 10, 9, 10, -9},
    {-9, -1, -9, 1, 9, 1, 9, -1},         {-10, 9, -10, 10, 10, 10, 10, 9}};
// Pairs are (y, z) here: the wall stands from height 0 to 20 and runs from -10 to 10 in z.
constexpr float kRightPanels[4][8] = {{19, -9, 11, -9, 11, -1, 19, -1}, {1, -9, 1, -1, 9, -1, 9, -9},
                                      {19, 9, 19, 1, 11, 1, 11, 9},     {1, 9, 9, 9, 9, 1, 1, 1}};
constexpr float kRightStrips[6][8] = {
    {20, -10, 19, -10, 19, 10, 20, 10}, {9, -9, 9, 9, 11, 9, 11, -9},
    {0, -10, 0, 10, 1, 10, 1, -10},     {19, -10, 1, -10, 1, -9, 19, -9},
    {19, -1, 1, -1, 1, 1, 19, 1},       {19, 9, 1, 9, 1, 10, 19, 10}};
// Pairs are (x, y), with x from -10 to 10 and height from 0 to 20.
constexpr float kBackPanels[4][8] = {{-9, 9, -9, 1, -1, 1, -1, 9}, {1, 9, 1, 1, 9, 1, 9, 9},
                                     {-9, 19, -9, 11, -1, 11, -1, 19}, {1, 19, 1, 11, 9, 11, 9, 19}};
constexpr float kBackStrips[6][8] = {
    {-10, 20, -10, 19, 10, 19, 10, 20}, {-9, 9, 9, 9, 9, 11, -9, 11},
    {-10, 0, 10, 0, 10, 1, -10, 1},     {-10, 19, -10, 1, -9, 1, -9, 19},
    {-1, 19, -1, 1, 1, 1, 1, 19},       {9, 19, 9, 1, 10, 1, 10, 19}};

}  // namespace

// Prints the masked bit itself, not 0 or 1: a stencil buffer shows as "stencilbuffer=16" and a
// missing one as "stencilbuffer=0".
int DebugModes() {
  int flags = GLContextFlags();
  Print("backbuffer=" + std::to_string(flags & 2));
  Print("depthbuffer=" + std::to_string(flags & 8));
  Print("alphabuffer=" + std::to_string(flags & 4));
  Print("stencilbuffer=" + std::to_string(flags & 16));
  Print("accumbuffer=" + std::to_string(flags & 32));
  return 0;
}

// The table runs from newest to oldest and the first entry set wins, so the order of the rows
// matters. GLEW fills these flags in glewInit; before that none is set and an empty line is
// printed. A context above 3.0 still shows as 3.0.
int DebugGLVersion() {
  const struct {
    bool set;
    const char* name;
  } versions[] = {{bool(GLEW_VERSION_3_0), "GL_VERSION_3_0"}, {bool(GLEW_VERSION_2_1), "GL_VERSION_2_1"},
                  {bool(GLEW_VERSION_2_0), "GL_VERSION_2_0"}, {bool(GLEW_VERSION_1_5), "GL_VERSION_1_5"},
                  {bool(GLEW_VERSION_1_4), "GL_VERSION_1_4"}, {bool(GLEW_VERSION_1_3), "GL_VERSION_1_3"},
                  {bool(GLEW_VERSION_1_2), "GL_VERSION_1_2"}, {bool(GLEW_VERSION_1_1), "GL_VERSION_1_1"}};
  for (const auto& v : versions)
    if (v.set) {
      Print(v.name);
      return 0;
    }
  Print("");
  return 0;
}

int DebugInitText() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Enabling and disabling GL_TEXTURE_2D acts on the active unit, so unit 0 is selected before
  // texturing is switched off.
  glActiveTexture(GL_TEXTURE0);
  glClientActiveTexture(GL_TEXTURE0);
  glDisable(GL_TEXTURE_2D);
  return 0;
}

// Fills the floor and walls first and then draws the lines over them. The camera serves as a
// calculator for normals, and its SNX, SNY and SNZ are read straight after each call because the
// next one replaces them.
int GLDrawAxis(TGLCamera& camera, int flags) {
  if (flags == 0) return 0;
  glBegin(GL_QUADS);
  if (flags & 4) {
    // The three points lie at y = 2, not on the floor, but a parallel plane has the same normal.
    camera.CalculateSurfaceNormal(-9, 2, -9, -9, 2, -1, -1, 2, -1);
    glNormal3f(camera.SNX, camera.SNY, camera.SNZ);
    glColor4f(0.58f, 0.59f, 0.56f, 1);
    // The surface lies 0.01 below the grid's plane y = 0, so the lines and the floor do not fight
    // for the same depth. The walls are moved outwards by the same amount.
    Quads(kFloorTiles, 4, [](float x, float z) { glVertex3f(x, -0.01f, z); });
    glColor4f(0.56f, 0.58f, 0.6f, 1);
    Quads(kFloorStrips, 6, [](float x, float z) { glVertex3f(x, -0.01f, z); });
  }
  if (flags & 8) {
    camera.CalculateSurfaceNormal(10, 19, -9, 10, 11, -9, 10, 11, -1);
    glNormal3f(camera.SNX, camera.SNY, camera.SNZ);
    glColor4f(0.58f, 0.54f, 0.44f, 1);
    Quads(kRightPanels, 4, [](float y, float z) { glVertex3f(10.01f, y, z); });
    glColor4f(0.54f, 0.54f, 0.46f, 1);
    Quads(kRightStrips, 6, [](float y, float z) { glVertex3f(10.01f, y, z); });
    // The normal is current state that applies to the vertices after it, so the back wall sets its
    // own before its first quad.
    camera.CalculateSurfaceNormal(-9, 9, -10, -9, 1, -10, -1, 1, -10);
    glNormal3f(camera.SNX, camera.SNY, camera.SNZ);
    glColor4f(0.51f, 0.5f, 0.45f, 1);
    Quads(kBackPanels, 4, [](float x, float y) { glVertex3f(x, y, -10.01f); });
    glColor4f(0.46f, 0.49f, 0.47f, 1);
    Quads(kBackStrips, 6, [](float x, float y) { glVertex3f(x, y, -10.01f); });
  }
  glEnd();
  // Flag 2 counts only together with flag 1: flags = 2 alone draws nothing, and flags = 12 ends
  // here with the floor and both walls.
  if (!(flags & 1)) return 0;

  glBegin(GL_LINES);
  glColor4f(0.4f, 0.4f, 0.4f, 0.5f);
  for (int i = -10; i <= 10; ++i) {
    float f = float(i);
    // The two middle lines are left out because the coloured x and z axes are drawn there.
    if (i != 0) {
      Line(f, 0, -10, f, 0, 10);
      Line(-10, 0, f, 10, 0, f);
    }
    // Adding 10 turns the range -10 to 10 into heights 0 to 20: i = -10 gives the line at the foot
    // of the walls and i = 10 the one at their top. The middle line is kept on the walls.
    if (flags & 2) {
      Line(-10, f + 10, -10, 10, f + 10, -10);
      Line(f, 20, -10, f, 0, -10);
      Line(10, f + 10, -10, 10, f + 10, 10);
      Line(10, 20, f, 10, 0, f);
    }
  }
  // Blue is z, green y and red x. The short stroke from 1 back to 0.7 on each is half an arrowhead
  // and marks the positive direction.
  glColor4f(0, 0, 1, 1);
  Line(0, 0, -10, 0, 0, 10);
  Line(0, 0, 1, 0, 0.3f, 0.7f);
  glColor4f(0, 1, 0, 1);
  Line(0, -10, 0, 0, 10, 0);
  Line(0, 1, 0, 0.3f, 0.7f, 0);
  glColor4f(1, 0, 0, 1);
  Line(-10, 0, 0, 10, 0, 0);
  Line(1, 0, 0, 0.7f, 0, 0.3f);
  glEnd();
  return 0;
}

int GLDrawRay(float x1, float y1, float z1, float x2, float y2, float z2, float r, float g,
              float b) {
  return Ray(x1, y1, z1, x2, y2, z2, r, g, b, 0.1f);
}

int GLDrawRaySmall(float x1, float y1, float z1, float x2, float y2, float z2, float r, float g,
                   float b) {
  return Ray(x1, y1, z1, x2, y2, z2, r, g, b, 0.01f);
}

// The ray is finished first, as it has a block of its own. The marker is flat in the plane of
// constant z through the start point, so it is seen edge-on from the side.
int GLDrawWindSmall(float x, float y, float z, float tx, float ty, float tz, float r, float g,
                    float b) {
  GLDrawRaySmall(x, y, z, tx, ty, tz, r, g, b);
  glBegin(GL_LINES);
  glColor4f(r, g, b, 1);
  // The fifth point repeats the first, so four segments from k to k + 1 close the square.
  const float square[5][2] = {{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}, {-0.2f, 0.2f}, {-0.2f, -0.2f}};
  for (int k = 0; k < 4; ++k)
    Line(x + square[k][0], y + square[k][1], z, x + square[k + 1][0], y + square[k + 1][1], z);
  // Five points make the four strokes of a W inside the square.
  const float w[5][2] = {{-0.12f, 0.03f}, {-0.06f, -0.03f}, {0, 0.03f}, {0.06f, -0.03f}, {0.12f, 0.03f}};
  for (int k = 0; k < 4; ++k) Line(x + w[k][0], y + w[k][1], z, x + w[k + 1][0], y + w[k + 1][1], z);
  glEnd();
  return 0;
}

int GLDrawLight(int type, float x, float y, float z, float tx, float ty, float tz, float r,
                float g, float b, float reserved, float size) {
  return Light({0.1f, 0.2f, 0.6f, false}, type, x, y, z, tx, ty, tz, r, g, b, reserved, size);
}

// The light's own shapes are a tenth of those of GLDrawLight, but the six copies of type 10 come
// out at full size because Light draws them through GLDrawLight.
int GLDrawLightSmall(int type, float x, float y, float z, float tx, float ty, float tz, float r,
                     float g, float b, float reserved, float size) {
  return Light({0.01f, 0.02f, 0.06f, false}, type, x, y, z, tx, ty, tz, r, g, b, reserved, size);
}

int GLDrawLightSmallDebug(int type, float x, float y, float z, float tx, float ty, float tz,
                          float r, float g, float b, float reserved, float size) {
  return Light({0.01f, 0.02f, 0.06f, true}, type, x, y, z, tx, ty, tz, r, g, b, reserved, size);
}

// Unlike GLDrawLight, it takes a direction instead of a target and draws no cube at the end of the
// line. The one block opened here is shared by the cases of the switch.
int GLDrawLight2(int type, float x, float y, float z, float dx, float dy, float dz, float r,
                 float g, float b, float reserved, float size) {
  glBegin(GL_LINES);
  glColor4f(r, g, b, 1);
  DiagonalCross(x, y, z, 0.2f);
  // Draws from the light to p + kD; the length of D therefore scales the line.
  auto along = [&](float k) { Line(x, y, z, x + k * dx, y + k * dy, z + k * dz); };
  switch (type) {
    case 99:
      along(1);
      break;
    case 20:
      AxisCross(x, y, z, 0.4f);
      along(5);
      break;
    case 12:
      along(size);
      break;
    case 10:
      along(1);
      // The copies open blocks of their own, so this one is closed first.
      glEnd();
      // D is passed on unchanged: the copies' rays end at the point D.
      for (const auto& o : kUnitOffsets)
        GLDrawLight(99, x + o[0], y + o[1], z + o[2], dx, dy, dz, r, g, b, reserved, size);
      // Returns instead of breaking, because the glEnd after the switch would close a block that
      // is no longer open.
      return 0;
    case 2: {
      Line(x + size, y, z, x - size, y, z);
      Line(x, y + size, z, x, y - size, z);
      Line(x, y, z + size, x, y, z - size);
      // Three circles of radius 0.7 x size x sqrt 2, turned by 45 degrees.
      float k = 0.7f * size;
      float pu = 0, pv = 0;
      // The pass at -10 only sets the first previous point; drawing starts at 0. With size 10, k
      // is 7 and angle 0 gives the point (7, 7), about 9.9 from the centre.
      for (int a = -10; a <= 360; a += 10) {
        float u = k * float(Cos(a) - Sin(a)), v = k * float(Cos(a) + Sin(a));
        if (a > -10) {
          // The same pair (u, v) is used in the xy, yz and zx planes, one circle in each.
          Line(x + pu, y + pv, z, x + u, y + v, z);
          Line(x, y + pu, z + pv, x, y + u, z + v);
          Line(x + pv, y, z + pu, x + v, y, z + u);
        }
        pu = u;
        pv = v;
      }
      break;
    }
    // Other types show just the diagonal cross.
    default:
      break;
  }
  glEnd();
  return 0;
}
