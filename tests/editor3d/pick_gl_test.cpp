// Colour-id picking in a real GL canvas: the id colours, the pixel under
// the mouse, the background decided by depth, the gizmo arrows against the
// model's faces, the group gizmo, and the pick's immunity to the GL state
// and camera orbit that the views before it leave behind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "editor3d/pick_image.h"
#include "editorops/editor_fixture.h"
#include "platform/video/video.h"
#include "source/editor/modelgl_pick.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/models/models.h"
#include "source/render/modelgl.h"
#include "support/gl_context.h"

namespace {

constexpr int kPickW = 320, kPickH = 240;

// A flat grid of cols x rows cells of two triangles each in the plane
// z = depth, from (-w/2, -h/2) to (w/2, h/2), face 2c the lower triangle of
// cell c (rows from the bottom).
int Grid(int cols, int rows, float w, float h, float depth = 0.0f) {
  Points p;
  Triangles t;
  for (int j = 0; j <= rows; j++)
    for (int i = 0; i <= cols; i++) p.push_back({-w / 2 + w * i / cols, -h / 2 + h * j / rows, depth});
  for (int j = 0; j < rows; j++)
    for (int i = 0; i < cols; i++) {
      const int a = j * (cols + 1) + i, b = a + 1, c = a + cols + 1, d = c + 1;
      t.push_back({a, b, d});
      t.push_back({a, d, c});
    }
  return BuildMesh(p, t);
}

IdImage Ids(bool byDepth = true) { return ReadIds(kPickW, kPickH, byDepth); }

class Pick : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!VideoInit()) GTEST_SKIP() << "no display";
    InitModelGL();
    ResetModelStore();
    ResetModelData();
    window = CreateAppWindow("pick", 40, 40, kPickW, kPickH);
    ASSERT_NE(window, nullptr);
    canvas = CreateCanvas(window, 0, 0, kPickW, kPickH, CANVAS_GL);
    ASSERT_TRUE(SelectCanvas(canvas));
    // Eye on +z looking at the origin, 4.24 units away.
    Camera->SetCamera(0, 3, 3, 0, 0, 0);
    *nFullrot = TTransform{};
    nFullrot->x = -90, nFullrot->y = 0;
    CurrentGroupModifier = 0;
    BackgroundCol = 0;
  }
  void TearDown() override {
    if (window) FreeAppWindow(window);
    ResetModelStore();
    ResetModelData();
  }
  int Pick3d(int x, int y, int model, float zoom = 1.0f, int axes = 0, int view = 2) {
    return DrawGL3dPick(x, y, model, canvas, view, 0, 0, 0, 0, zoom, TVertex{}, axes, TVertex{0, 0, 0});
  }
  int PickGroup(int x, int y, int model, float zoom = 1.0f) {
    return DrawGLGroupPick(x, y, model, canvas, 2, 0, 0, 0, 0, zoom);
  }
  TWindow* window = nullptr;
  TCanvas* canvas = nullptr;
};

TEST_F(Pick, FacesReadBackAsTheirIdsAcrossTheByteBoundary) {
  const int m = Grid(15, 10, 3.0f, 2.0f);  // 300 faces, all in view
  ASSERT_EQ(Models[size_t(m)]->FaceEnd - Models[size_t(m)]->FaceStart + 1, 300);
  Pick3d(0, 0, m);
  const IdImage img = Ids();
  std::set<int> seen;
  for (const auto& row : img) seen.insert(row.begin(), row.end());
  std::set<int> want{0};
  for (int k = 0; k < 300; k++) want.insert(32 + k);
  EXPECT_EQ(seen, want);

  // Faces 223 and 224 after the first: 255 in red alone, 256 as green 1.
  for (int id : {255, 256}) {
    const auto [x, y] = SpotOf(img, id);
    ASSERT_GE(x, 0) << id;
    EXPECT_EQ(Pick3d(x, y, m), id);
    unsigned char rgb[4] = {};
    glReadPixels(x, kPickH - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    EXPECT_EQ(rgb[0] + 256 * rgb[1] + 65536 * rgb[2], id);
    EXPECT_EQ(rgb[0], id == 255 ? 255 : 0);
    EXPECT_EQ(rgb[1], id == 255 ? 0 : 1);
  }
}

TEST_F(Pick, ReadsThePixelUnderTheMouseAndNothingOutsideTheCanvas) {
  const int m = Grid(15, 10, 3.0f, 2.0f);
  const float zoom = 2.0f;  // the grid covers the whole canvas
  Pick3d(0, 0, m, zoom);
  const IdImage img = Ids();
  for (int y = 0; y < kPickH; y++) ASSERT_EQ(Pick3d(101, y, m, zoom), img[size_t(y)][101]) << "row " << y;
  for (int x = 0; x < kPickW; x += 7) ASSERT_EQ(Pick3d(x, 0, m, zoom), img[0][size_t(x)]) << "column " << x;
  EXPECT_NE(img[0][101], 0);
  const int outside[][2] = {{-1, 10}, {kPickW, 10}, {10, -1}, {10, kPickH}, {-5000, 5000}};
  for (const auto& p : outside) EXPECT_EQ(Pick3d(p[0], p[1], m, zoom), 0) << p[0] << "," << p[1];
  EXPECT_EQ(Pick3d(160, 120, 9999), 0) << "no such model";
  EXPECT_EQ(Pick3d(160, 120, -1), 0) << "no model";
}

TEST_F(Pick, BackgroundIsZeroByDepthWhateverItsColour) {
  const int m = Grid(1, 1, 0.5f, 0.5f);
  for (int bg = 0; bg <= 9; bg++) {
    BackgroundCol = bg;
    glClearColor(32 / 255.0f, 0, 0, 1);  // would read as face id 32
    EXPECT_EQ(Pick3d(5, 5, m), 0) << "BackgroundCol " << bg;
    EXPECT_EQ(Pick3d(160, 120, m), 32) << "BackgroundCol " << bg;
  }
}

TEST_F(Pick, GizmoArrowsPickTheirAxisUnlessAFaceHidesThem) {
  const int none = Grid(0, 0, 0, 0);  // an empty face range
  struct Case {
    const char* name;
    float orbitY;
    int axis;
  };
  // From the front the x and y arrows show; from the side, the z arrow.
  const Case cases[] = {{"x", 0, kPickAxisX}, {"y", 0, kPickAxisY}, {"z", -90, kPickAxisZ}};
  for (const Case& c : cases) {
    nFullrot->y = c.orbitY;
    Pick3d(0, 0, none, 1.0f, 1);
    const auto [x, y] = SpotOf(Ids(), c.axis);
    ASSERT_GE(x, 0) << c.name << " arrow not drawn";
    EXPECT_EQ(Pick3d(x, y, none, 1.0f, 1), c.axis) << c.name;
    EXPECT_EQ(Pick3d(x, y, none, 1.0f, 0), 0) << c.name << " without the gizmo";
    // The gizmo keeps its size on screen at any zoom.
    EXPECT_EQ(Pick3d(x, y, none, 4.0f, 1), c.axis) << c.name << " at zoom 4";
  }
  // A face between the eye and the arrow wins; one behind it does not.
  nFullrot->y = 0;
  Pick3d(0, 0, none, 1.0f, 1);
  const auto [x, y] = SpotOf(Ids(), kPickAxisX);
  const int front = Grid(2, 2, 4.0f, 4.0f, -1.0f), behind = Grid(2, 2, 4.0f, 4.0f, 1.0f);
  const int faceId = Pick3d(x, y, front, 1.0f, 1);
  EXPECT_GE(faceId, 32);
  EXPECT_LT(faceId, 40);
  EXPECT_EQ(Pick3d(x, y, behind, 1.0f, 1), kPickAxisX);
}

TEST_F(Pick, ZoomIsClampedAndNaNActsAsTheLeast) {
  const int m = Grid(6, 4, 3.0f, 2.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float cases[][2] = {{0.0f, 0.1f}, {-3.0f, 0.1f}, {nan, 0.1f}, {100.0f, 16.0f}, {0.05f, 0.1f}};
  for (const auto& c : cases) {
    Pick3d(0, 0, m, c[1], 1);
    const IdImage want = Ids();
    Pick3d(0, 0, m, c[0], 1);
    EXPECT_TRUE(Ids() == want) << "zoom " << c[0];
  }
}

// The pick orbits the camera before it sets the view, so a pick right
// after a turn sees the new eye, as the view drawn then shows it.
TEST_F(Pick, APickAfterATurnSeesTheNewOrbit) {
  const int m = Grid(6, 4, 3.0f, 2.0f, 0.0f);
  Pick3d(0, 0, m);
  nFullrot->y = -50;
  nFullrot->x = -60;
  Pick3d(0, 0, m);
  const IdImage first = Ids();
  Pick3d(0, 0, m);
  EXPECT_TRUE(first == Ids());
  EXPECT_NEAR(Camera->EyePosX, 4.2426f * std::sin(60 * M_PI / 180) * std::sin(50 * M_PI / 180), 1e-3);
}

// Whatever a view left on (a program, textures, fog, lighting, blending),
// the ids come out unchanged.
TEST_F(Pick, StateLeftByAViewDoesNotColourTheIds) {
  const int m = Grid(15, 10, 3.0f, 2.0f);
  Pick3d(0, 0, m, 1.0f, 1);
  const IdImage clean = Ids();

  const char* vs = "void main(){ gl_Position = ftransform(); }";
  const char* fs = "void main(){ gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }";
  const GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(v, 1, &vs, nullptr);
  glShaderSource(f, 1, &fs, nullptr);
  glCompileShader(v);
  glCompileShader(f);
  const GLuint prog = glCreateProgram();
  glAttachShader(prog, v);
  glAttachShader(prog, f);
  glLinkProgram(prog);
  GLuint tex = 0;
  glGenTextures(1, &tex);
  const unsigned char texel[4] = {0, 255, 0, 255};
  auto dirty = [&] {
    glUseProgram(prog);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_FOG);
    glEnable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
  };
  dirty();
  Pick3d(0, 0, m, 1.0f, 1);
  EXPECT_TRUE(Ids() == clean) << "3D pick";

  const int g = ModelData.BeginNextModel("group", MODEL_GROUP);
  ModelData.EndNextModel();
  Models[size_t(g)]->GroupObjects[0] = std::make_unique<TGroup>();
  Models[size_t(g)]->GroupObjects[0]->Move = {0, 0, 0};
  Models[size_t(g)]->GroupObjectSelect = 0;
  CurrentGroupModifier = 1;
  PickGroup(0, 0, g);
  const IdImage groupClean = Ids(false);
  dirty();
  PickGroup(0, 0, g);
  EXPECT_TRUE(Ids(false) == groupClean) << "group pick";
  glUseProgram(0);
  glDeleteProgram(prog);
  glDeleteShader(v);
  glDeleteShader(f);
  glDeleteTextures(1, &tex);
}

TEST_F(Pick, GroupPickFindsTheSelectedMembersArrowsOnlyWhileItIsEdited) {
  const int g = ModelData.BeginNextModel("group", MODEL_GROUP);
  ModelData.EndNextModel();
  TModel& group = *Models[size_t(g)];
  group.GroupObjects[3] = std::make_unique<TGroup>();
  TGroup& member = *group.GroupObjects[3];
  member.Move = {0.5f, 0.25f, 0};
  member.Rotate = member.BRotate = {0, 0, 0};
  group.GroupObjectSelect = 3;
  CurrentGroupModifier = 1;

  struct Arrow {
    const char* name;
    float orbitY;
    int colour, result;
  };
  const Arrow arrows[] = {{"x", 0, 10, 1}, {"y", 0, 11, 2}, {"z", -90, 12, 4}};
  for (const Arrow& a : arrows) {
    nFullrot->y = a.orbitY;
    // A clear colour left at an axis colour must not read as that axis.
    glClearColor(a.colour / 255.0f, 0, 0, 0);
    EXPECT_EQ(PickGroup(2, 2, g), 0) << a.name << ": background";
    PickGroup(0, 0, g);
    const auto [x, y] = SpotOf(Ids(false), a.colour);
    ASSERT_GE(x, 0) << a.name << " arrow not drawn";
    EXPECT_EQ(PickGroup(x, y, g), a.result) << a.name;

    struct Off {
      const char* why;
      int modifier, select, visible, deleted;
    };
    const Off offs[] = {{"not edited", 0, 3, 1, 0},
                        {"nothing selected", 1, -1, 1, 0},
                        {"selection out of range", 1, 131, 1, 0},
                        {"empty slot", 1, 4, 1, 0},
                        {"hidden", 1, 3, 0, 0},
                        {"deleted", 1, 3, 1, 1}};
    for (const Off& o : offs) {
      CurrentGroupModifier = o.modifier;
      group.GroupObjectSelect = o.select;
      member.Visible = o.visible;
      member.Deleted = o.deleted;
      EXPECT_EQ(PickGroup(x, y, g), 0) << a.name << ": " << o.why;
    }
    CurrentGroupModifier = 1, group.GroupObjectSelect = 3, member.Visible = 1, member.Deleted = 0;
  }
  EXPECT_EQ(PickGroup(160, 120, 9999), 0) << "no such model";
}

// The encoder alone, under identity matrices: face 0 fills the left half
// of the canvas, face 1 the right half.
TEST(ColModel, CountingAndFixedColours) {
  TestGLContext gl(64, 32);
  if (!gl.Ok()) GTEST_SKIP() << gl.Error();
  ResetModelStore();
  ResetModelData();
  const int m = BuildMesh({{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
                          {{0, 1, 2}, {0, 2, 5}, {1, 3, 4}, {1, 4, 2}});
  // Faces 0 and 1 on the left, 2 and 3 on the right: ids run start..start+3.
  struct Case {
    int id;
    unsigned left, right;  // as ReadPixel packs them, alpha 255
  };
  auto rgb = [](unsigned r, unsigned g, unsigned b) { return r << 24 | g << 16 | b << 8 | 255u; };
  const Case cases[] = {
      {254, rgb(254, 0, 0), rgb(0, 1, 0)},            // 254, 255 | 256, 257
      {65534, rgb(254, 255, 0), rgb(0, 0, 1)},        // blue takes the carry
      {300, rgb(44, 1, 0), rgb(46, 1, 0)},            // a start past one byte counts on
      {0, rgb(0, 0, 0), rgb(0, 0, 0)},                // fixed mode, id 0: black
      {-10, rgb(10, 0, 0), rgb(10, 0, 0)},
      {-266, rgb(10, 0, 0), rgb(10, 0, 0)},           // only the low byte
  };
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  for (const Case& c : cases) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(DrawGLColModel(m, c.id), 0);
    // Pixels inside the first face of each half (the lower-right triangle).
    EXPECT_EQ(gl.ReadPixel(12, 28), c.left) << "start " << c.id;
    EXPECT_EQ(gl.ReadPixel(44, 28), c.right) << "start " << c.id;
  }
  glClear(GL_COLOR_BUFFER_BIT);
  DrawGLColModel(9999, 1);
  DrawGLColModel(-1, 1);
  EXPECT_EQ(gl.ReadPixel(12, 28), rgb(255, 255, 255)) << "no such model draws nothing";
  ResetModelStore();
  ResetModelData();
}

}  // namespace
