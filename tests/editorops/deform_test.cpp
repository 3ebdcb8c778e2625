// The deformers' worked values, on one small model per case.
#include <cmath>
#include <functional>
#include <limits>

#include "platform/system/runtime.h"
#include "tests/editorops/editor_fixture.h"

namespace {

using Deformers = EditorStore;

struct DeformCase {
  const char* name;
  Points base;
  // One weight for each base point, in the same order. It is set before the base copy is stored.
  std::vector<float> weights;
  std::vector<int> sel;  // empty: none selected
  std::function<void(int)> act;
  Points expected;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Half of a 90 degree turn is 45. The bend at height 2 turns 20 degrees at full weight but 11, not
// 10, at half weight.
const float c45 = float(std::cos(M_PI / 4));
const float s20 = float(std::sin(M_PI / 9)), c20 = float(std::cos(M_PI / 9));
const float s11 = float(std::sin(11 * M_PI / 180)), c11 = float(std::cos(11 * M_PI / 180));

TEST_F(Deformers, WorkedValues) {
  // Positive angles about z carry +x towards -y. The twist angle grows with the distance along z:
  // at dz 2, 45 per unit makes 90 degrees, while the point at dz 0 stays. In the squash cases the
  // selected vertices span the box and the weighted ones move.
  const DeformCase cases[] = {
      {"rotate 90 about z, full and half weight", {{1, 0, 0}, {1, 0, 0}}, {1, 0.5f}, {},
       [](int m) { VertexRotate(m, 0, 0, 0, 0, 0, 90); }, {{0, -1, 0}, {c45, -c45, 0}}},
      {"rotate takes z first, and (0, 0, 0) goes back to the base", {{1, 0, 0}}, {1}, {},
       [](int m) {
         VertexRotate(m, 0, 0, 0, 30, 0, 10);
         // This is the z turn of 10 degrees alone. A turn of 30 about x applied after it would
         // have shrunk y by cos 30.
         EXPECT_NEAR(Vertexes[Models[size_t(m)]->VertexStart].y, -std::sin(M_PI / 18), 1e-6);
         // Rotation starts from the stored base and not from the current position, so zero angles
         // cancel the turn before.
         VertexRotate(m, 0, 0, 0, 0, 0, 0);
       },
       {{1, 0, 0}}},
      {"bend 10 per unit, full and half weight", {{0, 2, 0}, {0, 2, 0}}, {1, 0.5f}, {},
       [](int m) { VertexBend(m, 0, 0, 0, 0, 0, 10); },
       {{2 * s20, 2 * c20, 0}, {2 * s11, 2 * c11, 0}}},
      {"twist 45 turns by dz", {{1, 0, 0}, {1, 0, 2}}, {1, 1}, {},
       [](int m) { VertexTwist(m, 0, 0, 0, 0, 0, 45); }, {{1, 0, 0}, {0, -1, 2}}},
      {"pinch in the front view", {{2, 1, 0}, {2, -1, 0}, {0, 1, 0}}, {1, 1, 1}, {},
       [](int m) { VertexPinch(m, 0, 0, 0, 0.5f, 0, 0, 101); },
       {{1.5f, 1, 0}, {2.5f, -1, 0}, {0, 1, 0}}},
      {"shear in the top view", {{0, 5, 2}}, {1}, {},
       [](int m) { VertexSheer(m, 0, 0, 0, 1, 0, 0, 102); }, {{2, 5, 2}}},
      {"left squash: full on the low side", {{0, 0, 0}, {4, 4, 0}, {0, 2, 0}, {4, 2, 0}},
       {0, 0, 1, 1}, {1, 1, 0, 0},
       [](int m) { VertexLSquash(m, 0, 0, 0, 0, 1, 0, 101); },
       {{0, 0, 0}, {4, 4, 0}, {0, 3, 0}, {4, 2, 0}}},
      {"right squash: full on the high side", {{0, 0, 0}, {4, 4, 0}, {0, 2, 0}, {4, 2, 0}},
       {0, 0, 1, 1}, {1, 1, 0, 0},
       [](int m) { VertexRSquash(m, 0, 0, 0, 0, 1, 0, 101); },
       {{0, 0, 0}, {4, 4, 0}, {0, 2, 0}, {4, 3, 0}}},
      {"a squash box of no span takes ratio 0", {{1, 2, 3}}, {1}, {1},
       [](int m) {
         // The one selected vertex spans a box of zero size, where a position ratio would be zero
         // divided by zero.
         VertexLSquash(m, 0, 0, 0, 1, 1, 1, 101);
         VertexRSquash(m, 0, 0, 0, 1, 1, 1, 103);
       },
       {{1, 2, 4}}},
      {"a planar deformer outside the three views puts back the base", {{1, 1, 1}}, {1}, {},
       [](int m) {
         // Moving x off the base first makes the return to 1 visible; a call that did nothing
         // would leave 9.
         Vertexes[Models[size_t(m)]->VertexStart].x = 9;
         VertexPinch(m, 0, 0, 0, 1, 1, 1, 104);
       },
       {{1, 1, 1}}},
      {"scale 0.5 grows and compounds", {{2, 0, 0}}, {1}, {},
       [](int m) {
         // The factor is 1 plus the argument and applies to the current position: 2 becomes 3,
         // then 4.5.
         VertexScale(m, 0, 0, 0, 0.5f, 0.5f, 0.5f);
         EXPECT_FLOAT_EQ(Vertexes[Models[size_t(m)]->VertexStart].x, 3);
         VertexScale(m, 0, 0, 0, 0.5f, 0.5f, 0.5f);
       },
       {{4.5f, 0, 0}}},
      {"a snapped move, then a zero move that changes nothing", {{0, 0, 0}}, {1}, {},
       [](int m) {
         gSnapOn = 2;
         // Both signs are cut towards zero, so 0.35 gives 0.2 and -0.35 gives -0.2.
         VertexMove(m, 0.35f, -0.35f, 0);
         VertexMove(m, 0, 0, 0);
       },
       {{0.2f, -0.2f, 0}}},
      {"a bone rig moves its second vertex, its first only when selected",
       {{0, 0, 0}, {0, 1, 0}, {5, 5, 5}}, {0, 0, 1}, {},
       [](int m) {
         Models[size_t(m)]->nType = MODEL_BONES;
         // Weights do not count for a rig: the second vertex moves at weight 0 and the third stays
         // at weight 1.
         VertexMove(m, 1, 2, 3);
       },
       {{0, 0, 0}, {1, 3, 3}, {5, 5, 5}}},
      {"noise with xtra 0 puts back the base", {{1, 1, 1}}, {1}, {},
       [](int m) {
         Vertexes[Models[size_t(m)]->VertexStart].y = 7;
         VertexNoise(m, 3, 3, 3, 5, 5, 5);
       },
       {{1, 1, 1}}},
      {"noise moves by amplitude times xtra times weight", {{1, 1, 1}}, {0.5f}, {},
       [](int m) {
         Vertexes[Models[size_t(m)]->VertexStart].xtra = 2;
         // With xtra 2 and weight 0.5 the product is 1, so x gains 1 and z gains 3.
         VertexNoise(m, 0, 0, 0, 1, 0, 3);
       },
       {{2, 1, 4}}},
      {"weight 0, below 0 or NaN never moves", {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, {0, -1, kNaN}, {},
       [](int m) {
         // NaN fails every ordered comparison, so a test for weight above 0 skips it, while a test
         // that skips weights of 0 or below would let it through.
         VertexRotate(m, 0, 0, 0, 0, 0, 90);
         VertexBend(m, 0, 0, 0, 5, 0, 0);
         VertexScale(m, 0, 0, 0, 3, 3, 3);
         VertexMove(m, 1, 1, 1);
         VertexLSquash(m, 0, 0, 0, 1, 1, 1, 102);
       },
       {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
  };
  for (const DeformCase& c : cases) {
    SetUp();
    const int m = BuildMesh(c.base, {});
    const TModel& model = *Models[size_t(m)];
    for (size_t k = 0; k < c.base.size(); k++) {
      Vertexes[model.VertexStart + int(k)].weight = c.weights[k];
      if (!c.sel.empty()) Vertexes[model.VertexStart + int(k)].sel = c.sel[k];
    }
    // The base copy is taken after the weights are set and before the case acts, since several
    // deformers compute from it. Cases that overwrite a position do so later, so the base keeps
    // the original.
    VertexStoreTemp(m);
    c.act(m);
    for (size_t k = 0; k < c.expected.size(); k++) {
      const TVertexSel& v = Vertexes[model.VertexStart + int(k)];
      EXPECT_NEAR(v.x, c.expected[k][0], 1e-5) << c.name << " vertex " << k;
      EXPECT_NEAR(v.y, c.expected[k][1], 1e-5) << c.name << " vertex " << k;
      EXPECT_NEAR(v.z, c.expected[k][2], 1e-5) << c.name << " vertex " << k;
    }
  }
}

TEST_F(Deformers, AxisMoveAndShortRigs) {
  const int m = BuildMesh({{0, 0, 0}}, {});
  AxisMove(m, 1, 0, 0);
  AxisMove(m, 1, 0, 0);
  // Two moves by 1 leave the axis at 1, so a move does not add to the one before.
  EXPECT_EQ(Models[size_t(m)]->Axis.x, 1.0f);
  EXPECT_EQ(tempAxisX2, 1.0f);

  // A rig of one vertex has no second vertex to move.
  Models[size_t(m)]->nType = MODEL_BONES;
  VertexStoreTemp(m);
  Vertexes[Models[size_t(m)]->VertexStart].sel = 1;
  VertexMove(m, 1, 1, 1);
  EXPECT_EQ(Vertexes[Models[size_t(m)]->VertexStart].x, 0.0f);
  // This slot lies just past the model and shows that no move was written there.
  EXPECT_EQ(Vertexes[Models[size_t(m)]->VertexStart + 1].x, 0.0f);
}

TEST_F(Deformers, OverflowingResultsLeaveTheVertex) {
  const int m = BuildMesh({{3e38f, 1, 1}}, {});
  WeighAll(m, 1);
  // The factor is 1 - 9 = -8, and 3e38 times 8 is beyond the largest float, about 3.4e38. The move
  // below would overflow too, as 3e38 + 3e38 does not fit either.
  for (int k = 0; k < 4; k++) VertexScale(m, 0, 0, 0, -9, -9, -9);
  VertexMove(m, 3e38f, 0, 0);
  const TVertexSel& v = Vertexes[Models[size_t(m)]->VertexStart];
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

}  // namespace
