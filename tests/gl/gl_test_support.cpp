/*
 * Gives each GL test five fresh global pass programs and takes them away again, and helps tests
 * compare printed text and pixels. SetUp stops at a failed context before making any program;
 * TearDown then deletes null pointers, which does nothing. The pixel readers and FillViewport
 * change GL state and do not restore it.
 */
#include "gl_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"
#include "support/temp_dir.h"

std::string CaptureText(const std::function<void()>& run) {
  ::testing::internal::CaptureStdout();
  run();
  return ::testing::internal::GetCapturedStdout();
}

// A final newline adds no empty last line, and no output gives an empty vector.
std::vector<std::string> CaptureLines(const std::function<void()>& run) {
  std::istringstream out(CaptureText(run));
  std::vector<std::string> lines;
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  return lines;
}

TempDir::TempDir() : dir_(TestTempDir()) {}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form does not throw on a file system error, which matters inside a destructor.
  std::filesystem::remove_all(dir_, ec);
}

void TempDir::Write(const std::string& name, const std::string& text) const {
  // The name is appended as it is, so dir_ must end in a separator. An existing file is replaced.
  std::ofstream(dir_ + name, std::ios::binary) << text;
}

namespace {
TGLShader** const kPasses[] = {&Shader, &DeferredShader, &ParticleShader, &LightShader,
                               &PostShader};
}

void GLTest::SetUp() {
  ASSERT_TRUE(context_.Ok()) << context_.Error();
  ShaderDir = SHADER_SOURCE_DIR;
  for (TGLShader** pass : kPasses) *pass = new TGLShader;
}

void GLTest::TearDown() {
  for (TGLShader** pass : kPasses) {
    delete *pass;
    *pass = nullptr;
  }
}

// Red is in the top byte: 0xFF00FFFF splits into 255, 0, 255, 255.
Rgba8 Split(unsigned p) { return {int(p >> 24), int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)}; }

::testing::AssertionResult Near(Rgba8 a, Rgba8 e, int tolerance) {
  // A difference equal to the tolerance still passes.
  auto off = [&](int x, int y) { return std::abs(x - y) > tolerance; };
  if (off(a.r, e.r) || off(a.g, e.g) || off(a.b, e.b) || off(a.a, e.a))
    return ::testing::AssertionFailure()
           << "got (" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << "), expected ("
           << e.r << ", " << e.g << ", " << e.b << ", " << e.a << ")";
  return ::testing::AssertionSuccess();
}

std::vector<float> ReadAttachmentFloat(int index, int x, int y) {
  std::vector<float> p(4);
  glReadBuffer(GL_COLOR_ATTACHMENT0_EXT + index);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, p.data());
  return p;
}

Rgba8 ReadAttachmentByte(int index, int x, int y) {
  unsigned char p[4] = {};
  glReadBuffer(GL_COLOR_ATTACHMENT0_EXT + index);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2], p[3]};
}

void FillViewport() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glBegin(GL_QUADS);
  glVertex2f(-1, -1);
  glVertex2f(1, -1);
  glVertex2f(1, 1);
  glVertex2f(-1, 1);
  glEnd();
}
