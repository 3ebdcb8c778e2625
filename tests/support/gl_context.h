// A hidden SDL window with an OpenGL compatibility context, for tests of the
// GL layers that do not need the application shell.
#pragma once

#include <GL/glew.h>

#include <string>

struct SDL_Window;

class TestGLContext {
 public:
  // Opens a width x height window (hidden) and makes its context current.
  TestGLContext(int width = 256, int height = 256);
  ~TestGLContext();
  TestGLContext(const TestGLContext&) = delete;
  TestGLContext& operator=(const TestGLContext&) = delete;

  bool Ok() const { return window_ != nullptr && context_ != nullptr; }
  const std::string& Error() const { return error_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Swap();
  // RGBA8 of the back buffer's pixel at (x, y), y counted from the top.
  unsigned ReadPixel(int x, int y) const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_, height_;
  std::string error_;
};

// The colour of a pixel read as RGBA8, without its alpha: 0xRRGGBB.
inline unsigned Rgb(unsigned pixel) { return pixel >> 8; }
