/*
 * Sets the drawing globals to known values before each test and builds small rigs, bones and poses
 * in code. Bones own each other through shared links that may form rings, so TearDown cuts each
 * model's bone tree before it hands over to the base class.
 */
#include "editorviews/views_fixture.h"

#include "source/models/modeldefine_pose.h"
#include "source/models/modeldefine_transform.h"

void Views::SetUp() {
  EditorStore::SetUp();
  ShowVertexNumbers = 0;
  CurrentViewType = 2;
  boneFrontX = boneFrontY = boneTopX = boneTopY = boneSideX = boneSideY = 0;
  boneMoveDiffX = boneMoveDiffY = boneMoveDiffZ = 0;
  SetDrawColor(1, 2, 3);
  SetDrawAlpha(0.3f);
}

void Views::TearDown() {
  for (auto& m : Models) {
    if (m && m->BoneSystem) CutTree(m->BoneSystem.get());
  }
  ShowVertexNumbers = 0;
  EditorStore::TearDown();
}

std::vector<DrawCall> Views::InColour(int r, int g, int b) const {
  std::vector<DrawCall> out;
  for (const DrawCall& c : rec.calls) {
    if (c.r == r && c.g == g && c.b == b) out.push_back(c);
  }
  return out;
}

void Rotated(int model, float s) { TransformModel(model, TVertex{0, 0, 0}, s, s); }

int BuildRig(const std::array<float, 3>& v0, const std::array<float, 3>& v1) {
  return BuildMesh({v0, v1}, {}, MODEL_BONES);
}

std::shared_ptr<TBone> MakeBone(int ref, float mx, float my, float mz, int r, int g, int b) {
  auto bone = std::make_shared<TBone>();
  bone->refNumber = ref;
  bone->movex = mx, bone->movey = my, bone->movez = mz;
  bone->red = r, bone->green = g, bone->blue = b;
  return bone;
}

// Each bone's three links are moved onto a stack and left empty, so a bone is let go once its own
// links are out. A ring leads back to a bone with nothing left to give, which ends the loop, and a
// long chain is freed without recursion.
void CutTree(TBone* bone) {
  std::vector<std::shared_ptr<TBone>> stack;
  auto take = [&](std::shared_ptr<TBone>& link) {
    if (link) stack.push_back(std::move(link));
    link.reset();
  };
  if (!bone) return;
  take(bone->child), take(bone->nxtHub), take(bone->nxtBone);
  while (!stack.empty()) {
    std::shared_ptr<TBone> b = std::move(stack.back());
    stack.pop_back();
    take(b->child), take(b->nxtHub), take(b->nxtBone);
  }
}

int BuildPose(int rig) {
  const int m = BuildMesh({}, {}, MODEL_POSED);
  Models[size_t(m)]->Pose = std::make_shared<TPose>();
  Models[size_t(m)]->Pose->rig = rig;
  return m;
}
