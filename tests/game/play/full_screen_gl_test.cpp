// Full screen and back, many times over, through the window's own menu
// item as its hotkey posts it: every toggle makes the renderer anew for the
// new size, and nothing of the old one may stay behind.
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <array>

#include "platform/video/video.h"
#include "source/gl/mglglobals.h"
#include "source/gl/mglshader.h"
#include "source/gl/mglsystem.h"
#include "source/shell/muidraw2.h"
#include "tests/game/play/play_driver.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of the bytes its allocator has handed out
// and not taken back (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The bytes the heap holds for the program now (not what it keeps for
// later: the address sanitizer holds freed blocks back a long while).
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// The pass programs the renderer draws with.
std::array<int32_t, 4> PassPrograms() {
  return {Shader->ProgramObject, DeferredShader->ProgramObject, ParticleShader->ProgramObject,
          PostShader->ProgramObject};
}

// The live programs, shaders, textures, frame buffers, render buffers and
// buffers of the current context.
std::array<int, 6> CountGLObjects() {
  std::array<int, 6> counts{};
  for (GLuint name = 1; name < 65536; ++name) {
    counts[0] += glIsProgram(name);
    counts[1] += glIsShader(name);
    counts[2] += glIsTexture(name);
    counts[3] += glIsFramebuffer(name);
    counts[4] += glIsRenderbuffer(name);
    counts[5] += glIsBuffer(name);
  }
  return counts;
}

TEST(FullScreen, AHundredTogglesKeepGLObjectsAndMemoryFlat) {
  TPlayDriver play(7);
  TMLightMap& game = play.game();
  // Done once the window has its new size and a renderer has been made for
  // it (at the first frame drawn at that size).
  auto toggle = [&] {
    const int before = WindowWidth(game.AppWindow), rendered = game.renderer ? game.renderer->renderWidth : 0;
    if (!ActivateMenuItem(game.AppWindow, MENU_FULLSCREEN)) return false;
    return play.RunUntil(
        [&] {
          return WindowWidth(game.AppWindow) != before && game.renderer && game.renderer->renderWidth != rendered;
        },
        30);
  };
  const int windowed = WindowWidth(game.AppWindow);
  // The first round trips fill the caches that stay (the software
  // renderer's, the allocator's).
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(toggle()) << "toggle " << i;
  ASSERT_EQ(WindowWidth(game.AppWindow), windowed);
  ASSERT_TRUE(SelectCanvas(game.AppGlCanvas));
  const std::array<int, 6> objects = CountGLObjects();
  const size_t heap = HeapInUse();
  const std::array<int32_t, 4> programs = PassPrograms();

  for (int i = 0; i < 100; ++i) ASSERT_TRUE(toggle()) << "toggle " << i;
  EXPECT_EQ(WindowWidth(game.AppWindow), windowed);
  // The renderer made for each size draws with the programs compiled first.
  EXPECT_EQ(PassPrograms(), programs);
  ASSERT_TRUE(SelectCanvas(game.AppGlCanvas));
  EXPECT_EQ(CountGLObjects(), objects) << "programs, shaders, textures, frame buffers, render buffers, buffers";
  const long grown = long(HeapInUse()) - long(heap);
  EXPECT_LT(grown, 2L << 20) << "the heap grew by " << grown << " bytes";
}

}  // namespace
