// The tree part drawers. Every jitter is one value of GLRand, taken in the
// order the part's steps list; the two-sided twin takes the same values.
#include "source/render/modelgl_tree.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/system/runtime.h"
#include "source/models/modeldefine.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_faces.h"
#include "source/render/mrand.h"

namespace {

// Without a generator the value 0.5 makes every jitter zero, so the part is drawn in its plain,
// repeatable shape.
double NextRand() { return GLRand ? GLRand->random() : 0.5; }

// One jitter draw: (r - 0.5) * k.
float J(double k) { return float((NextRand() - 0.5) * k); }

// The lower limit is tested first, so with lo = 80 and hi = 50 a value of 60 gives 80.
float Clamp(double v, int lo, int hi) {
  if (v < lo) return float(lo);
  if (v > hi) return float(hi);
  return float(v);
}

// num / den, or fallback where den is 0 (the formulas meet 0/0 and x/0 at
// the ends of their ranges).
double Ratio(double num, double den, double fallback) { return den != 0.0 ? num / den : fallback; }

// Turns +x towards +y; x and y are copied first because the second formula needs the old x.
void TurnXY(TVertex& a, double th) {
  const double c = Cos(th), s = Sin(th), x = a.x, y = a.y;
  a.x = float(x * c - y * s);
  a.y = float(y * c + x * s);
}

void TurnXZ(TVertex& a, double th) {
  const double c = Cos(th), s = Sin(th), x = a.x, z = a.z;
  a.x = float(x * c - z * s);
  a.z = float(z * c + x * s);
}

// Turns +y towards -z, the opposite sense to the pattern of the other two helpers, so a sign
// copied from a TurnXY call would bend the wrong way.
void TurnYZ(TVertex& a, double th) {
  const double c = Cos(th), s = Sin(th), y = a.y, z = a.z;
  a.y = float(y * c + z * s);
  a.z = float(z * c - y * s);
}

// Draws one part as a run of instances. Each instance is shaped from Vertexes into the shared
// scratch pool AVertexes, then emitted before the next one overwrites it. The jitter fields change
// during a build, so an object serves for one Build call.
class TPlantBuilder {
 public:
  // The vertex range is cut to the smallest of the four pools: VertexEnd 500 with a pool of 400
  // gives last_ = 399. An empty range leaves last_ below first_, and the vertex loops then do
  // nothing.
  TPlantBuilder(const TPlantDraw& d, const TModel& pm, bool inv) : d_(d), pm_(pm), p_(*d.treePart), inv_(inv) {
    first_ = std::max(pm.VertexStart, 0);
    last_ = std::min({pm.VertexEnd, Vertexes.Size() - 1, AVertexes.Size() - 1,
                      RVertexes.Size() - 1, TVertexes.Size() - 1});
  }

  // Blending is set before glBegin and the material channels after it. Shared must run before the
  // part's own method, which reads the fields it fills and continues its random sequence. An index
  // outside 0..3 emits no faces and returns 1.
  float Build() {
    glEnable(GL_NORMALIZE);
    ApplyBlendRules(pm_.alphaOn, d_.a, d_.material.isFauxLight, d_.material.isGlass);
    glBegin(GL_TRIANGLES);
    SendMaterialChannels(d_.material, Set7W::Packed);
    Shared();
    float height = 1.0f;
    switch (d_.partIndex) {
      case 0: height = Trunk(); break;
      case 1: height = Branches(); break;
      case 2:
      case 3: height = Outer(); break;
      default: break;
    }
    glEnd();
    // Undoes what ApplyBlendRules may have switched; GL_NORMALIZE stays enabled.
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    return height;
  }

 private:
  // The quantities every part index shares, and the colour bases.
  void Shared() {
    // Age 50 gives 0.5, so bends and twist grow in proportion to age and vanish at age 0.
    ageF_ = float(d_.age * 0.01);
    // Every part follows the trunk's bend; a tree without a trunk record
    // stands straight.
    const TModel* tree = ModelAt(d_.treeModel);
    const TTreePart* trunk = tree && tree->TreeObject ? tree->TreeObject->Part[0].get() : nullptr;
    trunkBendX_ = trunk ? float(trunk->xbend * double(ageF_)) : 0.0f;
    trunkBendZ_ = trunk ? float(trunk->zbend * double(ageF_)) : 0.0f;
    rf_ = float(p_.rndFactor);
    twistRate_ = float(p_.twist * 10.8 * ageF_);
    bendX_ = float(p_.xbend * double(ageF_));
    bendZ_ = float(p_.zbend * double(ageF_));
    // The jitter range follows the size of the bend: xbend -20 with rndFactor 50 gives 0.2 * 50 =
    // 10. A part without bend or twist therefore gets no jitter of that kind.
    jitX_ = float(std::abs(double(p_.xbend)) * 0.01 * rf_);
    jitZ_ = float(std::abs(double(p_.zbend)) * 0.01 * rf_);
    jitT_ = float(std::abs(double(p_.twist)) * 0.01 * rf_);
    rf3_ = rf_ * 3.0f;
    // One colour shift for the whole part, drawn once; InstanceColours adds a smaller one per
    // instance. With red = 20 a draw of 0.75 gives 0.25 * 20 * 2 = 10.
    baseR_ = J(p_.red) * 2.0f;
    baseG_ = J(p_.green) * 2.0f;
    baseB_ = J(p_.blue) * 2.0f;
  }

  // Profile column of instance k of count: k * floor(99 / (count - 1)).
  int ColumnStep() const { return p_.count > 1 && p_.count <= 100 ? 99 / (p_.count - 1) : 0; }

  // Spreads count instances over the height range, given in percent: ystart 20, yEnd 80, count 5
  // and perInstance 1 give 0.6 / 6 = 0.1. Callers check that count is at least 1, which keeps the
  // divisor positive.
  double PlacementStep(double perInstance) const {
    return (double(p_.yEnd) - p_.ystart) * 0.01 / (double(p_.count) + 1.0) * perInstance;
  }

  // Takes three random values in the order red, green, blue; moving the call shifts the jitters
  // drawn after it.
  void InstanceColours() {
    cR_ = baseR_ + J(p_.red);
    cG_ = baseG_ + J(p_.green);
    cB_ = baseB_ + J(p_.blue);
  }

  // The outer layers (part indices 2 and 3).
  float Outer() {
    // Age 50 with rndFactor 10 and a draw of 0.75 gives 50 + 2.5 * 0.2 = 50.5. Sizes work from
    // twice this age, so a part reaches its upper limit halfway to that number in age.
    const float ageJ = float(d_.age + J(rf_) * 0.2);
    const float ysize = float(Clamp(2.0 * ageJ, p_.ysizefrom, p_.ysizeto) * 0.01 + J(rf_) * 0.01);
    const double v = 2.0 * ageJ;
    float w;
    // The width grows from 0, not from xzsizefrom: with limits 20 and 80, v = 50 gives 80 * 30 /
    // 60 = 40, or 0.4 after the scaling below. Equal limits fall back to xzsizeto.
    if (v < p_.xzsizefrom) {
      w = 0.0f;
    } else if (v <= p_.xzsizeto) {
      w = float(Ratio(p_.xzsizeto * (v - p_.xzsizefrom), double(p_.xzsizeto) - p_.xzsizefrom,
                      p_.xzsizeto));
    } else {
      w = float(p_.xzsizeto);
    }
    w = float(w * 0.01);
    // Heights here already include treeScale, whereas Branches multiplies it in at the end.
    float ypos = float(p_.ystart * 0.01 * d_.treeScale);
    const float xzsize = float(w + J(rf_) * 0.01);
    const float step = p_.count >= 1 ? float(PlacementStep(double(xzsize) * d_.treeScale)) : 0.0f;
    float bendFactor = 0.01f;
    // The factor climbs to 0.01 at ybendstart, holds until ybendend and sinks to 0 at age 100.
    // With ybendend 80, age 90 gives 0.01 * (1 - 10 / 20) = 0.005.
    if (d_.age < p_.ybendstart) {
      bendFactor = float(Ratio(0.01 * d_.age, p_.ybendstart, 0.0));
    } else if (d_.age > p_.ybendend) {
      bendFactor = float(0.01 * (1.0 - Ratio(double(d_.age) - p_.ybendend,
                                             100.0 - p_.ybendend, 1.0)));
    }
    // Five instances read profile columns 0, 24, 48, 72 and 96; with one instance, or more than
    // 100, the step is 0 and column 0 serves them all.
    const int colStep = ColumnStep();
    const TModel* tree = ModelAt(d_.treeModel);
    float twistAcc = 0.0f, offX = 0.0f, offZ = 0.0f;
    for (int i = 0; i < p_.count; i++) {
      InstanceColours();
      // The range is carried from layer to layer, so the bend jitter drifts along the run instead
      // of starting afresh.
      jitX_ = float(jitX_ + J(p_.xbend) * rf_ * 0.25);
      // The offsets move the layer sideways with the bent trunk and are 0 at ypos 0. The random
      // value is taken only if the trunk bends, so a straight trunk leaves the sequence at a
      // different place.
      if (trunkBendX_ != 0.0f) {
        const double r = NextRand();
        offX = float(-ypos * Sin(ypos * double(trunkBendX_) * 2.0 + (r - 0.5)));
      }
      if (trunkBendZ_ != 0.0f) {
        const double r = NextRand();
        offZ = float(ypos * Sin(ypos * double(trunkBendZ_) * 20.0 + (r - 0.5)));
        // Emit mirrors z for the two-sided layers; negating the offset here cancels that, so the
        // layer still follows the trunk.
        if (inv_) offZ = -offZ;
      }
      // Lowers the layer as it moves sideways: offX 0.3 and offZ -0.1 sink it by 0.1.
      const float sink = float(std::abs(double(offZ) + offX) * 0.5);
      // Layers 2 and 3 read profile rows 1 and 2; Branches reads row 0.
      const float prof = float(ProfileAt(tree, d_.partIndex - 1, i * colStep) * d_.treeScale);
      for (int n = first_; n <= last_; n++) {
        const TVertexSel& V = Vertexes[n];
        TVertex& A = AVertexes[n];
        A.x = V.x;
        A.y = V.y;
        // The jitter is drawn per vertex, which roughens the shape rather than tilting the layer
        // as one piece.
        const float th = float((p_.xbend + double(J(jitX_))) * ageF_);
        TurnXY(A, th);
        A.x = float(double(A.x) * xzsize * prof);
        A.y = float(ypos + double(A.y) * ysize * prof - sink);
        A.z = float((double(bendZ_) * bendFactor - V.z) * xzsize * prof);
      }
      if (p_.twist != 0) {
        // The turn adds up over the layers: twist 30 gives 30, 60, 90 and so on, before jitter.
        twistAcc = float(twistAcc + double(p_.twist) + J(double(rf3_) * 2.0));
        TurnAll(twistAcc);
      }
      // Added after the twist, so the layer spins about its own centre and the offset itself is
      // not turned.
      for (int n = first_; n <= last_; n++) {
        AVertexes[n].x = float(double(AVertexes[n].x) + offX);
        AVertexes[n].z = float(double(AVertexes[n].z) + offZ);
      }
      Emit(double(GLWindDir) - d_.heading - twistAcc);
      ypos = float(ypos + double(step) * 0.75);
    }
    return ysize;
  }

  // The branches (part index 1).
  float Branches() {
    const float ageJ = float(d_.age + J(rf_) * 0.2);
    const float ysize = float(Clamp(2.0 * ageJ, p_.ysizefrom, p_.ysizeto) * 0.01 + J(rf_) * 0.01);
    float w = float(Clamp(2.0 * ageJ, p_.xzsizefrom, p_.xzsizeto) * 0.01);
    float ypos = float(p_.ystart * 0.01);
    w = float(w + J(rf_) * 0.01);
    // Thickness shrinks with both sizes: w 0.4 and ysize 0.8 give 0.16. Length along x uses ysize
    // instead.
    const float thick = float(double(w) * ysize * 0.5);
    // The subtraction is done in 64 bits so extreme limits cannot overflow, and an empty window
    // divides by 1 instead of 0.
    const int64_t window = int64_t(p_.ybendend) - p_.ybendstart;
    const float slope = float((120.0 - p_.zbend) / double(window != 0 ? window : 1));
    const float step = p_.count >= 1 ? float(PlacementStep(thick)) : 0.0f;
    // The curl starts at 130 and drops to 10 + zbend across the window, then by 0.25 per unit of
    // age. With zbend 30 and a window of 40..70 the slope is 3, so age 50 gives 100 and age 70
    // gives 40.
    float curl;
    if (ageJ < p_.ybendstart) {
      curl = 130.0f;
    } else if (ageJ < p_.ybendend) {
      curl = float(130.0 - (double(d_.age) - p_.ybendstart) * slope);
    } else {
      curl = float(130.0 - double(window) * slope - (double(d_.age) - p_.ybendend) * 0.25);
    }
    const int colStep = ColumnStep();
    const TModel* tree = ModelAt(d_.treeModel);
    const double liftScale = inv_ ? 0.004 : 0.002;
    float twistAcc = 0.0f;
    for (int i = 0; i < p_.count; i++) {
      InstanceColours();
      const float offX = trunkBendX_ != 0.0f ? float(-ypos * Sin(ypos * double(trunkBendX_))) : 0.0f;
      const float offZ = trunkBendZ_ != 0.0f ? float(ypos * Sin(ypos * double(trunkBendZ_))) : 0.0f;
      const float prof = float(ProfileAt(tree, 0, i * colStep) * d_.treeScale);
      const float lift = float(J(rf_) * liftScale);
      for (int n = first_; n <= last_; n++) {
        const TVertexSel& V = Vertexes[n];
        TVertex& A = AVertexes[n];
        A.x = float(double(V.x) * ysize * prof);
        A.y = float(ypos + double(V.y) * thick + lift);
        A.z = float(-double(V.z) * thick);
        // The angle grows with the distance V.x along the branch, so it curls instead of turning
        // stiffly: curl 100 at V.x 0.5 gives 50 before jitter, and the root at 0 does not turn.
        const float th1 = float(V.x * (double(curl) + J(jitZ_)));
        TurnXY(A, th1);
        // Keeps a tightly curled branch from passing through to the other side of the axis. This
        // has to precede the xbend turn, which may rightly move points past 0.
        if (A.x < 0.0f) A.x = 0.0f;
        const float th2 = float((p_.xbend + double(J(jitX_))) * ageF_);
        TurnXY(A, th2);
      }
      if (p_.twist != 0) {
        twistAcc = float(twistAcc + double(p_.twist) + J(rf3_));
        TurnAll(twistAcc);
      }
      for (int n = first_; n <= last_; n++) {
        TVertex& A = AVertexes[n];
        // The sideways offsets go on after twist and scale, so neither alters them.
        A.x = float(double(A.x) * d_.treeScale + offX);
        A.z = float(double(A.z) * d_.treeScale + offZ);
        A.y = float(double(A.y) * d_.treeScale);
      }
      Emit(double(GLWindDir) - d_.heading - twistAcc);
      ypos = float(ypos + double(step) * 0.75);
    }
    return ysize;
  }

  // The trunk (part index 0).
  float Trunk() {
    // Age 30 with limits 10 and 50 gives 60, cut to 50, so 0.5 before jitter. This height is
    // returned and scales the parts drawn after the trunk.
    const float Y = float(Clamp(2.0 * d_.age, p_.ysizefrom, p_.ysizeto) * 0.01 + J(rf_) * 0.01);
    const float w = float(Clamp(2.0 * d_.age, p_.xzsizefrom, p_.xzsizeto) * 0.01 + J(rf_) * 0.01);
    const float W = float(double(w) * Y * 0.5);
    InstanceColours();
    for (int n = first_; n <= last_; n++) {
      const TVertexSel& V = Vertexes[n];
      AVertexes[n].x = float(double(V.x) * W);
      AVertexes[n].y = float(double(V.y) * Y);
      AVertexes[n].z = float(-double(V.z) * W);
      // Used as the lever arm of the two bends. The cap at 1.5 stops the bend angle growing
      // further up a tall trunk; the twist reads the uncapped height.
      RVertexes[n].y = V.y > 1.5f ? 1.5f : V.y;
    }
    // Turns about different axes do not commute, so the order of these passes decides the trunk's
    // shape.
    if (inv_) {
      BendXY();
      BendYZ(bendZ_);
      TwistTrunk();
    } else {
      TwistTrunk();
      BendXY();
      BendYZ(-bendZ_);
    }
    Emit(double(GLWindDir) - d_.heading);
    return Y;
  }

  // The angle grows with height, so the foot stays put: a rate of 54 turns a vertex at y 0.5 by
  // 27. A zero rate returns before taking any random values.
  void TwistTrunk() {
    if (twistRate_ == 0.0f) return;
    for (int n = first_; n <= last_; n++) {
      const float th = float(Vertexes[n].y * (double(twistRate_) + J(jitT_)));
      TurnXZ(AVertexes[n], th);
    }
  }

  void BendXY() {
    if (bendX_ == 0.0f) return;
    for (int n = first_; n <= last_; n++) {
      const float th = float(RVertexes[n].y * (double(bendX_) + J(jitX_)));
      TurnXY(AVertexes[n], th);
    }
  }

  // rate carries the sign for the chosen order of passes, while the test on bendZ_ holds for both
  // signs.
  void BendYZ(float rate) {
    if (bendZ_ == 0.0f) return;
    for (int n = first_; n <= last_; n++) {
      const float th = float(RVertexes[n].y * (double(rate) + J(jitZ_)));
      TurnYZ(AVertexes[n], th);
    }
  }

  // The same turn as TurnXZ, with one sine and cosine for all vertices because the angle is
  // shared.
  void TurnAll(float angle) {
    const double c = Cos(angle), s = Sin(angle);
    for (int n = first_; n <= last_; n++) {
      TVertex& A = AVertexes[n];
      const double x = A.x, z = A.z;
      A.x = float(x * c - z * s);
      A.z = float(z * c + x * s);
    }
  }

  // A missing tree or an index out of range gives 0, which shrinks the instance to nothing instead
  // of reading outside the table.
  static float ProfileAt(const TModel* tree, int row, int column) {
    if (!tree || !tree->TreeObject || row < 0 || row >= kTreeProfileRows || column < 0 ||
        column >= kTreeProfileSamples) {
      return 0.0f;
    }
    return tree->TreeObject->profile[row][column];
  }

  // The wind, then the instance's faces.
  void Emit(double windAngle) {
    // Models with a bend above 0 go through BendTVertex and are drawn from TVertexes; others use
    // AVertexes directly. At wind angle 0 the sideways push is entirely along -z.
    const bool bent = pm_.bend > 0.0f;
    if (bent) {
      const double power = GLWindPower;
      BendTVertex(d_.partModel, float(power * Sin(windAngle)), float(power * Sin(GLWindUp)),
                  float(-power * Cos(windAngle)));
    }
    const TPool<TVertex>& pos = bent ? TVertexes : AVertexes;
    // The two-sided branches and layers are mirrored in z.
    const float zSign = inv_ && d_.partIndex != 0 ? -1.0f : 1.0f;
    ForEachFace(pm_, TPoolPositions<TPool<TVertex>>{pos},
                [&](int, const TFaceVertex& fv, const int (&v)[3], const int (&col)[3]) {
                  const double tx[3] = {fv.tx1, fv.tx2, fv.tx3};
                  const double ty[3] = {fv.ty1, fv.ty2, fv.ty3};
                  float c[3][4];
                  for (int k = 0; k < 3; k++) {
                    const TRGBAColor& C = Colors[col[k]];
                    // The jitter is added before the tint multiplies, so a dark tint also dampens
                    // the variation; alpha gets none.
                    c[k][0] = float((double(C.r) + cR_) * d_.r);
                    c[k][1] = float((double(C.g) + cG_) * d_.g);
                    c[k][2] = float((double(C.b) + cB_) * d_.b);
                    c[k][3] = C.a * d_.a;
                  }
                  auto corner = [&](int k) {
                    glTexCoord2d(tx[k], ty[k]);
                    glColor4f(c[k][0], c[k][1], c[k][2], c[k][3]);
                    const TVertex& P = pos[v[k]];
                    glVertex3f(P.x, P.y, P.z * zSign);
                  };
                  corner(0);
                  corner(1);
                  corner(2);
                  // Sends the triangle again with reversed winding, so whichever side faces the
                  // viewer survives back-face culling. Both orders, 0 2 1 and 1 0 2, reverse 0 1 2
                  // and differ in their starting corner.
                  if (inv_) {
                    if (d_.partIndex == 0) {
                      corner(0);
                      corner(2);
                      corner(1);
                    } else {
                      corner(1);
                      corner(0);
                      corner(2);
                    }
                  }
                });
  }

  // References to the caller's objects, which must outlive the builder.
  const TPlantDraw& d_;
  const TModel& pm_;
  const TTreePart& p_;
  const bool inv_;
  int first_ = 0, last_ = -1;
  float ageF_ = 0, trunkBendX_ = 0, trunkBendZ_ = 0, rf_ = 0, twistRate_ = 0, bendX_ = 0,
        bendZ_ = 0, jitX_ = 0, jitZ_ = 0, jitT_ = 0, rf3_ = 0;
  float baseR_ = 0, baseG_ = 0, baseB_ = 0, cR_ = 0, cG_ = 0, cB_ = 0;
};

}  // namespace

// The null tests come first because the builder dereferences both; 1 is the neutral height for a
// part that cannot be drawn.
float DrawPlantPart(const TPlantDraw& draw, bool twoSided) {
  const TModel* pm = ModelAt(draw.partModel);
  if (!pm || !draw.treePart) return 1.0f;
  return TPlantBuilder(draw, *pm, twoSided).Build();
}

// Draws the parts in index order, so the trunk's height is known before the parts that scale by
// it. If the trunk is hidden or skipped, the caller's trunkScale stays in force and is returned.
float DrawTreeParts(int treeModel, const TTree& tree, float trunkScale, float r, float g,
                    float b, float a, float heading, bool levelOfDetail) {
  for (int k = 0; k < kTreeParts; k++) {
    const TTreePart* part = tree.Part[size_t(k)].get();
    if (!part || part->visible == 0) continue;
    const TModel* pm = ModelAt(part->model);
    if (!pm || (levelOfDetail && (pm->LOD & gLevelOfDetail) <= 0)) continue;
    TPlantDraw pd;
    pd.treeModel = treeModel;
    pd.treeScale = trunkScale;
    pd.age = tree.age;
    pd.partIndex = k;
    pd.treePart = part;
    pd.partModel = part->model;
    // The caller's tint multiplies the part's own colour; alpha passes through unchanged.
    pd.r = r * part->red3;
    pd.g = g * part->green3;
    pd.b = b * part->blue3;
    pd.a = a;
    pd.heading = heading;
    pd.material = MaterialOf(*pm);
    const float height = DrawPlantPart(pd, pm->is2Sided != 0);
    if (k == 0) trunkScale = height;
  }
  return trunkScale;
}

namespace {

TPlantDraw PlantArgs(int treeModel, float treeScale, int age, int partIndex,
                     const TTreePart* treePart, int partModel, float red, float green, float blue,
                     float alpha, float heading, const TMaterialBlock& material) {
  TPlantDraw d;
  d.treeModel = treeModel;
  d.treeScale = treeScale;
  d.age = age;
  d.partIndex = partIndex;
  d.treePart = treePart;
  d.partModel = partModel;
  d.r = red;
  d.g = green;
  d.b = blue;
  d.a = alpha;
  d.heading = heading;
  d.material = material;
  return d;
}

}  // namespace

// The unnamed floats are accepted and ignored. The braced list fills TMaterialBlock by position,
// and as its fields are nearly all int, a swapped pair would still compile and send wrong
// channels.
float DrawGLPlantGame(int treeModel, float treeScale, int age, int partIndex,
                      const TTreePart* treePart, int partModel, float red, float green,
                      float blue, float alpha, float, float, float, float heading, float,
                      int isLight, int isGlass, int isFauxLight, int reflect, int shine,
                      int material, int data1, int data2, int data3, int data4, int fade,
                      int smooth, int Invert, int raise, int SAlpha, int SSS, int SSScatter,
                      int SSBounce, int bump, float red2, float green2, float blue2, int image1x,
                      int image1y, int image1width, int image1height, int image2x, int image2y,
                      int image2width, int image2height) {
  return DrawPlantPart(
      PlantArgs(treeModel, treeScale, age, partIndex, treePart, partModel, red, green, blue,
                alpha, heading,
                {isLight, isGlass, isFauxLight, reflect, shine, material, data1, data2, data3,
                 data4, fade, smooth, Invert, raise, SAlpha, SSS, SSScatter, SSBounce, bump, red2,
                 green2, blue2, image1x, image1y, image1width, image1height, image2x, image2y,
                 image2width, image2height}),
      false);
}

// Differs from DrawGLPlantGame in asking for two-sided faces; its braced list must follow the same
// field order.
float DrawGLPlantGameInv(int treeModel, float treeScale, int age, int partIndex,
                         const TTreePart* treePart, int partModel, float red, float green,
                         float blue, float alpha, float, float, float, float heading, float,
                         int isLight, int isGlass, int isFauxLight, int reflect, int shine,
                         int material, int data1, int data2, int data3, int data4, int fade,
                         int smooth, int Invert, int raise, int SAlpha, int SSS, int SSScatter,
                         int SSBounce, int bump, float red2, float green2, float blue2,
                         int image1x, int image1y, int image1width, int image1height, int image2x,
                         int image2y, int image2width, int image2height) {
  return DrawPlantPart(
      PlantArgs(treeModel, treeScale, age, partIndex, treePart, partModel, red, green, blue,
                alpha, heading,
                {isLight, isGlass, isFauxLight, reflect, shine, material, data1, data2, data3,
                 data4, fade, smooth, Invert, raise, SAlpha, SSS, SSScatter, SSBounce, bump, red2,
                 green2, blue2, image1x, image1y, image1width, image1height, image2x, image2y,
                 image2width, image2height}),
      true);
}
