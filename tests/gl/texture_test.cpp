/*
 * Loads small generated images into a texture table and reads the results back through GL: texels,
 * names, bindings, matrix mode and the lines the loaders print. The helper writers fill images
 * from simple formulas, so the expected bytes can be worked out from a pixel's position. Loads run
 * inside CaptureLines, whose result is compared only where the messages are the subject. A test's
 * loads share one table, so a second load into a slot acts on what the first one left there.
 */
#include "source/gl/mgltexture.h"

#include <algorithm>
#include <cstdio>

#include "gl_test_support.h"
#include "platform/image/pixmap.h"
#include "source/gl/mglshader.h"

namespace {

// A JPEG of one colour.
void WriteJpeg(const std::string& path, int width, int height, const uint8_t rgb[3]) {
  TPixmap p(width, height, PixelFormat::RGB8);
  // The pixels are taken as one packed run of three bytes each, so pixel 17 starts at byte 51.
  for (int i = 0; i < width * height; i++) std::copy(rgb, rgb + 3, &p.pixels[size_t(i) * 3]);
  // A failed ASSERT leaves only this helper; the calling test still goes on to its load.
  ASSERT_TRUE(SavePixmapJPEG(p, path, 100));
}

// A PNG whose pixel (x, y) is (x * 40, y * 50, 90, 255 - x * 20 - y).
std::string WritePng(const TempDir& dir, const std::string& name, int width, int height) {
  TPixmap p(width, height, PixelFormat::RGBA8);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      uint8_t* px = p.Row(y) + x * 4;
      // Pixel (2, 1) becomes 80, 50, 90, 214. The colours fit a byte without wrapping up to x = 6
      // and y = 5, which covers the sizes used here.
      px[0] = uint8_t(x * 40), px[1] = uint8_t(y * 50), px[2] = 90, px[3] = uint8_t(255 - x * 20 - y);
    }
  std::string path = dir.Path(name);
  // ASSERT_TRUE needs a function returning void, so a helper that returns the path has to use
  // EXPECT_TRUE.
  EXPECT_TRUE(SavePixmapPNG(p, path));
  return path;
}

// The texture's level 0 as RGBA bytes, rows top to bottom as uploaded.
std::vector<uint8_t> ReadTexture(GLuint name, int& width, int& height) {
  // The texture stays bound to whichever unit is active when this returns.
  glBindTexture(GL_TEXTURE_2D, name);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  std::vector<uint8_t> bytes(size_t(width) * size_t(height) * 4);
  // The buffer has room for width * 4 bytes a row and no padding. With an alignment of 8, a row of
  // 3 pixels would take 16 bytes instead of 12 and run past the end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
  return bytes;
}

// The members go in reverse order, the table before the folder, and both before the GLTest base is
// torn down.
class TextureTable : public GLTest {
 protected:
  TempDir dir_;
  TGLTextures table_;
};

TEST_F(TextureTable, LoadersUploadThePixmapInTheirLayout) {
  // Width 3: rows of 9 (RGB) and 3 (alpha, grey) bytes, not whole 4-byte words.
  std::string png = WritePng(dir_, "odd.png", 3, 3);
  const struct {
    const char* name;
    std::function<int(int)> load;
    std::function<std::array<int, 4>(int x, int y)> expected;
  } cases[] = {
      {"RGBA", [&](int s) { return table_.LoadRGBA(s, png); },
       [](int x, int y) { return std::array<int, 4>{x * 40, y * 50, 90, 255 - x * 20 - y}; }},
      {"RGB", [&](int s) { return table_.LoadRGB(s, png); },
       [](int x, int y) { return std::array<int, 4>{x * 40, y * 50, 90, 255}; }},
      {"A", [&](int s) { return table_.LoadA(s, png); },
       [](int x, int y) { return std::array<int, 4>{0, 0, 0, 255 - x * 20 - y}; }},
  };
  // Each layout gets a slot of its own, 0 to 2, so no case can pass on a texture left by the one
  // before.
  int slot = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CaptureLines([&] { c.load(slot); });
    ASSERT_TRUE(table_.Texture[slot]);
    GLuint name = GLuint(table_.Texture[slot]->name);
    ASSERT_TRUE(glIsTexture(name));
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    // GL's own default for this filter expects mipmaps, so GL_NEAREST here shows that the loader
    // set it.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST);
    int w = 0, h = 0;
    std::vector<uint8_t> bytes = ReadTexture(name, w, h);
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 3);
    for (int y = 0; y < 3; y++)
      for (int x = 0; x < 3; x++) {
        // Four bytes a pixel: (2, 1) is pixel 5 and starts at byte 20.
        const uint8_t* p = &bytes[size_t(y * 3 + x) * 4];
        EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), c.expected(x, y)) << x << "," << y;
      }
    slot++;
  }
  // Intensity: one grey byte a pixel, opaque.
  TPixmap grey(5, 1, PixelFormat::I8);
  for (int x = 0; x < 5; x++) grey.Row(0)[x] = uint8_t(x * 60);
  ASSERT_TRUE(SavePixmapPNG(grey, dir_.Path("grey.png")));
  CaptureLines([&] { table_.LoadI(4, dir_.Path("grey.png")); });
  int w = 0, h = 0;
  std::vector<uint8_t> bytes = ReadTexture(GLuint(table_.Texture[4]->name), w, h);
  ASSERT_EQ(w, 5);
  // The last pixel, x = 4, was written as 4 * 60 = 240 and starts at byte 16.
  EXPECT_EQ(bytes[4 * 4 + 0], 240);
  EXPECT_EQ(bytes[4 * 4 + 2], 240);
  EXPECT_EQ(bytes[4 * 4 + 3], 255);
  // GL keeps an error until it is asked for, so one check at the end also covers the earlier loads
  // and reads.
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureTable, JpegLoadsIntoItsSlot) {
  const uint8_t colour[3] = {200, 60, 30};
  WriteJpeg(dir_.Path("solid.jpg"), 16, 8, colour);
  CaptureLines([&] { table_.LoadRGB(5, dir_.Path("solid.jpg")); });
  int w = 0, h = 0;
  std::vector<uint8_t> bytes = ReadTexture(GLuint(table_.Texture[5]->name), w, h);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 8);
  // Byte 40 is pixel 10 of the top row. JPEG is lossy even at quality 100, hence the tolerance of
  // 3.
  EXPECT_TRUE(Near({bytes[40], bytes[41], bytes[42], bytes[43]}, {200, 60, 30, 255}, 3));
}

TEST_F(TextureTable, MessagesOfTheLoaders) {
  std::string png = WritePng(dir_, "a.png", 2, 2);
  std::string missing = dir_.Path("missing.png");
  // The eight signature bytes are right but no valid chunk follows, so the file looks like a PNG
  // and still fails to decode.
  dir_.Write("bad.png", "\x89PNG\r\n\x1a\n not really");
  const struct {
    std::function<void()> load;
    std::vector<std::string> lines;
  } cases[] = {
      // LoadRGBA always says "Image exists", even of an empty slot.
      {[&] { table_.LoadRGBA(1, png); }, {"Image exists", "...Loading images file=" + png}},
      {[&] { table_.LoadRGBA(1, missing); },
       {"Image exists", "...Loading images file=" + missing, "ERROR: loading bitmap " + missing,
        "ERROR: Can't load file"}},
      {[&] { table_.LoadRGB(2, missing); }, {"ERROR: loading bitmap " + missing}},
      {[&] { table_.LoadA(2, dir_.Path("bad.png")); }, {"ERROR: loading bitmap " + dir_.Path("bad.png")}},
      {[&] { table_.Load(3, png); }, {"...Loading images file=" + png}},
      // Slots outside the table are refused without a word.
      {[&] { table_.Load(33, png); }, {}},
      {[&] { table_.Load(-1, png); }, {}},
      {[&] { table_.LoadRGBA(40, png); }, {}},
      {[&] { table_.LoadI(-5, png); }, {}},
  };
  // The cases run in order on one table, and the lines must match exactly, so an empty list means
  // that nothing was printed.
  for (const auto& c : cases) EXPECT_EQ(CaptureLines(c.load), c.lines);
  // A failed load leaves an object without a texture.
  ASSERT_TRUE(table_.Texture[2]);
  EXPECT_EQ(table_.Texture[2]->name, 0);
  EXPECT_FALSE(table_.Texture[2]->image);
}

TEST_F(TextureTable, ReloadAndShutdownGiveTexturesBack) {
  std::string png = WritePng(dir_, "a.png", 2, 2);
  CaptureLines([&] { table_.LoadRGBA(0, png); });
  // The name is kept aside because the reload replaces what the slot holds.
  GLuint first = GLuint(table_.Texture[0]->name);
  CaptureLines([&] { table_.LoadRGBA(0, png); });
  EXPECT_FALSE(glIsTexture(first));
  CaptureLines([&] { table_.LoadRGB(7, png); });
  // Both names are read before Shutdown, which sets the objects' name fields to 0.
  GLuint second = GLuint(table_.Texture[0]->name), third = GLuint(table_.Texture[7]->name);
  table_.Shutdown();
  EXPECT_FALSE(glIsTexture(second));
  EXPECT_FALSE(glIsTexture(third));
  EXPECT_TRUE(table_.Texture[7]);  // the objects stay in their slots
  EXPECT_EQ(table_.Texture[7]->name, 0);
}

TEST_F(TextureTable, RenderBindPutsTheSlotOnItsUnitAndSetsTheSampler) {
  std::string png = WritePng(dir_, "a.png", 2, 2);
  CaptureLines([&] { table_.LoadRGBA(3, png); });
  TGLShader program;
  CaptureLines([&] {
    // The fragment shader has to sample TextureMap: a linker may drop an unused uniform, and its
    // location would then be -1.
    program
        .Compile("#version 120\nvoid main() { gl_Position = gl_Vertex; }\n",
                 "#version 120\nuniform sampler2D TextureMap;\n"
                 "void main() { gl_FragColor = texture2D(TextureMap, vec2(0.5)); }\n")
        ->link();
  });
  program.Enable();
  table_.RenderBind(program, 3, "TextureMap");
  GLint unit = -1, bound = 0, active = 0;
  glGetUniformiv(GLuint(program.ProgramObject), program.GetUniformLocation("TextureMap"), &unit);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  // This query answers for the active unit, which the check below expects to be unit 3.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(unit, 3);
  EXPECT_EQ(active, GL_TEXTURE3);
  EXPECT_EQ(bound, table_.Texture[3]->name);
  // Empty slots and slots outside the table bind nothing.
  table_.RenderBind(program, 9, "TextureMap");
  table_.RenderBind(program, 33, "TextureMap");
  table_.RenderBind(program, -1, "TextureMap");
  // Had slot 9 been bound, the sampler would now read 9 instead of 3.
  glGetUniformiv(GLuint(program.ProgramObject), program.GetUniformLocation("TextureMap"), &unit);
  EXPECT_EQ(unit, 3);

  // The thumbnails leave no program current and the projection selected.
  table_.Render(3, 0);
  table_.Render(40, 0);
  GLint current = -1, mode = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(current, 0);
  EXPECT_EQ(mode, GL_PROJECTION);
  // Modelview is selected first, so that the projection found afterwards must come from RenderQuad
  // and not from the Render calls above.
  glMatrixMode(GL_MODELVIEW);
  table_.Texture[3]->RenderQuad(1);
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_PROJECTION);
  // The active unit belongs to the context, not to the table, so it is put back by hand.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace
