// The camera's drawing aids: debug text, test quads and triangles with their
// normals, particles driven by behaviours, and the emitter gizmo.
#include <GL/glew.h>

#include <cmath>
#include <cstdint>
#include <tuple>

#include "platform/draw/gltext.h"
#include "platform/system/runtime.h"
#include "source/gl/mglcamera.h"
#include "source/particles/mglbehaviour.h"
#include "source/particles/mglemitter2.h"

namespace {

struct Vec {
  float x, y, z;
};

// The order of the operands decides the side: x cross y gives +z, y cross x gives -z.
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// v / |v| into the three scratch fields; a zero vector leaves zeros.
void StoreUnit(Vec v, float& x, float& y, float& z) {
  float len = Length(v);
  if (len > 0) {
    x = v.x / len;
    y = v.y / len;
    z = v.z / len;
  } else {
    x = y = z = 0;
  }
}

// The particle family's rectangle as a quad and as an outline.
void ParticleQuad(float w, float h) {
  // w and h are half sizes, so w = 1 draws a rectangle 2 wide. The first texture coordinate
  // follows y and the second follows x, which lays the image on its side.
  glBegin(GL_QUADS);
  glTexCoord2f(1, 0);
  glVertex3f(-w, h, 0);
  glTexCoord2f(1, 1);
  glVertex3f(w, h, 0);
  glTexCoord2f(0, 1);
  glVertex3f(w, -h, 0);
  glTexCoord2f(0, 0);
  glVertex3f(-w, -h, 0);
  glEnd();
}

// GL_LINES takes vertices in pairs, so every corner appears twice, once as the end of one side and
// once as the start of the next.
void ParticleOutline(float w, float h) {
  glBegin(GL_LINES);
  glVertex3f(-w, h, 0);
  glVertex3f(w, h, 0);
  glVertex3f(w, h, 0);
  glVertex3f(w, -h, 0);
  glVertex3f(w, -h, 0);
  glVertex3f(-w, -h, 0);
  glVertex3f(-w, -h, 0);
  glVertex3f(-w, h, 0);
  glEnd();
}

// Places the particle's frame: move, then turn about y, x and z.
void Place(float x, float y, float z, float ay, float ax, float az) {
  // GL applies the last call to the vertices first: the shape turns about z, then x, then y, and
  // is moved last. Mind the parameter order, ay before ax, which differs from the public drawing
  // methods.
  glTranslatef(x, y, z);
  glRotatef(ay, 0, 1, 0);
  glRotatef(ax, 1, 0, 0);
  glRotatef(az, 0, 0, 1);
}

// One particle in its own pushed frame, as a quad or as an outline.
void DrawShape(float x, float y, float z, float ay, float ax, float az, float w, float h,
               bool outline) {
  // The frame builds on the caller's current matrix, normally the camera's view, and the pop
  // restores it for the next particle.
  glPushMatrix();
  Place(x, y, z, ay, ax, az);
  if (outline)
    ParticleOutline(w, h);
  else
    ParticleQuad(w, h);
  glPopMatrix();
}

// A channel's turn in degrees: its value, then its random share.
float Turn(TSimpleBehaviour& channel, int birth, int offset, TSimpleBehaviour& random) {
  // The value is read in its own statement because C++ does not fix which operand of + is
  // evaluated first. Channels count in whole turns: a value of 0.25 with a random share of 0.25
  // gives 180 degrees.
  float v = channel.GetValue(birth, offset);
  return (v + Rnd(0, random.GetValue0(birth))) * 360;
}

// The behaviour in the slot, or null for an empty slot or one outside the
// registry.
TParticleBehaviour* BehaviourAt(int slot) {
  if (slot < 0 || slot >= kBehaviourSlots) return nullptr;
  // The pointer is only borrowed; Behaviours keeps ownership.
  return Behaviours[slot].get();
}

// The particle's age as a fraction of its life: a negative life loops, an
// age past a positive life (or a life of 0) has nothing to draw.
bool AgeFraction(int birth, int life, float& fraction) {
  // Besides having nothing to draw, a life of 0 would divide by zero below.
  if (life == 0) return false;
  // In 64 bits neither the subtraction nor the negation of the smallest int can overflow.
  int64_t age = int64_t(MilliSecs()) - birth;
  int64_t span = life;
  if (span < 0) {
    span = -span;
    // With a life of -2000 an age of 4500 wraps to 500, a fraction of 0.25. With a life of +2000
    // the same age is past the end, while an age of exactly 2000 still draws, at 1.
    age %= span;
  } else if (age > span) {
    return false;
  }
  fraction = float(age) / float(span);
  return true;
}

// The behaviour material: the A ramp as the colour, the textures and mix in
// set 1, the C ramp as the secondary colour, and its alpha, texture and mix
// in set 2.
void SendMaterial(TParticleBehaviour& b, float t, int birth, int mixOffset, int mix2Offset) {
  // t is the age fraction times 100, so half a life is 50. These values are sent before glBegin
  // and hold for the whole quad, because ParticleQuad changes only texture set 0.
  b.AColor.SetGLColor(t);
  glMultiTexCoord3f(GL_TEXTURE1, float(b.ATex), float(b.BTex), b.ABMix.GetValue(birth, mixOffset));
  b.CColor.SetGLRGB(t);
  int entry = Int(t);
  // The range test guards the table read, since t can fall outside the ramp; alpha is then 0.
  float alpha = entry >= 0 && entry < TGradient::kEntries ? b.CColor.alpha[entry] : 0.0f;
  glMultiTexCoord3f(GL_TEXTURE2, alpha, float(b.CTex), b.CMix.GetValue(birth, mix2Offset));
}

}  // namespace

// Builds the text without a GL call of its own, so the lines can be had without drawing them.
std::vector<TGLCamera::DebugLine> TGLCamera::DebugLines() const {
  return {
      {10, 10, "Eye x=" + FloatText(EyePosX) + " y=" + FloatText(EyePosY) + " z=" + FloatText(EyePosZ)},
      {10, 30, "Lookat x=" + FloatText(LookatPosX) + " y=" + FloatText(LookatPosY) +
                   " z=" + FloatText(LookatPosZ)},
      {10, 50, "Eye rotate x=" + FloatText(CameraXRot) + " y=" + FloatText(CameraYRot)},
      {10, 70, "Lookat rotate x=" + FloatText(LookatXRot) + " y=" + FloatText(LookatYRot)},
  };
}

// Sets blending, texture and colour state for the text and does not put the earlier state back
// itself.
int TGLCamera::DrawDebug() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_TEXTURE_2D);
  glActiveTexture(GL_TEXTURE0);
  glClientActiveTexture(GL_TEXTURE0);
  glColor4f(1, 1, 1, 1);
  for (const DebugLine& line : DebugLines()) DrawGLPixelText(line.text, line.x, line.y);
  return 0;
}

int TGLCamera::DrawQuadRotate(float x, float y, float z, float s, float a) {
  // Replaces the current matrix, so x, y and z count from the eye and any view set before is lost.
  // The move and turn come before the push, so they remain in force after the call.
  glLoadIdentity();
  glTranslatef(x, y, z);
  glRotatef(a, 0, 1, 0);
  glPushMatrix();
  // A strip needs its corners in zigzag order: top right, top left, bottom right, bottom left. s
  // is half the side, and the corner colours blend across the face.
  glBegin(GL_TRIANGLE_STRIP);
  glColor4f(0, 1, 0, 1);
  glTexCoord2f(1, 0);
  glVertex2f(s, s);
  glColor4f(1, 0, 0, 1);
  glTexCoord2f(0, 0);
  glVertex2f(-s, s);
  glColor4f(0, 0, 1, 1);
  glTexCoord2f(1, 1);
  glVertex2f(s, -s);
  glColor4f(1, 1, 0, 1);
  glTexCoord2f(0, 1);
  glVertex2f(-s, -s);
  glEnd();
  glPopMatrix();
  return 0;
}

int TGLCamera::DrawQuadRotate2(float x, float y, float z, float ay, float az) {
  glColor4f(0, 0.3f, 1, 0.3f);
  // As in DrawQuadRotate, the loaded matrix replaces the view and stays after the call. The quad
  // turns about z first and then about y.
  glLoadIdentity();
  glTranslatef(x, y, z);
  glRotatef(ay, 0, 1, 0);
  glRotatef(az, 0, 0, 1);
  glBegin(GL_QUADS);
  glTexCoord2f(1, 0);
  glVertex3f(-1, 1, 0);
  glTexCoord2f(1, 1);
  glVertex3f(1, 1, 0);
  glTexCoord2f(0, 1);
  glVertex3f(1, -1, 0);
  glTexCoord2f(0, 0);
  glVertex3f(-1, -1, 0);
  glEnd();
  return 0;
}

// DrawType serves as the plane number; a value outside 1 to 3 draws nothing.
int TGLCamera::DrawSingleQuad(float x, float y, float z) {
  glColor4f(0.8f, 0.8f, 0.8f, 1);
  return Quadx(1, DrawType, x, y, z, 0, 0, 0, 1);
}

// Discards the current matrix, sets up the square's frame and leaves it in place. The position and
// angles passed on to Quady do not move the square a second time, as the triangle drawers ignore
// them.
int TGLCamera::Quadx(int draw, int plane, float x, float y, float z, float ax, float ay, float az,
                     float s) {
  glLoadIdentity();
  glTranslatef(x, y, z);
  glRotatef(ay, 0, 1, 0);
  glRotatef(ax, 1, 0, 0);
  glRotatef(az, 0, 0, 1);
  return Quady(draw, plane, x, y, z, ax, ay, az, s);
}

int TGLCamera::Quady(int draw, int plane, float x, float y, float z, float ax, float ay, float az,
                     float s) {
  // The second triangle starts at the corner where the first ended and runs back along the shared
  // diagonal, so both wind the same way and their normals agree: -z for plane 1, +y for plane 2
  // and -x for plane 3.
  if (plane == 1) {
    AddTriangle(draw, -s, -s, 0, -s, s, 0, s, s, 0, x, y, z, ax, ay, az);
    AddTriangle2(draw, s, s, 0, s, -s, 0, -s, -s, 0, x, y, z, ax, ay, az);
  } else if (plane == 2) {
    AddTriangle(draw, -s, 0, -s, -s, 0, s, s, 0, s, x, y, z, ax, ay, az);
    AddTriangle2(draw, s, 0, s, s, 0, -s, -s, 0, -s, x, y, z, ax, ay, az);
  } else if (plane == 3) {
    AddTriangle(draw, 0, -s, -s, 0, -s, s, 0, s, s, x, y, z, ax, ay, az);
    AddTriangle2(draw, 0, s, s, 0, s, -s, 0, -s, -s, x, y, z, ax, ay, az);
  }
  return 0;
}

namespace {

// The shared body of the two triangle drawers, with their texture corners.
void Triangle(TGLCamera& cam, int draw, const float p[9], const float uv[6]) {
  // Overwrites the camera's SNX, SNY and SNZ, which both the line and the lighting normal below
  // then read. A triangle without area leaves zeros there, and the line shrinks to a point.
  cam.CalculateSurfaceNormal(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
  glBegin(GL_LINES);
  glVertex3f(p[3], p[4], p[5]);
  glVertex3f(p[3] + cam.SNX, p[4] + cam.SNY, p[5] + cam.SNZ);
  glEnd();
  if (draw == 0) return;
  glBegin(GL_TRIANGLES);
  glNormal3f(cam.SNX, cam.SNY, cam.SNZ);
  // Corner k occupies p[3k] to p[3k + 2] and uv[2k] to uv[2k + 1], so corner 2 starts at p[6] and
  // uv[4].
  for (int k = 0; k < 3; ++k) {
    glTexCoord2f(uv[2 * k], uv[2 * k + 1]);
    glVertex3f(p[3 * k], p[3 * k + 1], p[3 * k + 2]);
  }
  glEnd();
}

}  // namespace

int TGLCamera::AddTriangle(int draw, float x1, float y1, float z1, float x2, float y2, float z2,
                           float x3, float y3, float z3, float, float, float, float, float,
                           float) {
  const float p[9] = {x1, y1, z1, x2, y2, z2, x3, y3, z3};
  const float uv[6] = {0, 0, 0, 1, 1, 1};
  Triangle(*this, draw, p, uv);
  return 0;
}

int TGLCamera::AddTriangle2(int draw, float x1, float y1, float z1, float x2, float y2, float z2,
                            float x3, float y3, float z3, float, float, float, float, float,
                            float) {
  const float p[9] = {x1, y1, z1, x2, y2, z2, x3, y3, z3};
  // Continues the mapping of AddTriangle: on Quady's square the two corners of the shared diagonal
  // get (1, 1) and (0, 0) in both triangles, so the image joins without a seam.
  const float uv[6] = {1, 1, 1, 0, 0, 0};
  Triangle(*this, draw, p, uv);
  return 0;
}

int TGLCamera::CalculateSurfaceNormal(float x1, float y1, float z1, float x2, float y2, float z2,
                                      float x3, float y3, float z3) {
  // Both edges start at the first corner, so the corner order picks the side: (0,0,0), (1,0,0),
  // (0,1,0) gives (0,0,1), and swapping the last two corners flips it.
  Vec u{x2 - x1, y2 - y1, z2 - z1}, v{x3 - x1, y3 - y1, z3 - z1};
  StoreUnit(Cross(u, v), SNX, SNY, SNZ);
  return 0;
}

int TGLCamera::CalculateTangent(float nx, float ny, float nz) {
  Vec n{nx, ny, nz};
  // Either cross product is perpendicular to n, but one vanishes when n is parallel to its axis,
  // so the longer is kept. For n = (0,0,1) c1 is zero and c2 gives the tangent (-1,0,0).
  Vec c1 = Cross(n, {0, 0, 1}), c2 = Cross(n, {0, 1, 0});
  StoreUnit(Length(c1) > Length(c2) ? c1 : c2, STX, STY, STZ);
  return 0;
}

int TGLCamera::CalculateTangentBinormal(float nx, float ny, float nz) {
  // The tangent must be stored first, as the next step reads it. CalculateSurfaceNormal, or a
  // triangle drawer that calls it, must also have run before; with SNX, SNY and SNZ still zero the
  // binormal is zero.
  CalculateTangent(nx, ny, nz);
  // The binormal crosses the stored surface normal, not the argument.
  StoreUnit(Cross({SNX, SNY, SNZ}, {STX, STY, STZ}), SBX, SBY, SBZ);
  return 0;
}

int TGLCamera::DrawParticle(float x, float y, float z, float w, float h, float, float ax,
                            float ay, float az) {
  glColor4f(0, 0.3f, 1, 0.3f);
  // These constants are sent once and apply to all four vertices.
  glMultiTexCoord3f(GL_TEXTURE6, 31, 21, 0.1f);
  glSecondaryColor3f(0.9f, 0.7f, 0.7f);
  glMultiTexCoord3f(GL_TEXTURE7, 1.6f, 15, 0.8f);
  // Unlike DrawShape this replaces the current matrix without a push, so the frame stays after the
  // call. The unnamed float is ignored.
  glLoadIdentity();
  Place(x, y, z, ay, ax, az);
  ParticleQuad(w, h);
  return 0;
}

int TGLCamera::DrawParticle2d(float x, float y, float z, float ax, float ay, float az, float w,
                              float h) {
  // Sends no colour or material, so the quad is drawn with whatever is current.
  DrawShape(x, y, z, ay, ax, az, w, h, false);
  return 0;
}

// Looks up the behaviour, turns the age into a fraction, sends the material, then works out size
// and turns and draws. An empty slot or a finished particle returns 0 before any GL state is
// touched.
int TGLCamera::DrawParticleTrue(float x, float y, float z, int birth, int life, int slot,
                                int mixOffset, int mix2Offset, int xsizeOffset, int ysizeOffset,
                                int xrotOffset, int yrotOffset, int zrotOffset, float zAngle) {
  TParticleBehaviour* b = BehaviourAt(slot);
  float u;
  if (!b || !AgeFraction(birth, life, u)) return 0;
  float t = u * 100;
  SendMaterial(*b, t, birth, mixOffset, mix2Offset);
  // Each channel's value comes before its random term, in this order.
  float w = b->xsize.GetValue(birth, xsizeOffset);
  // Width and height take separate random shares, so the proportions can vary too;
  // DrawParticle2dTrue adds one share to both.
  w += Rnd(0, b->randomSize.GetValue0(birth));
  float h = b->ysize.GetValue(birth, ysizeOffset);
  h += Rnd(0, b->randomSize.GetValue0(birth));
  // Each turn has its own statement because C++ leaves the evaluation order of function arguments
  // open, which could reorder the Rnd calls.
  float ax = Turn(b->xrotate, birth, xrotOffset, b->randomRotate);
  float ay = Turn(b->yrotate, birth, yrotOffset, b->randomRotate);
  float az = zAngle + Turn(b->zrotate, birth, zrotOffset, b->randomRotate);
  DrawShape(x, y, z, ay, ax, az, w, h, false);
  return 1;
}

int TGLCamera::DrawParticle2dTrue(float x, float y, float z, int birth, int life, int slot,
                                  int mixOffset, int mix2Offset, int xsizeOffset,
                                  int ysizeOffset, int zrotOffset, float zAngle) {
  TParticleBehaviour* b = BehaviourAt(slot);
  float u;
  if (!b || !AgeFraction(birth, life, u)) return 0;
  float t = u * 100;
  SendMaterial(*b, t, birth, mixOffset, mix2Offset);
  float r = Rnd(0, b->randomSize.GetValue0(birth));  // one share for both sides
  float w = b->xsize.GetValue(birth, xsizeOffset) + r;
  float h = b->ysize.GetValue(birth, ysizeOffset) + r;
  float az = zAngle + Turn(b->zrotate, birth, zrotOffset, b->randomRotate);
  // These angles turn the quad to face the eye. With CameraXRot = 90 and CameraYRot = -30 the turn
  // is 30 about y and 0 about x, so the camera's stored angles must be up to date.
  DrawShape(x, y, z, 0 - CameraYRot, 90 - CameraXRot, az, w, h, false);
  return 1;
}

int TGLCamera::DrawParticleDebugTrue(float x, float y, float z, int birth, int life, int slot) {
  TParticleBehaviour* b = BehaviourAt(slot);
  if (!b) return 0;
  glColor4f(0, 1, 1, 1);  // set before the age test
  float u;
  if (!AgeFraction(birth, life, u)) return 0;
  // GetPos is given the life fraction u itself, not the 0 to 100 scale of the colour ramps, and no
  // random share is added.
  float w = b->xsize.GetPos(u), h = b->ysize.GetPos(u);
  float az = b->zrotate.GetValue(birth, 0) * 360;
  // The frame takes its x and y turns from the camera's xrot and yrot fields, not from the
  // behaviour's own channels.
  DrawShape(x, y, z, yrot, xrot, az, w, h, true);
  return 1;
}

int TGLCamera::DrawParticle2dDebugTrue(float x, float y, float z, int birth, int life, int slot) {
  TParticleBehaviour* b = BehaviourAt(slot);
  float u;
  if (!b || !AgeFraction(birth, life, u)) return 0;
  float w = b->xsize.GetPos(u), h = b->ysize.GetPos(u);
  float az = b->zrotate.GetValue(birth, 0) * 360;
  glColor4f(1, 1, 0, 1);  // set after the channel values
  // Uses the same camera-facing angles as DrawParticle2dTrue, so the outline lies in the plane of
  // the particle it stands for.
  DrawShape(x, y, z, 0 - CameraYRot, 90 - CameraXRot, az, w, h, true);
  return 1;
}

// Only emits two vertices, so the caller must have a glBegin(GL_LINES) open.
int TGLCamera::GLDrawEmitterLine(float x1, float y1, float z1, float x2, float y2, float z2) {
  glVertex3f(x1, y1, z1);
  glVertex3f(x2, y2, z2);
  return 0;
}

int TGLCamera::GLDrawEmitterCore(int draw, float x, float y, float z, float ax, float ay,
                                 float az, float bx, float by, float bz, float cx, float cy,
                                 float cz) {
  Vec p{x, y, z}, a{ax, ay, az}, b{bx, by, bz}, c{cx, cy, cz};
  // Gives the point kb along B and kc along C from P. With P at the origin, B = (1,0,0) and C =
  // (0,0,1), the first face corner is (-0.3, 0, -0.3).
  auto at = [&](float kb, float kc) {
    return Vec{p.x + kb * b.x + kc * c.x, p.y + kb * b.y + kc * c.y, p.z + kb * b.z + kc * c.z};
  };
  auto vertex = [](Vec v) { glVertex3f(v.x, v.y, v.z); };
  glBegin(GL_LINES);
  if (draw != 0)
    glColor4f(0, 1, 1, 1);
  else
    glColor4f(0.7f, 0, 0, 1);  // stays for every line
  Vec face[4] = {at(-0.3f, -0.3f), at(0.3f, -0.3f), at(0.3f, 0.3f), at(-0.3f, 0.3f)};
  for (int k = 0; k < 4; ++k) {
    vertex(face[k]);
    // The remainder joins the last corner back to the first and closes the square.
    vertex(face[(k + 1) % 4]);
  }
  // The arrow is as long as A itself; A is not normalised.
  Vec tip{p.x + a.x, p.y + a.y, p.z + a.z};
  vertex(p);
  if (draw != 0) glColor4f(0, 7, 0, 1);  // the shaft shades from cyan to green
  vertex(tip);
  // The barbs run from the tip back to 70 percent of the shaft, 0.15 of B or C to either side. For
  // A = (0,1,0) at the origin they end at a height of 0.7.
  Vec head{tip.x - 0.3f * a.x, tip.y - 0.3f * a.y, tip.z - 0.3f * a.z};
  for (Vec side : {b, Vec{-b.x, -b.y, -b.z}, c, Vec{-c.x, -c.y, -c.z}}) {
    vertex(tip);
    vertex({head.x + 0.15f * side.x, head.y + 0.15f * side.y, head.z + 0.15f * side.z});
  }
  // Draws the two face axes from P, shading from cyan to red for B and from cyan to blue for C.
  // With draw 0 the colour set at the start still applies.
  for (auto [axis, red, blue] : {std::tuple{b, 1.0f, 0.0f}, std::tuple{c, 0.0f, 1.0f}}) {
    if (draw != 0) glColor4f(0, 1, 1, 1);
    vertex(p);
    if (draw != 0) glColor4f(red, 0, blue, 1);
    vertex({p.x + axis.x, p.y + axis.y, p.z + axis.z});
  }
  glEnd();
  return 0;
}

int TGLCamera::GLDrawEmitter(int emitter, int draw, float x, float y, float z, float ax, float ay,
                             float az, float bx, float by, float bz, float cx, float cy,
                             float cz) {
  // The range test must come first, since it guards the index into gEmitters; an empty slot draws
  // nothing at all.
  if (emitter < 0 || emitter >= kEmitterSlots || !gEmitters[emitter]) return 0;
  GLDrawEmitterCore(draw, x, y, z, ax, ay, az, bx, by, bz, cx, cy, cz);
  // With draw 0 only the gizmo appears, without the sample lines.
  if (draw == 0) return 0;
  const TEmitter& e = *gEmitters[emitter];
  // The spread along A runs from 0 to twice spready, outwards from P, while those along B and C
  // are centred on it: a spready of 1.5 gives 0 to 3.
  float sx = e.spreadx, sy = e.spready * 2, sz = e.spreadz;
  // GLDrawEmitterCore has already closed its own glBegin; the pairs must not nest.
  glBegin(GL_LINES);
  glColor4f(0, 1, 1, 1);
  for (int k = 0; k < 5; ++k) {
    float r1 = Rnd(-sx, sx), r2 = Rnd(-sz, sz), r3 = Rnd(0, sy);
    // The start point is P moved by r1 along B, r2 along C and r3 along A, a random place in the
    // emitter's box.
    float s[3] = {x + r2 * cx + r1 * bx + r3 * ax, y + r2 * cy + r1 * by + r3 * ay,
                  z + r2 * cz + r1 * bz + r3 * az};
    float d1 = Rnd(-e.dirspreadx, e.dirspreadx), d2 = Rnd(-e.dirspreadz, e.dirspreadz);
    // d3 is the travel along A, while d1 and d2 tilt the line towards B and C.
    float d3 = Rnd(e.dirspreadfrom, e.dirspreadto);
    GLDrawEmitterLine(s[0], s[1], s[2], s[0] + d3 * ax + d2 * cx + d1 * bx + r3 * ax,
                      s[1] + d3 * ay + d2 * cy + d1 * by + r3 * ay,
                      s[2] + d3 * az + d2 * cz + d1 * bz + r3 * az);
  }
  glEnd();
  return 0;
}
