/*
 * Keeps an eye and a look-at point together with the angles between them, and turns them into GL
 * matrices. Orbiting moves the eye around the look-at point, while looking moves the look-at point
 * around the eye; both go through one routine that rewrites positions and angles together. Mouse
 * drags work from a snapshot taken at their start, not from the previous move. SetView loads fresh
 * matrices, whereas the movement methods that end in Lookat multiply onto the current one, so the
 * caller must have prepared it.
 */
#include "source/gl/mglcamera.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>

#include "platform/system/runtime.h"

std::function<TCameraInput()> CameraInputSource;

namespace {

float Length(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }

// Width over height; a zero height (a minimised canvas) counts as 1 so that
// nothing divides by zero. A zero width gives 0, which gluPerspective refuses.
float Aspect(float w, float h) { return w / (h != 0 ? h : 1.0f); }

// Event ids and key codes the stand-alone viewer reacts to.
enum {
  kAppTerminate = 0x103,
  kKeyDown = 0x201,
  kMouseDown = 0x401,
  kMouseMove = 0x403,
  kWindowClose = 0x4003,
};

}  // namespace

// ---- Matrices ---------------------------------------------------------------

int TGLCamera::SetViewSizes(float w, float h, int type) {
  float aspectRatio = Aspect(w, h);
  Y2d = 0.413f;
  X2d = aspectRatio * 0.413f;
  Z2d = 0.413f;
  // sizing is the full 2D width, capped at 1: a square window gives 0.826, and 16:9 would give
  // about 1.47 and so becomes 1.
  sizing = X2d * 2;
  if (sizing < 0) sizing = sizing / 6 * 7.5f;
  if (sizing > 1) sizing = 1;
  ViewType = type;
  return 0;
}

// Also stores the view type, which later decides how ClampX limits the tilt. Types 0 and 1 get a
// narrow 8 degree field of view, others 45. The model-view matrix is left selected.
int TGLCamera::SetView(float w, float h, int type) {
  SetViewSizes(w, h, type);
  float aspectRatio = Aspect(w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(type == 0 || type == 1 ? 8.0 : 45.0, double(aspectRatio), double(0.1f), 40000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // OffsetY raises both points equally, so the picture shifts without changing the view direction
  // or the stored positions.
  gluLookAt(EyePosX, EyePosY + OffsetY, EyePosZ, LookatPosX, LookatPosY + OffsetY, LookatPosZ, 0,
            1, 0);
  return 0;
}

// Draws from the eye and target passed in; the camera's own points and angles are neither read nor
// changed.
int TGLCamera::setFromView(float w, float h, float ex, float ey, float ez, float tx, float ty,
                           float tz) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, Aspect(w, h), near, far);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(ex, ey, ez, tx, ty, tz, 0, 1, 0);
  return 0;
}

// Height and depth get the same value, and the eye's x stays: type 1 with n = 4 puts both at 20.
// The angles are not refreshed here.
int TGLCamera::SetCamView(int type, int n) {
  int m = type == 0 ? n * 2 : type == 1 ? n * 5 : n;
  EyePosY = EyePosZ = float(m);
  return 0;
}

int TGLCamera::SetDifferences() {
  XDiff = EyePosX - LookatPosX;
  YDiff = EyePosY - LookatPosY;
  ZDiff = EyePosZ - LookatPosZ;
  return 0;
}

float TGLCamera::GetLength() {
  SetDifferences();
  return Length(XDiff, YDiff, ZDiff);
}

// ---- Angles -----------------------------------------------------------------

int TGLCamera::GetAngles() {
  float dx = EyePosX - LookatPosX, dy = EyePosY - LookatPosY, dz = EyePosZ - LookatPosZ;
  LookatYRot = float(ATan2(dz, dx));
  LookatXRot = float(ATan2(dy, dz));
  CameraXRot = 180 - LookatXRot;
  CameraYRot = 0 - LookatYRot;
  if (ViewType == 0) CameraXRot = 55;
  return 0;
}

int TGLCamera::ResetRot() {
  CameraXRot = CameraYRot = 0;
  return GetAngles();
}

// Keeping x within 1 to 179 stops the view line from becoming vertical, where it would be parallel
// to the up vector (0, 1, 0) and gluLookAt would have no sideways direction. Type 0 has a fixed
// tilt whatever is asked.
float TGLCamera::ClampX(float x) const {
  if (ViewType == 0) return 55;
  return x < 1 ? 1 : x > 179 ? 179 : x;
}

// Puts the eye on a sphere around the look-at point, keeping the distance d. x is measured down
// from straight up and y around the vertical from +z: with the look-at point at the origin and d =
// 10, x = 90 and y = 90 put the eye at (10, 0, 0).
int TGLCamera::LookatXYRotate(float x, float y) {
  float d = Length(EyePosX - LookatPosX, EyePosY - LookatPosY, EyePosZ - LookatPosZ);
  x = ClampX(x);
  LookatXRot = x;
  LookatYRot = y;
  CameraXRot = 180 - x;
  CameraYRot = 0 - y;
  EyePosY = float(LookatPosY + d * Cos(x));
  double h = d * Sin(x);
  EyePosX = float(LookatPosX + h * Sin(y));
  EyePosZ = float(LookatPosZ + h * Cos(y));
  return 0;
}

// The counterpart of LookatXYRotate: the eye stays and the look-at point moves at the same
// distance. The angles are first converted to the look-at pair, so both routines share one
// formula, here subtracted from the eye.
int TGLCamera::CameraXYRotate(float x, float y) {
  float d = Length(EyePosX - LookatPosX, EyePosY - LookatPosY, EyePosZ - LookatPosZ);
  CameraXRot = ClampX(x);
  CameraYRot = y;
  LookatXRot = 180 - CameraXRot;
  LookatYRot = 0 - CameraYRot;
  LookatPosY = float(EyePosY - d * Cos(LookatXRot));
  double h = d * Sin(LookatXRot);
  LookatPosX = float(EyePosX - h * Sin(LookatYRot));
  LookatPosZ = float(EyePosZ - h * Cos(LookatYRot));
  return 0;
}

int TGLCamera::LookUp(float a) { return CameraXRotate(CameraXRot + a); }
int TGLCamera::LookDown(float a) { return CameraXRotate(CameraXRot - a); }
// In type 0 a sideways look does nothing and returns 0.
int TGLCamera::LookLeft(float a) { return ViewType != 0 ? CameraYRotate(CameraYRot + a) : 0; }
int TGLCamera::LookRight(float a) { return ViewType != 0 ? CameraYRotate(CameraYRot - a) : 0; }
int TGLCamera::CameraXRotate(float a) { return CameraXYRotate(a, CameraYRot); }
int TGLCamera::CameraYRotate(float a) { return CameraXYRotate(CameraXRot, a); }
// An x of 90 brings the look-at point level with the eye, except in type 0, where ClampX replaces
// it.
int TGLCamera::CameraCenter() { return CameraXYRotate(90, CameraYRot); }
int TGLCamera::OrbitLeft(float a) { return LookatXYRotate(LookatXRot, LookatYRot + a); }
int TGLCamera::OrbitRight(float a) { return LookatXYRotate(LookatXRot, LookatYRot - a); }
int TGLCamera::OrbitUp(float a) { return LookatXYRotate(LookatXRot + a, LookatYRot); }
int TGLCamera::OrbitDown(float a) { return LookatXYRotate(LookatXRot - a, LookatYRot); }
int TGLCamera::LookatXRotate(float a) { return LookatXYRotate(a, LookatYRot); }
int TGLCamera::LookatYRotate(float a) { return LookatXYRotate(LookatXRot, a); }

// ---- Movement ---------------------------------------------------------------

int TGLCamera::Zoom(float f) {
  float dx = EyePosX - LookatPosX, dy = EyePosY - LookatPosY, dz = EyePosZ - LookatPosZ;
  // A factor of 0, or points that already coincide, is ignored: once the distance is 0 the
  // direction is lost and no later factor could restore it. Otherwise 0.9 turns a distance of 10
  // into 9.
  if (Length(dx, dy, dz) * f == 0) return 0;
  EyePosX = LookatPosX + dx * f;
  EyePosY = LookatPosY + dy * f;
  EyePosZ = LookatPosZ + dz * f;
  return 0;
}

int TGLCamera::SetOffsetY(float offset) {
  OffsetY = offset;
  return 0;
}

int TGLCamera::MoveForward(float s) {
  float vx = LookatPosX - EyePosX, vy = LookatPosY - EyePosY, vz = LookatPosZ - EyePosZ;
  float l = Length(vx, vy, vz);
  // Coinciding points give no direction to move in, and the division below would be by zero.
  // Otherwise both points shift by s, so distance and angles still hold.
  if (l == 0) return 0;
  float sx = vx / l * s, sy = vy / l * s, sz = vz / l * s;
  LookatPosX += sx, LookatPosY += sy, LookatPosZ += sz;
  EyePosX += sx, EyePosY += sy, EyePosZ += sz;
  return 0;
}

int TGLCamera::MoveBackward(float s) { return MoveForward(-s); }

// Multiplies the view onto the current matrix without loading the identity first, so repeated
// calls accumulate. OffsetY is not applied.
int TGLCamera::Lookat() {
  gluLookAt(EyePosX, EyePosY, EyePosZ, LookatPosX, LookatPosY, LookatPosZ, 0, 1, 0);
  return 0;
}

int TGLCamera::MoveTo(float x, float y, float z) {
  // The look-at point takes the same shift as the eye, so this must run before the eye is
  // overwritten.
  LookatPosX += x - EyePosX;
  LookatPosY += y - EyePosY;
  LookatPosZ += z - EyePosZ;
  EyePosX = x, EyePosY = y, EyePosZ = z;
  return Lookat();
}

int TGLCamera::Move(float dx, float dy, float dz) {
  EyePosX += dx, EyePosY += dy, EyePosZ += dz;
  LookatPosX += dx, LookatPosY += dy, LookatPosZ += dz;
  return Lookat();
}

int TGLCamera::MoveEye(float dx, float dy, float dz) {
  EyePosX += dx, EyePosY += dy, EyePosZ += dz;
  return Lookat();
}

int TGLCamera::MoveLookat(float dx, float dy, float dz) {
  LookatPosX += dx, LookatPosY += dy, LookatPosZ += dz;
  return Lookat();
}

int TGLCamera::SetCamera(float ex, float ey, float ez, float lx, float ly, float lz) {
  EyePosX = ex, EyePosY = ey, EyePosZ = ez;
  LookatPosX = lx, LookatPosY = ly, LookatPosZ = lz;
  Lookat();
  // The angles are derived from the positions, so they are refreshed only after both points are
  // set.
  return ResetRot();
}

int TGLCamera::SetEye(float x, float y, float z) {
  EyePosX = x, EyePosY = y, EyePosZ = z;
  Lookat();
  return ResetRot();
}

int TGLCamera::SetLookat(float x, float y, float z) {
  LookatPosX = x, LookatPosY = y, LookatPosZ = z;
  Lookat();
  return ResetRot();
}

// Holds one saved view, not a stack: a second Push replaces the first. Angles are not saved, and
// the fields are separate from those of StoreCamera, so a drag in between does not disturb them.
int TGLCamera::Push() {
  Store2EyeX = EyePosX, Store2EyeY = EyePosY, Store2EyeZ = EyePosZ;
  Store2PosX = LookatPosX, Store2PosY = LookatPosY, Store2PosZ = LookatPosZ;
  return 0;
}

int TGLCamera::Pop() {
  EyePosX = Store2EyeX, EyePosY = Store2EyeY, EyePosZ = Store2EyeZ;
  LookatPosX = Store2PosX, LookatPosY = Store2PosY, LookatPosZ = Store2PosZ;
  return 0;
}

// ---- Mouse and keys ---------------------------------------------------------

int TGLCamera::StoreCamera(int mx, int my) {
  StoreEyeX = EyePosX, StoreEyeY = EyePosY, StoreEyeZ = EyePosZ;
  StorePosX = LookatPosX, StorePosY = LookatPosY, StorePosZ = LookatPosZ;
  xdown = mx;
  ydown = my;
  yrotdown = LookatYRot;
  Xrotdown = LookatXRot;
  return 0;
}

int TGLCamera::MouseMove(int mx, int my, int pan) {
  if (pan != 0) {
    // 0.01 world units per pixel; the top view (type 0) keeps its height.
    float sx = (xdown - mx) * 0.01f, sy = (ydown - my) * 0.01f;
    // Both points move together, so the angles stay valid. Dragging 100 pixels right gives sx =
    // -1: the camera goes left and the scene follows the pointer.
    EyePosX = StoreEyeX + sx;
    LookatPosX = StorePosX + sx;
    if (ViewType != 0) {
      EyePosY = StoreEyeY - sy;
      LookatPosY = StorePosY - sy;
    }
    EyePosZ = StoreEyeZ;
    LookatPosZ = StorePosZ;
    return 0;
  }
  // 0.2 degrees per pixel.
  float nx = Xrotdown + (ydown - my) * 0.2f;
  float ny = yrotdown + (xdown - mx) * 0.2f;
  // A pointer still at its starting place yields the current angles, and the eye is then left
  // exactly where it is.
  if (ny != LookatYRot || nx != LookatXRot) LookatXYRotate(nx, ny);
  return 0;
}

int TGLCamera::MouseMoveHemisphere(int mx, int my) {
  float nx = Xrotdown + (ydown - my) * 0.2f;
  float ny = yrotdown + (xdown - mx) * 0.2f;
  if (nx > 90) nx = 90;  // the eye stays above the look-at point
  if (ny != LookatYRot || nx != LookatXRot) LookatXYRotate(nx, ny);
  return 0;
}

int TGLCamera::Input(bool mouse, bool keys) {
  if (!CameraInputSource) return 0;
  // Handles at most one event per call, so the caller has to keep calling to drain a queue.
  TCameraInput e = CameraInputSource();
  switch (e.id) {
    case kAppTerminate:
    case kWindowClose: AppQuit = 1; break;
    case kKeyDown:
      if (!keys) break;
      switch (e.data) {
        case 0x61: Zoom(0.9f); break;   // keypad 1
        case 0x62: Zoom(1.1f); break;   // keypad 2
        case 0x25: LookRight(2); break; // Left
        case 0x27: LookLeft(2); break;  // Right
        case 0x21: LookDown(2); break;  // Page Up
        case 0x22: LookUp(2); break;    // Page Down
        default: break;
      }
      break;
    case kMouseDown:
      if (mouse) StoreCamera(e.mouseX, e.mouseY);
      break;
    case kMouseMove:
      if (!mouse) break;
      // Without the button each move re-stores the start, so a drag begins
      // where the pointer last rested.
      if (e.mouseDown) MouseMove(e.mouseX, e.mouseY, e.mods & 8);
      else StoreCamera(e.mouseX, e.mouseY);
      break;
    default: break;
  }
  return 0;
}

int TGLCamera::UserInput(int mouse, int keys) { return Input(mouse != 0, keys != 0); }
// A key press fetched here is dropped, but a close event still sets AppQuit.
int TGLCamera::UserRotateInput() { return Input(true, false); }
