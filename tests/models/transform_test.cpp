// Euler rotations, the model transforms and the quaternion functions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "source/models/modeldefine_transform.h"
#include "source/models/models.h"
#include "tests/models/model_files.h"

namespace {

// An absolute tolerance, so it also works where the expected coordinate is 0.
constexpr double kTol = 1e-5;

void ExpectNear(const vector3d& v, std::array<double, 3> want, const std::string& what = "") {
  EXPECT_NEAR(v.x, want[0], kTol) << what;
  EXPECT_NEAR(v.y, want[1], kTol) << what;
  EXPECT_NEAR(v.z, want[2], kTol) << what;
}

void ExpectNear(const TVertex& v, std::array<double, 3> want, const std::string& what = "") {
  ExpectNear(vector3d{v.x, v.y, v.z}, want, what);
}

// Angles of 0 do not leave the point alone: b has a quarter turn about Y built in, so (1, 2, 3)
// becomes (3, 2, -1) and b = -90 is what gives the point back. Compared with that first result, a
// = 90 turns x and y, (3, 2) to (2, -3), and c = 90 turns y and z, (2, -1) to (1, 2).
TEST(XYZRotate, AxisOrderAndSigns) {
  struct Case {
    float a, b, c;
    std::array<double, 3> want;
  } cases[] = {{0, 0, 0, {3, 2, -1}},  {0, -90, 0, {1, 2, 3}}, {90, 0, 0, {2, -3, -1}},
               {0, 90, 0, {-1, 2, -3}}, {0, 0, 90, {3, 1, 2}}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.a) + ", " + std::to_string(c.b) + ", " + std::to_string(c.c);
    vector3d result;
    XYZRotate(result, {1, 2, 3}, c.a, c.b, c.c);
    ExpectNear(result, c.want, what);
    // Source and result are one object here, so no coordinate may be computed from one that was
    // already overwritten.
    vector3d same{1, 2, 3};
    XYZRotate(same, same, c.a, c.b, c.c);
    ExpectNear(same, c.want, what + " in place");
    // Starting at 7 shows that all three outputs are written.
    float x = 7, y = 7, z = 7;
    XYZRotate2(x, y, z, 1, 2, 3, c.a, c.b, c.c);
    ExpectNear(vector3d{x, y, z}, c.want, what + " single");
  }
}

// The one value serves as both x and z, and the results land in the globals outxRot and outzrot.
// The point (2, 2) turned by 90 degrees gives (-2, 2); the next call overwrites both.
TEST(YRotate, TurnsTheValueInXZ) {
  YRotate(2, 90);
  EXPECT_NEAR(outxRot, -2, kTol);
  EXPECT_NEAR(outzrot, 2, kTol);
  YRotate(2, 0);
  EXPECT_EQ(outxRot, 2);
  EXPECT_EQ(outzrot, 2);
}

// A model of the vertices (1, 2, 3) and (-4, 5, 0.5) between two neighbours
// whose copies must not change.
struct Transforms : ModelStoreTest {
  int model = -1, before = -1, after = -1;
  // Also called by hand between the cases of EachTransform, so it has to rebuild everything,
  // including the three indices.
  void SetUp() override {
    ModelStoreTest::SetUp();
    before = Make({{9, 9, 9}});
    model = Make({{1, 2, 3}, {-4, 5, 0.5f}});
    after = Make({{9, 9, 9}});
    // The fill comes after the models are built, because AddVertex writes TVertexes itself and
    // would overwrite it. A slot that still holds -7 was not touched.
    for (int i = 0; i < ModelData.VertexPos; i++) {
      RVertexes[i] = {-7, -7, -7};
      TVertexes[i] = {-7, -7, -7};
    }
  }
  static int Make(std::vector<std::array<float, 3>> vertices) {
    const int m = ModelData.BeginNextModel("m", MODEL_MESH);
    ModelData.VertexBegin();
    for (auto v : vertices) {
      ModelData.AddVertex(ModelData.VertexPos, v[0], v[1], v[2]);
      ModelData.IncVertex();
    }
    ModelData.VertexEnd();
    ModelData.EndNextModel();
    return m;
  }
  // k counts from the model's own first vertex; R(0) is the copy of (1, 2, 3).
  const TVertex& R(int k) const { return RVertexes[ModelAt(model)->VertexStart + k]; }
  const TVertex& T(int k) const { return TVertexes[ModelAt(model)->VertexStart + k]; }
  // Every copy outside the model's range is as SetUp left it.
  void ExpectOnlyTheRange(const std::string& what) const {
    for (int i = 0; i < ModelData.VertexPos; i++) {
      if (i >= ModelAt(model)->VertexStart && i <= ModelAt(model)->VertexEnd) continue;
      EXPECT_EQ(RVertexes[i].x, -7.0f) << what << " vertex " << i;
      EXPECT_EQ(TVertexes[i].x, -7.0f) << what << " vertex " << i;
    }
  }
};

const TVertex kZero{0, 0, 0}, kOne{1, 1, 1};

// With zero angles the model transforms show one built-in quarter turn, (3, 2, -1), and the group
// transforms three, (-3, 2, 1). Offset signs differ: TransformRotateScaleModel adds x and z and
// subtracts y, so (1, 2, 3) with (1, 1, 1) gives (2, 1, 4). TransformRotateScaleModel2 does the
// reverse, so (3, 2, -1) with (4, 5, 6) gives (-1, 7, -7). The extra scale affects only TVertexes;
// at 0 the copy collapses onto the offset. RotateScaleModel negates y and applies its three scales
// twice: 2 turns x = 1 into 4.
TEST_F(Transforms, EachTransform) {
  // A case that leaves out t0 expects the fill value, meaning its transform must not write
  // TVertexes.
  struct Case {
    const char* what;
    std::function<void(int)> run;
    std::array<double, 3> r0;         // RVertexes of (1, 2, 3)
    std::array<double, 3> t0 = {-7, -7, -7};  // TVertexes of (1, 2, 3)
  } cases[] = {
      {"model, quarter turn", [](int m) { TransformRotateScaleModel(m, kZero, kZero, kOne); }, {3, 2, -1}},
      {"model 2, quarter turn", [](int m) { TransformRotateScaleModel2(m, kZero, kZero, kOne, 1); },
       {3, 2, -1}, {3, 2, -1}},
      {"group, three quarter turns",
       [](int m) { TransformRotateScaleGroup(m, kZero, kZero, kOne, kZero, kZero, kZero, kOne); },
       {-3, 2, 1}},
      {"group 2, three quarter turns",
       [](int m) { TransformRotateScaleGroup2(m, kZero, kZero, kOne, 1, kZero, kZero, kZero, kOne); },
       {-3, 2, 1}, {-3, 2, 1}},
      {"group 2, extra scale 0 puts the copy at o",
       [](int m) { TransformRotateScaleGroup2(m, {4, 5, 6}, kZero, kOne, 0, kZero, kZero, kZero, kOne); },
       {1, 7, 7}, {4, 5, 6}},
      {"model 2, extra scale 0",
       [](int m) { TransformRotateScaleModel2(m, {4, 5, 6}, kZero, kOne, 0); }, {-1, 7, -7}, {-4, 5, -6}},
      {"model 2, extra scale 2",
       [](int m) { TransformRotateScaleModel2(m, kZero, {0, -90, 0}, {1, 2, 3}, 2); }, {1, 4, 9}, {2, 8, 18}},
      {"model, offset signs", [](int m) { TransformRotateScaleModel(m, {1, 1, 1}, {0, -90, 0}, kOne); },
       {2, 1, 4}},
      {"transform model", [](int m) { TransformModel(m, {1, 2, 3}, 2, 10); }, {12, 16, 36}},
      {"group model", [](int m) { RotateScaleGroupModel(m, kZero, kZero, kZero, kOne, 2); }, {2, -4, 6}},
      {"quaternion model", [](int m) { RotateScaleModel(m, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1); },
       {1, -2, 3}},
      {"quaternion model, scales 2",
       [](int m) { RotateScaleModel(m, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 1); }, {4, -8, 12}},
      {"quaternion model, moved and scaled",
       [](int m) { RotateScaleModel(m, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 0.5f); }, {3, -4, 6}},
  };
  for (const Case& c : cases) {
    // Restores the fill values; without it the results of the previous case would still be in the
    // pools and could hide a missing write.
    SetUp();
    c.run(model);
    ExpectNear(R(0), c.r0, c.what);
    ExpectNear(T(0), c.t0, c.what);
    ExpectOnlyTheRange(c.what);
  }
}

TEST_F(Transforms, NothingToWrite) {
  // An empty range, a negative index, an index past the store and an empty slot.
  const int empty = ModelData.BeginNextModel("empty", MODEL_MESH);
  ModelData.VertexBegin();
  ModelData.VertexEnd();
  ModelData.EndNextModel();
  // Emptying the slot leaves the model's vertices in the pool, so a write to them would still be
  // noticed below.
  Models[size_t(after)].reset();
  for (int m : {empty, -1, 100000, after}) {
    TransformRotateScaleModel(m, kZero, kZero, kOne);
    TransformRotateScaleModel2(m, kZero, kZero, kOne, 0);
    TransformRotateScaleGroup(m, kZero, kZero, kOne, kZero, kZero, kZero, kOne);
    TransformRotateScaleGroup2(m, kZero, kZero, kOne, 0, kZero, kZero, kZero, kOne);
    TransformModel(m, kZero, 1, 1);
    RotateScaleGroupModel(m, kZero, kZero, kZero, kOne, 1);
    RotateScaleModel(m, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1);
  }
  for (int i = 0; i < ModelData.VertexPos; i++) {
    EXPECT_EQ(RVertexes[i].x, -7.0f) << i;
    EXPECT_EQ(TVertexes[i].x, -7.0f) << i;
  }
}

TEST(Quat, EulerToQuatAndMatrix) {
  Quat q;
  // A default Quat is all zero, which is not the identity; that one has w = 1.
  EXPECT_EQ(q.w + q.x + q.y + q.z, 0.0);
  EulerToQuat(q, {0, 0, 0});
  EXPECT_EQ(q.w, 1.0);
  Quat r;
  RotateToQuat(r, 0, 0, 0);
  EXPECT_EQ(r.w, 1.0);
  EXPECT_EQ(r.x + r.y + r.z, 0.0);
  double m[16];
  CreateMatrixFromQuaternion(m, q);
  // In a 4 by 4 matrix the indices 0, 5, 10 and 15 are the diagonal, exactly those divisible by 5.
  for (int i = 0; i < 16; i++) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0) << i;
  double v[4] = {1, 2, 3, 4};
  // The product replaces the vector that was passed in.
  VectorMatrixMultiply(v, m);
  EXPECT_EQ(std::vector<double>(v, v + 4), (std::vector<double>{1, 2, 3, 4}));

  // (0, 90, 0) is a quarter turn about Z.
  EulerToQuat(q, {0, 90, 0});
  CreateMatrixFromQuaternion(m, q);
  double x[4] = {1, 0, 0, 1};
  VectorMatrixMultiply(x, m);
  ExpectNear(vector3d{x[0], x[1], x[2]}, {0, 1, 0});
  EXPECT_EQ(x[3], 1.0);
}

// A quarter turn about Z has w and z both at the square root of 0.5. It comes back as z = -90, so
// the sign is the reverse of a positive turn. The last case is three times as long and must give
// the same angles.
TEST(Quat, QuatToEuler) {
  const double h = std::sqrt(0.5);
  struct Case {
    Quat q;
    std::array<double, 3> want;
  } cases[] = {
      {{1, 0, 0, 0}, {0, 0, 0}},
      {{h, 0, 0, h}, {0, 0, -90}},    // north pole
      {{h, 0, 0, -h}, {0, 0, 90}},    // south pole
      {{3 * h, 0, 0, 3 * h}, {0, 0, -90}},
  };
  for (const Case& c : cases) {
    vector3d e;
    QuatToEuler(e, c.q);
    ExpectNear(e, c.want);
  }
  // Away from the poles, qy(h)·qz(g)·qx(k) gives (k, h, -g), scaled or not.
  Quat qy, qz, qx, q;
  // RotateToQuat takes its angles in the order Y, Z, X, one set per call here. The products are
  // then joined in that same order, since swapping factors would change the rotation.
  RotateToQuat(qy, 30, 0, 0);
  RotateToQuat(qz, 0, 20, 0);
  RotateToQuat(qx, 0, 0, 10);
  MultiplyQuat(q, qy, qz);
  MultiplyQuat(q, q, qx);
  for (double scale : {1.0, 3.0}) {
    vector3d e;
    QuatToEuler(e, {q.w * scale, q.x * scale, q.y * scale, q.z * scale});
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 30, 1e-3);
    EXPECT_NEAR(e.z, -20, 1e-3);
  }
  vector3d zero;
  // An all-zero quaternion describes no rotation: x and y come out as 0 but z is NaN, so a caller
  // that may hold one must expect that.
  QuatToEuler(zero, Quat());
  EXPECT_EQ(zero.x, 0.0);
  EXPECT_EQ(zero.y, 0.0);
  EXPECT_TRUE(std::isnan(zero.z));
}

// The arguments are the point, the axis and the angle in degrees. Turns are right-handed: about X,
// (0, 0, 5) goes to (0, -5, 0). A zero axis gives the origin, not the unchanged point.
TEST(Quat, RotatePointAroundVector) {
  ExpectNear(RotatePointAroundVector(1, 0, 0, 0, 0, 1, 90), {0, 1, 0});
  ExpectNear(RotatePointAroundVector(0, 0, 5, 1, 0, 0, 90), {0, -5, 0});
  ExpectNear(RotatePointAroundVector(3, -2, 7, 0, 0, 0, 33), {0, 0, 0});
}

TEST(Quat, Slerp) {
  const double h = std::sqrt(0.5);
  const Quat qa{h, h, 0, 0};
  for (float t : {0.0f, 0.3f, 1.0f}) {
    // A quaternion and its negative are the same rotation, so the path must stay at qa for every t
    // and not pass through zero in between.
    const Quat r = QuatSlerp(qa, {-qa.w, -qa.x, -qa.y, -qa.z}, t);
    EXPECT_NEAR(r.w, qa.w, 1e-6) << t;
    EXPECT_NEAR(r.x, qa.x, 1e-6) << t;
  }
  // A dot product of 0 heads for -qb: halfway lies between qa and -qb.
  const Quat mid = QuatSlerp({1, 0, 0, 0}, {0, 1, 0, 0}, 0.5f);
  EXPECT_NEAR(mid.w, h, 1e-6);
  EXPECT_NEAR(mid.x, -h, 1e-6);
  // Between two rotations a quarter turn apart.
  const Quat q = QuatSlerp({1, 0, 0, 0}, {h, 0, 0, h}, 0.5f);
  // A quaternion holds half the angle: a quarter turn has pi/4, and halfway there is pi/8.
  EXPECT_NEAR(q.w, std::cos(3.141592653589793 / 8), 1e-6);
  EXPECT_NEAR(q.z, std::sin(3.141592653589793 / 8), 1e-6);
}

TEST(Quat, MultiplyIsTheHamiltonProduct) {
  // The fixed seed repeats the same inputs on each run with a given library. They are not unit
  // length, so the product has to hold for any quaternions and must not be normalised.
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> d(-2, 2);
  for (int k = 0; k < 200; k++) {
    const Quat a{d(gen), d(gen), d(gen), d(gen)}, b{d(gen), d(gen), d(gen), d(gen)};
    const Quat want{a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
                    a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                    a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                    a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
    Quat r = a;
    MultiplyQuat(r, r, b);  // the result may be an operand
    EXPECT_NEAR(r.w, want.w, 1e-5);
    EXPECT_NEAR(r.x, want.x, 1e-5);
    EXPECT_NEAR(r.y, want.y, 1e-5);
    EXPECT_NEAR(r.z, want.z, 1e-5);
  }
  Quat r;
  // The identity must leave the other factor unchanged on either side.
  MultiplyQuat(r, {1, 0, 0, 0}, {0.5, -0.25, 0.125, 2});
  EXPECT_NEAR(r.z, 2, 1e-6);
  MultiplyQuat(r, {0.5, -0.25, 0.125, 2}, {1, 0, 0, 0});
  EXPECT_NEAR(r.x, -0.25, 1e-6);
}

TEST(Quat, RotateScaleModelNormals) {
  // With zero angles the first three arguments are just added to the last three: 1 + 0.5, 2 - 1
  // and 3 + 4. The results go to the vectorNormal globals, which the next call overwrites.
  RotateScaleModelNormals(1, 2, 3, 0, 0, 0, 0.5f, -1, 4);
  EXPECT_NEAR(vectorNormalX, 1.5f, 1e-6);
  EXPECT_NEAR(vectorNormalY, 1.0f, 1e-6);
  EXPECT_NEAR(vectorNormalZ, 7.0f, 1e-6);
  // c turns about Z: (1, 0, 0) by 90 is (0, 1, 0).
  RotateScaleModelNormals(0, 0, 0, 0, 0, 90, 1, 0, 0);
  EXPECT_NEAR(vectorNormalX, 0.0f, 1e-6);
  EXPECT_NEAR(vectorNormalY, 1.0f, 1e-6);
}

}  // namespace
