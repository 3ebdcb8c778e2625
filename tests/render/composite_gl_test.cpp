// The composite draw of a mesh: what reaches the screen, where, in which
// colour, and the GL state it leaves.
#include <cmath>

#include "gl_fixture.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_draw.h"

namespace {

using CompositeDraw = RenderGL;

// The palette colour is multiplied by the tint channel by channel: red 200 x 0.5 gives 100, while
// green 100 and blue 50 are unchanged under a tint of 1. The points at 3 and -2.5 lie just past
// the quad's edges at 2 and -2.
TEST_F(CompositeDraw, CoversTheQuadInPaletteColourTimesTint) {
  const int quad = MakeQuad(-2, -2, 2, 2, 0, TestColor(200, 100, 50));
  DrawAtOrigin(quad, 0.5f, 1, 1);
  const unsigned inside = PixelAt(1, 1);
  EXPECT_NEAR(Red(inside), 100, 1);
  EXPECT_NEAR(Green(inside), 100, 1);
  EXPECT_NEAR(Blue(inside), 50, 1);
  // The shift drops the low byte, so it takes no part in these comparisons.
  EXPECT_EQ(PixelAt(-1.5f, 1.5f) >> 8, inside >> 8);
  EXPECT_EQ(PixelAt(3, 3) >> 8, 0u);
  EXPECT_EQ(PixelAt(-2.5f, 0) >> 8, 0u);
}

TEST_F(CompositeDraw, PlacesScaleThenZThenXThenYThenMove) {
  const int tri = MakeModel(MODEL_MESH, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                            {{0, 1, 2, TestColor(255, 255, 255), 0, 0}});
  auto prims = Capture([&] {
    // Position (1, 2, 0), a turn of 90 about z, scale 2 and y scale 0.5. Scaling has to come
    // before the turn: done after it, (1, 0, 0) would end at y 3 instead of 4.
    DrawGL3dModelGame2(tri, nullptr, 1, 2, 0, 0, 0, 90, 2, 0.5f, 1, 1, 1, 1);
  });
  ASSERT_EQ(prims.size(), 1u);
  // (1, 0, 0) scaled to (2, 0, 0), turned to (0, 2, 0), moved.
  EXPECT_NEAR(prims[0].c[0].x, 1, 1e-4);
  EXPECT_NEAR(prims[0].c[0].y, 4, 1e-4);
  // (0, 1, 0): y scale 2 x 0.5, turned to (-1, 0, 0).
  EXPECT_NEAR(prims[0].c[1].x, 0, 1e-4);
  EXPECT_NEAR(prims[0].c[1].y, 2, 1e-4);
  // (0, 0, 1) goes out with z negated, scaled by 2.
  EXPECT_NEAR(prims[0].c[2].z, -2, 1e-4);

  // yScale 0 flattens onto the placement's y, seen from above (depth = y).
  glRotatef(90, 1, 0, 0);
  // Flattened and seen from above, the corners run (1, 0), (0, 0), (0, 1). That is clockwise, a
  // back face by GL's default winding, which culling would drop.
  glDisable(GL_CULL_FACE);
  prims = Capture([&] { DrawGL3dModelGame2(tri, nullptr, 0, 3, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1); });
  ASSERT_EQ(prims.size(), 1u);
  for (const TCorner& c : prims[0].c) EXPECT_NEAR(c.z, 3, 1e-4);
}

TEST_F(CompositeDraw, SendsTheRotationInSetFiveWithoutZ) {
  const int quad = MakeQuad(0, 0, 1, 1, 0, TestColor(255, 255, 255));
  DrawGL3dModelGame2(quad, nullptr, 0, 0, 0, 180, 90, 90, 1, 1, 1, 1, 1, 1);
  const TQuad4 set5 = CurrentTexCoord(5);
  // The x and y rotations go out in radians, 180 as pi and 90 as pi / 2. The z rotation of 90 is
  // not passed on; z carries a fixed -1 here.
  EXPECT_EQ(set5.x, 3.1415927f);
  EXPECT_EQ(set5.y, 1.5707964f);
  EXPECT_EQ(set5.z, -1.0f);
  EXPECT_EQ(set5.w, 0.0f);
}

TEST_F(CompositeDraw, CapsTheTintAtOneButNotATintChannel) {
  // On a white face the product of palette colour and tint is the tint itself, so the colour left
  // current after the draw shows what was done to it.
  const int quad = MakeQuad(0, 0, 1, 1, 0, TestColor(255, 255, 255));
  DrawAtOrigin(quad, 1.5f, 0.5f, -0.25f, 2.0f);
  TQuad4 c = CurrentColor();
  // The cap works upward only: 1.5 and 2.0 come down to 1, but -0.25 passes through without being
  // raised to 0.
  EXPECT_EQ(c.x, 1.0f);
  EXPECT_EQ(c.y, 0.5f);
  EXPECT_EQ(c.z, -0.25f);
  EXPECT_EQ(c.w, 1.0f);

  TModel& m = *Models[size_t(quad)];
  // AnimModel[0] is still applied with AnimCount at 0. Its offset of 2 reaches red as 2.0, past
  // the cap that held the caller's 1.5 at 1.
  m.AnimCount = 0;
  m.AnimModel[0]->send = 11;
  m.AnimModel[0]->scale = 0;
  m.AnimModel[0]->offset = 2;
  DrawAtOrigin(quad, 1, 1, 1, 1);
  c = CurrentColor();
  EXPECT_EQ(c.x, 2.0f);
  EXPECT_EQ(c.w, 1.0f);
}

TEST_F(CompositeDraw, TwoSidedMeshSendsEachFaceReversedThenAsStored) {
  const int white = TestColor(255, 255, 255), red = TestColor(255, 0, 0);
  // Only B is red, so a green of 0 shows that the colour stayed with its corner when the order was
  // reversed.
  const int tri = MakeModel(MODEL_MESH, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}},
                            {{0, 1, 2, white, red, white}});
  Models[size_t(tri)]->is2Sided = 1;
  // Culling is still off at this point, so both windings of the face come through.
  auto prims = Capture([&] { DrawAtOrigin(tri); });
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_NEAR(prims[0].c[0].x, 2, 1e-4);  // B
  EXPECT_EQ(prims[0].c[0].g, 0.0f);       // with B's colour
  EXPECT_NEAR(prims[0].c[1].x, 0, 1e-4);  // A
  EXPECT_NEAR(prims[1].c[1].x, 2, 1e-4);  // then A, B, C
  EXPECT_EQ(prims[1].c[1].g, 0.0f);
  // Seen from either side, culling lets exactly one of the pair through.
  glEnable(GL_CULL_FACE);
  EXPECT_EQ(Capture([&] { DrawAtOrigin(tri); }).size(), 1u);
  glEnable(GL_CULL_FACE);
  // Culling front faces instead swaps which of the two survives; the count has to stay at one.
  glCullFace(GL_FRONT);
  EXPECT_EQ(Capture([&] { DrawAtOrigin(tri); }).size(), 1u);
}

TEST_F(CompositeDraw, BlendAndCullByTheMaterialFlags) {
  struct Case {
    const char* name;
    int alphaOn;
    float alpha;
    int isFauxLight, isGlass;
    // An alpha of 0.99 is already enough to select blending, and exactly 1 is not. Faux light
    // keeps GL_ONE, GL_ONE even with alphaOn set and an alpha of 0.5, so it outranks translucency
    // as well as glass.
    GLenum src, dst;  // GL_ZERO, GL_ZERO: the function is left alone
    bool cullingOffInBatch;
  } cases[] = {
      {"plain", 0, 1.0f, 0, 0, GL_ZERO, GL_ZERO, false},
      {"translucent tint", 0, 0.99f, 0, 0, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false},
      {"alphaOn", 1, 1.0f, 0, 0, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false},
      {"glass", 0, 1.0f, 0, 1, GL_SRC_COLOR, GL_DST_COLOR, true},
      {"faux light", 1, 0.5f, 1, 0, GL_ONE, GL_ONE, true},
      {"faux light wins over glass", 0, 1.0f, 1, 1, GL_ONE, GL_ONE, true},
  };
  for (const Case& c : cases) {
    FreshRenderState();
    // Wound clockwise: a back face.
    const int back = MakeModel(MODEL_MESH, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
                               {{0, 1, 2, TestColor(255, 255, 255), 0, 0}});
    TModel& m = *Models[size_t(back)];
    m.alphaOn = c.alphaOn;
    m.isFauxLight = c.isFauxLight;
    m.isGlass = c.isGlass;
    // GL_ZERO, GL_ZERO serves as a marker: if it reads back unchanged after the draw, the draw
    // never set a blend function.
    glBlendFunc(GL_ZERO, GL_ZERO);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const auto prims = Capture([&] { DrawAtOrigin(back, 1, 1, 1, c.alpha); });
    // Feedback records primitives after culling, so the count tells whether culling was on while
    // the face was sent. The queries below see only the state after the draw.
    EXPECT_EQ(prims.size(), c.cullingOffInBatch ? 1u : 0u) << c.name;
    GLint src = -1, dst = -1, cull = -1;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    EXPECT_EQ(GLenum(src), c.src) << c.name;
    EXPECT_EQ(GLenum(dst), c.dst) << c.name;
    // Whatever the material, the draw must end with blending off and back-face culling on, or one
    // model's state would leak into the next.
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << c.name;
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << c.name;
    EXPECT_EQ(cull, GL_BACK) << c.name;
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE)) << c.name;
  }
}

TEST_F(CompositeDraw, FauxLightAddsAndAlphaMixes) {
  // A clear value of 0.25 is about 64 of 255 in each channel, the background for both sums below.
  glClearColor(0.25f, 0.25f, 0.25f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const int faux = MakeQuad(-4, -4, 0, 0, 0, TestColor(128, 64, 0));
  Models[size_t(faux)]->isFauxLight = 1;
  const int half = MakeQuad(0, 0, 4, 4, 0, TestColor(255, 255, 255));
  DrawAtOrigin(faux);
  glDisable(GL_CULL_FACE);
  DrawAtOrigin(half, 1, 1, 1, 0.5f);
  const unsigned added = PixelAt(-2, -2), mixed = PixelAt(2, 2);
  // Adding gives 64 + 128 = 192 in red. Mixing at alpha 0.5 gives the mean of 64 and 255, about
  // 159.
  EXPECT_NEAR(Red(added), 64 + 128, 2);
  EXPECT_NEAR(Green(added), 64 + 64, 2);
  EXPECT_NEAR(Blue(added), 64, 2);
  EXPECT_NEAR(Red(mixed), (64 + 255) / 2, 2);
}

TEST_F(CompositeDraw, NoModelNoCallAtAll) {
  const int quad = MakeQuad(-2, -2, 2, 2, 0, TestColor(255, 255, 255));
  const int masked = MakeQuad(-2, -2, 2, 2, 0, TestColor(255, 255, 255));
  // A model is drawn only if its LOD shares a bit with 127; 128 shares none.
  Models[size_t(masked)]->LOD = 128;
  const int emptySlot = MakeQuad(-2, -2, 2, 2, 0, TestColor(255, 255, 255));
  // This index is within range but its slot holds no model, so a range check alone would not catch
  // it.
  Models[size_t(emptySlot)].reset();
  // A draw that went ahead would overwrite set 5 with its rotation, so the 9 must survive all
  // these calls.
  glMultiTexCoord4f(GL_TEXTURE5, 9, 9, 9, 9);
  glBlendFunc(GL_ZERO, GL_ZERO);
  for (int model : {-1, -7, masked, emptySlot, ObjectCount + 1, int(Models.size()), 1 << 30}) {
    EXPECT_TRUE(Capture([&] { EXPECT_EQ(DrawAtOrigin(model), 0); }).empty()) << model;
  }
  EXPECT_EQ(CurrentTexCoord(5).x, 9.0f);
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));
  // LOD 4 still shares a bit with 127.
  Models[size_t(quad)]->LOD = 4;
  EXPECT_EQ(Capture([&] { DrawAtOrigin(quad); }).size(), 2u);
}

TEST_F(CompositeDraw, EveryModelTypeLeavesTheMatrixStackAsFound) {
  const int quad = MakeQuad(0, 0, 1, 1, 0, TestColor(255, 255, 255));
  const int group = MakeGroup();
  AddMember(group, 0, quad);
  const int tree = MakeTree(30);
  AddTreePart(tree, 0, quad);
  const int font = MakeFont(20);
  const int voxel = MakeModel(MODEL_VOXEL, {{0, 0, 0}}, {});
  const int rig = MakeModel(MODEL_BONES, {{0, 0, 0}, {0, 1, 0}}, {});
  const int emitter = MakeEmitter();
  // A matrix other than identity makes a draw that resets the matrix, instead of restoring it,
  // show up.
  glTranslatef(1, 2, 3);
  float before[16], after[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  for (int model : {quad, group, tree, font, voxel, rig, emitter}) {
    DrawGL3dModelGame2(model, nullptr, 1, 2, 3, 10, 20, 30, 2, 3, 1, 1, 1, 1);
    EXPECT_EQ(ModelviewDepth(), 1) << model;
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    // Exact equality needs the saved matrix put back; undoing the turns with opposite ones would
    // leave rounding errors.
    for (int i = 0; i < 16; i++) EXPECT_EQ(after[i], before[i]) << model;
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CompositeDraw, BentModelFollowsTheWind) {
  const int white = TestColor(255, 255, 255);
  const int tri = MakeModel(MODEL_MESH, {{0, 0, 1}, {2, 0, 1}, {0, 2, 1}}, {{0, 1, 2, white, white, white}});
  const TModel& m = *Models[size_t(tri)];
  // VertexEnd is the index of the last vertex, not one past it, hence the inclusive loop.
  for (int i = m.VertexStart; i <= m.VertexEnd; i++) BendVertexes[size_t(i)] = 0.5f;
  GLWindX = 1;
  GLWindZ = 1;
  auto prims = Capture([&] { DrawAtOrigin(tri); });
  ASSERT_EQ(prims.size(), 1u);
  // Bend 0.5 times wind 1 moves the corner by 0.5. In z the shift is added after the negation,
  // giving -0.5; added before it, the result would be -1.5.
  EXPECT_NEAR(prims[0].c[0].x, 0.5f, 1e-4);
  EXPECT_NEAR(prims[0].c[0].z, -1 + 0.5f, 1e-4);

  // bend 0: straight from the model's vertices.
  Models[size_t(tri)]->bend = 0;
  // The 7s are a marker: with bend 0 the draw must neither read AVertexes, which would put the
  // corner at 7, nor write to it.
  AVertexes[m.VertexStart] = {7, 7, 7};
  prims = Capture([&] { DrawAtOrigin(tri); });
  EXPECT_NEAR(prims[0].c[0].x, 0, 1e-4);
  EXPECT_EQ(AVertexes[m.VertexStart].x, 7.0f);
}

TEST_F(CompositeDraw, FacesThatLeaveThePoolsAreSkipped) {
  const int white = TestColor(255, 255, 255);
  const int model = MakeModel(MODEL_MESH, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                              {{0, 1, 2, white, white, white}, {0, 1, 2, white, white, white},
                               {0, 1, 2, white, white, white}});
  const TModel& m = *Models[size_t(model)];
  FaceVerts[m.FaceStart].v2 = Vertexes.Size() + 10;
  // Size() is one past the last valid colour, the smallest index that must be refused. The first
  // face has a bad vertex and this one a bad colour, so only the third is drawn.
  FaceCols[m.FaceStart + 1].col3 = Colors.Size();
  EXPECT_EQ(Capture([&] { DrawAtOrigin(model); }).size(), 1u);
  Models[size_t(model)]->FaceStart = -5;
  // Nothing is asserted about the result; the draw just has to return from a range that starts
  // below zero and ends beyond the pool.
  Models[size_t(model)]->FaceEnd = FaceVerts.Size() + 100;  // a range past the pools
  DrawAtOrigin(model);
}

}  // namespace
