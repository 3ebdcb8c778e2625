#include "source/particles/mglparticle2.h"

#include <GL/glew.h>

#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/system/runtime.h"

namespace {

// birth + life without overflow: a huge life from a model file lives until
// the end of the clock rather than wrapping into the past.
int DeathTime(int birth, int life) {
  int64_t t = int64_t(birth) + life;
  if (t > INT_MAX) return INT_MAX;
  if (t < INT_MIN) return INT_MIN;
  return int(t);
}

// One GL_QUADS quad of half size h in the z = 0 plane.
void Quad(float h) {
  glBegin(GL_QUADS);
  glTexCoord2f(1, 0); glVertex3f(-h, h, 0);
  glTexCoord2f(1, 1); glVertex3f(h, h, 0);
  glTexCoord2f(0, 1); glVertex3f(h, -h, 0);
  glTexCoord2f(0, 0); glVertex3f(-h, -h, 0);
  glEnd();
}

// The viewer's turn shared by the flat drawers: Y, then X, then the spin.
void Turn(float rot2, float xAngle, float rotation) {
  glRotatef(rot2, 0, 1, 0);
  glRotatef(xAngle, 1, 0, 0);
  glRotatef(rotation, 0, 0, 1);
}

struct Corner {
  signed char x, y, z, u, v;
};

struct Vec3 {
  float x, y, z;
};

struct Face {
  float shade;  // <= 0: keep the colour of the face before
  Corner c[4];
};

// The six faces of the voxel cube in unit half edges, in drawing order.
constexpr Face kCube[6] = {
    {0.8f, {{1, 1, 1, 1, 1}, {-1, 1, 1, 0, 1}, {-1, -1, 1, 0, 0}, {1, -1, 1, 1, 0}}},
    {1.1f, {{1, 1, -1, 1, 1}, {1, -1, -1, 0, 1}, {-1, -1, -1, 0, 0}, {-1, 1, -1, 1, 0}}},
    {0.9f, {{-1, -1, -1, 1, 1}, {-1, -1, 1, 0, 1}, {-1, 1, 1, 0, 0}, {-1, 1, -1, 1, 0}}},
    {0.0f, {{1, -1, -1, 1, 1}, {1, 1, -1, 0, 1}, {1, 1, 1, 0, 0}, {1, -1, 1, 1, 0}}},
    {1.0f, {{-1, -1, 1, 1, 1}, {-1, -1, -1, 0, 1}, {1, -1, -1, 0, 0}, {1, -1, 1, 1, 0}}},
    {0.0f, {{-1, 1, 1, 1, 1}, {1, 1, 1, 0, 1}, {1, 1, -1, 0, 0}, {-1, 1, -1, 1, 0}}},
};

}  // namespace

int TSParticle::Add2(int flatFacing_, int texA, int texB, int model_, int life_, float x_,
                     float y_, float z_, float xMov_, float yMov_, float zMov_, float scale_,
                     int additive, float windFX_, float alpha_, float red_, float green_,
                     float blue_) {
  isLive = 0;
  birth = MilliSecs();
  life = life_;
  deathTime = DeathTime(birth, life);
  model = model_;
  flatFacing = flatFacing_;
  ParticleA = texA;
  ParticleB = texB;
  AddMethod = additive != 0 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
  x = px = x_;
  y = py = y_;
  z = pz = z_;
  xMov = xMov_;
  yMov = yMov_;
  zMov = zMov_;
  yGrav = 0;
  windFX = windFX_;
  scale = scale_;
  alpha = alpha_;
  red = red_;
  green = green_;
  blue = blue_;
  Speed = 0;
  isLive = 1;
  return 0;
}

int TSParticle::Add(int model_, int life_, float x_, float y_, float z_, float size) {
  isLive = 0;
  birth = MilliSecs();
  life = life_;
  deathTime = DeathTime(birth, life);
  model = model_;
  x = px = x_;
  y = py = y_;
  z = pz = z_;
  xMov = yMov = zMov = 0;
  yGrav = 0;
  windFX = 0;
  scale = float(Int(size));
  Speed = 0;
  isLive = 1;
  return 0;
}

int TSParticle::Update(float gravity, float dt, float wx, float wy, float wz) {
  float f = dt * scale;
  px = x;
  py = y;
  pz = z;
  x += (xMov + wx) * f;
  y += (yMov + yGrav + wy) * f;
  z += (zMov + wz) * f;
  yGrav -= f * gravity;
  return 0;
}

void TSParticle::SendLook(float mix) const {
  glMultiTexCoord4f(GL_TEXTURE1, float(ParticleA), float(ParticleB), -1.0f, mix);
  glBlendFunc(GL_SRC_ALPHA, GLenum(AddMethod));
}

int TSParticle::DrawFacing(float ox, float oy, float oz, float rot1, float rot2, float rotation,
                           float mix, float size, float r, float g, float b, float a) {
  if (isLive == 0) return 0;
  SendLook(mix);
  glColor4f(r * red, g * green, b * blue, a);
  glPushMatrix();
  glTranslatef(ox, oy, oz);
  glTranslatef(x, y, z);
  Turn(rot2, rot1, rotation);
  Quad(size * scale);
  glPopMatrix();
  return 0;
}

int TSParticle::DrawFlat(float ox, float oy, float oz, float, float rot2, float rotation,
                         float mix, float size, float r, float g, float b, float a) {
  if (isLive == 0) return 0;
  SendLook(mix);
  glColor4f(r, g, b, a);
  glPushMatrix();
  glTranslatef(ox, oy, oz);
  glTranslatef(x, y, z);
  Turn(rot2, 90, rotation);
  Quad(size * scale);
  glPopMatrix();
  return 0;
}

int TSParticle::DrawSquare(float ox, float oy, float oz, float, float rot2, float rotation,
                           float, float size, float k, float r, float g, float b, float a) {
  if (isLive == 0) return 0;
  glColor4f(r, g, b, a);
  glPushMatrix();
  glTranslatef(ox, oy, oz);
  glTranslatef(x, k * y, z);
  Turn(rot2, 90, rotation);
  float h = size * scale;
  glBegin(GL_QUADS);
  glTexCoord2f(1, 0); glVertex3f(-h, 0, 0);
  glTexCoord2f(1, 1); glVertex3f(0, h, 0);
  glTexCoord2f(0, 1); glVertex3f(h, 0, 0);
  glTexCoord2f(0, 0); glVertex3f(0, -h, 0);
  glEnd();
  glPopMatrix();
  return 0;
}

int TSParticle::Draw3d(float, float, float, float rot1, float rot2, float rotation, float mix,
                       float size, float r, float g, float b, float a) {
  if (isLive == 0) return 0;
  SendLook(mix);
  glColor4f(r, g, b, a);
  glPushMatrix();
  glTranslatef(x, y, z);
  Turn(rot2, flatFacing != 0 ? 90.0f : rot1, rotation);
  Quad(size * scale);
  glPopMatrix();
  return 0;
}

int TSParticle::DrawVoxel(float ox, float oy, float oz, float, float, float rotation, float mix,
                          float size, float r, float g, float b, float a) {
  if (isLive == 0) return 0;
  SendLook(mix);
  // The cube's turn (a quarter about x, then the spin about z and back about
  // y) is worked out here rather than on the matrix stack, so that a whole
  // pool goes to GL as one run of quads instead of a draw per face.
  const double spin = double(rotation) * M_PI / 180.0;
  const float c = float(std::cos(spin)), s = float(std::sin(spin));
  auto turn = [c, s](float x, float y, float z) {
    const float x1 = c * x - s * z, z1 = s * x + c * z;  // about y by -rotation
    const float x2 = c * x1 - s * y, y2 = s * x1 + c * y;  // about z by rotation
    return Vec3{x2, -z1, y2};                              // about x by 90
  };
  const Vec3 at{x + ox, y + oy, z + oz};
  const float h = size * scale * 0.5f;
  float shade = 1.0f;
  glBegin(GL_QUADS);
  for (const Face& face : kCube) {
    if (face.shade > 0) shade = face.shade;
    glColor4f(r * shade, g * shade, b * shade, a);
    for (const Corner& corner : face.c) {
      const Vec3 o = turn(corner.x * h, corner.y * h, corner.z * h);
      glTexCoord2f(corner.u, corner.v);
      glVertex3f(at.x + o.x, at.y + o.y, at.z + o.z);
    }
  }
  glEnd();
  return 0;
}

int TSParticle::Draw2d(float ox, float oy, float zoom, int view) {
  if (isLive == 0) return 0;
  float sx = 0, sy = 0;
  switch (view) {
    case 0: sx = ox + x * zoom; sy = oy - y * zoom; break;
    case 1: sx = ox + x * zoom; sy = oy + z * zoom; break;
    case 2: sx = ox - z * zoom; sy = oy - y * zoom; break;
    default: break;
  }
  // Pixel by pixel, so both ends of each arm are drawn exactly.
  float cx = std::floor(sx) + 0.5f, cy = std::floor(sy) + 0.5f;
  glBegin(GL_POINTS);
  for (int d = -5; d <= 5; ++d) {
    glVertex2f(cx + d, cy);
    glVertex2f(cx, cy + d);
  }
  glEnd();
  return 0;
}
