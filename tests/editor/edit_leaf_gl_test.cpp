// The editor's leaf drawers: voxel cells and cubes, the two-sided glyph,
// bone and pose walks, and the plain drawers.
#include <cmath>

#include "edit_fixture.h"
#include "source/models/bonesystem.h"
#include "source/models/modeldefine_pose.h"
#include "source/render/modelgl.h"

namespace {

using EditLeaf = EditGL;

// A probe point matches a voxel when both fall in the same cell of about a tenth on every axis;
// the answer is the model's index, or -1 for an empty cell. The cell edges do not follow plain
// rounding: 0.06 and -0.09 both land in cell 0, while 0.27 already lands in cell 3 and -0.1 in
// cell -1.
TEST_F(EditLeaf, VoxelLookupByCell) {
  EXPECT_EQ(CheckVoxelExists(0, 0, 0), -1);  // only the built-in models
  const int a = MakeVoxel(0.2f, 0.5f, -0.2f, white);
  const int b = MakeVoxel(0.2f, 0.5f, -0.2f, white);  // same cell: the lower index wins
  Models[size_t(a)]->Visible = 0;
  Models[size_t(a)]->Deleted = 1;  // still occupies its cell
  const int c3 = MakeVoxel(0.3f, 0, 0, white);
  const int c0 = MakeVoxel(0, 0, 0, white);
  const int cm1 = MakeVoxel(-0.1f, 0, 0, white);
  EXPECT_NE(a, b);
  struct Case {
    float x, y, z;
    int want;
  } cases[] = {{0.25f, 0.5f, -0.25f, a}, {0.26f, 0.5f, -0.2f, a}, {0.27f, 0, 0, c3},
               {0.06f, 0, 0, c0},        {-0.09f, 0, 0, c0},       {-0.1f, 0, 0, cm1},
               {-0.19f, 0, 0, cm1},      {5, 5, 5, -1}};
  for (const Case& c : cases) EXPECT_EQ(CheckVoxelExists(c.x, c.y, c.z), c.want) << c.x;
  // Made after the voxel at 0.3, so c3 has the lower index: if 0.26 were taken as cell 3, the
  // lookup below would return c3.
  const int c2 = MakeVoxel(0.2f, 0, 0, white);
  EXPECT_EQ(CheckVoxelExists(0.26f, 0, 0), c2);  // 0.26 is cell 2, not 3
}

TEST_F(EditLeaf, VoxelCubeSpansATenthInOneColour) {
  const int red = TestColor(255, 0, 0);
  const int v = MakeVoxel(1, 2, 3, red);
  // The count below wants all 12 triangles, two for each of six sides, including those that face
  // away from the view.
  glDisable(GL_CULL_FACE);
  const auto prims = Capture([&] {
    DrawGLModelVoxel(v, 1, 0.5f, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                     0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 99, 99, 0, 0);
  });
  ASSERT_EQ(prims.size(), 12u);
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (const auto& p : prims) {
    for (int k = 0; k < 3; k++) {
      const float c[3] = {p.c[k].x, p.c[k].y, p.c[k].z};
      for (int i = 0; i < 3; i++) {
        lo[i] = std::min(lo[i], c[i]);
        hi[i] = std::max(hi[i], c[i]);
      }
      EXPECT_EQ(p.c[k].r, 1.0f);
      EXPECT_EQ(p.c[k].g, 0.0f);
    }
  }
  // The voxel's vertex is the cube's low corner, not its centre. Z is negated on the way to GL, so
  // model z from 3 to 3.1 comes out as -3 down to -3.1.
  EXPECT_NEAR(lo[0], 1, 1e-5);
  EXPECT_NEAR(hi[0], 1.1, 1e-5);
  EXPECT_NEAR(lo[1], 2, 1e-5);
  EXPECT_NEAR(hi[1], 2.1, 1e-5);
  EXPECT_NEAR(hi[2], -3, 1e-5);
  EXPECT_NEAR(lo[2], -3.1, 1e-5);
  // The w of set 7 packs SSBounce + (smooth + 100) * 100; with both at 0 that is 10000.
  EXPECT_EQ(CurrentTexCoord(7).w, 10000.0f);
  // A voxel model without a face draws no cube.
  const int empty = MakeModel(MODEL_VOXEL, {{0, 0, 0}}, {});
  EXPECT_TRUE(Capture([&] {
                DrawGL3dModelGame2Edit(empty, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
              }).empty());
}

TEST_F(EditLeaf, TwoSidedGlyphOrderAndSmoothAlone) {
  const int a = TestColor(255, 0, 0), b = TestColor(0, 255, 0), c = TestColor(0, 0, 255);
  // Three different corner colours let the captured corner order be read back from the colours
  // alone.
  const int glyph = MakeModel(MODEL_MESH, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, a, b, c}});
  const auto prims = Capture([&] {
    DrawGLModelFontInv(glyph, tri, 1.0f, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                       0, 0, 6, 0, 0, 0, 0, 0, 4, 0, 255, 255, 255, 0, 0, 0, 0, 99, 99, 0, 0);
  });
  // Here w is smooth (6) by itself; packed with the SSBounce of 4 it would be 4 + (6 + 100) * 100
  // = 10604.
  EXPECT_EQ(CurrentTexCoord(7).w, 6.0f);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  ASSERT_EQ(prims.size(), 2u);
  // The first draw left culling on, and the two copies are wound opposite ways, so it is switched
  // off again before the second capture.
  glDisable(GL_CULL_FACE);
  const auto both = Capture([&] {
    DrawGLModelFontInv(glyph, tri, 1.0f, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                       0, 0, 6, 0, 0, 0, 0, 0, 4, 0, 255, 255, 255, 0, 0, 0, 0, 99, 99, 0, 0);
  });
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].c[0].g, 1.0f);  // corners 2, 1, 3
  EXPECT_EQ(both[0].c[1].r, 1.0f);
  EXPECT_EQ(both[1].c[0].r, 1.0f);  // then 1, 2, 3, the plain glyph (no bold mix)
  EXPECT_NEAR(both[1].c[1].x, 1, 1e-5);
}

// The centres of the marker crosses in a capture.
std::vector<TCorner> Markers(const std::vector<TPrimitive>& prims) {
  // A marker is taken to be four primitives in a row, the first of them a line that gives the
  // centre, width and colour. Other primitives, such as a part's triangles, are stepped over
  // singly, and an incomplete group at the end is ignored.
  std::vector<TCorner> out;
  for (size_t i = 0; i + 3 < prims.size(); i++) {
    if (prims[i].corners != 2) continue;
    TCorner c = prims[i].c[0];
    c.x = (prims[i].c[0].x + prims[i].c[1].x) / 2;
    c.y = (prims[i].c[0].y + prims[i].c[1].y) / 2;
    c.z = (prims[i].c[0].z + prims[i].c[1].z) / 2;
    // The difference is signed, so the first line has to run towards +x for the width to be
    // positive.
    c.s = prims[i].c[1].x - prims[i].c[0].x;  // the cross's full width
    out.push_back(c);
    // Together with the loop's own i++ this passes the whole group of four.
    i += 3;
  }
  return out;
}

struct EditBones : EditGL {
  // The chain is root, then a, then b, and the x moves add up along it: 1, 1 + 1 = 2, 2 + 0 = 2.
  // The tests change these links to build loops and deep chains.
  std::shared_ptr<TBone> root, a, b;
  void SetUp() override {
    EditGL::SetUp();
    root = std::make_shared<TBone>();
    a = std::make_shared<TBone>();
    b = std::make_shared<TBone>();
    root->movex = 1;
    root->refNumber = 1;
    a->movex = 1;
    a->refNumber = 2;
    a->selected = 1;
    b->movey = 0;
    b->refNumber = 3;
    root->nxtBone = a;  // links hang in the matrix of the bone they come from
    a->child = b;
  }
};

TEST_F(EditBones, BoneWalkMarkersAndLinksInTheirBonesMatrix) {
  // The 9, 9, 9 do not shift the markers: the root's still lands at its own movex of 1.
  const auto m = Markers(Capture([&] { DrawGL3dBone(root.get(), nullptr, 9, 9, 9); }));
  ASSERT_EQ(m.size(), 3u);
  const float xs[3] = {1, 2, 2};
  for (int i = 0; i < 3; i++) EXPECT_NEAR(m[size_t(i)].x, xs[i], 1e-4) << i;
  EXPECT_NEAR(m[0].s, 0.02f, 1e-4);
  EXPECT_EQ(m[0].b, 1.0f);  // white
  // Bone a is selected, which doubles the marker's width as well as changing its colour.
  EXPECT_NEAR(m[1].s, 0.04f, 1e-4);
  EXPECT_EQ(m[1].b, 0.0f);  // yellow
  EXPECT_EQ(ModelviewDepth(), 1);
}

TEST_F(EditBones, PoseTurnsEverythingBelowAndLoopsEnd) {
  const int rig = MakeModel(MODEL_BONES, {{0, 0, 0}, {0, 0, 0}}, {});
  Models[size_t(rig)]->BoneSystem = root;
  const int pose = MakeModel(MODEL_POSED, {}, {});
  auto& p = Models[size_t(pose)]->Pose;
  p = std::make_shared<TPose>();
  p->rig = rig;
  // The angle slot is the bone's refNumber less one, so slot 0 belongs to the root (refNumber 1).
  p->yrot[0] = 90;  // root turned: a's offset (1, 0, 0) goes along +z ... turned -90 about y
  b->refNumber = 99;  // outside 1..50: angles 0
  b->Part = tri;
  b->scalex = 1;
  b->scaley = 2;
  b->scalez = 3;  // part scale (2, 3, 6)
  b->nxtHub = root;  // a loop: ends that branch
  const auto prims = Draw(pose);
  const auto m = Markers(prims);
  // Three markers mean that the link from b back to the root did not draw the root again.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_NEAR(m[1].x, 1, 1e-4);
  EXPECT_NEAR(m[1].z, 1, 1e-4);  // glRotatef(-90, y) takes +x to +z
  ASSERT_EQ(prims.back().corners, 3);
  // The part's (1, 0, 0) corner, scaled by 2, turned with the root.
  EXPECT_NEAR(prims.back().c[1].z - prims.back().c[0].z, 2, 1e-4);
  // A scaley of 2 gives a length of 3, as a scalex of 1 gives 2 above. The turn about y leaves
  // heights alone.
  EXPECT_NEAR(prims.back().c[2].y - prims.back().c[0].y, 3, 1e-4);
  EXPECT_EQ(ModelviewDepth(), 1);
  // Without a rig there are no bones to walk, so the pose draws nothing.
  p->rig = -1;
  EXPECT_TRUE(Draw(pose).empty());
  b->nxtHub.reset();
}

TEST_F(EditBones, DeepRigStopsBeforeTheStackIsFull) {
  auto chain = root;
  for (int i = 0; i < 200; i++) {
    chain->child = std::make_shared<TBone>();
    chain = chain->child;
  }
  // The walk now starts at depth 3. A limit that assumed an otherwise empty stack would overflow
  // by these two levels.
  glPushMatrix();
  glPushMatrix();
  const auto prims = Capture([&] { DrawGL3dBone(root.get(), nullptr, 0, 0, 0); });
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(ModelviewDepth(), 3);
  // A rig that is too deep is cut short, not refused: the bones that fit are still drawn.
  EXPECT_FALSE(prims.empty());
  glPopMatrix();
  glPopMatrix();
  root->child.reset();
}

TEST_F(EditBones, RigWalkEndsWhereARigMeetsItselfAgain) {
  const int rig = MakeModel(MODEL_BONES, {{0, 0, 0}, {0, 0, 0}}, {});
  Models[size_t(rig)]->BoneSystem = root;
  // Two separate ways to recurse without end: through a part back into the same model, and through
  // the bone links a, b, a. Each bone must still be drawn just once.
  root->Part = rig;  // the rig's own part is the rig
  b->child = a;      // and a loop below it
  const auto m = Markers(Draw(rig));
  EXPECT_EQ(m.size(), 3u);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(ModelviewDepth(), 1);
  // a and b own each other through shared pointers here, so the loop has to be broken or neither
  // would be freed.
  b->child.reset();
  // A chain deeper than the stack ends before the stack is full.
  auto chain = b;
  for (int i = 0; i < 200; i++) {
    chain->child = std::make_shared<TBone>();
    chain = chain->child;
  }
  // With the self-reference gone, only the depth of the chain can end this walk.
  root->Part = -1;
  EXPECT_FALSE(Draw(rig).empty());
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(ModelviewDepth(), 1);
  b->child.reset();
}

TEST_F(EditLeaf, PlainDrawersColoursSelectionAndOffset) {
  const int col = AddColor(255, 51, 0, 204);  // (1, 0.2, 0, 0.8)
  const int m = MakeModel(MODEL_MESH, {{4, 5, 6}, {5, 5, 6}, {4, 6, 6}}, {{0, 1, 2, col, col, col}});
  // Blending starts on with an additive function, so the state checked after the draw must have
  // been set by DrawGLModel itself.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glEnable(GL_BLEND);
  auto solid = Capture([&] { DrawGLModel(m, 0.5f); });
  ASSERT_EQ(solid.size(), 1u);
  EXPECT_NEAR(solid[0].c[0].r, 1, 1e-3);
  EXPECT_NEAR(solid[0].c[0].g, 0.2, 1e-3);
  // The colour's alpha times the call's: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(solid[0].c[0].a, 0.4, 1e-3);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  GLint src = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &src);
  EXPECT_EQ(src, GL_SRC_ALPHA);
  // Vertexes is shared by the models, so a model's corners are reached from its VertexStart.
  const int first = Models[size_t(m)]->VertexStart;
  for (int k = 0; k < 3; k++) Vertexes[first + k].sel = 1;
  solid = Capture([&] { DrawGLModel(m, 0.5f); });
  EXPECT_NEAR(solid[0].c[0].r, 1, 1e-3);
  // A selected face is mixed halfway with yellow (1, 1, 0): green becomes (0.2 + 1) / 2 = 0.6, red
  // stays 1, blue stays 0, and alpha is untouched.
  EXPECT_NEAR(solid[0].c[0].g, 0.6, 1e-3);
  EXPECT_NEAR(solid[0].c[0].b, 0, 1e-3);
  EXPECT_NEAR(solid[0].c[0].a, 0.4, 1e-3);
  Vertexes[first].sel = 0;  // two of three corners: not selected
  solid = Capture([&] { DrawGLModel(m, 0.5f); });
  EXPECT_NEAR(solid[0].c[0].g, 0.2, 1e-3);
  // DrawGLModel has just turned blending off; it must be on again for the check that the wire
  // drawer leaves it alone.
  glEnable(GL_BLEND);
  const auto wire = Capture([&] { DrawGLModelWire3(m, 0.5f, 1, 2, 3); });
  ASSERT_EQ(wire.size(), 3u);
  // The offset is added after z is negated: (4, 5, 6) becomes (4 + 1, 5 + 2, -6 + 3).
  EXPECT_NEAR(wire[0].c[0].x, 5, 1e-4);
  EXPECT_NEAR(wire[0].c[0].y, 7, 1e-4);
  EXPECT_NEAR(wire[0].c[0].z, -3, 1e-4);
  // The wire takes the call's alpha alone; the colour's 0.8 plays no part.
  EXPECT_NEAR(wire[0].c[0].a, 0.5, 1e-3);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));  // only DrawGLModel turns blending off
  const auto filled = Capture([&] { DrawGLColModel3(m, 1, 2, 3); });
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_NEAR(filled[0].c[2].x, 5, 1e-4);
  EXPECT_NEAR(filled[0].c[2].y, 8, 1e-4);
  // The filled drawer is opaque even though the face colour's alpha is 0.8.
  EXPECT_EQ(filled[0].c[0].a, 1.0f);
  glDisable(GL_BLEND);
}

TEST_F(EditLeaf, WireClosingEdgeInTheThirdCornersColour) {
  const int a = TestColor(255, 0, 0), b = TestColor(0, 255, 0), c = TestColor(0, 0, 255);
  const int m = MakeModel(MODEL_MESH, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, a, b, c}});
  const auto lines = Capture([&] { DrawGLModelWire(m, 1); });
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].c[0].b, 1.0f);
  EXPECT_EQ(lines[2].c[1].b, 1.0f);
  EXPECT_NEAR(lines[2].c[1].x, 0, 1e-5);  // back to corner 1
  const auto grey = Capture([&] { DrawGLModelEdge(m); });
  ASSERT_EQ(grey.size(), 3u);
  EXPECT_NEAR(grey[0].c[0].r, 0.8, 1e-3);
  const auto yellow = Capture([&] { DrawGLModelWire2(m); });
  EXPECT_EQ(yellow[1].c[0].b, 0.0f);
}

}  // namespace
