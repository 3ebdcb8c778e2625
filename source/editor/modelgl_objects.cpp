// The object drawer, its shadow twin and the X-rotated draw: vertices placed
// on the CPU, the channels changing the placement values rather than the GL
// matrix.
#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "source/editor/modelgl_objects.h"
#include "source/editor/modelgl_setup.h"
#include "source/models/modeldefine.h"
#include "source/models/modeldefine_transform.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_anim.h"
#include "source/render/modelgl_leaf.h"

namespace {

// The values a channel may change, copied from the parameters.
struct TTint {
  // The second colour set is for the second shown member of a group.
  float r, g, b, a, r2, g2, b2, a2;
};

// What a channel's sends reach: sends 0..2 add to turn, 3..5 multiply
// move, 6..10 multiply scale (x, y, z).
struct TTargets {
  // These point at the caller's working copies, so a channel changes the placement of this draw
  // and not the stored model.
  float* turn[3];
  float* move[3];
  float* scale[3];
};

enum class AlphaSend {
  AlphaOnly,     // send 11 sets a
  AlphaAndTint,  // send 11 sets a and a2, then r, g, b are multiplied by it
  TintOnly,      // send 11 multiplies r, g, b
};

void Times(float* v, double f) { *v = float(*v * f); }

// Turns are added and take the angle; moves and scales are multiplied and take the value. Several
// channels with the same send therefore build on each other.
void ApplySend(int send, double v, double angle, const TTargets& to, TTint& tint,
               AlphaSend alpha) {
  switch (send) {
    case 0:
    case 1:
    case 2: *to.turn[send] = float(*to.turn[send] + angle); break;
    case 3:
    case 4:
    case 5: Times(to.move[send - 3], v); break;
    case 6:
    case 7:
    case 8: Times(to.scale[send - 6], v); break;
    case 9:
      Times(to.scale[0], v);
      Times(to.scale[2], v);
      break;
    case 10:
      for (float* s : to.scale) Times(s, v);
      break;
    case 11:
      if (alpha == AlphaSend::TintOnly) {
        Times(&tint.r, v);
        Times(&tint.g, v);
        Times(&tint.b, v);
        break;
      }
      // Alpha is replaced, not multiplied. With AlphaAndTint a value of 0.5 sets a and a2 to 0.5
      // and takes a red of 0.8 to 0.4.
      tint.a = float(v);
      if (alpha == AlphaSend::AlphaAndTint) {
        tint.a2 = tint.a;
        tint.r *= tint.a;
        tint.g *= tint.a;
        tint.b *= tint.a;
      }
      break;
    default: break;
  }
}

// Channels 0..count, empty slots and those past the fifth passed over.
template <class Apply>
void ForEachChannel(const TAnimChannels& channels, int count,
                    Apply apply) {
  // count is the last index, not a number of channels: 0 runs one channel and -1 runs none.
  count = std::min(count, kAnimChannels - 1);
  for (int i = 0; i <= count; i++) {
    if (channels[size_t(i)]) apply(*channels[size_t(i)]);
  }
}

// The game's composite form: the value v, a turn of 360 x v.
void CompositeChannels(const TModel& m, double t, const TTargets& to, TTint& tint) {
  ForEachChannel(m.AnimModel, m.AnimCount, [&](const TAnim& c) {
    double v;
    // v is read only if the call succeeds; a channel that yields no value changes nothing.
    if (AnimChannelValue(c, t, v)) ApplySend(c.send, v, 360.0 * v, to, tint, AlphaSend::AlphaOnly);
  });
}

template <class Runs>
void ClockChannels(const TAnimChannels& channels, int count,
                   double t, Runs runs, const TTargets& to, TTint& tint,
                   AlphaSend alpha = AlphaSend::AlphaAndTint) {
  ForEachChannel(channels, count, [&](const TAnim& c) {
    if (!runs(c)) return;
    const TClockChannel k = ClockChannelValue(c, t);
    ApplySend(c.send, k.h, k.angle, to, tint, alpha);
  });
}

// Two tests for whether a channel runs. Group members go by fSpeed; the mesh's own channels in the
// shadow and X-rotated draws go by speed.
bool ByFSpeed(const TAnim& c) { return c.fSpeed != 0.0f; }
bool BySpeed(const TAnim& c) { return c.speed > 0; }

struct TObjectArgs {
  int model;
  int useRotX;
  float x, y, z, rotX, rotY, rotZ, scale, extraScale;
  int isLight, isGlass, isFauxLight;
  TTint tint;
};

bool Shown(const TGroup* g) {
  return g && g->Deleted == 0 && g->Visible != 0 && ModelAt(g->Model) != nullptr;
}

// The shown members in slot order, each with its own turn, move and scale
// after its clock channels, placed about origin o.
template <class Draw>
void PlaceMembers(const TModel& group, const TObjectArgs& p, const TVertex& o, double t,
                  TTint& tint, Draw draw) {
  // Counts shown members only, so a hidden slot does not shift the colours given out by position.
  int drawn = 0;
  for (const auto& slot : group.GroupObjects) {
    const TGroup* g = slot.get();
    if (!Shown(g)) continue;
    // Copies, since the channels write to them and the stored member must keep its values for the
    // next frame.
    TVertex turn = g->Rotate, move = g->Move, scale = g->Scale;
    // The member's z move acts on the first axis and its x move on the
    // third, so send 3 scales z of Move and send 5 its x.
    const TTargets to{{&turn.x, &turn.y, &turn.z},
                      {&move.z, &move.y, &move.x},
                      {&scale.x, &scale.y, &scale.z}};
    // tint is shared by the whole group, so what one member's channel does to it carries on to the
    // members after it.
    ClockChannels(g->AnimGroup, g->AnimCount, t, ByFSpeed, to, tint);
    const TVertex rot{p.rotX, p.rotY + 90.0f, p.rotZ};
    const TVertex s{p.scale, p.scale, p.scale};
    const TVertex m{move.z, -move.y, -move.x};
    // Placing and drawing are paired for each member, so a model named by two members is placed
    // afresh before each draw.
    TransformRotateScaleGroup2(g->Model, o, rot, s, p.extraScale, g->BRotate, m, turn, scale);
    draw(*g, drawn);
    drawn++;
  }
}

// The arguments are taken by value because the channels write to the position inside them.
int DrawObject(TObjectArgs p) {
  const TModel* m = ModelAt(p.model);
  if (!m) return 0;
  glPushMatrix();
  if (p.useRotX == 0) p.rotX = 0.0f;
  const double t = AnimationTime();
  TTint tint = p.tint;
  if (m->nType == MODEL_MESH) {
    TVertex rot{p.rotX, p.rotY + 90.0f, 0.0f};
    const float s = p.scale * p.extraScale;
    TVertex scale{s, s, s};
    const TTargets to{{&rot.x, &rot.y, &rot.z}, {&p.x, &p.y, &p.z}, {&scale.x, &scale.y, &scale.z}};
    // Must come before the transform, which reads the rotation, scale and position that the
    // channels change.
    CompositeChannels(*m, t, to, tint);
    TransformRotateScaleModel2(p.model, {-p.x, p.y, p.z}, rot, scale, p.extraScale);
    auto leaf = m->is2Sided != 0 ? DrawGLModelPureInv : DrawGLModelPure;
    // The mesh gets white, so of the tint only its alpha shows.
    leaf(p.model, 1, 1, 1, tint.a, p.isLight, p.isGlass, p.isFauxLight, m->reflect, m->shine,
         p.x, -p.y, p.z, p.scale);
  } else if (m->nType == MODEL_GROUP) {
    PlaceMembers(*m, p, {p.x, p.y, -p.z}, t, tint, [&](const TGroup& g, int drawn) {
      float r = 1, gr = 1, b = 1, a = tint.a;
      // The first shown member takes the first colour, the second the other colour with its own
      // alpha, and later ones white with the first alpha.
      if (drawn == 0) {
        r = tint.r, gr = tint.g, b = tint.b;
      } else if (drawn == 1) {
        r = tint.r2, gr = tint.g2, b = tint.b2, a = tint.a2;
      }
      // The position passed here uses the stored Move; a channel's change to the move reaches just
      // the transform.
      DrawGLModelPure(g.Model, r, gr, b, a, g.isLight, g.isGlass, g.isFauxLight, g.reflect,
                      g.shine, p.x + g.Move.x, -(p.y + g.Move.y), p.z - g.Move.z, p.scale);
    });
  }
  glPopMatrix();
  return 0;
}

int DrawObjectShadow(TObjectArgs p) {
  const TModel* m = ModelAt(p.model);
  if (!m) return 0;
  // The culling and blend settings are still in force after the return; this function does not
  // restore them.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (p.useRotX == 0) p.rotX = 0.0f;
  const double t = AnimationTime();
  TTint tint = p.tint;
  if (m->nType == MODEL_MESH) {
    // No matrix has been pushed in this function, so returning here leaves nothing to balance.
    if (m->castShadow == 0) return 0;
    // Against the object's own draw, y is turned a further 180 degrees and the x and z turns are
    // negated.
    TVertex rot{-p.rotX, p.rotY + 270.0f, -p.rotZ};
    TVertex scale{p.scale, p.scale, p.scale};
    const TTargets to{{&rot.x, &rot.y, &rot.z}, {&p.x, &p.y, &p.z}, {&scale.x, &scale.y, &scale.z}};
    ClockChannels(m->AnimModel, m->AnimCount, t, BySpeed, to, tint);
    TransformRotateScaleModel2(p.model, {-p.x, -p.y, -p.z}, rot, scale, p.extraScale);
    DrawGLModelPureShadow(p.model, 1, 1, 1, tint.a, p.isLight, p.isGlass, p.isFauxLight,
                          m->reflect, m->shine, p.x, -p.y, p.z, p.scale);
  } else if (m->nType == MODEL_GROUP && m->castShadow != 0) {
    // The origin also differs from the object's draw: here y is negated and z is not.
    PlaceMembers(*m, p, {p.x, -p.y, p.z}, t, tint, [&](const TGroup& g, int) {
      DrawGLModelPureShadow(g.Model, 1, 1, 1, tint.a, g.isLight, g.isGlass, g.isFauxLight,
                            g.reflect, g.shine, p.x + g.Move.x, -(p.y + g.Move.y),
                            p.z - g.Move.z, p.scale);
    });
  }
  return 0;
}

// The X-rotated draw: the matrix carries the placement and the turn; the
// tilt and the channels reach only the vertex copies, and the tint.
void DrawXRotated(const TModel& m, int model, float tilt, double t, TTint& tint) {
  // A sink for sends that must have no effect here: the matrix already holds the placement, so
  // moves land in it, as do a member's turns.
  float unused[3] = {};
  if (m.nType == MODEL_MESH) {
    TVertex rot{tilt, -90.0f, 0.0f};
    TVertex scale{1, 1, 1};
    const TTargets to{{&rot.x, &rot.y, &rot.z},
                      {&unused[0], &unused[1], &unused[2]},
                      {&scale.x, &scale.y, &scale.z}};
    if (gAnimRun != 0) {
      // The batch below has a fixed alpha of 1, so TintOnly lets send 11 darken the colour
      // instead.
      ClockChannels(m.AnimModel, m.AnimCount, t, BySpeed, to, tint, AlphaSend::TintOnly);
    }
    TransformRotateScaleModel2(model, {0, 0, 0}, rot, scale, 1.0f);
    DrawLeafBatch({model, tint.r, tint.g, tint.b, 1.0f, MaterialOf(m)});
  } else if (m.nType == MODEL_GROUP) {
    for (const auto& slot : m.GroupObjects) {
      glPushMatrix();
      const TGroup* g = slot.get();
      if (Shown(g)) {
        // Of the member's own placement just the scale is used, as a copy; its Rotate and Move are
        // not read.
        TVertex scale = g->Scale;
        const TTargets to{{&unused[0], &unused[1], &unused[2]},
                          {&unused[0], &unused[1], &unused[2]},
                          {&scale.x, &scale.y, &scale.z}};
        if (gAnimRun != 0) {
          ClockChannels(g->AnimGroup, g->AnimCount, t, ByFSpeed, to, tint, AlphaSend::TintOnly);
        }
        TransformRotateScaleModel2(g->Model, {0, 0, 0}, {tilt, -90.0f, 0.0f}, scale, 1.0f);
        DrawLeafBatch({g->Model, tint.r, tint.g, tint.b, 1.0f, MaterialOf(*g)});
      }
      glPopMatrix();
    }
  }
}

}  // namespace

// Turns time into a value and an angle. u = fSpeed x (t + timeoffset) repeats every 1000 for h,
// while the angle a = 0.2 x u keeps growing. By default u = 250 gives 0.25 and 50 degrees. A
// negative u gives a negative h, because fmod keeps the sign.
TClockChannel ClockChannelValue(const TAnim& c, double t) {
  const double u = double(c.fSpeed) * (t + c.timeoffset);
  const double h = std::fmod(u, 1000.0) / 1000.0;
  const double a = double(0.2f) * u;
  switch (c.wave) {
    case 1:
      // Four held steps, tested from the top down: u = 600 has h = 0.6 and gives 0.5 and 180
      // degrees.
      if (h >= 0.75) return {0.75, 270.0};
      if (h >= 0.5) return {0.5, 180.0};
      if (h >= 0.25) return {0.25, 90.0};
      return {0.0, 0.0};
    case 2:
      // Rises to 1 at mid-cycle and falls back: h = 0.25 and h = 0.75 both give 0.5. The angle
      // runs at double rate and changes sign for the second half.
      if (h < 0.5) return {2.0 * h, 2.0 * a};
      return {1.0 - 2.0 * (h - 0.5), -2.0 * a};
    case 3:
      // Off for half a cycle, then on. In the off half a move or scale send multiplies by 0.
      if (h < 0.5) return {0.0, 0.0};
      return {1.0, 180.0};
    default: return {h, a};
  }
}

int DrawGL3DObjectModel(int model, int useRotX, float x, float y, float z, float rotX,
                        float rotY, float rotZ, float scale, float extraScale, int isLight,
                        int isGlass, int isFauxLight, float r, float g, float b, float a,
                        float r2, float g2, float b2, float a2) {
  // The braces fill TObjectArgs by position, so its fields and this list must change together.
  return DrawObject({model, useRotX, x, y, z, rotX, rotY, rotZ, scale, extraScale, isLight,
                     isGlass, isFauxLight, {r, g, b, a, r2, g2, b2, a2}});
}

int DrawGL3DObjectModelShadow(int model, int useRotX, float x, float y, float z, float rotX,
                              float rotY, float rotZ, float scale, float extraScale, int isLight,
                              int isGlass, int isFauxLight, float r, float g, float b, float a,
                              float r2, float g2, float b2, float a2) {
  return DrawObjectShadow({model, useRotX, x, y, z, rotX, rotY, rotZ, scale, extraScale, isLight,
                           isGlass, isFauxLight, {r, g, b, a, r2, g2, b2, a2}});
}

int DrawGL3dModelXRot2(int model, TCanvas*, float x, float y, float z, float turn, float tilt,
                       float scale, float yScale, float r, float g, float b) {
  const TModel* m = ModelAt(model);
  if (!m) return 0;
  // Colours are capped at 1 from above. The second colour set is zero because the X-rotated draw
  // does not read it.
  TTint tint{std::min(r, 1.0f), std::min(g, 1.0f), std::min(b, 1.0f), 1, 0, 0, 0, 0};
  glPushMatrix();
  // Placement and turn go into the matrix inside this push; the tilt is passed on separately,
  // negated, to act on the vertices.
  SetupGLModel(x, y, z, 0, turn, 0, scale, yScale, scale);
  DrawXRotated(*m, model, -tilt, AnimationTime(), tint);
  glPopMatrix();
  return 0;
}
