// A GL test of the renderer: a 64 x 64 context, the standard view, a fresh
// model store, and GL state that no drawer has touched yet.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "gl_capture.h"
#include "render_fixture.h"
#include "source/render/modelgl_draw.h"
#include "support/gl_context.h"

struct RenderGL : testing::Test {
  TestGLContext ctx{64, 64};

  void SetUp() override {
    ASSERT_TRUE(ctx.Ok()) << ctx.Error();
    FreshRenderState();
    StandardView();
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // The colour of the view at (x, y) in view units, as 0xRRGGBBAA.
  unsigned PixelAt(float x, float y) const {
    return ctx.ReadPixel(int((x / 8 + 1) * 32), 63 - int((y / 8 + 1) * 32));
  }
};

// 0xRRGGBBAA channels.
inline int Red(unsigned p) { return int(p >> 24); }
inline int Green(unsigned p) { return int(p >> 16 & 255); }
inline int Blue(unsigned p) { return int(p >> 8 & 255); }

// Expected positions are worked out with the C library's trigonometry, apart
// from the runtime's own degree functions.
inline double SinDeg(double deg) { return std::sin(deg * 3.141592653589793 / 180); }
inline double CosDeg(double deg) { return std::cos(deg * 3.141592653589793 / 180); }

// The game's draw of a model at the origin, unturned and unscaled, tinted.
inline int DrawAtOrigin(int model, float tintR = 1, float tintG = 1, float tintB = 1, float alpha = 1) {
  return DrawGL3dModelGame2(model, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, tintR, tintG, tintB, alpha);
}
