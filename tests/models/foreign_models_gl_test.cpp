// A contact sheet of the foreign readers' models for a person to judge: the
// tests' VOX, OBJ, simple mesh and B3D samples drawn side by side through the
// composite draw from one camera, saved as test-output/foreign-models.png
// (in the build folder). The test checks that each sample shows its colours
// in its own quarter of the sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/image/pixmap.h"
#include "platform/system/stream.h"
#include "source/models/models.h"
#include "source/render/modelgl_draw.h"
#include "support/gl_context.h"
#include "tests/models/foreign_files.h"
#include "tests/render/render_fixture.h"

namespace {

constexpr int kWidth = 640, kHeight = 240;

// A unit cube, top white and sides in two greys, drawn tinted in each
// voxel's colour: voxel models are points, which the composite draw does not show.
int VoxelCube() {
  const int top = TestColor(255, 255, 255), side = TestColor(200, 200, 200),
            front = TestColor(160, 160, 160);
  const float h = 0.05f;
  return MakeModel(MODEL_MESH,
                   {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                    {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}},
                   {{3, 2, 6, top, top, top}, {3, 6, 7, top, top, top},
                    {4, 5, 6, front, front, front}, {4, 6, 7, front, front, front},
                    {0, 1, 2, front, front, front}, {0, 2, 3, front, front, front},
                    {1, 2, 6, side, side, side}, {1, 6, 5, side, side, side},
                    {0, 3, 7, side, side, side}, {0, 7, 4, side, side, side},
                    {0, 1, 5, side, side, side}, {0, 5, 4, side, side, side}});
}

int Read(const Bytes& b, int (TmodelData::*read)(TReadStream&, const std::string&),
         const std::string& path) {
  TReadStream in(b.data);
  return (ModelData.*read)(in, path);
}

// The models that the last read built, from `first` on.
std::vector<int> Built(int first) {
  std::vector<int> models;
  for (int i = first; i < ModelData.ModelPtr - 1; i++) models.push_back(i);
  return models;
}

void DrawAt(const std::vector<int>& models, float x, float scale) {
  for (int m : models) DrawGL3dModelGame2(m, nullptr, x, 0, 0, 0, 0, 0, scale, 1, 1, 1, 1, 1);
}

TEST(ForeignModelsGL, ContactSheet) {
  TestGLContext ctx(kWidth, kHeight);
  ASSERT_TRUE(ctx.Ok()) << ctx.Error();
  FreshRenderState();

  const int voxFirst = ModelData.ModelPtr - 1;
  TReadStream voxIn(SampleVox().data);
  ::testing::internal::CaptureStdout();
  ModelData.ReadVOXModel(voxIn);
  const std::vector<int> voxels = Built(voxFirst);
  const int objFirst = ModelData.ModelPtr - 1;
  const std::string obj = SampleObj();
  TReadStream objIn(reinterpret_cast<const uint8_t*>(obj.data()), obj.size());
  ModelData.ReadOBJModel(objIn, "box.obj");
  const std::vector<int> box = Built(objFirst);
  const int my3dFirst = ModelData.ModelPtr - 1;
  Read(SampleMy3d(), &TmodelData::ReadMy3dModel, "pair.my3d");
  const std::vector<int> pair = Built(my3dFirst);
  const int b3dFirst = ModelData.ModelPtr - 1;
  Read(SampleB3d(), &TmodelData::ReadB3DModel, "sample.b3d");
  const std::vector<int> b3d = Built(b3dFirst);
  ::testing::internal::GetCapturedStdout();
  ASSERT_FALSE(voxels.empty() || box.empty() || pair.empty() || b3d.empty());
  const int cube = VoxelCube();

  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-8, 8, -3, 3, -50, 50);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glClearColor(0.1f, 0.1f, 0.15f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glRotatef(25, 1, 0, 0);
  glRotatef(-30, 0, 1, 0);

  // Quarters from the left: VOX, OBJ, simple mesh, B3D.
  for (int v : voxels) {
    const TVertexSel& p = Vertexes[ModelAt(v)->VertexStart];
    const TRGBAColor& c = Colors[FaceCols[ModelAt(v)->FaceStart].col1];
    DrawGL3dModelGame2(cube, nullptr, -6 + 4 * (p.x - 0.25f), 4 * (p.y - 0.35f), 4 * (p.z - 0.25f),
                       0, 0, 0, 4, 1, c.r, c.g, c.b, 1);
  }
  DrawAt(box, -2, 2.5f);
  DrawAt(pair, 1.5f, 2.5f);
  DrawAt(b3d, 6, 2.5f);

  TPixmap sheet(kWidth, kHeight, PixelFormat::RGBA8);
  std::vector<std::set<unsigned>> quarters(4);
  for (int y = 0; y < kHeight; y++) {
    for (int x = 0; x < kWidth; x++) {
      const unsigned p = ctx.ReadPixel(x, y);
      sheet.WritePixel(x, y, (p & 0xff) << 24 | p >> 8);
      quarters[size_t(x * 4 / kWidth)].insert(p >> 8);
    }
  }
  std::filesystem::create_directories("test-output");
  EXPECT_TRUE(SavePixmapPNG(sheet, "test-output/foreign-models.png"));

  auto rgb = [](unsigned r, unsigned g, unsigned b) { return r << 16 | g << 8 | b; };
  EXPECT_TRUE(quarters[0].count(rgb(248, 0, 0))) << "the VOX walls' red tops";
  EXPECT_TRUE(quarters[0].count(rgb(248, 248, 248))) << "the VOX roof's white tops";
  EXPECT_TRUE(quarters[1].count(rgb(200, 200, 200)) && quarters[1].count(rgb(180, 180, 180)))
      << "the OBJ greys";
  EXPECT_TRUE(quarters[2].count(rgb(230, 40, 40)) && quarters[2].count(rgb(40, 40, 230)))
      << "the simple mesh's vertex colours";
  EXPECT_TRUE(quarters[3].count(rgb(200, 200, 200)) && quarters[3].count(rgb(250, 250, 250)))
      << "the B3D surface colours";
}

}  // namespace
