// Bone editing: joint moves and key angles of a rig's current bone.
#include "source/editor/editops_bones.h"

#include "platform/draw/draw2d.h"
#include "platform/system/runtime.h"
#include "source/editor/editops_bonewalk.h"

using editops::BonePoint;
using editops::RigAt;
using editops::RigOrigin;
using editops::WalkBones;

namespace {

enum View { kFront = 101, kTop = 102, kLeft = 103 };

// Moves the bone's joint to the pointer along the view's unlocked axes.
void SetMove(TBone& b, int view, float px, float py, int lockA, int lockB, const BonePoint& o) {
  switch (view) {
    case kFront:
      if (!lockA) b.movex = px - o.x;
      if (!lockB) b.movey = py - o.y;
      break;
    case kTop:
      if (!lockA) b.movex = px - o.x;
      if (!lockB) b.movez = -py - o.z;
      break;
    case kLeft:
      if (!lockA) b.movez = -px - o.z;
      if (!lockB) b.movey = py - o.y;
      break;
    default:
      break;
  }
}

// The origins a bone hands on: its joint to the child and hub, and to the
// next bone its joint (a chain) or its own origin (a sibling).
void HandOn(const TBone& b, const BonePoint& o, BonePoint& links, BonePoint& sibling) {
  links = {o.x + b.movex, o.y + b.movey, o.z + b.movez};
  sibling = b.kind == 1 ? links : o;
}

// The rig, its first bone and that bone's origin, or null when there is
// nothing to walk.
TModel* Start(int model, TBone*& start, BonePoint& origin, float ox, float oy, float oz) {
  TModel* rig = RigAt(model);
  if (!rig || !rig->CurrentBone) return nullptr;
  if (start) {
    origin = {ox, oy, oz};
  } else {
    start = rig->BoneSystem.get();
    origin = RigOrigin(*rig);
  }
  return start ? rig : nullptr;
}

// The view's anchor and the key angle with its limits turned in it.
struct KeyOfView {
  float ax, ay;
  float *key, *min, *max;
};

bool KeyFor(TBone& b, int view, KeyOfView& k) {
  switch (view) {
    case kFront:
      k = {boneFrontX, boneFrontY, &b.keyz, &b.keyzmin, &b.keyzmax};
      return true;
    case kTop:
      k = {boneTopX, boneTopY, &b.keyy, &b.keyymin, &b.keyymax};
      return true;
    case kLeft:
      k = {boneSideX, boneSideY, &b.keyx, &b.keyxmin, &b.keyxmax};
      return true;
    default:
      return false;
  }
}

enum class Align { Key, Min, Max };

int AlignCurrent(int model, int view, float x, float y, TBone* start, Align what) {
  TModel* rig = RigAt(model);
  if (!rig || !rig->CurrentBone) return 0;
  if (!start) start = rig->BoneSystem.get();
  const TBone* current = rig->CurrentBone.get();
  WalkBones(start, 0, [&](TBone& b, int, int&, int&) {
    if (&b != current) return true;
    KeyOfView k;
    if (!KeyFor(b, view, k)) return false;
    // The pointer's direction from the joint, 0 right and 90 up.
    double theta = ATan2(double(x) - k.ax, double(y) - k.ay) - 90.0;
    if (theta < 0) theta += 360.0;
    if (what == Align::Key) {
      *k.key = float(theta);
      if (*k.key < 0) *k.key += 360.0f;
      return false;
    }
    if (view == kTop && b.keyy < 0) b.keyy += 360.0f;
    double u = theta - *k.key;
    // A limit that would make the span reach a full turn is refused.
    if (what == Align::Min) {
      if (u < 0) u += 360.0;
      if (*k.max + u < 360.0) *k.min = float(-u);
    } else {
      if (u > 0) u -= 360.0;
      if (-u - *k.min < 360.0) *k.max = float(-u);
    }
    return false;
  });
  return 0;
}

}  // namespace

int MoveBone(int model, int view, float, float px, float py, int lockA, int lockB, float ox,
             float oy, float oz, TBone* start) {
  BonePoint origin;
  const TModel* rig = Start(model, start, origin, ox, oy, oz);
  if (!rig) return 0;
  const TBone* current = rig->CurrentBone.get();
  WalkBones(start, origin, [&](TBone& b, const BonePoint& o, BonePoint& links, BonePoint& sibling) {
    if (&b == current) {
      SetMove(b, view, px, py, lockA, lockB, o);
      return false;
    }
    HandOn(b, o, links, sibling);
    return true;
  });
  return 0;
}

int AmmendBone(int model, int view, float, float px, float py, int lockA, int lockB, float ox,
               float oy, float oz, TBone* start) {
  BonePoint origin;
  const TModel* rig = Start(model, start, origin, ox, oy, oz);
  if (!rig) return 0;
  const TBone* current = rig->CurrentBone.get();
  WalkBones(start, origin, [&](TBone& b, const BonePoint& o, BonePoint& links, BonePoint& sibling) {
    if (b.parent == current) {
      // Hangs from the moved joint: the opposite displacement keeps it still.
      if (view == kFront || view == kTop) b.movex += boneMoveDiffX;
      if (view == kFront || view == kLeft) b.movey += boneMoveDiffY;
      if (view == kTop || view == kLeft) b.movez += boneMoveDiffZ;
      return false;
    }
    if (&b == current) {
      const float x = b.movex, y = b.movey, z = b.movez;
      SetMove(b, view, px, py, lockA, lockB, o);
      boneMoveDiffX = x - b.movex;
      boneMoveDiffY = y - b.movey;
      boneMoveDiffZ = z - b.movez;
    }
    HandOn(b, o, links, sibling);
    return true;
  });
  return 0;
}

int AlignBone(int model, int view, float, float x, float y, int, int, TBone* start) {
  return AlignCurrent(model, view, x, y, start, Align::Key);
}

int AlignBoneMin(int model, int view, float, float x, float y, int, int, TBone* start) {
  return AlignCurrent(model, view, x, y, start, Align::Min);
}

int AlignBoneMax(int model, int view, float, float x, float y, int, int, TBone* start) {
  return AlignCurrent(model, view, x, y, start, Align::Max);
}

int AlignBonePose(int model, int view, int, int ix, int iy, float xp, float yp) {
  const TModel* pose = ModelAt(model);
  if (!pose || !pose->Pose) return 0;
  const TModel* rig = RigAt(pose->Pose->rig);
  if (!rig) return 0;
  SetDrawColor(255, 150, 0);
  const int k = rig->VertexStart;
  for (int v = k; v <= k + 1; v++) {
    const TVertex& r = RVertexes[v];
    TVertex& a = AVertexes[v];
    switch (view) {
      case kFront: a.x = r.x + xp, a.y = r.y + yp; break;
      case kTop: a.x = r.x + xp, a.y = yp - r.z; break;
      case kLeft: a.x = r.z + xp, a.y = r.y + yp; break;
      default: break;
    }
  }
  const TVertex& end = AVertexes[k + 1];
  Print(" xy to 0=" + std::to_string(ix) + " " + std::to_string(iy) + "   xp/yp=" + FloatText(xp) +
        " " + FloatText(yp) + "  bone xy=" + FloatText(end.x) + " " + FloatText(end.y));
  return 0;
}
