// Shared pieces of the GL suites: a fixture with a context and fresh pass
// programs, a temporary folder, captured output and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/gl_context.h"

// What `run` prints on standard output, whole and split into lines.
std::string CaptureText(const std::function<void()>& run);
std::vector<std::string> CaptureLines(const std::function<void()>& run);

// The test's own folder (tests/support/temp_dir.h), removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::string Path(const std::string& name) const { return dir_ + name; }
  const std::string& Dir() const { return dir_; }
  void Write(const std::string& name, const std::string& text) const;

 private:
  std::string dir_;
};

// A context of the given size, ShaderDir at the tree's shader sources and
// newly made pass programs (deleted again before the context goes).
class GLTest : public ::testing::Test {
 protected:
  explicit GLTest(int width = 64, int height = 48) : context_(width, height) {}
  void SetUp() override;
  void TearDown() override;

  TestGLContext context_;
};

// Four bytes as read back by ReadPixel, for readable failures.
struct Rgba8 {
  int r, g, b, a;
};
Rgba8 Split(unsigned packed);
// Each channel within `tolerance` of the expected one.
::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance = 1);

// Pixel (x, y) of the colour attachment `index` of the bound frame buffer,
// y counted from the bottom.
std::vector<float> ReadAttachmentFloat(int index, int x, int y);
Rgba8 ReadAttachmentByte(int index, int x, int y);

// A quad over the whole viewport with identity matrices, in the current colour.
void FillViewport();
