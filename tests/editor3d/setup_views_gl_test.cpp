// The editor views' projections, camera set-up, model placement, background,
// selection frame and pick gizmos, read back from GL.
#include <array>
#include <cmath>

#include "editor/edit_fixture.h"
#include "gl/gl_test_support.h"
#include "platform/video/video.h"
#include "source/editor/modelgl_setup.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/render/modelgl.h"

namespace {

// Column-major 4 x 4, as GL keeps it.
using Mat = std::array<double, 16>;

Mat Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Entry c * 4 + r is column c, row r. In a * b the right-hand matrix acts on a point first, the
// same order as successive GL calls, so expected values can be written in call order. The sum
// needs m to start at zero.
Mat operator*(const Mat& a, const Mat& b) {
  Mat m{};
  for (int c = 0; c < 4; c++)
    for (int r = 0; r < 4; r++)
      for (int k = 0; k < 4; k++) m[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
  return m;
}

Mat Translate(double x, double y, double z) {
  Mat m = Identity();
  m[12] = x, m[13] = y, m[14] = z;
  return m;
}

Mat Scale(double x, double y, double z) {
  Mat m = Identity();
  m[0] = x, m[5] = y, m[10] = z;
  return m;
}

// Positive angles turn +y towards +z, as glRotatef does about x; RotateY(90) takes +x to -z.
Mat RotateX(double deg) {
  const double c = std::cos(deg * M_PI / 180), s = std::sin(deg * M_PI / 180);
  Mat m = Identity();
  m[5] = c, m[6] = s, m[9] = -s, m[10] = c;
  return m;
}

Mat RotateY(double deg) {
  const double c = std::cos(deg * M_PI / 180), s = std::sin(deg * M_PI / 180);
  Mat m = Identity();
  m[0] = c, m[2] = -s, m[8] = s, m[10] = c;
  return m;
}

// The formula of glOrtho. With n = -50 and f = 120, entries 10 and 14 are -2/170 and -70/170, so z
// = 50 maps to -1: a negative near value puts that plane behind the eye.
Mat Ortho(double l, double r, double b, double t, double n, double f) {
  Mat m = Identity();
  m[0] = 2 / (r - l), m[5] = 2 / (t - b), m[10] = -2 / (f - n);
  m[12] = -(r + l) / (r - l), m[13] = -(t + b) / (t - b), m[14] = -(f + n) / (f - n);
  return m;
}

// fovy is the full angle in degrees, so dividing by 360 gives half of it in radians. The matrix
// starts from zeros, not from Identity(), because entry 15 must be 0 for w to become -z.
Mat Perspective(double fovy, double aspect, double n, double f) {
  const double t = 1 / std::tan(fovy * M_PI / 360);
  Mat m{};
  m[0] = t / aspect, m[5] = t, m[10] = (f + n) / (n - f), m[11] = -1, m[14] = 2 * f * n / (n - f);
  return m;
}

Mat Get(GLenum which) {
  float f[16];
  glGetFloatv(which, f);
  Mat m;
  for (int i = 0; i < 16; i++) m[i] = f[i];
  return m;
}

::testing::AssertionResult Same(const Mat& got, const Mat& want, double eps = 1e-4) {
  // The tolerance is absolute for entries up to 1 and relative above that: at 1e-4 a wanted 500
  // may be off by 0.05. The entry number reported is column-major, so 12 to 14 are the
  // translation.
  for (int i = 0; i < 16; i++)
    if (std::fabs(got[i] - want[i]) > eps * std::max(1.0, std::fabs(want[i])))
      return ::testing::AssertionFailure() << "entry " << i << ": " << got[i] << " vs " << want[i];
  return ::testing::AssertionSuccess();
}

// Leaves out the w row, so it is right for modelview matrices but not for a perspective
// projection.
std::array<double, 3> Apply(const Mat& m, double x, double y, double z) {
  return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
          m[2] * x + m[6] * y + m[10] * z + m[14]};
}

int MatrixMode() {
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  return mode;
}

// The view functions write to the global rotation, camera and view type. SetUp copies the values
// behind the pointers and TearDown writes them back, so one test's orbit does not leak into the
// next.
struct EditorViews : EditGL {
  TCanvas canvas;
  void SetUp() override {
    EditGL::SetUp();
    canvas.width = 64;
    canvas.height = 64;
    saved_ = *nFullrot;
    savedCamera_ = *Camera;
    savedView_ = CamView;
  }
  void TearDown() override {
    *nFullrot = saved_;
    *Camera = savedCamera_;
    CamView = savedView_;
    BackgroundCol = 0;
  }
  // Something other than identity on both matrices.
  static void Disturb() {
    // Modelview comes last and so stays current. A view function that multiplied where it should
    // load an identity would carry this offset into its result.
    for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW}) {
      glMatrixMode(mode);
      glLoadIdentity();
      glTranslatef(3, 4, 5);
    }
  }

 private:
  TTransform saved_;
  TGLCamera savedCamera_;
  int savedView_ = 2;
};

TEST_F(EditorViews, TurntableProjectionByViewType) {
  // The turntable takes 45 off the turn it is given, so 75 shows as 30 degrees. For types 0 and 2
  // the whole placement sits on the projection matrix and the modelview stays identity.
  const Mat turned45 = Translate(0, -0.1, -5) * RotateX(25.264) * RotateY(75 - 45);
  const struct {
    int type, w, h;
    float turn;
    Mat projection, modelview;
  } cases[] = {
      {0, 64, 32, 75, Ortho(-20, 20, -10, 10, -50, 120) * turned45 * Scale(2.2, 2.6, 2.2),
       Identity()},
      {1, 64, 32, 75, Identity(), Scale(0.2, 0.2, -0.2)},  // the turn is not used
      {2, 64, 32, 75, Perspective(45, 2, 1, 500) * turned45 * Scale(0.5, 0.5, 0.5), Identity()},
      // No height: the aspect of a height of 1.
      {2, 64, 0, 75, Perspective(45, 64, 1, 500) * turned45 * Scale(0.5, 0.5, 0.5), Identity()},
  };
  for (const auto& c : cases) {
    Disturb();
    SetupGLRotView(c.w, c.h, c.type, c.turn);
    EXPECT_EQ(MatrixMode(), GL_MODELVIEW) << c.type;
    EXPECT_TRUE(Same(Get(GL_PROJECTION_MATRIX), c.projection)) << c.type << " " << c.h;
    EXPECT_TRUE(Same(Get(GL_MODELVIEW_MATRIX), c.modelview)) << c.type;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], c.w);
    // The viewport takes the height as given, 0 included; the substitute height of 1 goes into the
    // aspect alone.
    EXPECT_EQ(viewport[3], c.h);
  }

  // Any other type: identity projection left current, the modelview untouched.
  Disturb();
  // Disturb left modelview current, so ending in projection mode shows that the function switched
  // to it and did not switch back.
  SetupGLRotView(40, 30, 5, 75);
  EXPECT_EQ(MatrixMode(), GL_PROJECTION);
  EXPECT_TRUE(Same(Get(GL_PROJECTION_MATRIX), Identity()));
  EXPECT_TRUE(Same(Get(GL_MODELVIEW_MATRIX), Translate(3, 4, 5)));
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 40);
  EXPECT_EQ(viewport[3], 30);
}

// The tilt is measured from straight up: at tilt 55, turn 0 and distance 8.485 the eye is at about
// (0, 4.87, 6.95). Types also differ in lens, and entry 5 of the projection gives the lens back as
// 1 / tan(half angle), about 14.3 for 8 degrees.
TEST_F(EditorViews, CameraViewShowsThisCallsOrbitAtTheTypesDistance) {
  const struct {
    int type;
    float tiltAsked, tiltUsed, lens, distance;
  } cases[] = {
      {0, 30, 55, 8, 6 * std::sqrt(2.0f)},  // type 0 always looks down at 55
      {1, 30, 30, 8, 15 * std::sqrt(2.0f)},
      {2, 200, 179, 45, 3 * std::sqrt(2.0f)},  // held to 1..179
  };
  for (const auto& c : cases) {
    for (float turn : {0.0f, 120.0f, 120.0f}) {  // the repeat must not move the eye away
      nFullrot->x = c.tiltAsked;
      nFullrot->y = turn;
      SetupGLView(64, 32, c.type);
      EXPECT_EQ(CamView, c.type);
      EXPECT_EQ(MatrixMode(), GL_MODELVIEW);
      const Mat p = Get(GL_PROJECTION_MATRIX);
      EXPECT_NEAR(p[5], 1 / std::tan(c.lens * M_PI / 360), 1e-3) << c.type;
      // The viewport is 64 by 32, so the horizontal factor is half the vertical one.
      EXPECT_NEAR(p[0], p[5] / 2, 1e-3) << c.type;
      // The eye of this call lands on the origin of eye space, the look-at
      // point straight ahead at the type's distance.
      const double t = c.tiltUsed * M_PI / 180, y = turn * M_PI / 180, d = c.distance;
      const Mat mv = Get(GL_MODELVIEW_MATRIX);
      const auto eye = Apply(mv, d * std::sin(t) * std::sin(y), d * std::cos(t),
                             d * std::sin(t) * std::cos(y));
      const auto target = Apply(mv, 0, 0, 0);
      for (int i = 0; i < 3; i++) EXPECT_NEAR(eye[i], 0, 1e-3) << c.type << " " << turn;
      // A rigid view keeps distances, so with the eye at the origin and the target d away, z = -d
      // leaves nothing for x and y: the target is straight ahead.
      EXPECT_NEAR(target[2], -d, 1e-3) << c.type << " " << turn;
    }
  }

  // An unknown type keeps the last one and still sets the camera up with it.
  CamView = 1;
  nFullrot->x = 40;
  nFullrot->y = 0;
  SetupGLView(64, 0, 7);  // no height: aspect 64
  EXPECT_EQ(CamView, 1);
  const Mat p = Get(GL_PROJECTION_MATRIX);
  EXPECT_NEAR(p[5], 1 / std::tan(8 * M_PI / 360), 1e-3);
  EXPECT_NEAR(p[0], p[5] / 64, 1e-4);
  EXPECT_NEAR(Apply(Get(GL_MODELVIEW_MATRIX), 0, 0, 0)[2], -15 * std::sqrt(2.0), 1e-3);
}

TEST_F(EditorViews, ModelPlacementTranslatesMirroredThenTiltsTurnsAndScales) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  SetupGLModel(1, 2, 3, 90, 90, 45, 2, 3, 4);  // the Z turn is not used
  const Mat m = Get(GL_MODELVIEW_MATRIX);
  EXPECT_TRUE(Same(m, Translate(1, -2, -3) * RotateX(90) * RotateY(90) * Scale(2, 3, 4)));
  // In numbers: (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (0, 2, 0), and the move by (1,
  // -2, -3) ends at (1, 0, -3).
  const auto p = Apply(m, 1, 0, 0);  // x scaled by 2, turned to -z, tilted to +y
  EXPECT_NEAR(p[0], 1, 1e-5);
  EXPECT_NEAR(p[1], 0, 1e-5);
  EXPECT_NEAR(p[2], -3, 1e-5);
}

TEST_F(EditorViews, BackgroundGradientByStyle) {
  // The middle is halfway between the ends where one gradient fills the view: style 1 gives (38 +
  // 102) / 2 = 70 in red. The clear colour shows wherever a style draws nothing, as in styles 6
  // and 9.
  const struct {
    int style;
    Rgba8 bottom, middle, top;  // the clear colour is (255, 0, 255)
  } cases[] = {
      {0, {77, 77, 77, 255}, {51, 51, 51, 255}, {26, 26, 26, 255}},
      {1, {38, 38, 38, 255}, {70, 77, 83, 255}, {102, 115, 128, 255}},
      {2, {140, 128, 77, 255}, {121, 128, 115, 255}, {102, 128, 153, 255}},
      {3, {26, 51, 77, 255}, {26, 38, 51, 255}, {26, 26, 26, 255}},
      {4, {204, 204, 204, 255}, {153, 166, 179, 255}, {102, 128, 153, 255}},
      {5, {255, 179, 128, 255}, {242, 198, 153, 255}, {230, 217, 179, 255}},
      {6, {255, 0, 255, 255}, {255, 0, 255, 255}, {255, 0, 255, 255}},
      {7, {255, 255, 255, 255}, {179, 185, 191, 255}, {102, 115, 128, 255}},
      {8, {75, 75, 75, 255}, {0, 0, 0, 255}, {255, 0, 255, 255}},  // the lower half only
      {9, {255, 0, 255, 255}, {255, 0, 255, 255}, {255, 0, 255, 255}},
  };
  for (const auto& c : cases) {
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Disturb();
    // Both are switched on first so that finding them off later is the function's doing. The state
    // checks hold for the styles that draw nothing too.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    BackgroundCol = c.style;
    DrawGLFadeBG();
    // Rows from the top: the last, the one just under the middle, the first.
    EXPECT_TRUE(Near(Split(ctx.ReadPixel(32, 63)), c.bottom, 3)) << c.style;
    EXPECT_TRUE(Near(Split(ctx.ReadPixel(32, 32)), c.middle, 3)) << c.style;
    EXPECT_TRUE(Near(Split(ctx.ReadPixel(32, 0)), c.top, 3)) << c.style;
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(MatrixMode(), GL_MODELVIEW);
    EXPECT_TRUE(Same(Get(GL_PROJECTION_MATRIX), Identity())) << c.style;
    EXPECT_TRUE(Same(Get(GL_MODELVIEW_MATRIX), Identity())) << c.style;
  }
  // The function leaves the alpha test on, so it is switched off here for later drawing.
  glDisable(GL_ALPHA_TEST);
}

TEST_F(EditorViews, SelectionFrameAlphaFollowsTheFlags) {
  const struct {
    int half, full;
    float alpha;
    Rgba8 edge;  // yellow at that alpha over black
  } cases[] = {
      {0, 0, 0.0f, {0, 0, 0, 255}},
      {1, 0, 0.5f, {128, 128, 0, 255}},
      {0, 1, 1.0f, {255, 255, 0, 255}},
      {1, 1, 1.0f, {255, 255, 0, 255}},  // full wins
  };
  for (const auto& c : cases) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The test sets the blend function itself. At alpha 0.5, yellow over black gives 127.5, read
    // back as 128.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Disturb();
    DrawGLSelect(&canvas, c.half, c.full);
    // The current colour keeps the alpha even where the frame is invisible, so the 0, 0 case is
    // checked by more than a black pixel.
    EXPECT_NEAR(CurrentColor().w, c.alpha, 1e-6) << c.half << c.full;
    EXPECT_TRUE(Near(Split(ctx.ReadPixel(63, 32)), c.edge, 2)) << c.half << c.full;  // right
    // The centre stays black in every case: the frame is an outline, not a filled area.
    EXPECT_TRUE(Near(Split(ctx.ReadPixel(32, 32)), {0, 0, 0, 255})) << c.half << c.full;
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 2.0f);
  }
  // Blending and the line width of 2 outlast the call, so both go back to GL's defaults.
  glDisable(GL_BLEND);
  glLineWidth(1);
}

// Pick gizmos: the member models are never drawn, only the three axes.
struct PickAxis : EditorViews {
  int group = 0;
  void SetUp() override {
    EditorViews::SetUp();
    group = MakeGroup();
    nFullrot->x = 60;
    nFullrot->y = 30;
  }
  // Each drawn axis triangle's window corners.
  std::vector<TPrimitive> Draw(int model, int type, float tilt, float scale) {
    // Only the type, tilt and scale vary between tests, so a difference between two captures comes
    // from one of them.
    return Capture([&] { DrawGLPickAxis(model, &canvas, type, 0, 0, tilt, 20, scale); });
  }
};

TEST_F(PickAxis, GizmosAtShownMembersOnlyClearedElsewhere) {
  // All members at the group's origin, so each shown one adds the same
  // (partly clipped) gizmo.
  AddMember(group, 0, tri);
  const size_t one = Draw(group, 2, 10, 1).size();
  // With no triangles at all, the equal and doubled counts below would hold for nothing.
  ASSERT_GT(one, 0u);
  AddMember(group, 7, tri).Visible = 0;
  AddMember(group, 9, tri).Deleted = 1;
  EXPECT_EQ(Draw(group, 2, 10, 1).size(), one);
  // Slot 130 lies far past the others with gaps between, so the doubled count shows that empty,
  // hidden and deleted slots are skipped without ending the search.
  AddMember(group, 130, tri);
  EXPECT_EQ(Draw(group, 2, 10, 1).size(), 2 * one);
  EXPECT_EQ(ModelviewDepth(), 1);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));

  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const int empty = MakeGroup();
  DrawGLPickAxis(empty, &canvas, 2, 0, 0, 10, 20, 1);
  // Starting from white, a black pixel shows that the call clears the canvas even for a group with
  // no members. The alpha is compared with itself, so just the three colours count.
  EXPECT_TRUE(Near(Split(ctx.ReadPixel(32, 32)), {0, 0, 0, Split(ctx.ReadPixel(32, 32)).a}));
}

TEST_F(PickAxis, GizmoKeepsItsSizeAndViewTypeZeroIgnoresTheTilt) {
  AddMember(group, 3, tri);
  // The model scale must cancel out: at 1 and at 4 the corners have to land on the same window
  // positions.
  const auto small = Draw(group, 2, 10, 1);
  const auto large = Draw(group, 2, 10, 4);
  ASSERT_EQ(small.size(), large.size());
  ASSERT_FALSE(small.empty());
  for (size_t i = 0; i < small.size(); i++)
    for (int k = 0; k < 3; k++) {
      EXPECT_NEAR(small[i].c[k].x, large[i].c[k].x, 1e-3);
      EXPECT_NEAR(small[i].c[k].y, large[i].c[k].y, 1e-3);
    }

  auto sameCorners = [](const std::vector<TPrimitive>& a, const std::vector<TPrimitive>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
      for (int k = 0; k < 3; k++)
        if (std::fabs(a[i].c[k].x - b[i].c[k].x) > 1e-3 ||
            std::fabs(a[i].c[k].y - b[i].c[k].y) > 1e-3)
          return false;
    return true;
  };
  EXPECT_TRUE(sameCorners(Draw(group, 0, 0, 1), Draw(group, 0, 40, 1)));
  // The same change of tilt must move the corners for type 2, which also proves that sameCorners
  // can tell two gizmos apart.
  EXPECT_FALSE(sameCorners(Draw(group, 2, 0, 1), Draw(group, 2, 40, 1)));
}

TEST_F(PickAxis, NoModelOrNoScaleDrawsNoGizmo) {
  AddMember(group, 0, tri);
  // The group has a shown member, so it is the zero scale that suppresses the gizmo. The next two
  // calls use indices past the end and below zero.
  EXPECT_TRUE(Draw(group, 2, 0, 0).empty());
  EXPECT_TRUE(Draw(ObjectCount + 5, 2, 0, 1).empty());
  EXPECT_TRUE(Draw(-1, 2, 0, 1).empty());
  // The early returns must leave the modelview stack as balanced as a full draw does.
  EXPECT_EQ(ModelviewDepth(), 1);
}

}  // namespace
