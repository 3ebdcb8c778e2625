// The camera's matrices as GL holds them, against the perspective and
// look-at worked out here from their definitions.
#include <array>
#include <cmath>

#include "gl_test_support.h"
#include "source/gl/mglcamera.h"

namespace {

using Matrix = std::array<double, 16>;  // column order, as GL keeps it

// The factor t is the cotangent of half the field of view; dividing by 360 halves the angle and
// converts it to radians at once. For 45 degrees t is about 2.414. The -1 at index 11 copies -z
// into w for the perspective divide.
Matrix Perspective(double fovy, double aspect, double n, double f) {
  double t = 1.0 / std::tan(fovy * M_PI / 360.0);
  return {t / aspect, 0, 0, 0, 0, t, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0, 2 * f * n / (n - f), 0};
}

// The rows of the rotation are s, u and -f. The eye must differ from the centre and must not look
// straight up or down, or a length of zero is divided by. Eye (0, 0, 5) looking at the origin
// gives an identity rotation and a translation of (0, 0, -5).
Matrix LookAt(const double e[3], const double c[3]) {
  double f[3] = {c[0] - e[0], c[1] - e[1], c[2] - e[2]};
  double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  for (double& v : f) v /= fl;
  // s = f x up with up (0, 1, 0); u = s x f
  double s[3] = {-f[2], 0, f[0]};
  double sl = std::sqrt(s[0] * s[0] + s[2] * s[2]);
  for (double& v : s) v /= sl;
  double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
  Matrix m = {s[0], u[0], -f[0], 0, s[1], u[1], -f[1], 0, s[2], u[2], -f[2], 0, 0, 0, 0, 1};
  // Entries r, 4 + r and 8 + r form row r, so the last column becomes minus the rotated eye.
  for (int r = 0; r < 3; r++) m[12 + r] = -(m[r] * e[0] + m[4 + r] * e[1] + m[8 + r] * e[2]);
  return m;
}

Matrix Read(GLenum which) {
  Matrix m;
  glGetDoublev(which, m.data());
  return m;
}

// The tolerance is 1e-5 for entries up to 1 in size and grows with larger ones, as GL may hold the
// matrix in single precision.
void ExpectMatrix(const Matrix& actual, const Matrix& expected) {
  for (int i = 0; i < 16; i++)
    EXPECT_NEAR(actual[i], expected[i], 1e-5 * std::max(1.0, std::fabs(expected[i]))) << "entry " << i;
}

class CameraMatrices : public GLTest {};

TEST_F(CameraMatrices, SetViewBuildsThePerspectiveOfTheViewTypeAndTheLookAt) {
  const struct {
    int type;
    double fovy;
  } cases[] = {{2, 45}, {0, 8}, {1, 8}, {5, 45}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.type);
    TGLCamera c;
    c.OffsetY = 0.5f;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The game's frame: look-at point, eye, then the view.
    c.SetLookat(5.5f, 0, -5.5f);
    c.SetEye(5.5f, 8, 5.5f);
    // SetView has to start the matrices afresh, since the two calls before it have already
    // multiplied look-at matrices onto the modelview.
    c.SetView(1024, 640, k.type);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(c.ViewType, k.type);
    ExpectMatrix(Read(GL_PROJECTION_MATRIX), Perspective(k.fovy, 1.6, double(0.1f), 40000));
    // OffsetY lifts the eye and the centre alike: 8 becomes 8.5 and 0 becomes 0.5.
    const double eye[3] = {5.5, 8.5, 5.5}, centre[3] = {5.5, 0.5, -5.5};
    ExpectMatrix(Read(GL_MODELVIEW_MATRIX), LookAt(eye, centre));
  }
}

TEST_F(CameraMatrices, SetViewScaleFactors) {
  const struct {
    float w, h, x2d, sizing;
  } cases[] = {{1024, 640, 0.6608f, 1}, {640, 1024, 0.258125f, 0.51625f}, {-640, 1024, -0.258125f, -0.6453125f},
               {0, 640, 0, 0}};
  // X2d is the aspect times 0.413: 1024 / 640 = 1.6 gives 0.6608. Its sign follows the width, and
  // so does that of sizing.
  for (const auto& k : cases) {
    TGLCamera c;
    c.SetView(k.w, k.h, 2);
    EXPECT_NEAR(c.X2d, k.x2d, 1e-6);
    EXPECT_NEAR(c.Y2d, 0.413, 1e-6);
    EXPECT_NEAR(c.Z2d, 0.413, 1e-6);
    EXPECT_NEAR(c.sizing, k.sizing, 1e-6);
  }
}

TEST_F(CameraMatrices, ZeroSizedCanvasGivesFiniteMatrices) {
  // Plain division would give 0 / 0, not a number, for the first width and infinity for the
  // second.
  for (float w : {0.0f, 800.0f}) {
    TGLCamera c;
    c.SetView(w, 0, 2);
    EXPECT_TRUE(std::isfinite(c.X2d));
    for (GLenum which : {GL_PROJECTION_MATRIX, GL_MODELVIEW_MATRIX})
      for (double v : Read(which)) EXPECT_TRUE(std::isfinite(v)) << w;
  }
}

TEST_F(CameraMatrices, LookatCallsMultiplyOntoTheCurrentMatrix) {
  TGLCamera c;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  c.SetEye(0, 0, 5);
  c.SetEye(0, 0, 5);  // a second look-at matrix on top of the first
  const double eye[3] = {0, 0, 5}, centre[3] = {0, 0, 0};
  Matrix once = LookAt(eye, centre);
  // Zeroed because the loops add into it. The product moves the scene back by 5 twice, so the z
  // translation is -10.
  Matrix twice{};
  for (int col = 0; col < 4; col++)
    for (int row = 0; row < 4; row++)
      for (int k = 0; k < 4; k++) twice[col * 4 + row] += once[k * 4 + row] * once[col * 4 + k];
  ExpectMatrix(Read(GL_MODELVIEW_MATRIX), twice);
  // setFromView starts both matrices afresh and changes no field.
  c.setFromView(800, 400, 1, 2, 3, 0, 0, 0);
  const double e2[3] = {1, 2, 3};
  ExpectMatrix(Read(GL_MODELVIEW_MATRIX), LookAt(e2, centre));
  ExpectMatrix(Read(GL_PROJECTION_MATRIX), Perspective(45, 2, 3.5, 50000));
  EXPECT_EQ(c.EyePosZ, 5);
}

}  // namespace
