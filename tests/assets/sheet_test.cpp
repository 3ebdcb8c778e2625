// Contact sheets of the built resources, drawn by the game's own model
// renderer: every model of the model list in a cell of its own (meshes
// through the composite draw, particle emitters as a burst of their
// particles, the font as text), and every glyph of the model font in the
// two layers the pages use. Each cell must show something; the sheets are
// left in test-output/ for a person to look at.
#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image/pixmap.h"
#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "source/models/models.h"
#include "source/particles/mglstorm3.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_draw.h"
#include "source/render/modelgl_emit.h"
#include "source/render/modelgl_font.h"
#include "support/gl_context.h"

namespace {

constexpr int kCell = 128;
constexpr float kBackground[3] = {0.22f, 0.26f, 0.3f};

// Every file of the built models folder, in name order, loaded as the game
// loads them (into one store, one after the other).
struct LoadedModel {
  std::string file;
  int index;
};

std::vector<LoadedModel> LoadAll() {
  InitModelGL();
  ResetModelStore();
  ResetModelData();
  std::vector<LoadedModel> models;
  const std::string folder = RESOURCE_DIR "/models/";
  for (const std::string& file : ReadDir(folder)) models.push_back({file, ModelData.LoadModel(folder + file)});
  return models;
}

void Clear() {
  glClearColor(kBackground[0], kBackground[1], kBackground[2], 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Looks at a sphere from above and in front, as the game's camera does.
void LookAt(float cx, float cy, float cz, float radius) {
  const float fov = 30.0f;
  float distance = radius / std::sin(fov / 2 * float(kPi) / 180) * 1.05f;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(fov, 1.0, std::max(0.01f, distance - radius * 2), distance + radius * 2);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(cx, cy + distance * 0.55f, cz + distance * 0.835f, cx, cy, cz, 0, 1, 0);
}

// The window's pixels into the sheet's cell; returns how many differ from
// the background.
int CopyCell(TPixmap& sheet, int cellX, int cellY) {
  std::vector<uint8_t> rgba(size_t(kCell) * kCell * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kCell, kCell, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  int shown = 0;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const uint8_t* p = &rgba[(size_t(kCell - 1 - y) * kCell + size_t(x)) * 4];
      int diff = 0;
      for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(int(p[c]) - int(kBackground[c] * 255 + 0.5f)));
      shown += diff > 24;
      sheet.WritePixel(cellX * kCell + x, cellY * kCell + y,
                       0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]));
    }
  return shown;
}

void DrawMesh(int index) {
  const TModel* m = ModelAt(index);
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (int v = m->VertexStart; v <= m->VertexEnd; ++v) {
    float p[3] = {Vertexes[v].x, Vertexes[v].y, -Vertexes[v].z};  // drawn with z negated
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
  }
  float radius = 0.5f * std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                  (hi[2] - lo[2]) * (hi[2] - lo[2]));
  LookAt((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2, std::max(radius, 0.05f));
  DrawGL3dModelGame2(index, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1);
}

// The emitter's particles as the game makes them: bursts of twenty at one
// point (scale 3), fire breath streaming along a heading (scale 1), weather
// over an area (scale 2); moved on 150 ms and drawn by the pass that draws
// the game's pool.
void DrawParticles(const LoadedModel& lm) {
  FakeClock clock(100000);
  const std::string& f = lm.file;
  for (int i = 0; i < 20; ++i) {
    if (f == "p-fire.3do") {
      EmitGLParticleDirection(lm.index, -0.6f + i * 0.04f, 0.5f, 0, 0.002f, 0, 0, 1, 1, 1, 1, 1);
    } else if (f == "p-splat.3do" || f == "p-splash.3do") {
      EmitGLParticle(lm.index, 0, 0.2f, 0, 0.015f, 3.0f, 5, 1, 1, 1);
    } else {
      EmitGLParticle(lm.index, -0.8f + (i % 5) * 0.4f, 1.2f, -0.6f + (i / 5) * 0.4f, 0, 2.0f, 1, 1, 1, 1);
    }
  }
  clock.Advance(150);
  LookAt(0, 0.5f, 0, 1.1f);
  TStormBase* pool = Storm[size_t(ModelAt(lm.index)->StormDefs->FlatFacing)].get();
  DrawStormPass(pool, TStormDrawer::Voxel, 90, 180, 0, 0, 0);
  if (pool) pool->Reset();
}

void DrawFontSample(int index) {
  SetGLFont(index);
  glDisable(GL_DEPTH_TEST);  // as the pages draw their texts
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-0.2, 2.2, -0.9, 1.5, -5, 5);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  DrawGLText("Ab", 1, 0, 0, 0.2f, 0, 0, 0, 0, -0.1f, 1.1f, 1, 1, 0.1f, 0.1f, 0.1f, 1);
  DrawGLText("Ab", 0, 0, 0, 0.2f, 0, 0, 0, 0, -0.1f, 1.1f, 1, 1, 0.9f, 0.9f, 0.7f, 1);
}

TPixmap EmptySheet(int columns, int rows) {
  TPixmap sheet(columns * kCell, rows * kCell, PixelFormat::RGBA8);
  uint32_t background = 0xFF000000u | uint32_t(kBackground[0] * 255 + 0.5f) << 16 |
                        uint32_t(kBackground[1] * 255 + 0.5f) << 8 | uint32_t(kBackground[2] * 255 + 0.5f);
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) sheet.WritePixel(x, y, background);
  return sheet;
}

void SaveSheet(const TPixmap& sheet, const std::string& name) {
  std::filesystem::create_directories(OUTPUT_DIR);
  EXPECT_TRUE(SavePixmapPNG(sheet, (std::filesystem::path(OUTPUT_DIR) / name).string()));
}

TEST(AssetSheet, EveryModelShowsInItsCell) {
  TestGLContext gl(kCell, kCell);
  ASSERT_TRUE(gl.Ok()) << gl.Error();
  std::vector<LoadedModel> models = LoadAll();
  ASSERT_EQ(models.size(), 131u);
  const int columns = 12, rows = int(models.size() + columns - 1) / columns;
  TPixmap sheet = EmptySheet(columns, rows);
  std::filesystem::create_directories(OUTPUT_DIR);
  std::ofstream index(OUTPUT_DIR "/models.txt");
  for (size_t i = 0; i < models.size(); ++i) {
    const LoadedModel& lm = models[i];
    ASSERT_GE(lm.index, 0) << lm.file;
    Clear();
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    switch (ModelAt(lm.index)->nType) {
      case MODEL_STORM: DrawParticles(lm); break;
      case MODEL_FONT: DrawFontSample(lm.index); break;
      default: DrawMesh(lm.index); break;
    }
    int column = int(i) % columns, row = int(i) / columns;
    int shown = CopyCell(sheet, column, row);
    EXPECT_GT(shown, kCell * kCell / 60) << lm.file << " hardly shows (" << shown << " pixels)";
    index << "row " << row + 1 << ", column " << column + 1 << ": " << lm.file << "\n";
  }
  SaveSheet(sheet, "models.png");
}

// Every glyph, bold in near black under the regular in colour, as the pages
// draw their texts: the glyph must show, and so must the bold outline.
TEST(AssetSheet, EveryGlyphShowsWithItsBoldOutline) {
  TestGLContext gl(kCell, kCell);
  ASSERT_TRUE(gl.Ok()) << gl.Error();
  std::vector<LoadedModel> models = LoadAll();
  auto font = std::find_if(models.begin(), models.end(), [](const LoadedModel& m) { return m.file == "font2.3do"; });
  ASSERT_NE(font, models.end());
  ASSERT_GE(font->index, 0);
  const TFontDefine* defs = ModelAt(font->index)->FontDefs.get();
  ASSERT_NE(defs, nullptr);
  SetGLFont(font->index);

  std::vector<char> codes;
  for (int slot = 1; slot < kGlyphSlots; ++slot)
    if (defs->model[slot] >= 0) codes.push_back(char(slot + 32));
  ASSERT_GT(codes.size(), 60u);
  const int columns = 10, rows = int(codes.size() + columns - 1) / columns;
  TPixmap sheet = EmptySheet(columns, rows);
  for (size_t i = 0; i < codes.size(); ++i) {
    Clear();
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.35, 0.95, -0.65, 0.65, -5, 5);  // a capital's middle on the cursor line
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    std::string text(1, codes[i]);
    DrawGLText(text, 1, 0, 0, 0, 0, 0, 0, 0, -0.1f, 1.1f, 1, 1, 0.05f, 0.05f, 0.05f, 1);
    DrawGLText(text, 0, 0, 0, 0, 0, 0, 0, 0, -0.1f, 1.1f, 1, 1, 0.95f, 0.9f, 0.6f, 1);
    std::vector<uint8_t> rgba(size_t(kCell) * kCell * 4);
    glReadPixels(0, 0, kCell, kCell, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int dark = 0;
    for (size_t p = 0; p < rgba.size(); p += 4) dark += rgba[p] < 30 && rgba[p + 1] < 30 && rgba[p + 2] < 30;
    int shown = CopyCell(sheet, int(i) % columns, int(i) / columns);
    EXPECT_GT(shown, 40) << "glyph '" << codes[i] << "'";
    EXPECT_GT(dark, 20) << "bold outline of '" << codes[i] << "'";
  }
  SaveSheet(sheet, "font.png");
}

}  // namespace
