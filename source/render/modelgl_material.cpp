/*
 * Turns a model's or a group member's material numbers into immediate-mode vertex attributes and
 * sets the blend and cull state around a batch. MaterialOf copies the numbers into a block, and
 * SendMaterialChannels packs pairs of them into single floats. The calls follow the batch:
 * ApplyBlendRules before glBegin, since GL rejects such state changes inside a batch, the channels
 * after it and ahead of the first vertex, and EndLeafState after glEnd.
 */
#include "source/render/modelgl_material.h"

#include <GL/glew.h>

#include <cstdint>

#include "platform/system/runtime.h"
#include "source/models/modeldefine.h"

namespace {

// raise comes in as an argument because TModel spells the field raise and TGroup spells it Raise.
template <class R>
TMaterialBlock BlockOf(const R& s, int raise) {
  TMaterialBlock m;
  m.isLight = s.isLight;
  m.isGlass = s.isGlass;
  m.isFauxLight = s.isFauxLight;
  m.reflect = s.reflect;
  m.shine = s.shine;
  m.material = s.material;
  m.data1 = s.data1;
  m.data2 = s.data2;
  m.data3 = s.data3;
  m.data4 = s.data4;
  m.fade = s.fade;
  m.smooth = s.smooth;
  m.Invert = s.Invert;
  m.raise = raise;
  m.SAlpha = s.SAlpha;
  m.SSS = s.SSS;
  m.SSScatter = s.SSScatter;
  m.SSBounce = s.SSBounce;
  m.bump = s.bump;
  m.red2 = float(s.red2);
  m.green2 = float(s.green2);
  m.blue2 = float(s.blue2);
  m.image1x = s.image1x;
  m.image1y = s.image1y;
  m.image1width = s.image1width;
  m.image1height = s.image1height;
  m.image2x = s.image2x;
  m.image2y = s.image2y;
  m.image2width = s.image2width;
  m.image2height = s.image2height;
  return m;
}

}  // namespace

TMaterialBlock MaterialOf(const TModel& model) { return BlockOf(model, model.raise); }
TMaterialBlock MaterialOf(const TGroup& member) { return BlockOf(member, member.Raise); }

// With a = 12 and b = 34 the result is 12 + 134 * 100 = 13412. An a outside 0..99 spills into b's
// digits, and a float holds whole numbers exactly up to 16777216.
float PackPair(int a, int b) { return float(int64_t(a) + (int64_t(b) + 100) * 100); }

void SendMaterialChannels(const TMaterialBlock& m, Set7W w) {
  if (TextureMapImage && m.image1x > -1) {
    glMultiTexCoord4f(GL_TEXTURE1, PackPair(m.image1x, m.image1y), PackPair(m.image2x, m.image2y),
                      -1.0f, PackPair(m.image1width, m.image1height));
  } else {
    glMultiTexCoord4f(GL_TEXTURE1, 0.0f, 0.0f, -1.0f, 0.0f);
  }
  glMultiTexCoord4f(GL_TEXTURE4, PackPair(m.reflect, m.shine), PackPair(m.SSS, m.SSScatter), -1.0f,
                    float(m.isLight));
  glMultiTexCoord4f(GL_TEXTURE6, PackPair(m.material, m.bump), PackPair(m.data1, m.data2), -1.0f,
                    PackPair(m.SAlpha, m.data4));
  glMultiTexCoord4f(GL_TEXTURE7, PackPair(m.data3, m.fade),
                    PackPair(m.image2width, m.image2height), -1.0f,
                    w == Set7W::Packed ? PackPair(m.SSBounce, m.smooth) : float(m.smooth));
  glFogCoordf(PackPair(m.Invert, m.raise));
  glNormal3f(float(Int(double(m.red2) + double(m.green2) * 256.0)), 0.0f, m.blue2);
}

void SendShadowChannels() {
  glMultiTexCoord4f(GL_TEXTURE1, 0.0f, 0.0f, -1.0f, 0.0f);
  glNormal3f(0.0f, 0.0f, 0.0f);
}

void SendObjectRotation(double rotX, double rotY, double rotZ) {
  glMultiTexCoord4f(GL_TEXTURE5, float(rotX * kPi / 180.0), float(rotY * kPi / 180.0), -1.0f,
                    float(rotZ * kPi / 180.0));
}

// Later cases replace the whole rule: a tint with alpha 0.5 on a glass model ends with the glass
// factors, and faux light wins when both flags are set.
TBlendRule BlendRuleOf(int alphaOn, float alpha, int isFauxLight, int isGlass) {
  TBlendRule rule;
  if (alphaOn != 0 || alpha < 1.0f) rule = {true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false};
  if (isFauxLight != 0) {
    rule = {true, GL_ONE, GL_ONE, true};
  } else if (isGlass != 0) {
    rule = {true, GL_SRC_COLOR, GL_DST_COLOR, true};
  }
  return rule;
}

void ApplyBlendRules(int alphaOn, float alpha, int isFauxLight, int isGlass) {
  const TBlendRule rule = BlendRuleOf(alphaOn, alpha, isFauxLight, isGlass);
  if (rule.blend) {
    glEnable(GL_BLEND);
    glBlendFunc(rule.src, rule.dst);
  }
  if (rule.noCull) glDisable(GL_CULL_FACE);
}

// Sets fixed values; the state found before the batch is not restored.
void EndLeafState() {
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
}
