// One particle of a storm pool: its list links, motion state, look and
// life, the motion step and the immediate-mode drawers.
#pragma once

class TSParticle {
 public:
  int nxt = 0;    // next particle on the list this one is on; -1 = end
  int prev = 0;   // previous particle; -1 = first
  int model = -1; // emitter model whose definition drives this particle
  float scale = 1.0f;  // size factor; also scales the motion time step
  int isLive = 0;      // 1 from the first add on; drawers skip a particle with 0
  float px = 0, py = 0, pz = 0;  // position before the last motion step
  float x = 0, y = 0, z = 0;
  float xMov = 0, yMov = 0, zMov = 0;  // units per ms
  int flatFacing = 0;                  // pool index of the definition
  int ParticleA = 0, ParticleB = 0;    // texture cells for the shader
  float yGrav = 0;   // gravity velocity gathered since the add
  float windFX = 0;  // factor on the wind vector
  float Speed = 0;
  int AddMethod = 0x303;  // destination blend factor (GL_ONE_MINUS_SRC_ALPHA)
  float alpha = 1.0f;
  float red = 1.0f, green = 1.0f, blue = 1.0f;
  int birth = 0;
  int life = 0;
  int deathTime = 0;

  int Add2(int flatFacing, int texA, int texB, int model, int life, float x, float y, float z,
           float xMov, float yMov, float zMov, float scale, int additive, float windFX,
           float alpha, float red, float green, float blue);
  // A particle at rest; size is truncated to a whole number. Texture cells,
  // blending, alpha and colour keep what the slot held.
  int Add(int model, int life, float x, float y, float z, float size);
  int Update(float gravity, float dt, float wx, float wy, float wz);

  // Gone at `now`: its life has run out, or it is 0 (no age to run). A
  // negative life never runs out; something removes the particle by index.
  bool Expired(int now) const { return life == 0 || (life > 0 && deathTime <= now); }

  // The drawers push the matrix, place and turn the particle, draw it and
  // pop. (x, y, z) is an offset, rot1/rot2 the viewer's X and Y angles.
  int DrawFacing(float x, float y, float z, float rot1, float rot2, float rotation, float mix,
                 float size, float r, float g, float b, float alpha);
  int DrawFlat(float x, float y, float z, float rot1, float rot2, float rotation, float mix,
               float size, float r, float g, float b, float alpha);
  int DrawSquare(float x, float y, float z, float rot1, float rot2, float rotation, float mix,
                 float size, float k, float r, float g, float b, float alpha);
  int Draw3d(float x, float y, float z, float rot1, float rot2, float rotation, float mix,
             float size, float r, float g, float b, float alpha);
  int DrawVoxel(float x, float y, float z, float rot1, float rot2, float rotation, float mix,
                float size, float r, float g, float b, float alpha);
  // A small cross in the current colour for the 2D views; expects a pixel
  // projection. view 0 front, 1 top, 2 side.
  int Draw2d(float ox, float oy, float zoom, int view);

 private:
  void SendLook(float mix) const;
};
