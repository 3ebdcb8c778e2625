// The flat views in an application object, driven through the shell's real
// event queue: the test plays the editor. A page of three view controls
// (front, left, top) shows a mesh above a bone rig; SDL mouse presses,
// drags and releases posted to the queue become rectangle selections (ten
// times model units, as the editor passes them) and bone moves. The page is
// saved as test-output/editor-views-app.png.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "editorviews/views_fixture.h"
#include "editorviews/views_pictures.h"
#include "platform/video/video.h"
#include "source/models/models.h"
#include "source/shell/varnix2.h"

namespace {

// Pixels per model unit for the rig, shared by the rotated copy, the drawing and the mouse
// mapping, which must agree for the joint to land under the pointer.
constexpr int kRigScale = 150;

// The editor under test: each control shows one view.
class EditorApp : public TVarnix2 {
 public:
  enum class Drag { Select, Bone };

  SheetModels models;
  Drag drag = Drag::Select;
  Fit fits[4] = {};  // the mesh's fit, by view code
  int downX = 0, downY = 0;
  bool capture = false;
  TPixmap picture{1, 1, PixelFormat::RGBA8};
  int tick = 0;
  std::function<void(EditorApp&, int)> script;

  static float MeshY(const TMControl* c) { return c->nY + 190.0f; }
  static float RigY(const TMControl* c) { return c->nY + 500.0f; }
  static float MidX(const TMControl* c) { return c->nX + c->nWidth / 2.0f; }

  // Draws one control's panel, the mesh and below it the rig. It also leaves two results for
  // others: the fit that MMouseUp uses to turn pixels into model units, and the joint's anchor,
  // which the script compares with the pointer. So a control has to be drawn before a select drag
  // in it can be mapped.
  int MCustomDraw(TMControl* c, int) override {
    const int view = c->nID;
    SetDrawAlpha(1.0f);
    SetDrawColor(32, 36, 44);
    DrawRect(float(c->nX), float(c->nY), float(c->nWidth), float(c->nHeight));
    SetDrawColor(70, 76, 90);
    MFrame(float(c->nX), float(c->nY), float(c->nWidth), float(c->nHeight));
    fits[view] = FitView(models.mesh, view, MidX(c), MeshY(c), 240);
    DrawEdited(models.mesh, view, fits[view], 0);
    // The views draw from the rotated copy, so it is refilled first, at the scale they are given.
    Rotated(models.rig, kRigScale);
    const int x = int(MidX(c)), y = int(RigY(c));
    if (view == 1) DrawModelFront(models.rig, x, y, 0, 2, kRigScale);
    if (view == 2) DrawModelTop(models.rig, x, y, 0, 2, kRigScale);
    if (view == 3) DrawModelLeft(models.rig, x, y, 0, 2, kRigScale);
    SetDrawColor(170, 180, 195);
    DrawText(view == 1 ? "front" : view == 2 ? "top" : "left", float(c->nX + 8), float(c->nY + 6));
    // Top is the control added last; the picture relies on controls being drawn in that order.
    if (capture && view == 2) picture = ReadFrame(AppWidth, AppHeight);
    return 0;
  }
  int MMouseDown(int x, int y, int, int, int, TMControl*) override {
    downX = x, downY = y;
    return 0;
  }
  // A drag with the button held moves the current bone in bone mode.
  int MMouseMove(int x, int y, int, int, int, int down, TMControl* c) override {
    if (!c || !down || drag != Drag::Bone) return 0;
    // x and y are relative to the control, and screen y grows downwards. A pointer 75 pixels right
    // of the middle and 30 above the rig's line gives px 0.5 and py 0.2.
    const float px = (c->nX + x - MidX(c)) / kRigScale, py = (RigY(c) - (c->nY + y)) / kRigScale;
    MoveBone(models.rig, 100 + c->nID, 0, px, py, 0, 0, 0, 0, 0, nullptr);
    return 0;
  }
  // The release of a select drag: the rectangle in model units times ten.
  int MMouseUp(int x, int y, int, int, int, TMControl* c) override {
    if (c && drag == Drag::Select) {
      const Fit& f = fits[c->nID];
      // With a scale of 50, a release 100 pixels right of the fit's origin gives h2 = 20, which is
      // 2 model units. A drag may run in either direction, so h1 can exceed h2.
      const float h1 = 10 * (c->nX + downX - f.x) / f.scale, h2 = 10 * (c->nX + x - f.x) / f.scale;
      const float v1 = 10 * (f.y - (c->nY + downY)) / f.scale, v2 = 10 * (f.y - (c->nY + y)) / f.scale;
      if (c->nID == 1) SelectFrontVertex(models.mesh, h1, v1, h2, v2, 0, 0);
      if (c->nID == 2) SelectTopVertex(models.mesh, h1, v1, h2, v2, 0, 0);
      if (c->nID == 3) SelectSideVertex(models.mesh, h1, v1, h2, v2, 0, 0);
      rects.push_back({c->nID, h1, v1, h2, v2});
    }
    // After a bone drag this redraw is what brings the anchor up to date.
    RedrawUI();
    return 0;
  }
  int MTimer(int) override {
    if (script) script(*this, ++tick);
    return 0;
  }

  struct Rect {
    int view;
    float h1, v1, h2, v2;
  };
  std::vector<Rect> rects;
};

class ViewsApp : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModelStore();
    ResetModelData();
    // Events left in the queue by an earlier test would otherwise reach this application.
    FlushEvents();
    if (!VideoInit()) GTEST_SKIP() << "no display";
    testing::internal::CaptureStdout();
  }
  void TearDown() override {
    const std::string out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fprintf(stderr, "%s", out.c_str());
    FlushEvents();
    ResetModelStore();
    ResetModelData();
  }
  static void Configure(EditorApp& app) {
    app.SetBG(20, 22, 28);
    app.SetVersion("1");
    app.SetTitle("Views");
    app.SetGrid(80, 40);
    app.AddPage(0);
    app.PageLayer[0] = 1;
    const int views[3] = {1, 3, 2};  // front, left, top
    for (int k = 0; k < 3; k++) {
      // The view code becomes the control's nID. The controls start at columns 1, 27.5 and 54,
      // each 25.5 wide, so one column lies between neighbours and the last ends at 79.5 of 80.
      app.AddControl(100000, 100000, 0, 0, views[k], 80, 1 + 26.5f * k, 25.5f, 40, 0.5f, 39, 0, 0, 1, 1, 1,
                     0, "", "", 0, 0, 0, 0, 0, "");
    }
    app.SetWindowPos(60, 60);
    app.SetGraphicsResize(1024, 640, -1, -1, -1, -1);
    app.SetShowStatus(0);
    app.SetShowGrid(0);
  }
};

// Posts a press at (x0, y0), a drag through the middle to (x1, y1) and a
// release there, in window pixels.
void PostDrag(TWindow* window, int x0, int y0, int x1, int y1) {
  const Uint32 id = SDL_GetWindowID(SDLWindowOf(window));
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.windowID = id;
  m.motion.x = x0, m.motion.y = y0;
  SDL_PushEvent(&m);
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.windowID = id;
  b.button.button = SDL_BUTTON_LEFT;
  b.button.x = x0, b.button.y = y0;
  SDL_PushEvent(&b);
  // Multiplying before dividing makes the second step land exactly on the end: from 100 to 205 the
  // steps are 152 and 205. The bone check allows 0.01 pixels, so the last motion has to be exact.
  for (int step = 1; step <= 2; step++) {
    m.motion.x = x0 + (x1 - x0) * step / 2, m.motion.y = y0 + (y1 - y0) * step / 2;
    // The held button has to be in the state, since MMouseMove ignores motion without it.
    m.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&m);
  }
  b.type = SDL_MOUSEBUTTONUP;
  b.button.x = x1, b.button.y = y1;
  SDL_PushEvent(&b);
}

// The vertices a view's rectangle takes in, as the store holds them.
std::set<int> Inside(int model, const EditorApp::Rect& r) {
  const TModel& m = *Models[size_t(model)];
  // Sorts the corners, which a drag may give in either order, and undoes the factor of ten.
  const float hlo = std::min(r.h1, r.h2) / 10, hhi = std::max(r.h1, r.h2) / 10;
  const float vlo = std::min(r.v1, r.v2) / 10, vhi = std::max(r.v1, r.v2) / 10;
  std::set<int> out;
  for (int v = m.VertexStart; v <= m.VertexEnd; v++) {
    const TVertexSel& p = Vertexes[v];
    // The left view shows z across and y up, the top view x across and z up, the front view x and
    // y.
    const float h = r.view == 3 ? p.z : p.x, u = r.view == 2 ? p.z : p.y;
    if (h >= hlo && h <= hhi && u >= vlo && u <= vhi) out.insert(v);
  }
  return out;
}

std::set<int> Selected(int model) {
  const TModel& m = *Models[size_t(model)];
  std::set<int> out;
  for (int v = m.VertexStart; v <= m.VertexEnd; v++)
    if (Vertexes[v].sel) out.insert(v);
  return out;
}

// A timer runs the script while ProgMain handles events. Each drag is posted at one tick and its
// result read three ticks later, which gives the queue time to deliver it. The results are
// gathered inside the loop and checked once ProgMain has returned.
TEST_F(ViewsApp, DragsSelectInEachViewAndMoveTheCurrentBone) {
  EditorApp app;
  app.models = BuildSheetModels();
  Configure(app);
  ASSERT_NE(app.AppWindow, nullptr);
  const TMControl* front = app.Control(0);
  const TMControl* left = app.Control(1);
  const TMControl* top = app.Control(2);
  std::vector<std::set<int>> got;
  struct Anchor {
    float x, y, wantX, wantY;
  };
  std::vector<Anchor> anchors;
  int targetX = 0, targetY = 0;
  auto clear = [&] { VertexSelectOff(app.models.mesh, 0); };
  app.SetTimer(0, 30);
  app.script = [&](EditorApp& a, int tick) {
    switch (tick) {
      case 1: a.RedrawUI(); break;
      case 2: clear(), PostDrag(a.AppWindow, front->nX + 60, front->nY + 40, front->nX + 280, front->nY + 170); break;
      // The selection is read before it is cleared, so each set belongs to one drag.
      case 5: got.push_back(Selected(a.models.mesh)), clear();
        PostDrag(a.AppWindow, left->nX + 40, left->nY + 60, left->nX + 300, left->nY + 230);
        break;
      case 8: got.push_back(Selected(a.models.mesh)), clear();
        PostDrag(a.AppWindow, top->nX + 30, top->nY + 60, top->nX + 170, top->nY + 330);
        break;
      case 11:
        got.push_back(Selected(a.models.mesh));
        a.drag = EditorApp::Drag::Bone;
        targetX = front->nX + 200, targetY = front->nY + 430;
        PostDrag(a.AppWindow, front->nX + 150, front->nY + 500, targetX, targetY);
        break;
      case 14:
        // Read before the next drag is posted, because the views share axes: the left drag moves y
        // again after the front one.
        anchors.push_back({boneFrontX, boneFrontY, float(targetX), float(targetY)});
        targetX = left->nX + 110, targetY = left->nY + 460;
        PostDrag(a.AppWindow, left->nX + 150, left->nY + 500, targetX, targetY);
        break;
      case 17:
        anchors.push_back({boneSideX, boneSideY, float(targetX), float(targetY)});
        targetX = top->nX + 220, targetY = top->nY + 540;
        PostDrag(a.AppWindow, top->nX + 150, top->nY + 500, targetX, targetY);
        break;
      case 20:
        anchors.push_back({boneTopX, boneTopY, float(targetX), float(targetY)});
        a.capture = true;
        a.RedrawUI();
        break;
      // Ends ProgMain one tick after the capturing redraw was asked for.
      case 21: {
        TEvent quit;
        quit.id = EVENT_APPTERMINATE;
        PostEvent(quit);
        break;
      }
      default: break;
    }
  };
  app.ProgMain();

  ASSERT_EQ(app.rects.size(), 3u) << "three select drags released";
  ASSERT_EQ(got.size(), 3u);
  for (size_t k = 0; k < 3; k++) {
    // Two empty sets would be equal, so an empty selection has to fail by itself.
    EXPECT_FALSE(got[k].empty()) << "view " << app.rects[k].view;
    EXPECT_EQ(got[k], Inside(app.models.mesh, app.rects[k])) << "view " << app.rects[k].view;
  }
  ASSERT_EQ(anchors.size(), 3u);
  for (const Anchor& a : anchors) {
    EXPECT_NEAR(a.x, a.wantX, 0.01f);
    EXPECT_NEAR(a.y, a.wantY, 0.01f);
  }
  std::filesystem::create_directories("test-output");
  EXPECT_TRUE(SavePixmapPNG(app.picture, "test-output/editor-views-app.png"));
  CutSheetBones(app.models);
}

}  // namespace
