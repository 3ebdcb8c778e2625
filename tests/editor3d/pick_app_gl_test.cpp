// The editor view and the picks in an application object, driven through
// the shell's real event queue: the test plays the editor. A GL canvas
// control draws the editor view of a small scene; SDL mouse events posted
// to the queue pick a face of the box (which the test then selects), pick
// an arrow of the selected group member's gizmo, turn the orbit by a drag
// and zoom with the wheel, and each next frame shows the outcome.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <tuple>

#include "editor3d/edit_scene.h"
#include "editor3d/pick_image.h"
#include "editorviews/views_pictures.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "source/editor/modelgl_pick.h"
#include "source/editor/modelgl_views.h"
#include "source/models/models.h"
#include "source/render/modelgl.h"
#include "source/shell/varnix2.h"

namespace {

constexpr int kW = 640, kH = 480;

// The editor under test.
class PickApp : public TVarnix2 {
 public:
  enum class Mouse { Face, Axis, Orbit };

  EditScene scene;
  Mouse mouse = Mouse::Face;
  float zoom = 1.0f;
  const TVertex highlight{0, 0, 0};
  const TVertex gizmoAt{0, -1.2f, 0};  // drawn at (x, -y, -z): on the box's top
  int tick = 0;
  std::function<void(PickApp&, int)> script;

  // What the hooks saw.
  int facePicked = -1, axisPicked = -1;
  int lastX = 0, lastY = 0;
  IdImage pickAfterTurn;
  TPixmap frame{1, 1, PixelFormat::RGBA8};
  int frames = 0;

  int View(int x, int y) {
    return DrawGL3dPick(x, y, scene.box, AppGlCanvas, 2, 0, 0, 0, 0, zoom, highlight, 1, gizmoAt);
  }
  int MGLDraw(TMControl*) override {
    DrawGL3dEdit(scene.box, AppGlCanvas, scene.box, 0, 0, 2, 0, 0, 0, 0, zoom, highlight, 1, gizmoAt);
    frame = ReadFrame(kW, kH);
    frames++;
    return 0;
  }
  int MMouseDown(int x, int y, int, int, int, TMControl*) override {
    lastX = x, lastY = y;
    if (mouse == Mouse::Face) {
      facePicked = View(x, y);
      // The editor's answer to a face pick: select the face.
      const TModel& box = *Models[size_t(scene.box)];
      const int f = box.FaceStart + facePicked - kPickFirstFace;
      if (facePicked >= kPickFirstFace && f <= box.FaceEnd) {
        CurrentPick = 2;
        FaceSelect[f] = TFaceVertex{1, 1, 1};
      }
      RedrawGL();
    } else if (mouse == Mouse::Axis) {
      axisPicked = DrawGLGroupPick(x, y, scene.group, AppGlCanvas, 2, 0, 0, 0, 0, zoom);
      GroupModifierActive = axisPicked;
      RedrawGL();
    }
    return 0;
  }
  // A drag turns the orbit; a pick right after the turn, before the
  // frame, must see what that frame shows.
  int MMouseMove(int x, int y, int, int, int, int down, TMControl*) override {
    if (mouse != Mouse::Orbit || !down || (x == lastX && y == lastY)) return 0;
    nFullrot->y += float(x - lastX) * 0.5f;
    nFullrot->x += float(y - lastY) * 0.5f;
    lastX = x, lastY = y;
    View(kW / 2, kH / 2);
    pickAfterTurn = ReadIds(kW, kH);
    RedrawGL();
    return 0;
  }
  int MMouseWheel(int direction, int, int, int, TMControl*) override {
    if (direction == 1) zoom *= 1.25f;
    if (direction == 0) zoom *= 0.8f;
    RedrawGL();
    return 0;
  }
  int MTimer(int) override {
    if (script) script(*this, ++tick);
    return 0;
  }
};

Uint32 WindowId(PickApp& app) { return SDL_GetWindowID(SDLWindowOf(app.AppWindow)); }

void PostMove(PickApp& app, int x, int y, bool held) {
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.windowID = WindowId(app);
  m.motion.x = x, m.motion.y = y;
  m.motion.state = held ? SDL_BUTTON_LMASK : 0;
  SDL_PushEvent(&m);
}
void PostButton(PickApp& app, int x, int y, bool down) {
  SDL_Event b{};
  b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  b.button.windowID = WindowId(app);
  b.button.button = SDL_BUTTON_LEFT;
  b.button.x = x, b.button.y = y;
  SDL_PushEvent(&b);
}
void PostClick(PickApp& app, int x, int y) {
  PostMove(app, x, y, false);
  PostButton(app, x, y, true);
  PostButton(app, x, y, false);
}
void PostWheel(PickApp& app, int x, int y, int steps) {
  PostMove(app, x, y, false);
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.windowID = WindowId(app);
  w.wheel.y = steps;
  SDL_PushEvent(&w);
}

// Pixels of b that differ from a by more than a small step in any channel,
// inside the mask's pixels (all pixels without a mask).
struct Change {
  int changed = 0, total = 0;
  double Fraction() const { return total ? double(changed) / total : 0.0; }
};
Change Compare(const TPixmap& a, const TPixmap& b, const IdImage* mask = nullptr, int id = 0) {
  Change c;
  for (int y = 0; y < a.height; y++)
    for (int x = 0; x < a.width; x++) {
      if (mask && (*mask)[size_t(y)][size_t(x)] != id) continue;
      const uint8_t* p = a.Row(y) + x * 4;
      const uint8_t* q = b.Row(y) + x * 4;
      bool differs = false;
      for (int k = 0; k < 3; k++) differs = differs || std::abs(int(p[k]) - int(q[k])) > 24;
      c.changed += differs ? 1 : 0;
      c.total++;
    }
  return c;
}

// Selection yellow inside the box of the face's pixels, grown by 3.
int YellowAround(const TPixmap& frame, const IdImage& ids, int id) {
  int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
  for (int y = 0; y < kH; y++)
    for (int x = 0; x < kW; x++)
      if (ids[size_t(y)][size_t(x)] == id) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  int n = 0;
  for (int y = std::max(y0 - 3, 0); y <= std::min(y1 + 3, kH - 1); y++)
    for (int x = std::max(x0 - 3, 0); x <= std::min(x1 + 3, kW - 1); x++) {
      const uint8_t* p = frame.Row(y) + x * 4;
      n += p[0] > 180 && p[1] > 180 && p[2] < 110 ? 1 : 0;
    }
  return n;
}

int LargestFace(const IdImage& ids) {
  std::map<int, int> count;
  for (const auto& row : ids)
    for (int id : row)
      if (id >= kPickFirstFace) count[id]++;
  int best = -1, most = 0;
  for (const auto& [id, n] : count)
    if (n > most) best = id, most = n;
  return best;
}

class PickAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FlushEvents();
    if (!VideoInit()) GTEST_SKIP() << "no display";
    InitModelGL();
    testing::internal::CaptureStdout();
  }
  void TearDown() override {
    const std::string out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fprintf(stderr, "%s", out.c_str());
    FlushEvents();
    DropEditScene();
  }
  static void Configure(PickApp& app) {
    app.SetBG(20, 22, 28);
    app.SetVersion("1");
    app.SetTitle("Pick");
    app.SetGrid(80, 40);
    app.AddPage(0);
    app.PageLayer[0] = 1;
    app.AddControl(48, 48, 0, 0, 99, 0, 0, 80, 0, 0, 40, 0, 0, 1, 1, 1, 0, "", "", 0, 0, 0, 25, 25, "");
    app.SetWindowPos(60, 60);
    app.SetGraphicsResize(kW, kH, -1, -1, -1, -1);
    app.SetShowStatus(0);
    app.SetShowGrid(0);
  }
};

TEST_F(PickAppTest, ClicksPickFacesAndArrowsDragsTurnAndTheWheelZooms) {
  PickApp app;
  Configure(app);
  ASSERT_NE(app.AppWindow, nullptr);
  ASSERT_TRUE(SelectCanvas(app.AppCanvas));
  app.scene = BuildEditScene(RESOURCE_DIR);
  // The emitter emits, but its particles, which move from frame to frame,
  // are not drawn here: the frames are compared pixel by pixel.
  ParticleMapImage.reset();
  nFullrot->x = -70, nFullrot->y = -30;

  // What the ticks find out, checked after the loop.
  int faceId = -1, faceX = -1, faceY = -1;
  int yellowBefore = 0, yellowAfter = 0;
  IdImage faceIds, arrowIds, turnedIds, settledIds;
  Change arrowChange, settle, beforeTurn;
  TPixmap before{1, 1, PixelFormat::RGBA8}, lastTurnFrame{1, 1, PixelFormat::RGBA8};
  float turnX = 0, turnY = 0, zoomBefore = 0;
  int boxBefore = 0, boxAfter = 0;
  int arrowX = -1, arrowY = -1;

  app.SetTimer(0, 30);
  app.script = [&](PickApp& a, int tick) {
    switch (tick) {
      case 1: a.RedrawGL(); break;  // loads the programs
      case 3: a.RedrawGL(); break;
      case 5: {
        // The box's face that shows largest.
        a.RedrawGL();
        before = a.frame;
        a.View(0, 0);
        faceIds = ReadIds(kW, kH);
        faceId = LargestFace(faceIds);
        std::tie(faceX, faceY) = SpotOf(faceIds, faceId);
        yellowBefore = YellowAround(before, faceIds, faceId);
        a.RedrawGL();
        if (faceX >= 0) PostClick(a, faceX, faceY);
        break;
      }
      case 8:
        yellowAfter = YellowAround(a.frame, faceIds, faceId);
        // The member's x arrow, as the group pick draws it.
        a.mouse = PickApp::Mouse::Axis;
        a.RedrawGL();
        before = a.frame;
        DrawGLGroupPick(0, 0, a.scene.group, a.AppGlCanvas, 2, 0, 0, 0, 0, a.zoom);
        arrowIds = ReadIds(kW, kH, false);
        std::tie(arrowX, arrowY) = SpotOf(arrowIds, kPickAxisX);
        a.RedrawGL();
        if (arrowX >= 0) PostClick(a, arrowX, arrowY);
        break;
      case 11:
        arrowChange = Compare(before, a.frame, &arrowIds, kPickAxisX);
        // A drag from the middle, 60 pixels right and 40 down, in three moves.
        a.mouse = PickApp::Mouse::Orbit;
        before = a.frame;
        turnX = nFullrot->x, turnY = nFullrot->y;
        PostMove(a, 300, 200, false);
        PostButton(a, 300, 200, true);
        for (int k = 1; k <= 3; k++) PostMove(a, 300 + 20 * k, 200 + 13 * k + (k == 3 ? 1 : 0), true);
        PostButton(a, 360, 240, false);
        break;
      case 14:
        // The frame drawn right after the last turn, and the pick made
        // between the turn and that frame.
        lastTurnFrame = a.frame;
        turnedIds = a.pickAfterTurn;
        turnX = nFullrot->x - turnX, turnY = nFullrot->y - turnY;
        // Drawn and picked again with nothing changed.
        a.RedrawGL();
        settle = Compare(lastTurnFrame, a.frame);
        beforeTurn = Compare(before, a.frame);
        a.View(kW / 2, kH / 2);
        settledIds = ReadIds(kW, kH);
        boxBefore = CountIds(settledIds, kPickFirstFace);
        zoomBefore = a.zoom;
        PostWheel(a, kW / 2, kH / 2, 1);
        break;
      case 17:
        a.View(kW / 2, kH / 2);
        boxAfter = CountIds(ReadIds(kW, kH), kPickFirstFace);
        {
          TEvent quit;
          quit.id = EVENT_APPTERMINATE;
          PostEvent(quit);
        }
        break;
      default: break;
    }
  };
  app.ProgMain();

  // A click on the front face picks it, and the next frame marks it.
  ASSERT_GE(faceX, 0) << "the box's front face is not on screen";
  EXPECT_EQ(app.facePicked, faceId);
  EXPECT_GT(yellowAfter, yellowBefore + 20) << "selection marks of the picked face";
  // A click on the member's x arrow picks the x axis, and the next frame
  // shows the arrow filled.
  ASSERT_GE(arrowX, 0) << "the member's x arrow is not on screen";
  EXPECT_EQ(app.axisPicked, 1);
  EXPECT_EQ(GroupModifierActive, 1);
  EXPECT_GT(arrowChange.Fraction(), 0.2) << arrowChange.changed << " of " << arrowChange.total;
  // The drag turned the orbit by half a degree a pixel.
  EXPECT_FLOAT_EQ(turnY, 30.0f);
  EXPECT_FLOAT_EQ(turnX, 20.0f);
  // The frame drawn right after the turn showed the new orbit, and so did
  // the pick made between the turn and that frame.
  EXPECT_LT(settle.Fraction(), 0.002) << settle.changed << " pixels changed";
  EXPECT_GT(beforeTurn.Fraction(), 0.01) << "the turn shows";
  EXPECT_TRUE(turnedIds == settledIds) << "the pick right after the turn";
  // The wheel zoomed in: the box covers more of the canvas.
  EXPECT_FLOAT_EQ(app.zoom, zoomBefore * 1.25f);
  EXPECT_GT(boxAfter, boxBefore * 1.3) << boxBefore << " -> " << boxAfter;
}

}  // namespace
