// The walk over a bone tree that the bone editing and drawing share: each
// bone, then its child, its hub and its next bone, depth first. A bone met
// a second time in one walk ends that branch, so a linked loop in a file
// cannot hang the editor; the walk keeps its own stack, so a long chain
// cannot exhaust the thread's.
#pragma once

#include <unordered_set>
#include <utility>
#include <vector>

#include "source/models/bonesystem.h"
#include "source/models/modeldefine.h"
#include "source/models/modeldefine_pose.h"

namespace editops {

// visit(bone, state, links, sibling) handles one bone with the state it was
// handed, and returns false to stop there. Before the call links and
// sibling hold a copy of state; the visit sets what the child and hub get
// (links) and what the next bone gets (sibling).
template <class State, class Visit>
void WalkBones(TBone* start, const State& first, Visit&& visit) {
  std::vector<std::pair<TBone*, State>> stack;
  std::unordered_set<const TBone*> seen;
  stack.emplace_back(start, first);
  while (!stack.empty()) {
    auto [bone, state] = std::move(stack.back());
    stack.pop_back();
    if (!bone || !seen.insert(bone).second) continue;
    State links = state, sibling = state;
    if (!visit(*bone, state, links, sibling)) continue;
    // Pushed in reverse, so the child's whole branch comes first.
    stack.emplace_back(bone->nxtBone.get(), sibling);
    stack.emplace_back(bone->nxtHub.get(), links);
    stack.emplace_back(bone->child.get(), std::move(links));
  }
}

// The rig model at index when it holds the two vertices the root reads.
inline TModel* RigAt(int index) {
  TModel* m = ModelAt(index);
  if (!m || m->VertexEnd < m->VertexStart + 1 || m->VertexStart < 0) return nullptr;
  const int last = m->VertexStart + 1;
  if (last >= Vertexes.Size() || last >= RVertexes.Size() || last >= AVertexes.Size()) return nullptr;
  return m;
}

struct BonePoint {
  float x = 0, y = 0, z = 0;
};

// The point the root bone hangs from: V1 with its z turned over, worked as
// V0 + (V1 - V0) the way the drawing has always placed it.
inline BonePoint RigOrigin(const TModel& rig) {
  const TVertexSel& v0 = Vertexes[rig.VertexStart];
  const TVertexSel& v1 = Vertexes[rig.VertexStart + 1];
  return {(v1.x - v0.x) + v0.x, (v1.y - v0.y) + v0.y, -((v1.z - v0.z) + v0.z)};
}

// The pose's angles for a bone; 0 for a refNumber outside the pose's table.
inline float PoseAngle(const float* table, int refNumber) {
  return refNumber >= 1 && refNumber <= kPoseBones ? table[refNumber - 1] : 0.0f;
}

// Places the rig's first two vertices in the view and draws the root marker
// and the reference bone glyph between them, in orange.
void DrawRigRoot(const TModel& rig, int view, int x, int y, float scale);

}  // namespace editops
