// A pose model in the flat views: its rig's bones placed by the pose's
// angles, each with its part flattened into the view, and a gauge on the
// bone under edit.
#include "source/editor/editops_bonewalk.h"
#include "source/editor/editops_flat.h"
#include "source/editor/editops_views.h"

using namespace editops;

namespace {

// Where a bone hangs: the parent point on screen and the angles handed down.
struct PoseHang {
  // Screen units, with y growing downwards.
  float x, y;
  // Degrees, summed along the chain of bones from the root.
  float ax, ay, az;
};

// The bone's point on screen from its parent point, turned by the angles it
// was handed.
void BonePointOf(const TBone& b, const PoseHang& h, int view, float s, float& bx, float& by) {
  const double mx = b.movex, my = b.movey, mz = b.movez;
  // The offset is turned about z, then x, then y. With all angles zero, p is movex, t is movey and
  // q is movez. An offset of (2, 3, 4) at scale 10 from (100, 100) then lands on (120, 70) in
  // front, (120, 140) on top and (60, 70) at the left.
  const double u = -mx * Cos(h.az) - my * Sin(h.az), v = -mx * Sin(h.az) + my * Cos(h.az);
  const double t = v * Cos(h.ax) - mz * Sin(h.ax), w = v * Sin(h.ax) + mz * Cos(h.ax);
  const double beta = 90.0 - h.ay;
  const double p = w * Cos(beta) - u * Sin(beta), q = w * Sin(beta) + u * Cos(beta);
  switch (view) {
    case kFrontView: bx = float(h.x + s * p), by = float(h.y - s * t); break;
    case kTopView: bx = float(h.x + s * p), by = float(h.y + s * q); break;
    case kLeftView: bx = float(h.x - s * q), by = float(h.y - s * t); break;
    default: bx = by = 0; break;
  }
}

// The angles the bone hands on: what it got, turned by its own pose angles.
PoseHang Turned(const TBone& b, const TPose& pose, const PoseHang& h) {
  // The point is passed through unchanged, so callers that need the bone's own point must put it
  // in themselves. Note the signs: x and y angles are subtracted, the z angle is added.
  return {h.x, h.y, h.ax - PoseAngle(pose.xrot, b.refNumber),
          h.ay - PoseAngle(pose.yrot, b.refNumber), h.az + PoseAngle(pose.zrot, b.refNumber)};
}

// The model a bone's part shows: a mesh itself, a group its first member.
int PartModel(int part) {
  // A result of -1 makes DrawPoseBone skip the part: no such model, an empty group, or a type that
  // is neither mesh nor group. The group member's index is not checked here; DrawPoseModel does
  // that.
  const TModel* m = ModelAt(part);
  if (!m) return -1;
  if (m->nType == MODEL_MESH) return part;
  if (m->nType != MODEL_GROUP || !m->GroupObjects[0]) return -1;
  return m->GroupObjects[0]->Model;
}

// Finds the point at distance len in direction phi, counter-clockwise on screen because y is
// subtracted: from (100, 100) with len 30 and phi 90 it gives (100, 70).
void Dir(float x, float y, double len, double phi, float& ex, float& ey) {
  ex = float(x + len * Cos(phi));
  ey = float(y - len * Sin(phi));
}

// All radii are fractions of the scale, so the gauge zooms with the view: at scale 100 the arm is
// 30 long and the limit lines are 15.
void Gauge(const TBone& b, const PoseHang& turned, int view, float s, float bx, float by) {
  const int ix = Int(bx), iy = Int(by);
  Colour(255, 255, 0);
  Arc(ix, iy, Int(0.025 * s), 0, 360);
  double k, lo, hi, theta;
  switch (view) {
    // Each view edits the one rotation seen flat in it: z in front, y on top, x at the left. The
    // arm's direction combines that key with the angle accumulated down to this bone.
    case kFrontView: k = b.keyz, lo = b.keyzmin, hi = b.keyzmax, theta = k - turned.az; break;
    case kTopView: k = b.keyy, lo = b.keyymin, hi = b.keyymax, theta = k + turned.ay; break;
    case kLeftView: k = b.keyx, lo = b.keyxmin, hi = b.keyxmax, theta = k + turned.ax; break;
    default: return;
  }
  float ex, ey;
  Colour(200, 200, 200);
  Dir(bx, by, 0.3 * s, theta, ex, ey);
  DrawLine(bx, by, ex, ey);
  MFilledCircle(Int(ex), Int(ey), Int(0.02 * s));
  // Arcs take the limits relative to the key, while the limit lines use the opposite sign. With
  // key 30 and limits -10 and 60 the arc gets -40 to 30 and the lines point at 40 and -30.
  Arc(ix, iy, Int(0.25 * s), Int(lo - k), Int(hi - k));
  Colour(255, 100, 100);
  Dir(bx, by, 0.15 * s, k - lo, ex, ey);
  DrawLine(bx, by, ex, ey);
  Colour(100, 255, 100);
  Dir(bx, by, 0.15 * s, k - hi, ex, ey);
  DrawLine(bx, by, ex, ey);
  Arc(ix, iy, Int(0.14 * s), Int(lo - k), Int(hi - k));
}

// The pose model's pose and its rig, or false when either is missing.
bool PoseAndRig(int model, const TPose*& pose, const TModel*& rig) {
  // The outputs may be used only after a true result; on failure they can be unset or null.
  const TModel* m = ModelAt(model);
  if (!m || !m->Pose) return false;
  pose = m->Pose.get();
  rig = RigAt(pose->rig);
  return rig != nullptr;
}

}  // namespace

int DrawPoseRoot(int model, int view, int mode, int x, int y, float scale) {
  const TPose* pose;
  const TModel* rig;
  if (!PoseAndRig(model, pose, rig)) return 0;
  DrawRigRoot(*rig, view, x, y, scale);
  // The first bone hangs from the screen position of the rig's second vertex, with no turn handed
  // down.
  const TVertex& end = AVertexes[rig->VertexStart + 1];
  return DrawPoseBone(rig->BoneSystem.get(), model, view, mode, x, y, scale, end.x, end.y, 0, 0, 0);
}

int DrawPoseBone(TBone* bone, int model, int view, int mode, int x, int y, float scale, float px,
                 float py, float ax, float ay, float az) {
  const TPose* pose;
  const TModel* rig;
  if (!bone || !PoseAndRig(model, pose, rig)) return 0;
  const int rigIndex = pose->rig;
  const TBone* current = rig->CurrentBone.get();
  const float s = scale;
  // For each bone the walk supplies the hang it inherits, and the callback fills in what its
  // linked bones and its sibling inherit.
  WalkBones(bone, PoseHang{px, py, ax, ay, az},
            [&](TBone& b, const PoseHang& h, PoseHang& links, PoseHang& sibling) {
              float bx, by;
              BonePointOf(b, h, view, s, bx, by);
              const PoseHang turned = Turned(b, *pose, h);
              if (b.Part >= 0) {
                const int part = PartModel(b.Part);
                if (part >= 0) {
                  // The bone's own rest rotation is taken out of the accumulated angles. The extra
                  // 90 matches the turn in DrawPoseModel, where ry of 90 leaves x and z as they
                  // are.
                  DrawPoseModel(&b, part, rigIndex, view, mode, Int(bx), Int(by),
                                Int(double(b.scalex) * b.scaley * s), Int(double(b.scalex) * b.scalez * s),
                                Int(double(b.scalex) * b.scaley * b.scalez * s), turned.ax - b.rotx,
                                turned.ay - b.roty + 90.0f, turned.az + b.rotz);
                }
              }
              // Repeated with each bone, so the origin cross stays above the parts drawn so far.
              Colour(255, 0, 0);
              DrawLine(float(x - 10), float(y), float(x + 10), float(y));
              DrawLine(float(x), float(y - 10), float(x), float(y + 10));
              Colour(155, 255, 55);
              DrawLine(h.x, h.y, bx, by);
              Colour(55, 155, 255);
              MFrame(bx - 3, by - 3, 7, 7);
              if (current) Colour(255, 255, 0);
              DrawRect(h.x - 1, h.y - 1, 3, 3);
              // Rewritten for each bone visited, so a mark left from an earlier current bone does
              // not survive the walk.
              b.selected = 0;
              if (&b == current) {
                b.selected = 1;
                Gauge(b, turned, view, s, bx, by);
              }
              links = PoseHang{bx, by, turned.ax, turned.ay, turned.az};
              // Kind 1 makes the sibling hang from this bone's point; otherwise it shares this
              // bone's parent point. Either way it inherits the angles already turned by this
              // bone.
              sibling = b.kind == 1 ? links : PoseHang{h.x, h.y, turned.ax, turned.ay, turned.az};
              return true;
            });
  return 0;
}

// Overwrites the part's rotated and screen positions, then draws at once. Two bones may therefore
// share a mesh, as long as each draw follows directly on its own placing.
int DrawPoseModel(TBone* bone, int part, int rig, int view, int mode, int sx, int sy, int kx,
                  int ky, int kz, float rx, float ry, float rz) {
  const TModel* m = DrawModelAt(part);
  if (!m || !bone) return 0;
  const double crz = Cos(rz), srz = Sin(rz), crx = Cos(rx), srx = Sin(rx), cry = Cos(ry),
               sry = Sin(ry);
  for (int i = m->VertexStart; i <= m->VertexEnd; i++) {
    const TVertexSel& p = Vertexes[i];
    // The scale is already in kx, ky and kz, so Place receives only the screen origin.
    const double X = double(kx) * p.x, Y = -double(ky) * p.y, Z = double(kz) * p.z;
    const double X1 = X * crz - Y * srz, Y1 = X * srz + Y * crz;
    const double Y2 = Y1 * crx - Z * srx, Z2 = Y1 * srx + Z * crx;
    RVertexes[i] = TVertex{float(Z2 * cry + X1 * sry), float(Y2), float(Z2 * sry - X1 * cry)};
    Place(i, view, float(sx), float(sy));
  }
  const TModel* r = ModelAt(rig);
  // The part of the bone under edit is shown as a yellow outline and ignores mode; the others are
  // drawn in the style mode names.
  if (r && bone == r->CurrentBone.get()) {
    SetDrawAlpha(1.0f);
    DrawModelLine(part, -1, -1, -1);
  } else {
    SetDrawAlpha(0.5f);
    DrawModel(part, 0, mode);
  }
  return 0;
}

// Alters no bone: it repeats the walk of DrawPoseBone without drawing and prints the positions of
// the bone under edit. The four integers are only echoed.
int SetAlignPoseBone(TBone* bone, int model, int code, int i1, int i2, int i3, int i4,
                     float scale, float px, float py, float ax, float ay, float az) {
  const TPose* pose;
  const TModel* rig;
  if (!bone || !PoseAndRig(model, pose, rig)) return 0;
  const TBone* current = rig->CurrentBone.get();
  const int view = code == 101 ? kFrontView : code == 102 ? kTopView : code == 103 ? kLeftView : 0;
  WalkBones(bone, PoseHang{px, py, ax, ay, az},
            [&](TBone& b, const PoseHang& h, PoseHang& links, PoseHang& sibling) {
              float bx, by;
              BonePointOf(b, h, view, scale, bx, by);
              if (&b == current) {
                Print(" xy to 0=" + std::to_string(i1) + " " + std::to_string(i2) + "   core xy=" +
                      std::to_string(i3) + " " + std::to_string(i4) + "  parent xy=" + FloatText(h.x) +
                      " " + FloatText(h.y) + "  bone xy=" + FloatText(bx) + " " + FloatText(by));
              }
              const PoseHang turned = Turned(b, *pose, h);
              // Must hand down the same values as DrawPoseBone, or the printed points would differ
              // from the drawn ones.
              links = PoseHang{bx, by, turned.ax, turned.ay, turned.az};
              sibling = b.kind == 1 ? links : PoseHang{h.x, h.y, turned.ax, turned.ay, turned.az};
              return true;
            });
  return 0;
}
