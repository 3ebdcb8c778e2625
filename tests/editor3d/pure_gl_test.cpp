// The plain drawers: the one shading value they send, the blend and cull
// state they leave, and faces drawn from the placed vertex copies.
#include "objects_fixture.h"
#include "source/editor/modelgl_objects.h"

namespace {

using PureDraw = ObjectsGL;

using PureDrawer = int (*)(int, float, float, float, float, int, int, int, int, int, float, float,
                       float, float);

GLint BlendFunc(GLenum which) {
  GLint v = 0;
  glGetIntegerv(which, &v);
  return v;
}

// Runs each row on a triangle and on a model without faces, since the drawer must send its code
// and state before it knows of any face to draw.
TEST_F(PureDraw, CodeAndStateByMaterial) {
  const int tri = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  const int empty = MakeModel(MODEL_MESH, {{0, 0, 0}}, {});  // no face: still state and code
  struct Case {
    const char* name;
    PureDrawer draw;
    int isLight, isGlass, isFauxLight, reflect, shine;
    // Reading the rows together: reflect 3 with shine 2 gives 184, then light adds 1, glass 2 and
    // faux light 4. So the two-sided faux light is 184 + 1 + 4 = 189, and faux light with glass
    // and neither of the others is 2 + 4 = 6.
    float code;  // -7: no set 1 sent
    GLenum src, dst;
    bool culled;
  } cases[] = {
      {"lit", DrawGLModelPure, 1, 0, 0, 3, 2, 185, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, true},
      {"plain two-sided", DrawGLModelPureInv, 0, 0, 0, 3, 2, 184, GL_SRC_ALPHA,
       GL_ONE_MINUS_SRC_ALPHA, true},
      {"glass", DrawGLModelPureInv, 0, 1, 0, 3, 2, 186, GL_SRC_COLOR, GL_DST_COLOR, false},
      {"faux light two-sided", DrawGLModelPureInv, 1, 0, 1, 3, 2, 189, GL_ONE, GL_ONE, false},
      {"faux light and glass", DrawGLModelPureInv, 0, 1, 1, 0, 0, 6, GL_ONE, GL_ONE, false},
      {"faux light one-sided", DrawGLModelPure, 1, 0, 1, 3, 2, -7, GL_ONE, GL_ONE, false},
  };
  for (const Case& c : cases) {
    for (int model : {tri, empty}) {
      SCOPED_TRACE(c.name);
      glDisable(GL_BLEND);
      // Plants a known set 1, so a drawer that sends none leaves the -7 to be found. Blending goes
      // off first for the same reason: finding it on afterwards proves the drawer enabled it.
      glMultiTexCoord4f(GL_TEXTURE1, 9, 9, -7, 9);
      c.draw(model, 1, 1, 1, 1, c.isLight, c.isGlass, c.isFauxLight, c.reflect, c.shine, 0, 0, 0,
             0.25f);
      const TQuad4 set1 = CurrentTexCoord(1);
      EXPECT_EQ(set1.z, c.code);
      if (c.code != -7) {
        EXPECT_EQ(set1.x, 0);
        EXPECT_EQ(set1.y, 0);
        EXPECT_EQ(set1.w, 0.25f);
      }
      EXPECT_TRUE(glIsEnabled(GL_BLEND));
      EXPECT_EQ(glIsEnabled(GL_CULL_FACE) != 0, c.culled);
      EXPECT_EQ(BlendFunc(GL_BLEND_SRC_RGB), GLint(c.src));
      EXPECT_EQ(BlendFunc(GL_BLEND_DST_RGB), GLint(c.dst));
    }
  }
}

// The second face starts away from the origin, so its placing shows whether the spread moves the
// whole face or stretches it.
TEST_F(PureDraw, FacesHangOffTheirFirstCorner) {
  const int red = TestColor(255, 0, 0), green = TestColor(0, 255, 0), blue = TestColor(0, 0, 255);
  const int two =
      MakeModel(MODEL_MESH, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, {3, 0, 0}, {2, 1, 0}},
                {{0, 1, 2, red, green, blue}, {3, 4, 5, red, green, blue}});
  for (float extra : {1.0f, 2.0f}) {
    SCOPED_TRACE(extra);
    PlaceUnturned(two, extra);
    const auto prims = Capture([&] {
      DrawGLModelPure(two, 1, 0.5f, 1, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    });
    ASSERT_EQ(prims.size(), 2u);
    // Each face keeps its size; at 2 the second one's anchor moves from 2 to 4.
    ExpectAt(prims[0].c[0], 0, 0, 0);
    ExpectAt(prims[0].c[2], 0, 1, 0);
    ExpectAt(prims[1].c[0], 2 * extra, 0, 0);
    // At extra 2 this corner lands at 2 * 2 + 1 = 5; scaling each corner by itself would put it at
    // 6.
    ExpectAt(prims[1].c[1], 2 * extra + 1, 0, 0);
    ExpectAt(prims[1].c[2], 2 * extra, 1, 0);
    const TCorner& g = prims[1].c[1];
    EXPECT_FLOAT_EQ(g.g, 0.5f);  // palette colour times the tint
    EXPECT_FLOAT_EQ(g.a, 0.5f);
    EXPECT_EQ(g.s, 1.0f);  // the face's own texture coordinate
    EXPECT_EQ(prims[1].c[2].t, 1.0f);
  }

  // Faux light: the tint alone, at the RVertexes corners whatever TVertexes
  // holds; two-sided, both windings and the normal then its negation.
  const auto faux = Capture([&] {
    DrawGLModelPureInv(two, 0.2f, 0.4f, 0.6f, 0.8f, 0, 0, 1, 0, 0, 0, 0, 1, 1);
  });
  ASSERT_EQ(faux.size(), 4u);
  // TVertexes still holds the spread of 2 from the loop's last pass, which would put this corner
  // at 4. The captures run face by face, front then back, so 2 and 3 belong to the second face.
  ExpectAt(faux[2].c[0], 2, 0, 0);
  ExpectAt(faux[3].c[0], 3, 0, 0);  // corners 2, 1, 3
  // This corner's palette colour is pure green, so a blue of 0.6 can come only from the tint.
  EXPECT_FLOAT_EQ(faux[3].c[0].b, 0.6f);
  EXPECT_EQ(CurrentNormal().z, -1.0f);
}

// The back copy begins at the face's second corner, which reverses the winding; its first captured
// corner is therefore at x 1 instead of 0.
TEST_F(PureDraw, TwoSidedEmitsFrontThenBack) {
  const int tri = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  PlaceUnturned(tri, 1);
  const auto prims = Capture([&] {
    DrawGLModelPureInv(tri, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1);  // glass: nothing culled
  });
  ASSERT_EQ(prims.size(), 2u);
  ExpectAt(prims[0].c[0], 0, 0, 0);
  ExpectAt(prims[1].c[0], 1, 0, 0);
}

// The tint arguments are all 1, so the 0.2 green read back must be the colour set before the call.
// The anchor moves from 1 to 2 and the next corner keeps its distance of 1, landing at 3.
TEST_F(PureDraw, ShadowLeafIsBareTrianglesInTheCurrentColour) {
  const int tri = Triangle({1, 0, 0}, {2, 0, 0}, {1, 1, 0});
  PlaceUnturned(tri, 2);
  glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
  const auto prims = Capture([&] {
    DrawGLModelPureShadow(tri, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  });
  ASSERT_EQ(prims.size(), 1u);
  ExpectAt(prims[0].c[0], 2, 0, 0);
  ExpectAt(prims[0].c[1], 3, 0, 0);
  EXPECT_FLOAT_EQ(prims[0].c[1].g, 0.2f);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  // With the faux light flag set, the shadow drawer emits no triangle at all.
  EXPECT_TRUE(Capture([&] {
                DrawGLModelPureShadow(tri, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1);
              }).empty());
}

// Unlike a model without faces, which still gets its blend and cull state, an index below or
// beyond the models must make the drawer return before it changes either.
TEST_F(PureDraw, IndexNamingNoModelTouchesNothing) {
  for (int model : {-1, 5000}) {
    for (PureDrawer draw : {DrawGLModelPure, DrawGLModelPureInv, DrawGLModelPureShadow}) {
      EXPECT_TRUE(Capture([&] { draw(model, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1); }).empty());
      EXPECT_FALSE(glIsEnabled(GL_BLEND));
      EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    }
  }
}

}  // namespace
