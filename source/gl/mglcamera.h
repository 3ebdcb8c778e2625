// The 3D camera of every view: eye and look-at point, the two angle pairs
// that describe the line between them, the view type, and the scale factors
// that lay 3D text out against the window's edges. Angles are degrees.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/image/pixmap.h"

class TFBOTexture;

// What the camera's own input handling reads: one event taken from the
// application's queue without waiting (id 0 when none is pending), its key
// code and modifier mask, and the polled mouse.
struct TCameraInput {
  int id = 0;
  int data = 0;
  int mods = 0;  // 8 = Command
  int mouseX = 0, mouseY = 0;
  int mouseDown = 0;  // left button held
};

// Installed by the application shell; UserInput reads nothing while empty.
extern std::function<TCameraInput()> CameraInputSource;

class TGLCamera {
 public:
  PixmapPtr Textureimage1;  // not used by any operation
  double Texturewidth1 = 0, Textureheight1 = 0, TexturewidthOffset = 0, TextureheightOffset = 0;
  int AppQuit = 0;
  int down = 0;
  int xdown = 0, ydown = 0;  // mouse at the start of a drag
  float yrotdown = 0, Xrotdown = 0;
  float yrot = 45, xrot = 45;
  float OffsetY = 0;
  float OffsetX = 0;
  float EyePosX = 0, EyePosY = 0, EyePosZ = 10;
  float LookatPosX = 0, LookatPosY = 0, LookatPosZ = 0;
  float XDiff = 0, YDiff = 0, ZDiff = 0;
  float StoreEyeX = 0, StoreEyeY = 0, StoreEyeZ = 0, StorePosX = 0, StorePosY = 0, StorePosZ = 0;
  float Store2EyeX = 0, Store2EyeY = 0, Store2EyeZ = 0;
  float Store2PosX = 0, Store2PosY = 0, Store2PosZ = 0;
  float CameraXRot = 45, CameraYRot = 45;  // the view direction seen from the eye
  float LookatXRot = 45, LookatYRot = 45;  // the eye seen from the look-at point
  float X2d = 0, Y2d = 0, Z2d = 0;
  float sizing = 0;
  float aspect = 1;
  float near = 3.5f, far = 50000;  // planes of setFromView only
  float fieldOfView = 45;
  int ViewType = 2;
  float SNX = 0, SNY = 0, SNZ = 0;
  float STX = 0, STY = 0, STZ = 0;
  float SBX = 0, SBY = 0, SBZ = 0;
  int DrawType = 1;

  // Input (a stand-alone viewer's; the game drives the camera itself).
  int UserInput(int mouse, int keys);
  int MouseMove(int mx, int my, int pan);
  int MouseMoveHemisphere(int mx, int my);
  int UserRotateInput();
  int GetAppQuit() { return AppQuit; }

  // Matrices.
  int setFromView(float w, float h, float ex, float ey, float ez, float tx, float ty, float tz);
  int SetCamView(int type, int n);
  int SetDifferences();
  float GetLength();
  int SetView(float w, float h, int type);
  // SetView's 2D sizes (X2d, Y2d, Z2d, sizing) and view type, without GL.
  int SetViewSizes(float w, float h, int type);

  // Angles and movement.
  int GetAngles();
  int ResetRot();
  int Zoom(float f);
  int SetOffsetY(float offset);
  int MoveForward(float s);
  int MoveBackward(float s);
  int LookUp(float a);
  int LookDown(float a);
  int LookLeft(float a);
  int LookRight(float a);
  int CameraXRotate(float a);
  int CameraYRotate(float a);
  int CameraCenter();
  int CameraXYRotate(float x, float y);
  int OrbitLeft(float a);
  int OrbitRight(float a);
  int OrbitUp(float a);
  int OrbitDown(float a);
  int LookatXYRotate(float x, float y);
  int LookatXRotate(float a);
  int LookatYRotate(float a);
  int Lookat();
  int MoveTo(float x, float y, float z);
  int StoreCamera(int mx, int my);
  int Push();
  int Pop();
  int Move(float dx, float dy, float dz);
  int MoveEye(float dx, float dy, float dz);
  int MoveLookat(float dx, float dy, float dz);
  int SetCamera(float ex, float ey, float ez, float lx, float ly, float lz);
  int SetEye(float x, float y, float z);
  int SetLookat(float x, float y, float z);

  // Drawing aids, in immediate mode into the current context.
  // Four lines of text with the eye, the look-at point and the angles.
  int DrawDebug();
  // The four text lines of DrawDebug with their window pixels, top to bottom.
  struct DebugLine {
    int x, y;
    std::string text;
  };
  std::vector<DebugLine> DebugLines() const;
  int DrawQuadRotate(float x, float y, float z, float size, float angle);
  int DrawQuadRotate2(float x, float y, float z, float ay, float az);
  int DrawSingleQuad(float x, float y, float z);
  // A square of two triangles in plane 1 (xy), 2 (xz) or 3 (yz), placed and
  // turned (y, then x, then z); Quady leaves it at the origin.
  int Quadx(int draw, int plane, float x, float y, float z, float ax, float ay, float az, float s);
  int Quady(int draw, int plane, float x, float y, float z, float ax, float ay, float az, float s);
  // The triangle's unit normal as a line from its second corner and, when
  // draw is not 0, the textured triangle. The last six floats are not used.
  int AddTriangle(int draw, float x1, float y1, float z1, float x2, float y2, float z2, float x3,
                  float y3, float z3, float, float, float, float, float, float);
  int AddTriangle2(int draw, float x1, float y1, float z1, float x2, float y2, float z2,
                   float x3, float y3, float z3, float, float, float, float, float, float);
  // Unit vectors into SNX.., STX.., SBX..; degenerate input leaves zeros.
  int CalculateSurfaceNormal(float x1, float y1, float z1, float x2, float y2, float z2,
                             float x3, float y3, float z3);
  int CalculateTangent(float nx, float ny, float nz);
  int CalculateTangentBinormal(float nx, float ny, float nz);

  // One particle as a rectangle in a frame placed at (x, y, z) and turned
  // about y, then x, then z. The behaviour-driven ones read Behaviours[slot]
  // at the age now - birth (a negative life loops) and return 1 when drawn.
  int DrawParticle(float x, float y, float z, float w, float h, float, float ax, float ay,
                   float az);
  int DrawParticle2d(float x, float y, float z, float ax, float ay, float az, float w, float h);
  int DrawParticleTrue(float x, float y, float z, int birth, int life, int slot, int mixOffset,
                       int mix2Offset, int xsizeOffset, int ysizeOffset, int xrotOffset,
                       int yrotOffset, int zrotOffset, float zAngle);
  int DrawParticle2dTrue(float x, float y, float z, int birth, int life, int slot, int mixOffset,
                         int mix2Offset, int xsizeOffset, int ysizeOffset, int zrotOffset,
                         float zAngle);
  int DrawParticleDebugTrue(float x, float y, float z, int birth, int life, int slot);
  int DrawParticle2dDebugTrue(float x, float y, float z, int birth, int life, int slot);

  // The emitter gizmo: P, emission direction A, face axes B and C.
  int GLDrawEmitterLine(float x1, float y1, float z1, float x2, float y2, float z2);
  int GLDrawEmitterCore(int draw, float x, float y, float z, float ax, float ay, float az,
                        float bx, float by, float bz, float cx, float cy, float cz);
  int GLDrawEmitter(int emitter, int draw, float x, float y, float z, float ax, float ay,
                    float az, float bx, float by, float bz, float cx, float cy, float cz);

 private:
  int Input(bool mouse, bool keys);
  float ClampX(float x) const;
};

// The deferred pass's full-screen quad: projection left identity, model-view
// restored and selected, colour (1, 1, 1, 0.8).
int RenderScreenQuad(float size);
// Window pass set-up with blending and the depth test on.
int InitDebugFlatRendering();
// A pixel projection centred on the window for the debug tiles.
int InitDebugBuffer(int width, int height, const TFBOTexture* textures = nullptr);
// One debug tile (slot 0 bottom to 3 top) in the right-hand column; it shows
// G-buffer target `target` when a texture set is given, else the current colour.
int showDebugBuffer(int width, int height, int slot, int target,
                    const TFBOTexture* textures = nullptr);
