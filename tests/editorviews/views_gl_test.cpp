// The flat views on real GL: the fills and the textured plot read back as
// pixels, the emitter's particle crosses, and a contact sheet of every kind
// of model in the views, saved as test-output/editor-views.png for a person
// to judge.
#include <GL/glew.h>

#include <filesystem>

#include "editorops/editor_fixture.h"
#include "editorviews/views_fixture.h"
#include "editorviews/views_pictures.h"
#include "platform/image/pixmap.h"
#include "source/particles/mglstorm3.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"

namespace {

class ViewsGL : public EditorStore {
 protected:
  void SetUp() override {
    EditorStore::SetUp();
    ctx = std::make_unique<TestGLContext>(kW, kH);
    if (!ctx->Ok()) GTEST_SKIP() << ctx->Error();
    SetDrawGraphics(kW, kH);
    SetDrawBlend(BlendMode::Alpha);
    SetClsColor(0, 0, 0);
    Cls();
  }
  void TearDown() override {
    TextureMapImage.reset();
    TextureImageName.clear();
    TextureMapFilename.clear();
    ctx.reset();
    EditorStore::TearDown();
  }
  // RGB of the pixel at (x, y), y from the top.
  std::array<int, 3> Pixel(int x, int y) const {
    const unsigned p = ctx->ReadPixel(x, y);
    return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
  }

  static constexpr int kW = 200, kH = 200;
  std::unique_ptr<TestGLContext> ctx;
};

// A triangle over (20, 20), (180, 20), (20, 180) in one colour.
int Triangle(int r, int g, int b, int a) {
  const int m = BuildMesh({{20, -20, 0}, {180, -20, 0}, {20, -180, 0}}, {{0, 1, 2}}, MODEL_MESH,
                          AddColor(r, g, b, a));
  Rotated(m, 1);
  DrawModelFront(m, 0, 0, 0, 1, 1);  // places, and outlines
  return m;
}

TEST_F(ViewsGL, FillsReadBackInThePaletteColour) {
  const int m = Triangle(255, 0, 0, 255);
  Cls();
  DrawModelfilled(m);
  EXPECT_EQ(Pixel(60, 60), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(Pixel(150, 150), (std::array<int, 3>{0, 0, 0})) << "outside";
  Cls();
  DrawModel(m, 0, 2);  // half the palette alpha over black
  const auto half = Pixel(60, 60);
  EXPECT_NEAR(half[0], 128, 2);
  EXPECT_EQ(half[1], 0);
  FaceVisible[size_t(Models[size_t(m)]->FaceStart)] = 0;
  Cls();
  DrawModel(m, 0, 2);
  EXPECT_EQ(Pixel(60, 60), (std::array<int, 3>{0, 0, 0})) << "hidden";
}

TEST_F(ViewsGL, TexturedPlotTakesTheAtlasLoadedOncePerName) {
  const int m = Triangle(255, 255, 255, 255);
  const std::string dir = TestTempDir();
  TPixmap green(2, 2, PixelFormat::RGBA8), blue(2, 2, PixelFormat::RGBA8);
  for (int i = 0; i < 4; i++) {
    green.WritePixel(i & 1, i >> 1, 0xFF00FF00u);
    blue.WritePixel(i & 1, i >> 1, 0xFF0000FFu);
  }
  ASSERT_TRUE(SavePixmapPNG(green, dir + "green.png"));
  ASSERT_TRUE(SavePixmapPNG(blue, dir + "blue.png"));
  TextureImageName = dir + "green.png";
  Cls();
  DrawModel(m, 0, 3);
  const TDrawImage* first = TextureMapImage.get();
  ASSERT_NE(first, nullptr);
  auto p = Pixel(60, 60);
  EXPECT_EQ(p[0], 0);
  EXPECT_NEAR(p[1], 128, 2);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  DrawModel(m, 0, 3);
  EXPECT_EQ(TextureMapImage.get(), first) << "loaded once";
  TextureImageName = dir + "blue.png";
  Cls();
  DrawModel(m, 0, 3);
  EXPECT_NE(TextureMapImage.get(), first);
  p = Pixel(60, 60);
  EXPECT_NEAR(p[2], 128, 2);
  // A missing atlas fills untextured, as style 2 does.
  TextureImageName = dir + "none.png";
  Cls();
  DrawModel(m, 0, 3);
  EXPECT_EQ(TextureMapImage, nullptr);
  p = Pixel(60, 60);
  EXPECT_NEAR(p[0], 128, 2);
  EXPECT_NEAR(p[1], 128, 2);
}

TEST_F(ViewsGL, EmitterDrawsTheParticlesOfPoolsZeroAndOne) {
  const int e = BuildMesh({{0, 0, 0}}, {}, MODEL_STORM);
  Rotated(e, 10);
  const float spots[3][2] = {{-5, 0}, {5, 0}, {0, -5}};  // model units
  for (int pool = 0; pool < 3; pool++) {
    Storm[size_t(pool)] = std::make_shared<TStorm>();
    Storm[size_t(pool)]->init(2);
    TSParticle& p = Storm[size_t(pool)]->particle[0];
    p.isLive = 1;
    p.nxt = -1;
    p.x = spots[pool][0], p.y = spots[pool][1], p.z = 0;
    Storm[size_t(pool)]->Head = 0;
  }
  DrawStorm(e, 1, 0, 100, 100, 10);
  // A cross at (100 + 10x, 100 - 10y) for pools 0 and 1 only.
  EXPECT_GT(Pixel(50, 100)[0], 200);
  EXPECT_GT(Pixel(150, 100)[0], 200);
  EXPECT_EQ(Pixel(100, 150)[0], 0) << "pool 2 is not drawn";
  for (int pool = 0; pool < 3; pool++) {
    EXPECT_EQ(Storm[size_t(pool)]->Locked, 0);
    Storm[size_t(pool)].reset();
  }
}

// Every kind of model in the views, as a person would see them in the editor.
TEST_F(ViewsGL, ContactSheetOfTheViews) {
  ctx.reset();
  ctx = std::make_unique<TestGLContext>(kSheetW, kSheetH);
  ASSERT_TRUE(ctx->Ok());
  SetDrawGraphics(kSheetW, kSheetH);
  SetDrawBlend(BlendMode::Alpha);
  const SheetModels models = BuildSheetModels();
  const std::vector<int> lit = DrawSheet(models);
  TPixmap sheet = ReadFrame(kSheetW, kSheetH);
  std::filesystem::create_directories("test-output");
  EXPECT_TRUE(SavePixmapPNG(sheet, "test-output/editor-views.png"));
  for (size_t i = 0; i < lit.size(); i++) EXPECT_GT(lit[i], 200) << "cell " << i;
  CutSheetBones(models);
}

}  // namespace
