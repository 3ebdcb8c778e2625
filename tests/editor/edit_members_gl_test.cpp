// The editor's outline and morph drawers, and its composite draws of a run
// of group members, of outlines, of one member, of a morph of two members
// and of a timeline's current frame.
#include <cmath>
#include <functional>

#include "edit_fixture.h"
#include "source/models/modeldefine_pose.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_leaf.h"

namespace {

// The long drawers with a material block.
void Outline(int m, float r, float g, float b, float a, const TMaterialBlock& k = {}) {
  DrawGLModelGameWire(m, r, g, b, a, 0, 0, 0, 0, 1, k.isLight, k.isGlass, k.isFauxLight,
                      k.reflect, k.shine, k.material, k.data1, k.data2, k.data3, k.data4, k.fade,
                      k.smooth, k.Invert, k.raise, k.SAlpha, k.SSS, k.SSScatter, k.SSBounce,
                      k.bump, k.red2, k.green2, k.blue2, k.image1x, k.image1y, k.image1width,
                      k.image1height, k.image2x, k.image2y, k.image2width, k.image2height);
}
void GroupOutline(int m, float r, float g, float b, float a, const TMaterialBlock& k = {},
                  float f1 = 255, float f2 = 255, float f3 = 255) {
  DrawGLModelGame2Wire(m, r, g, b, a, 0, 0, 0, 0, 1, k.isLight, k.isGlass, k.isFauxLight,
                       k.reflect, k.shine, 9, 9, 9, k.material, k.data1, k.data2, k.data3,
                       k.data4, k.fade, k.smooth, k.Invert, k.raise, k.SAlpha, k.SSS,
                       k.SSScatter, k.SSBounce, k.bump, k.red2, k.green2, k.blue2, f1, f2, f3,
                       k.image1x, k.image1y, k.image1width, k.image1height, k.image2x,
                       k.image2y, k.image2width, k.image2height);
}
void SmoothFrame(int fa, int fb, float mix, const TMaterialBlock& k = {}) {
  DrawGLModelSmoothFrame(fa, fb, mix, 1, 1, 1, 1, 0, 0, 0, 0, 1, k.isLight, k.isGlass,
                         k.isFauxLight, k.reflect, k.shine, 0, 0, 0, k.material, k.data1,
                         k.data2, k.data3, k.data4, k.fade, k.smooth, k.Invert, k.raise,
                         k.SAlpha, k.SSS, k.SSScatter, k.SSBounce, k.bump, k.red2, k.green2,
                         k.blue2, 255, 255, 255, k.image1x, k.image1y, k.image1width,
                         k.image1height, k.image2x, k.image2y, k.image2width, k.image2height);
}

struct EditMembers : EditGL {
  int red = 0, green = 0, blue = 0;
  int big = 0;  // tri's shape doubled, its corners numbered the other way round
  void SetUp() override {
    EditGL::SetUp();
    red = TestColor(255, 0, 0);
    green = TestColor(0, 255, 0);
    blue = TestColor(0, 0, 255);
    big = MakeModel(MODEL_MESH, {{0, 2, 0}, {2, 0, 0}, {0, 0, 0}}, {{2, 1, 0, red, red, red}});
  }
  // Runs draw with the modelview stack full and the current set 5 and
  // colour marked: a draw that makes a GL call raises a stack overflow or
  // changes one of them.
  static void ExpectNoGLCall(const char* what, const std::function<void()>& draw) {
    GLint max = 0;
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &max);
    glMultiTexCoord4f(GL_TEXTURE5, 7, 7, 7, 7);
    glColor4f(0.25f, 0.25f, 0.25f, 0.25f);
    const int pushes = max - ModelviewDepth();
    for (int i = 0; i < pushes; i++) glPushMatrix();
    while (glGetError() != GL_NO_ERROR) {
    }
    draw();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << what;
    for (int i = 0; i < pushes; i++) glPopMatrix();
    EXPECT_EQ(CurrentTexCoord(5).x, 7.0f) << what;
    EXPECT_EQ(CurrentColor().x, 0.25f) << what;
  }
};

// ---- Outline and morph leaf drawers ------------------------------------------

TEST_F(EditMembers, OutlineEdgesClosingEdgeAndGroupOrder) {
  const int m = MakeModel(MODEL_MESH, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                          {{0, 1, 2, red, green, blue}});
  TMaterialBlock k;
  k.smooth = 3;
  k.SSBounce = 4;
  auto prims = Capture([&] { Outline(m, 1, 1, 1, 1, k); });
  ASSERT_EQ(prims.size(), 3u);
  for (const auto& p : prims) EXPECT_EQ(p.corners, 2);
  EXPECT_EQ(prims[0].c[0].r, 1.0f);  // v1 red to v2 green
  EXPECT_EQ(prims[0].c[1].g, 1.0f);
  EXPECT_EQ(prims[1].c[1].b, 1.0f);  // v2 to v3 blue
  EXPECT_NEAR(prims[2].c[1].y, 0, 1e-5);  // v3 back to v1 ...
  EXPECT_EQ(prims[2].c[0].b, 1.0f);       // ... blue at both ends
  EXPECT_EQ(prims[2].c[1].b, 1.0f);
  EXPECT_EQ(prims[2].c[1].r, 0.0f);
  EXPECT_EQ(CurrentTexCoord(7).w, float(4 + (3 + 100) * 100));  // packed SSBounce|smooth
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  // Group order: the factors scale the tint, set 7 w is smooth alone.
  prims = Capture([&] { GroupOutline(m, 1, 1, 1, 0.5f, k, 0, 127.5f, 255); });
  ASSERT_EQ(prims.size(), 3u);
  EXPECT_EQ(prims[0].c[0].r, 0.0f);
  EXPECT_NEAR(prims[0].c[1].g, 0.5f, 1e-6);
  EXPECT_EQ(prims[0].c[1].a, 0.5f);
  EXPECT_EQ(CurrentTexCoord(7).w, 3.0f);
}

TEST_F(EditMembers, OutlinesBlendOnlyForAlphaOn) {
  glLineWidth(5);
  // Only the first edge crosses the view's centre.
  const int m = MakeModel(MODEL_MESH, {{-6, 0, 0}, {6, 0, 0}, {-6, 20, 0}},
                          {{0, 1, 2, red, red, red}});
  auto draw = [&] {
    glClear(GL_COLOR_BUFFER_BIT);
    Outline(m, 1, 1, 1, 0.5f);
    return Red(PixelAt(0, 0));
  };
  EXPECT_EQ(draw(), 255);  // a = 0.5 does not blend an outline
  Models[size_t(m)]->alphaOn = 1;
  EXPECT_NEAR(draw(), 128, 2);
  glLineWidth(1);
}

TEST_F(EditMembers, EmptyFaceRangeStillCountsAndSendsItsChannels) {
  const int empty = MakeModel(MODEL_MESH, {{0, 0, 0}}, {});
  ASSERT_LT(Models[size_t(empty)]->FaceEnd, Models[size_t(empty)]->FaceStart);
  TMaterialBlock k;
  k.reflect = 1;
  k.shine = 2;
  const std::pair<const char*, std::function<void()>> drawers[] = {
      {"game", [&] {
         DrawGLModelGame(empty, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0,
                         0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 99, 99, 0, 0);
       }},
      {"outline", [&] { Outline(empty, 1, 1, 1, 1, k); }},
      {"group outline", [&] { GroupOutline(empty, 1, 1, 1, 1, k); }},
      {"morph", [&] { SmoothFrame(empty, tri, 0.5f, k); }},
  };
  for (const auto& [name, draw] : drawers) {
    glMultiTexCoord4f(GL_TEXTURE4, 0, 0, 0, 0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    EXPECT_TRUE(Capture(draw).empty()) << name;
    EXPECT_EQ(CurrentTexCoord(4).x, float(1 + (2 + 100) * 100)) << name;
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << name;
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << name;
  }
}

std::vector<TPrimitive> Morph(int a, int b, float mix) {
  return Capture([&] { SmoothFrame(a, b, mix); });
}

TEST_F(EditMembers, MorphPairsCornersByFaceAndSlot) {
  // Corner 2 of tri's face is (1, 0, 0); of big's, (2, 0, 0); corner 3 (0, 1) and (0, 2).
  struct Case {
    float mix;
    float x2, y3;
  } cases[] = {{0, 1, 1}, {0.5f, 1.5f, 1.5f}, {1, 2, 2}, {2, 3, 3}};
  for (const Case& c : cases) {
    const auto prims = Morph(tri, big, c.mix);
    ASSERT_EQ(prims.size(), 1u) << c.mix;
    EXPECT_FLOAT_EQ(prims[0].c[1].x, c.x2) << c.mix;
    EXPECT_FLOAT_EQ(prims[0].c[2].y, c.y3) << c.mix;
    EXPECT_EQ(prims[0].c[0].g, 1.0f) << c.mix;  // tri's white, never big's red
  }
  for (float mix : {0.0f, 0.5f, 2.0f}) {
    const auto same = Morph(big, big, mix);
    ASSERT_EQ(same.size(), 1u);
    EXPECT_FLOAT_EQ(same[0].c[2].y, 2) << mix;  // A = B: A's shape
  }
  // A second frame with fewer faces: faces past its last keep the first's positions.
  const int two = MakeModel(MODEL_MESH, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {3, 3, 0}},
                            {{0, 1, 2, white, white, white}, {3, 2, 1, white, white, white}});
  const auto prims = Morph(two, big, 1);
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_FLOAT_EQ(prims[0].c[1].x, 2);
  EXPECT_FLOAT_EQ(prims[1].c[0].x, 3);
  EXPECT_TRUE(Morph(tri, 999, 0.5f).empty());  // no second frame: nothing
}

// ---- Group run and outline composite draws --------------------------------------

TEST_F(EditMembers, GroupRunDrawsItsSlotsAtAlphaOne) {
  const int group = MakeGroup();
  for (int s = 0; s < 4; s++) AddMember(group, s, tri).Move = {float(s), 0, 0};
  TGroup& second = *Models[size_t(group)]->GroupObjects[1];
  second.AnimCount = 0;
  second.AnimGroup.Make(0);
  second.AnimGroup[0]->send = 11;  // halves the tint of this member and every later one
  second.AnimGroup[0]->scale = 0;
  second.AnimGroup[0]->offset = 0.5f;
  second.alpha = 0.3f;
  auto run = [&](int first, int last) {
    return Capture([&] {
      DrawGL3dModelGroup(group, first, last, 0, 0, 0, 0, 0, 0, 1, 1, 2, 1, 1);
    });
  };
  auto prims = run(0, 3);
  ASSERT_EQ(prims.size(), 4u);
  for (int s = 0; s < 4; s++) EXPECT_NEAR(prims[size_t(s)].c[0].x, s, 1e-5);
  EXPECT_EQ(prims[0].c[0].r, 1.0f);  // 2 capped
  EXPECT_EQ(prims[1].c[0].r, 0.5f);
  EXPECT_EQ(prims[3].c[0].g, 0.5f);
  EXPECT_EQ(prims[1].c[0].a, 1.0f);
  EXPECT_EQ(run(0, 3)[0].c[0].r, 1.0f);  // each call starts from its own tint
  prims = run(2, 3);
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_NEAR(prims[0].c[0].x, 2, 1e-5);
  EXPECT_TRUE(run(3, 2).empty());
  EXPECT_EQ(run(-5, 500).size(), 4u);  // slots outside the table are not there
  // Hidden members and members outside the level of detail are passed over;
  // the level-of-detail test is signed.
  second.Visible = 0;
  Models[size_t(group)]->GroupObjects[0]->Visible = 0;
  Models[size_t(group)]->GroupObjects[2]->is2Sided = 1;
  glDisable(GL_CULL_FACE);
  prims = run(0, 3);
  ASSERT_EQ(prims.size(), 3u);  // 2 both ways round, then 3
  EXPECT_NEAR(prims[1].c[0].x, 2, 1e-5);
  gLevelOfDetail = -1;
  Models[size_t(tri)]->LOD = INT32_MIN;
  EXPECT_TRUE(run(0, 3).empty());
  Models[size_t(group)]->LOD = INT32_MIN;  // the group's own test is not signed
  EXPECT_TRUE(run(0, 3).empty());
  gLevelOfDetail = 127;
  EXPECT_EQ(ModelviewDepth(), 1);
}

TEST_F(EditMembers, OutlineDrawOfMeshesAndGroups) {
  auto prims = Capture([&] {
    DrawGL3dModelGame2Wire(tri, nullptr, 1, 0, 0, 0, 0, 45, 1, 1, 1.5f, 0.5f, -0.25f);
  });
  ASSERT_EQ(prims.size(), 3u);
  EXPECT_NEAR(prims[0].c[1].x, 1 + std::sqrt(0.5f), 1e-4);  // turned 45 about z
  EXPECT_EQ(CurrentTexCoord(5).w, 0.0f);
  const TQuad4 colour = CurrentColor();
  EXPECT_EQ(colour.x, 1.0f);
  EXPECT_EQ(colour.y, 0.5f);
  EXPECT_EQ(colour.z, -0.25f);
  const int group = MakeGroup();
  AddMember(group, 0, tri).Move = {1, 2, 3};
  AddMember(group, 130, tri);
  prims = Capture([&] {
    DrawGL3dModelGame2Wire(group, nullptr, 0, 0, 0, 10, 20, 30, 1, 1, 1, 1, 1);
  });
  EXPECT_EQ(prims.size(), 6u);
  const TQuad4 s5 = CurrentTexCoord(5);
  EXPECT_EQ(s5.y, -1.5707964f);
  EXPECT_EQ(s5.x, 0.0f);
  const int tree = MakeTree(10);
  AddTreePart(tree, 0, tri).visible = 1;
  EXPECT_TRUE(Capture([&] {
                DrawGL3dModelGame2Wire(tree, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
              }).empty());
  EXPECT_EQ(ModelviewDepth(), 1);
}

// ---- One member, a member morph, a timeline ---------------------------------------

TEST_F(EditMembers, MemberDrawIgnoresShowingChannelsAndSidedness) {
  const int group = MakeGroup();
  TGroup& m = AddMember(group, 5, tri);
  m.Visible = 0;
  m.is2Sided = 1;
  m.Move = {1, 2, 3};
  m.AnimCount = 0;
  m.AnimGroup.Make(0);
  m.AnimGroup[0]->send = 3;
  m.AnimGroup[0]->offset = 5;
  auto frame = [&](int slot, float a) {
    return Capture([&] {
      DrawGL3dModelFrame(group, slot, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, a);
    });
  };
  auto prims = frame(5, 0.5f);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_NEAR(prims[0].c[0].x, 1, 1e-4);  // the channel's move is not applied
  EXPECT_NEAR(prims[0].c[0].z, -3, 1e-4);
  EXPECT_NEAR(prims[0].c[0].a, 0.5f, 1e-6);  // the call's alpha reaches the leaf
  EXPECT_EQ(CurrentTexCoord(5).y, -1.5707964f);
  for (int slot : {4, 131, -1}) EXPECT_TRUE(frame(slot, 1).empty()) << slot;
  m.Deleted = 1;
  EXPECT_TRUE(frame(5, 1).empty());
  EXPECT_EQ(ModelviewDepth(), 1);
}

TEST_F(EditMembers, MemberMorphTakesTheSecondMembersMeshOnly) {
  const int group = MakeGroup();
  TGroup& a = AddMember(group, 0, tri);
  a.reflect = 6;
  TGroup& b = AddMember(group, 1, big);
  b.reflect = 9;
  b.Deleted = 1;  // the second member's state does not matter
  Models[size_t(big)]->LOD = 0;
  auto morph = [&](int mb, float mix) {
    return Capture([&] {
      DrawGL3dModelSmoothGroup(group, 0, mb, mix, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
    });
  };
  const auto prims = morph(1, 0.5f);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_FLOAT_EQ(prims[0].c[1].x, 1.5f);
  EXPECT_EQ(prims[0].c[1].g, 1.0f);  // the first member's colours
  EXPECT_EQ(CurrentTexCoord(4).x, float(6 + 100 * 100));
  EXPECT_TRUE(morph(2, 0.5f).empty());
  a.Deleted = 1;
  EXPECT_TRUE(morph(1, 0.5f).empty());
  EXPECT_EQ(ModelviewDepth(), 1);
}

TEST_F(EditMembers, TimelineKeys) {
  const int line = MakeModel(MODEL_TIMELINE, {}, {});
  auto& tl = Models[size_t(line)]->TimeLine;
  tl = std::make_shared<TAnimTimeline>();
  tl->Init();
  tl->Model[2] = tri;
  tl->Model[3] = big;
  tl->Model[5] = big;
  struct Case {
    int a, b;
    float mix;
    int triangles;
    float x2;  // corner 2's x, drawn at x + 1
  } cases[] = {
      {-1, -1, 0, 0, 0},       {-1, 3, 0, 1, 3},  {3, -1, 0, 1, 3}, {3, 3, 0.5f, 1, 3},
      {2, 5, 0.25f, 1, 2.25f}, {12, -1, 0, 0, 0}, {-1, -7, 0, 0, 0},
  };
  for (const Case& c : cases) {
    tl->ARef = c.a;
    tl->BRef = c.b;
    tl->ABMix = c.mix;
    glMultiTexCoord4f(GL_TEXTURE5, 7, 7, 7, 7);
    const auto prims = Capture([&] {
      DrawGL3dModelAnimMove(line, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
    });
    ASSERT_EQ(int(prims.size()), c.triangles) << c.a << " " << c.b;
    if (c.triangles == 0) continue;
    EXPECT_FLOAT_EQ(prims[0].c[1].x, c.x2) << c.a << " " << c.b;
    // A single frame gets the composite draw's set 5; a morph keeps the current one.
    EXPECT_EQ(CurrentTexCoord(5).x == 7.0f, c.a != c.b && c.a != -1 && c.b != -1);
  }
  tl->ARef = tl->BRef = 3;
  Models[size_t(line)]->Deleted = 1;
  EXPECT_TRUE(Capture([&] {
                DrawGL3dModelAnimMove(line, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
              }).empty());
  EXPECT_EQ(ModelviewDepth(), 1);
}

TEST_F(EditMembers, TimelineThroughTheCompositeDrawIsPlacedTwice) {
  const int line = MakeModel(MODEL_TIMELINE, {}, {});
  auto& tl = Models[size_t(line)]->TimeLine;
  tl = std::make_shared<TAnimTimeline>();
  tl->Init();
  tl->Model[0] = tri;
  tl->Model[1] = big;
  tl->ARef = 0;
  tl->BRef = 1;
  tl->ABMix = 0;
  const auto prims = Capture([&] {
    DrawGL3dModelGame2Edit(line, nullptr, 1, 0, 0, 90, 0, 0, 2, 1, 1, 1, 1);
  });
  ASSERT_EQ(prims.size(), 1u);
  // Inside the composite's turn and scale, the morph's own move and scale:
  // tri's (1, 0, 0) corner at 2 x (1 + 2 x 1).
  EXPECT_NEAR(prims[0].c[1].x, 6, 1e-4);
  EXPECT_EQ(CurrentTexCoord(5).x, float(M_PI / 2));
  EXPECT_EQ(ModelviewDepth(), 1);
}

TEST_F(EditMembers, GuardsMakeNoGLCall) {
  const int group = MakeGroup();
  AddMember(group, 0, tri);
  const int line = MakeModel(MODEL_TIMELINE, {}, {});
  auto box = [](int model) {
    return [model] { DrawGL3dModelAnimMove(model, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1); };
  };
  ExpectNoGLCall("group run of a mesh", [&] {
    DrawGL3dModelGroup(tri, 0, 130, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  });
  ExpectNoGLCall("member of a mesh", [&] {
    DrawGL3dModelFrame(tri, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
  });
  ExpectNoGLCall("member morph of a mesh", [&] {
    DrawGL3dModelSmoothGroup(tri, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
  });
  ExpectNoGLCall("timeline of a mesh", box(tri));
  ExpectNoGLCall("timeline without a line", box(line));
  auto& tl = Models[size_t(line)]->TimeLine;
  tl = std::make_shared<TAnimTimeline>();
  tl->Init();
  ExpectNoGLCall("timeline without keys", box(line));
  tl->ARef = 0;
  tl->BRef = 1;
  tl->Model[0] = tri;
  tl->Model[1] = 4242;
  ExpectNoGLCall("morph to no model", box(line));
  Models[size_t(group)]->LOD = 0;
  ExpectNoGLCall("group run outside the level of detail", [&] {
    DrawGL3dModelGroup(group, 0, 130, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  });
  ExpectNoGLCall("outline outside the level of detail", [&] {
    DrawGL3dModelGame2Wire(group, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  });
  ExpectNoGLCall("outline of no model", [&] {
    DrawGL3dModelGame2Wire(-1, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  });
}

}  // namespace
