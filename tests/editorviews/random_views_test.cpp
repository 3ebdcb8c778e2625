// A seeded run of random drawing and bone operations with random finite
// arguments over models of every kind, indices that name nothing included:
// under the sanitizers nothing may crash, read outside the pools or leave a
// bone's move non-finite.
#include <cmath>
#include <random>

#include "editorviews/views_fixture.h"
#include "models/sample_models.h"
#include "source/models/modeldefine_pose.h"

namespace {

// Each of the 3000 steps picks a model index, scrambles the shared editing state and calls one of
// fifteen operations. The sanitizers judge the steps themselves; the expectations at the end look
// at the bones' state and at whether anything was drawn.
TEST_F(Views, RandomOperationsStayInsideThePools) {
  const int rig = BuildRig({0, 0, 0.5f}, {0, 1, 0.5f});
  std::vector<std::shared_ptr<TBone>> bones;
  // The numbers run -5, 4, 13 and so on up to 58, so the first and the last fall outside the 1..50
  // that have pose angles.
  for (int i = 0; i < 8; i++) bones.push_back(MakeBone(i * 9 - 5, 0.1f * i, 0.2f, -0.1f * i));
  // A tree with a loop and bones whose parts name nothing or a group.
  const int group = BuildSampleGroup("group");
  // The parent links are raw pointers and own nothing; child, nxtHub and nxtBone are shared. Bones
  // 5 to 7 stay unlinked, yet can still become the current bone below.
  bones[0]->child = bones[1], bones[1]->parent = bones[0].get();
  bones[1]->nxtHub = bones[2], bones[2]->parent = bones[1].get();
  bones[1]->nxtBone = bones[3], bones[3]->parent = bones[0].get(), bones[1]->kind = 1;
  bones[3]->child = bones[4], bones[4]->parent = bones[3].get();
  bones[4]->nxtBone = bones[0];  // back to the root
  bones[2]->Part = group;
  bones[3]->Part = 99999;
  bones[4]->Part = BuildSampleMesh("mesh");
  Models[size_t(rig)]->BoneSystem = bones[0];
  const int pose = BuildPose(rig);
  // A pose whose rig index names no model.
  const int lonePose = BuildPose(-3);
  std::vector<int> models = {rig,
                             pose,
                             lonePose,
                             group,
                             BuildSampleTree("tree"),
                             BuildSampleFont("font"),
                             BuildSampleStorm("storm"),
                             BuildMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}},
                                       MODEL_IMAGE)};
  for (int kind : {MODEL_LIGHT, MODEL_WIND, MODEL_VOXEL, MODEL_BONES, MODEL_MESH}) {
    models.push_back(BuildMesh({{0, 0, 0}}, {}, kind));  // too few vertices for most
  }
  // Reaches three indices past the end; with the -2 below, both ends of the store are overshot.
  const int last = int(Models.size()) + 2;
  // The fixed seed makes a failing run repeatable. The draws share this one generator, so adding
  // or removing one changes the steps after it.
  std::mt19937 gen(1214);
  auto F = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); };
  auto I = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  testing::internal::CaptureStdout();
  for (int step = 0; step < 3000; step++) {
    // One step in ten takes a raw index that may name no model; the rest use the list.
    const int m = I(0, 9) == 0 ? I(-2, last) : models[size_t(I(0, int(models.size()) - 1))];
    // About one step in six sets the current bone, and a quarter of those clear it.
    if (I(0, 5) == 0) Models[size_t(rig)]->CurrentBone = I(0, 3) ? bones[size_t(I(0, 7))] : nullptr;
    CurrentPick = I(-1, 5);
    ShowVertexNumbers = I(0, 1);
    CurrentViewType = I(-1, 3);
    if (const TModel* model = ModelAt(m)) {
      for (int v = model->VertexStart; v <= model->VertexEnd; v++) {
        RVertexes[v] = TVertex{F(-500, 500), F(-500, 500), F(-500, 500)};
        Vertexes[v].weight = F(-0.5f, 1.5f);
      }
    }
    // Views 1 to 3 exist, so 0 and 4 try both sides of the range.
    const int view = I(0, 4), x = I(-50, 400), y = I(-50, 400), mode = I(-1, 4);
    const float s = F(0.5f, 300), a = F(-3, 3), b = F(-3, 3);
    switch (I(0, 14)) {
      case 0: DrawModelFront(m, x, y, I(0, 1), mode, s); break;
      case 1: DrawModelLeft(m, x, y, I(0, 1), mode, s); break;
      case 2: DrawModelTop(m, x, y, I(0, 1), mode, s); break;
      case 3: DrawModel3d(m, x, y); break;
      case 4: ShowSelection(m); break;
      case 5: DrawModel(m, I(0, 1), mode); break;
      case 6: MoveBone(m, 100 + view, 0, a, b, I(0, 1), I(0, 1), 0, 0, 0, nullptr); break;
      case 7: AmmendBone(m, 100 + view, 0, a, b, I(0, 1), I(0, 1), 0, 0, 0, nullptr); break;
      case 8: AlignBone(m, 100 + view, 0, F(0, 400), F(0, 400), 0, 0, nullptr); break;
      case 9: AlignBoneMin(m, 100 + view, 0, F(0, 400), F(0, 400), 0, 0, nullptr); break;
      case 10: AlignBoneMax(m, 100 + view, 0, F(0, 400), F(0, 400), 0, 0, nullptr); break;
      case 11: AlignBonePose(m, 100 + view, 0, x, y, a, b); break;
      case 12: SetAlignPoseBone(bones[0].get(), m, 100 + view, 1, 2, 3, 4, s, a, b, a, b, a); break;
      case 13: DrawPoseModel(bones[0].get(), m, rig, view, mode, x, y, I(-50, 50), I(-50, 50), I(-50, 50), a, b, a); break;
      default: DrawRoot(m, view, mode, x, y, s); break;
    }
  }
  testing::internal::GetCapturedStdout();
  for (const auto& bone : bones) {
    EXPECT_TRUE(std::isfinite(bone->movex) && std::isfinite(bone->movey) && std::isfinite(bone->movez));
    EXPECT_TRUE(std::isfinite(bone->keyx) && std::isfinite(bone->keyy) && std::isfinite(bone->keyz));
  }
  // Without this, a run in which each operation returned early would pass.
  EXPECT_FALSE(rec.calls.empty());
  // Opens the ring of shared links 0, 1, 3, 4, 0; shared pointers in a ring keep each other alive.
  bones[4]->nxtBone.reset();
}

}  // namespace
