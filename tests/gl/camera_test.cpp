// The camera's placement rules, without a GL context: only operations that
// touch no matrix are called here.
#include <gtest/gtest.h>

#include <deque>

#include "source/gl/mglcamera.h"

namespace {

// Absolute tolerance for positions and angles that pass through single-precision trigonometry.
constexpr float kEps = 1e-4f;

void ExpectEye(const TGLCamera& c, float x, float y, float z) {
  EXPECT_NEAR(c.EyePosX, x, kEps);
  EXPECT_NEAR(c.EyePosY, y, kEps);
  EXPECT_NEAR(c.EyePosZ, z, kEps);
}

void ExpectLookat(const TGLCamera& c, float x, float y, float z) {
  EXPECT_NEAR(c.LookatPosX, x, kEps);
  EXPECT_NEAR(c.LookatPosY, y, kEps);
  EXPECT_NEAR(c.LookatPosZ, z, kEps);
}

TEST(GLCamera, StartsAtTheDefaultViewAndSetCamViewRaisesTheEye) {
  TGLCamera c;
  ExpectEye(c, 0, 0, 10);
  ExpectLookat(c, 0, 0, 0);
  EXPECT_EQ(c.CameraXRot, 45);
  EXPECT_EQ(c.LookatYRot, 45);
  EXPECT_EQ(c.ViewType, 2);

  const struct {
    int type, n;
    float height;
  } cases[] = {{2, 3, 3}, {0, 3, 6}, {1, 3, 15}, {7, 4, 4}};
  // The eye goes to (0, h, h), where h is n times a factor picked by the type: 2 for type 0 turns
  // 3 into 6, 5 for type 1 turns it into 15, and types 2 and 7 use n as it is.
  for (const auto& k : cases) {
    TGLCamera cam;
    cam.SetCamView(k.type, k.n);
    ExpectEye(cam, 0, k.height, k.height);
  }
}

TEST(GLCamera, OrbitClampsTheXAngleByViewType) {
  const struct {
    int viewType;
    float x, expected;
  } cases[] = {{2, 0, 1}, {2, 200, 179}, {2, 30, 30}, {1, -5, 1}, {0, 100, 55}, {0, 1, 55}};
  // Type 2 keeps the x angle within 1 to 179, type 1 shares the lower limit and type 0 pins it at
  // 55. The camera angles mirror the clamped value, not the argument: asking for 200 stores 179,
  // so CameraXRot is 1.
  for (const auto& k : cases) {
    TGLCamera c;
    c.ViewType = k.viewType;
    c.LookatXYRotate(k.x, 10);
    EXPECT_EQ(c.LookatXRot, k.expected) << k.viewType << " " << k.x;
    EXPECT_EQ(c.CameraXRot, 180 - k.expected);
    EXPECT_EQ(c.CameraYRot, -10);
  }
}

TEST(GLCamera, OrbitPlacesTheEyeAroundTheLookatPoint) {
  TGLCamera c;
  // The orbit keeps the distance to the look-at point, 10 for the default eye.
  c.LookatXYRotate(90, 90);
  ExpectEye(c, 10, 0, 0);
  EXPECT_EQ(c.CameraXRot, 90);
  EXPECT_EQ(c.CameraYRot, -90);

  // Turning about the eye and orbiting back with the angles it left must
  // bring the eye back to the same place.
  TGLCamera t;
  t.EyePosX = 1, t.EyePosY = 4, t.EyePosZ = 7;
  // This must leave LookatXRot and LookatYRot in step with the new line of sight, or the next
  // orbit would make the eye jump.
  t.CameraXYRotate(70, 25);
  t.LookatXYRotate(t.LookatXRot, t.LookatYRot);
  ExpectEye(t, 1, 4, 7);
}

TEST(GLCamera, GetAnglesReadsTheLineFromTheLookatPoint) {
  TGLCamera c;
  c.GetAngles();
  EXPECT_NEAR(c.LookatYRot, 90, kEps);
  EXPECT_NEAR(c.LookatXRot, 0, kEps);
  EXPECT_NEAR(c.CameraXRot, 180, kEps);
  EXPECT_NEAR(c.CameraYRot, -90, kEps);
  c.ViewType = 0;
  c.ResetRot();
  EXPECT_EQ(c.CameraXRot, 55);
}

TEST(GLCamera, ZoomAndMoveKeepTheLine) {
  TGLCamera c;
  c.Zoom(0.9f);
  ExpectEye(c, 0, 0, 9);
  // A factor of 0 is ignored; applied, it would put the eye on the look-at point and lose the
  // direction.
  c.Zoom(0);
  ExpectEye(c, 0, 0, 9);
  // Both points shift along the line of sight, so the distance stays 7 - (-2) = 9.
  c.MoveForward(2);
  ExpectEye(c, 0, 0, 7);
  ExpectLookat(c, 0, 0, -2);
  c.MoveBackward(1);
  ExpectEye(c, 0, 0, 8);

  TGLCamera same;  // eye on the look-at point: nothing to scale or follow
  same.EyePosZ = 0;
  same.Zoom(2);
  same.MoveForward(1);
  ExpectEye(same, 0, 0, 0);
  ExpectLookat(same, 0, 0, 0);
}

TEST(GLCamera, PushAndPopKeepOnePair) {
  TGLCamera c;
  c.Push();
  c.EyePosX = 5, c.LookatPosY = 6;
  c.Pop();
  ExpectEye(c, 0, 0, 10);
  ExpectLookat(c, 0, 0, 0);
}

TEST(GLCamera, DragOrbitsOrPansFromTheStoredStart) {
  TGLCamera c;
  c.StoreCamera(100, 100);
  // Drags count from the stored start at 0.2 degrees a pixel, so 45 becomes 47.
  c.MouseMove(90, 100, 0);  // 10 pixels left
  EXPECT_NEAR(c.LookatYRot, 47, kEps);
  EXPECT_NEAR(c.LookatXRot, 45, kEps);

  TGLCamera p;
  p.StoreCamera(100, 100);
  // Panning moves both points by the same 0.01 a pixel, which leaves the viewing direction
  // unchanged.
  p.MouseMove(90, 90, 8);  // with Command: pan
  ExpectEye(p, 0.1f, -0.1f, 10);
  ExpectLookat(p, 0.1f, -0.1f, 0);

  TGLCamera top;
  top.ViewType = 0;
  top.StoreCamera(100, 100);
  top.MouseMove(90, 90, 8);  // the top view keeps its height
  ExpectEye(top, 0.1f, 0, 10);

  TGLCamera h;
  h.StoreCamera(100, 100);
  // The upward drag of 1100 pixels runs far past the limit, and the angle stops at 90.
  h.MouseMoveHemisphere(100, -1000);
  EXPECT_EQ(h.LookatXRot, 90);
}

TEST(GLCamera, UserInputReactsToTheEventsItIsGiven) {
  std::deque<TCameraInput> events;
  CameraInputSource = [&] {
    TCameraInput e;
    if (!events.empty()) e = events.front(), events.pop_front();
    return e;
  };
  TGLCamera c;
  events.push_back({0x201, 0x61, 0, 0, 0, 0});  // keypad 1 with keys off
  c.UserInput(1, 0);
  ExpectEye(c, 0, 0, 10);
  events.push_back({0x201, 0x61, 0, 0, 0, 0});
  c.UserInput(0, 1);
  ExpectEye(c, 0, 0, 9);

  events.push_back({0x401, 0, 0, 50, 50, 1});  // mouse down, then a drag of 10 left
  events.push_back({0x403, 0, 0, 40, 50, 1});
  // Each call takes one event, so the press and the drag need two calls.
  c.UserRotateInput();
  c.UserRotateInput();
  EXPECT_EQ(c.xdown, 50);
  EXPECT_NEAR(c.LookatYRot, c.yrotdown + 2, kEps);

  c.UserInput(0, 0);  // nothing pending
  EXPECT_EQ(c.GetAppQuit(), 0);
  events.push_back({0x4003, 0, 0, 0, 0, 0});
  c.UserInput(0, 0);
  EXPECT_EQ(c.GetAppQuit(), 1);
  // The source is a global holding a reference to the local queue, so it must be cleared before
  // the queue goes away.
  CameraInputSource = nullptr;
}

}  // namespace
