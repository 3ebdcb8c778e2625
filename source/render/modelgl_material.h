// Material channels: the per-model numbers that the scene shaders read as
// vertex attributes of the immediate-mode triangles, sent once per batch.
//
//   set 1  image rectangles (or (0, 0, -1, 0) without a texture atlas)
//   set 4  (reflect|shine, SSS|SSScatter, -1, isLight)
//   set 5  the object's rotation in radians (sent by the composite draws)
//   set 6  (material|bump, data1|data2, -1, SAlpha|data4)
//   set 7  (data3|fade, image2width|image2height, -1, SSBounce|smooth or smooth)
//   fog    Invert|raise
//   normal (red2 + 256 green2, 0, blue2)
//
// a|b is the pack pair a + (b + 100) * 100.
#pragma once

class TModel;
struct TGroup;

// A material block in the order the leaf drawers take it.
struct TMaterialBlock {
  int isLight = 0, isGlass = 0, isFauxLight = 0;
  int reflect = 0, shine = 0, material = 0;
  int data1 = 0, data2 = 0, data3 = 0, data4 = 0;
  int fade = 0, smooth = 0, Invert = 0, raise = 0, SAlpha = 0;
  int SSS = 0, SSScatter = 0, SSBounce = 0, bump = 0;
  float red2 = 255.0f, green2 = 255.0f, blue2 = 255.0f;
  int image1x = 0, image1y = 0, image1width = 0, image1height = 0;
  int image2x = 99, image2y = 99, image2width = 0, image2height = 0;
};

TMaterialBlock MaterialOf(const TModel& model);
TMaterialBlock MaterialOf(const TGroup& member);

// a + (b + 100) * 100 as a float; formed in 64 bits, so no value overflows.
float PackPair(int a, int b);

// Which form set 7 w takes.
enum class Set7W { Packed, SmoothOnly };

// Sets 1, 4, 6, 7, the fog coordinate and the normal, in that order; call
// right after glBegin.
void SendMaterialChannels(const TMaterialBlock& m, Set7W w);
// The shadow's channels: set 1 untextured and a zero normal.
void SendShadowChannels();
// Set 5: the angles (degrees) as radians, z -1.
void SendObjectRotation(double rotX, double rotY, double rotZ);

// What a batch asks of blending: alpha blending for alphaOn or a
// translucent tint, then additive blending for faux light, else colour
// blending for glass; the last two turn culling off.
struct TBlendRule {
  bool blend = false;  // on, with src and dst; else left as it is
  unsigned src = 0, dst = 0;
  bool noCull = false;  // culling off; else left as it is
};
TBlendRule BlendRuleOf(int alphaOn, float alpha, int isFauxLight, int isGlass);
// Before glBegin: the rule applied to GL.
void ApplyBlendRules(int alphaOn, float alpha, int isFauxLight, int isGlass);
// After glEnd: back faces culled, blending off.
void EndLeafState();
