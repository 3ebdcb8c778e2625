/*
 * Finds the resource folders at start-up and draws flat shapes in immediate-mode OpenGL. GLXSetRes
 * turns the canvas size into the factors that GLXDrawLine and GLXDrawGrid read, so it has to run
 * before them; the other shapes take their coordinates as given. A colour set inside a shape stays
 * current afterwards, and shapes that set none take the colour left by earlier drawing.
 */
#include "Pecklon/glx.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "platform/system/files.h"
#include "source/gl/mglshader.h"
#include "source/models/models.h"
#include "source/render/modelgl.h"

int StartGLX() {
  static bool started = false;
  if (started) return 0;
  // Set before the work, so a later call returns at once and does not settle the folders again.
  started = true;
  // The shell has no start-up of its own. The model renderer's gives
  // ModelDir and the shader unit's ShaderDir their first values; the model
  // store's builds the built-in models.
  InitModelGL();
  StartMGLShader();
  InitModels();
  // Must come last: the units above assign the folders that this tests.
  return SettleGameFolders();
}

int SettleGameFolders() {
  if (FileType(ModelDir) != FILETYPE_DIR) ModelDir = AppDir() + "/resources/models/";
  if (FileType(ShaderDir) != FILETYPE_DIR) ShaderDir = AppDir() + "/resources/shaders/";
  return 0;
}

// Unlike the model and shader folders, this path is not tested for existence.
TGLX::TGLX() : SoundDir(AppDir() + "/resources/sounds/") {}

// A track from 100 to 360 has the usable range 130 to 330, so pos 180 gives 50 / 200 = 0.25.
int TGLX::SetGameSlider(float pos, float min, float max) {
  float left = min + 30, right = max - 30;
  float value = (pos - left) * (1.0f / (right - left));
  // A zero span gives an infinity or, at the left end itself, NaN.
  if (!(value >= 0)) value = 0;
  // Also turns a positive infinity from a zero span into 1.
  if (value > 1) value = 1;
  GameSlider = value;
  return 0;
}

int TGLX::GLXSetRes(int width, int height) {
  // A refused size leaves all five fields as they were.
  if (width < 10 || height < 10) return 0;
  GLXXRes = width;
  GLXYRes = height;
  // At width 640 the factor is 0.003125, so x = 320 lands on 1.
  GLXXDiff = 2.0f / width;
  GLXYDiff = 2.0f / height;
  GLX = static_cast<float>(0.413 * width / height);
  return 0;
}

int TGLX::GLXDrawLine(float x1, float y1, float x2, float y2) {
  glBegin(GL_LINES);
  glVertex3f(x1 * GLXXDiff, y1 * GLXYDiff, 0);
  glVertex3f(x2 * GLXXDiff, y2 * GLXYDiff, 0);
  glEnd();
  return 0;
}

namespace {

// True for a finite step that moves a single-precision sum anywhere between
// -reach and reach: the loops below would not end otherwise.
bool StepMoves(float step, float reach) { return std::isfinite(step) && step > 0 && reach + step > reach; }

}  // namespace

int TGLX::GLXDrawGrid(float columns, float rows) {
  const float sx = GLX / columns * 2;
  // Rows are counted over the band from -0.41 to 0.41, while the lines run on to 4.1 either way:
  // 10 rows give a step of 0.082.
  const float sy = 0.82f / rows;
  const float edge = 4.1f;
  // The negated tests refuse NaN too. A GLX still at 0 gives a zero step and draws nothing. The
  // reach includes GLX because x starts at -GLX, which may lie beyond the edge on a very wide
  // canvas.
  if (!(columns > 0) || !(rows > 0) || !StepMoves(sy, edge) || !StepMoves(sx, std::max(edge, std::fabs(GLX)))) return 0;
  glBegin(GL_LINES);
  glColor4f(1, 1, 1, 0.5f);
  float y = -edge;
  do {
    glVertex3f(-GLX, y, 0);
    glVertex3f(GLX, y, 0);
    y += sy;
  } while (y <= edge);
  float x = -GLX;
  do {
    glVertex3f(x, -edge, 0);
    glVertex3f(x, edge, 0);
    x += sx;
  } while (x <= edge);
  // Two green diagonals cross out the single cell whose corner is (-GLX, -0.41).
  glColor4f(0, 1, 0, 0.5f);
  glVertex3f(-GLX, -0.41f, 0);
  glVertex3f(-GLX + sx, -0.41f + sy, 0);
  glVertex3f(-GLX + sx, -0.41f, 0);
  glVertex3f(-GLX, -0.41f + sy, 0);
  glEnd();
  return 0;
}

int TGLX::GLXDrawRect(float x, float y, float w, float h) {
  glBegin(GL_TRIANGLE_FAN);
  glVertex3f(x, y, 0);
  glVertex3f(x + w, y, 0);
  glVertex3f(x + w, y + h, 0);
  glVertex3f(x, y + h, 0);
  glEnd();
  return 0;
}

int TGLX::GLXDrawVerticalRect(float x, float y, float w, float h, float r1, float g1, float b1, float r2, float g2,
                              float b2) {
  glBegin(GL_TRIANGLE_FAN);
  glColor4f(r1, g1, b1, 1);
  glVertex3f(x, y, 0);
  glVertex3f(x + w, y, 0);
  glColor4f(r2, g2, b2, 1);
  glVertex3f(x + w, y + h, 0);
  glVertex3f(x, y + h, 0);
  glEnd();
  return 0;
}

int TGLX::GLXDrawHorizontalRect(float x, float y, float w, float h, float r1, float g1, float b1, float r2,
                                float g2, float b2) {
  glBegin(GL_TRIANGLE_FAN);
  glColor4f(r1, g1, b1, 1);
  glVertex3f(x, y, 0);
  glColor4f(r2, g2, b2, 1);
  glVertex3f(x + w, y, 0);
  glVertex3f(x + w, y + h, 0);
  // The fan comes back to the edge at x for its last corner, so colour 1 is set again.
  glColor4f(r1, g1, b1, 1);
  glVertex3f(x, y + h, 0);
  glEnd();
  return 0;
}

int TGLX::GLXDrawDiamondRect(float x, float y, float w, float h, float r1, float g1, float b1, float r2, float g2,
                             float b2) {
  const float xw = x + w, yh = y + h, cx = x + w * 0.5f, cy = y + h * 0.5f;
  const float z = 0.9999f;
  auto rim = [&] { glColor4f(r1, g1, b1, 1); };
  auto centre = [&] { glColor4f(r2, g2, b2, 1); };
  glBegin(GL_TRIANGLES);
  // The four corners outside the diamond.
  rim();
  glVertex3f(x, y, z), glVertex3f(cx, y, z), glVertex3f(x, cy, z);
  glVertex3f(cx, y, z), glVertex3f(xw, y, z), glVertex3f(xw, cy, z);
  glVertex3f(xw, cy, z), glVertex3f(xw, yh, z), glVertex3f(cx, yh, z);
  glVertex3f(cx, yh, z), glVertex3f(x, yh, z), glVertex3f(x, cy, z);
  // The diamond, shading from its tips to the centre.
  glVertex3f(x, cy, z), glVertex3f(cx, y, z), centre(), glVertex3f(cx, cy, z);
  // Starts in the centre colour still current from the triangle before, as the next one starts in
  // the rim colour; reordering these lines would change the shading.
  glVertex3f(cx, cy, z), rim(), glVertex3f(cx, y, z), glVertex3f(xw, cy, z);
  glVertex3f(xw, cy, z), glVertex3f(cx, yh, z), centre(), glVertex3f(cx, cy, z);
  glVertex3f(cx, cy, z), rim(), glVertex3f(cx, yh, z), glVertex3f(x, cy, z);
  glEnd();
  return 0;
}

int TGLX::GLXDrawDiamond(float x, float y, float w, float h) {
  const float xw = x + w, yh = y + h, cx = x + w * 0.5f, cy = y + h * 0.5f;
  glBegin(GL_TRIANGLE_FAN);
  glVertex3f(cx, cy, 0);
  glVertex3f(x, cy, 0);
  glVertex3f(cx, y, 0);
  glVertex3f(xw, cy, 0);
  glVertex3f(cx, yh, 0);
  // Repeats the first tip to close the fan; without it the quarter between the y + h tip and the x
  // tip would be missing.
  glVertex3f(x, cy, 0);
  glEnd();
  return 0;
}
