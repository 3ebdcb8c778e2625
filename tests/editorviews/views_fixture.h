// Models and helpers for the flat views' tests: the store of the editor's
// operations, the 2D layer recorded, and rigs and poses built in code.
#pragma once

#include <memory>
#include <vector>

#include "draw2d/recording_driver.h"
#include "editorops/editor_fixture.h"
#include "source/editor/editops_bones.h"
#include "source/editor/editops_views.h"

// The store cleared, the 2D layer recorded at colour (1, 2, 3) and alpha 0.3.
class Views : public EditorStore {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The recorded calls of one colour, and of one kind.
  std::vector<DrawCall> InColour(int r, int g, int b) const;
  std::vector<DrawCall> Lines() const { return rec.Of(DrawCall::Line); }

  RecordingDriver rec;
};

// Fills the rotated copy as the views expect it: (s x, -s y, s z).
void Rotated(int model, float s);

// A bone rig whose first two vertices are v0 and v1, with no bones yet.
int BuildRig(const std::array<float, 3>& v0, const std::array<float, 3>& v1);
// A bone with its refNumber, move and colour, linked to nothing yet.
std::shared_ptr<TBone> MakeBone(int ref, float mx, float my, float mz, int r = 10, int g = 20,
                                int b = 30);
// Cuts every link of the tree, so that bones that point at each other go.
void CutTree(TBone* bone);
// A pose model (type 13) of the rig.
int BuildPose(int rig);
