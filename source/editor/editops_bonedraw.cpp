// Bone rigs in the flat views: the root marker and reference glyph, then
// every bone with its link, joint ring, body, number and, on the current
// bone, its key angle and limits.
#include <cmath>

#include "source/editor/editops_bonewalk.h"
#include "source/editor/editops_flat.h"
#include "source/editor/editops_views.h"

using namespace editops;

namespace {

// What a bone gets from the one it hangs from: the start of its link line
// and its origin in bone space.
struct Hang {
  // px and py are screen pixels, while o stays in unscaled model units.
  float px, py;
  BonePoint o;
};

// The body of a bone: its part, or a group's first member, unplaced.
int BodyModel(int part) {
  const TModel* m = ModelAt(part);
  if (!m) return -1;
  if (m->nType != MODEL_GROUP) return part;
  const TGroup* first = m->GroupObjects[0].get();
  // Goes one level down only; an empty group has no body and gives -1.
  return first ? first->Model : -1;
}

// The body scaled and turned by the bone, placed at the joint (sx, sy).
void PlaceBody(const TBone& b, const TModel& m, int view, float s, float sx, float sy) {
  // The turns run about z, then x, then y. Taking 90 - roty swaps sine and cosine, so at roty 0 S
  // is 1 and C is 0 and the last turn changes nothing.
  const double cz = Cos(b.rotz), sz = Sin(b.rotz);
  const double cx = Cos(-b.rotx), sx_ = Sin(-b.rotx);
  const double S = Sin(90.0 - b.roty), C = Cos(90.0 - b.roty);
  for (int v = m.VertexStart; v <= m.VertexEnd; v++) {
    const TVertexSel& p = Vertexes[v];
    // scalex acts on all three axes, scaley on x and z, scalez on y and z: factors 2, 1 and 3
    // stretch x by 2 and both y and z by 6. The minus on y is there because screen y grows
    // downward.
    const double X = double(p.x) * b.scalex * b.scaley * s;
    const double Y = -double(p.y) * b.scalex * b.scalez * s;
    const double Z = double(p.z) * b.scalex * b.scaley * b.scalez * s;
    const double X1 = X * cz - Y * sz, Y1 = X * sz + Y * cz;
    const double Y2 = Y1 * cx - Z * sx_, Z2 = Y1 * sx_ + Z * cx;
    const double X3 = X1 * S + Z2 * C, Z3 = Z2 * S - X1 * C;
    // RVertexes keeps the turned body relative to the joint; AVertexes gets its screen position in
    // this view. The source in Vertexes is not changed, so every draw starts afresh.
    RVertexes[v] = TVertex{float(X3), float(Y2), float(Z3)};
    TVertex& a = AVertexes[v];
    switch (view) {
      case kFrontView: a.x = float(X3 + sx), a.y = float(Y2 + sy); break;
      case kTopView: a.x = float(X3 + sx), a.y = float(sy - Z3); break;
      case kLeftView: a.x = float(Z3 + sx), a.y = float(Y2 + sy); break;
      default: break;
    }
  }
}

// A line from (x, y) of length len in the screen direction theta (0 right,
// 90 up).
void Ray(float x, float y, double len, double theta) {
  DrawLine(x, y, float(x + len * Cos(theta)), float(y - len * Sin(theta)));
}

// Also records the joint's screen position in the boneFront, boneTop or boneSide pair of this
// view. Each view shows the key angle of the axis it looks along: z in front, y from the top, x
// from the left.
void CurrentMarks(TBone& b, int view, float s, float sx, float sy) {
  const int ix = Int(sx), iy = Int(sy);
  Colour(255, 255, 0);
  Arc(ix, iy, Int(0.025 * s), 0, 360);
  float k, lo, hi;
  double len = 0.15 * s;
  switch (view) {
    case kFrontView:
      boneFrontX = sx, boneFrontY = sy;
      Colour(0, 0, 255);
      k = b.keyz, lo = b.keyzmin, hi = b.keyzmax;
      break;
    case kTopView:
      boneTopX = sx, boneTopY = sy;
      Colour(0, 255, 0);
      k = b.keyy, lo = b.keyymin, hi = b.keyymax;
      break;
    case kLeftView:
      boneSideX = sx, boneSideY = sy;
      Colour(255, 0, 0);
      k = b.keyx, lo = b.keyxmin, hi = b.keyxmax;
      len = 0.2 * s;
      break;
    default:
      // Leaving here keeps k, lo and hi from being read unset.
      return;
  }
  Arc(ix, iy, Int(0.15 * s), 0, 360);
  Colour(200, 200, 200);
  // The handle sits 0.2 units from the joint at the key angle: with s 100 and k 90 it is 20 pixels
  // straight above.
  const double ex = sx + 0.2 * s * Cos(k), ey = sy - 0.2 * s * Sin(k);
  DrawLine(sx, sy, float(ex), float(ey));
  Arc(Int(ex), Int(ey), Int(0.01 * s), 0, 360);
  Colour(255, 100, 100);
  // Limits are shown relative to the key: k 30 with limits -45 and 60 puts the rays at 75 and -30.
  // The arcs below take the same angles negated, -75 to 30.
  Ray(sx, sy, len, double(k) - lo);
  Colour(100, 255, 100);
  Ray(sx, sy, len, double(k) - hi);
  Arc(ix, iy, Int(0.14 * s), Int(double(lo) - k), Int(double(hi) - k));
  Colour(200, 200, 200);
  Arc(ix, iy, Int(0.18 * s), Int(double(lo) - k), Int(double(hi) - k));
}

}  // namespace

void editops::DrawRigRoot(const TModel& rig, int view, int x, int y, float s) {
  const int k = rig.VertexStart;
  const float a = 0.066f * s, b = 0.1f * s, c = 0.133f * s;
  Colour(255, 150, 0);
  // Both vertices must be placed before the lines below, and DrawRoot after them, read their
  // screen positions from AVertexes.
  Place(k, view, float(x), float(y));
  Place(k + 1, view, float(x), float(y));
  const TVertex& P = AVertexes[k];
  switch (view) {
    case kFrontView:
      DrawLine(P.x - b, P.y, P.x + b, P.y);
      break;
    case kTopView:
      DrawLine(P.x - b, P.y - a, P.x + b, P.y - a);
      DrawLine(P.x + b, P.y - a, P.x + b, P.y);
      DrawLine(P.x + b, P.y, P.x, P.y + c);
      DrawLine(P.x - b, P.y - a, P.x - b, P.y);
      DrawLine(P.x - b, P.y, P.x, P.y + c);
      break;
    case kLeftView:
      DrawLine(P.x + a, P.y, P.x - c, P.y);
      break;
    default:
      break;
  }
  // The reference bone: a shaft and a long hexagon pointed at both ends.
  const float a0x = AVertexes[k].x, a0y = AVertexes[k].y;
  const float a1x = AVertexes[k + 1].x, a1y = AVertexes[k + 1].y;
  const float dx = a1x - a0x, dy = a1y - a0y;
  // (ex, ey) is a twentieth of the bone and (px, py) the same length at a right angle. For a bone
  // 100 pixels long the hexagon's shoulders lie 5 in from each tip and 5 to either side, and the
  // shaft runs from -20 to 105.
  const float ex = 0.05f * dx, ey = 0.05f * dy, px = -ey, py = ex;
  DrawLine(a0x - 0.2f * dx, a0y - 0.2f * dy, a1x + ex, a1y + ey);
  DrawLine(a1x, a1y, a1x - ex + px, a1y - ey + py);
  DrawLine(a1x, a1y, a1x - ex - px, a1y - ey - py);
  DrawLine(a0x, a0y, a0x + ex - px, a0y + ey - py);
  DrawLine(a0x, a0y, a0x + ex + px, a0y + ey + py);
  DrawLine(a1x - ex - px, a1y - ey - py, a0x + ex - px, a0y + ey - py);
  DrawLine(a1x - ex + px, a1y - ey + py, a0x + ex + px, a0y + ey + py);
}

int DrawRoot(int model, int view, int mode, int x, int y, float scale) {
  const TModel* rig = RigAt(model);
  if (!rig) return 0;
  DrawRigRoot(*rig, view, x, y, scale);
  // The first bone's link line starts at the reference bone's far end, which DrawRigRoot has just
  // placed.
  const TVertex& end = AVertexes[rig->VertexStart + 1];
  const BonePoint o = RigOrigin(*rig);
  return DrawBone(rig->BoneSystem.get(), model, view, mode, end.x, end.y, x, y, scale, o.x, o.y,
                  o.z);
}

int DrawBone(TBone* bone, int model, int view, int mode, float px, float py, int x, int y,
             float scale, float ox, float oy, float oz) {
  const TModel* rig = ModelAt(model);
  if (!rig || !bone) return 0;
  const TBone* root = rig->BoneSystem.get();
  const TBone* current = rig->CurrentBone.get();
  const float s = scale;
  WalkBones(bone, Hang{px, py, {ox, oy, oz}}, [&](TBone& b, const Hang& h, Hang& links, Hang& sibling) {
    // Joints add up the move offsets alone; a bone's rotation turns its body but does not shift
    // the joints hanging from it. In the front view a joint at height 1.5 with s 100 and y 300
    // lands at 150.
    const BonePoint j{h.o.x + b.movex, h.o.y + b.movey, h.o.z + b.movez};
    float sx = 0, sy = 0;
    switch (view) {
      case kFrontView: sx = x + j.x * s, sy = y - j.y * s; break;
      case kTopView: sx = x + j.x * s, sy = y + j.z * s; break;
      case kLeftView: sx = x - j.z * s, sy = y - j.y * s; break;
      default: break;
    }
    if (b.Part >= 0) {
      const int body = BodyModel(b.Part);
      if (const TModel* m = DrawModelAt(body)) {
        // Bones sharing a part write the same vertex range, so each body has to be drawn before
        // the next bone is placed.
        PlaceBody(b, *m, view, s, sx, sy);
        if (&b == current) {
          DrawModelLine(body, -1, -1, -1);
        } else {
          DrawModel(body, 0, mode);
        }
      }
    }
    // A link takes the colour of the bone it comes from, or the root marker's orange when that is
    // the root or there is none.
    if (!b.parent || b.parent == root) {
      Colour(255, 150, 0);
    } else {
      Colour(b.parent->red, b.parent->green, b.parent->blue);
    }
    DrawLine(h.px, h.py, sx, sy);
    Colour(b.red, b.green, b.blue);
    Arc(Int(sx), Int(sy), Int(0.02 * s), 0, 360);
    // Drawing updates the rig too: each visited bone is cleared and only the current one is set
    // again.
    b.selected = 0;
    if (&b == current) {
      b.selected = 1;
      CurrentMarks(b, view, s, sx, sy);
    }
    Colour(200, 200, 200);
    Number(b.refNumber, sx + 0.025f * s, sy);
    links = Hang{sx, sy, j};
    // A sibling normally hangs where this bone hangs; after a bone of kind 1 it continues from
    // this bone's joint instead.
    sibling = b.kind == 1 ? links : h;
    return true;
  });
  return 0;
}
