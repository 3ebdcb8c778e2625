// Pictures of the editor's 3D views for a person to judge, written to the
// build's test-output/editor3d/: the editor view of the scene (grid, wind
// and light gizmos, models with selection marks, particles, the axis gizmo,
// the corner axes), the thumbnail, plain and test views of its box, and the
// pick image of the same view in false colours (each id its own hue, the
// background black).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "editor3d/edit_scene.h"
#include "editor3d/pick_image.h"
#include "editorviews/views_pictures.h"
#include "platform/video/video.h"
#include "source/editor/modelgl_pick.h"
#include "source/editor/modelgl_views.h"
#include "source/models/models.h"
#include "source/render/modelgl.h"

namespace {

constexpr int kPictureW = 640, kPictureH = 480;
const char* kOut = "test-output/editor3d/";

int Colours(const TPixmap& p) {
  std::set<uint32_t> seen;
  for (int y = 0; y < p.height; y += 3)
    for (int x = 0; x < p.width; x += 3) seen.insert(p.ReadPixel(x, y));
  return int(seen.size());
}

// Each id its own bright hue; 0 black.
TPixmap FalseColours(const IdImage& ids) {
  TPixmap p(kPictureW, kPictureH, PixelFormat::RGBA8);
  for (int y = 0; y < kPictureH; y++)
    for (int x = 0; x < kPictureW; x++) {
      const uint32_t id = uint32_t(ids[size_t(y)][size_t(x)]);
      const uint32_t h = id * 2654435761u;
      uint8_t* q = p.Row(y) + x * 4;
      q[0] = id ? uint8_t(80 + (h >> 8) % 176) : 0;
      q[1] = id ? uint8_t(80 + (h >> 16) % 176) : 0;
      q[2] = id ? uint8_t(80 + (h >> 24) % 176) : 0;
      q[3] = 255;
    }
  return p;
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!VideoInit()) GTEST_SKIP() << "no display";
    InitModelGL();
    window = CreateAppWindow("editor 3d", 40, 40, kPictureW, kPictureH);
    ASSERT_NE(window, nullptr);
    canvas = CreateCanvas(window, 0, 0, kPictureW, kPictureH, CANVAS_GL);
    ASSERT_TRUE(SelectCanvas(canvas));
    testing::internal::CaptureStdout();
    scene = BuildEditScene(RESOURCE_DIR);
    std::filesystem::create_directories(kOut);
  }
  void TearDown() override {
    const std::string out = testing::internal::GetCapturedStdout();
    if (HasFailure()) std::fprintf(stderr, "%s", out.c_str());
    DropEditScene();
    if (window) FreeAppWindow(window);
  }
  TPixmap Save(const char* name) {
    TPixmap p = ReadFrame(kPictureW, kPictureH);
    EXPECT_TRUE(SavePixmapPNG(p, std::string(kOut) + name));
    return p;
  }
  TWindow* window = nullptr;
  TCanvas* canvas = nullptr;
  EditScene scene;
};

TEST_F(Pictures, EditorThumbnailPlainTestAndPickViews) {
  nFullrot->x = -65, nFullrot->y = -35;
  const float zoom = 0.7f;
  // The box's top face selected, the gizmo above it with its x axis solid.
  const TModel& box = *Models[size_t(scene.box)];
  CurrentPick = 2;
  FaceSelect[box.FaceStart + 4] = TFaceVertex{1, 1, 1};
  FaceSelect[box.FaceStart + 5] = TFaceVertex{1, 1, 1};
  GroupModifierActive = 2;
  // The gizmo position is drawn at (x, -y, -z): on the box's top.
  const TVertex highlight{2, 0, 0}, gizmoAt{0, -1.2f, 0};
  auto edit = [&] {
    SelectCanvas(canvas);
    DrawGL3dEdit(scene.box, canvas, scene.box, 0, 0, 2, 0, 0, 0, 0, zoom, highlight, 1, gizmoAt);
  };
  // The first frame loads the programs; the emitter fills the air over a
  // second and a half.
  for (int k = 0; k < 45; k++) {
    edit();
    FlipCanvas(canvas);
    SDL_Delay(30);
  }
  edit();
  EXPECT_GT(Colours(Save("edit-view.png")), 60);

  SelectCanvas(canvas);
  DrawGL3dPick(0, 0, scene.box, canvas, 2, 0, 0, 0, 0, zoom, highlight, 1, gizmoAt);
  const IdImage ids = ReadIds(kPictureW, kPictureH);
  EXPECT_TRUE(SavePixmapPNG(FalseColours(ids), std::string(kOut) + "pick-image.png"));
  std::set<int> seen;
  for (const auto& row : ids) seen.insert(row.begin(), row.end());
  for (int id : {kPickAxisX, kPickAxisY, kPickAxisZ, kPickFirstFace + 4, kPickFirstFace + 10})
    EXPECT_TRUE(seen.count(id)) << "id " << id;

  SelectCanvas(canvas);
  DrawGL3dThumb(scene.box, canvas, 2, 0, 0.0f, -20.0f, 30.0f, 0.5f);
  DrawGL3dThumb(scene.box, canvas, 2, 0, 0.0f, -20.0f, 30.0f, 0.5f);
  EXPECT_GT(Colours(Save("thumbnail.png")), 10);

  SelectCanvas(canvas);
  DrawGL3d(scene.box, canvas, 0, 0, 2, 0.0f, 0.0f, 0.0f, 30.0f, 0.8f);
  EXPECT_GT(Colours(Save("plain-view.png")), 10);

  SelectCanvas(canvas);
  TestGL3d(scene.box, canvas, 2, 0.0f, 1.0f, 30.0f);
  EXPECT_GT(Colours(Save("test-view.png")), 10);
}

}  // namespace
