#include "tests/game/play/play_driver.h"

#include <GL/glew.h>
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "Pecklon/program.h"
#include "platform/image/pixmap.h"
#include "platform/input/keycodes.h"
#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "tests/support/x_window.h"

namespace {

const char* const kTitle = "Base Game Version 1";

// The scancode of a key code, as the keyboard would send it.
SDL_Scancode ScancodeOf(int key) {
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
    if (KeyCodeFromScancode(s) == key) return SDL_Scancode(s);
  return SDL_SCANCODE_UNKNOWN;
}

// SDL's modifier bit of a modifier key's code, 0 for any other key.
unsigned ModifierBit(int key) {
  switch (key) {
    case 160: return KMOD_LSHIFT;
    case 161: return KMOD_RSHIFT;
    case 162: return KMOD_LCTRL;
    case 163: return KMOD_RCTRL;
    case 164: return KMOD_LALT;
    case 165: return KMOD_RALT;
    case 91: return KMOD_LGUI;
    case 92: return KMOD_RGUI;
    default: return 0;
  }
}

}  // namespace

TPlayDriver::TPlayDriver(unsigned seed) {
  // As the program entry: the program's folder holds resources/.
  ChangeDir(AppDir());
  game_ = SetUpGame();
  // The set-up seeds the generator itself; the run goes on from this seed.
  SeedRnd(seed);
  // The loop's first turn lays the canvas over the window and builds the
  // renderer; from here this driver turns the loop.
  TEvent close;
  close.id = EVENT_WINDOWCLOSE;
  close.source = game_->AppWindow;
  PostEvent(close);
  game_->ProgMain();
  windowId_ = SDL_GetWindowID(SDLWindowOf(game_->AppWindow));
}

TPlayDriver::~TPlayDriver() {
  game_.reset();
  FlushEvents();
}

void TPlayDriver::Dispatch() {
  // One turn of the program's event loop.
  TEvent event;
  if (!WaitEventTimeout(event, 20)) return;
  if (event.id == EVENT_TIMERTICK && event.source == game_->Timer[0]) ++ticks_;
  game_->DispatchEvent(event);
  Delay(2);
}

bool TPlayDriver::RunUntil(const std::function<bool()>& done, double limitSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Dispatch();
  }
  return true;
}

bool TPlayDriver::RunTicks(int n) {
  const int until = ticks_ + n;
  return RunUntil([&] { return ticks_ >= until; });
}

bool TPlayDriver::ResizeAsATilingManager(int width, int height) {
  if (!ResizeXWindow(kTitle, getpid(), width, height)) return false;
  // A few ticks more, so that the size event has been dispatched.
  return RunUntil([&] { return WindowWidth(game_->AppWindow) == width && WindowHeight(game_->AppWindow) == height; },
                  30) &&
         RunTicks(3);
}

void TPlayDriver::Push(int type, int x, int y, int key) {
  SDL_Event e{};
  e.type = Uint32(type);
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = windowId_;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = game_->AppMouseDown ? SDL_BUTTON_LMASK : 0;
  } else if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
    e.button.windowID = windowId_;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  } else {
    e.key.windowID = windowId_;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = ScancodeOf(key);
    e.key.keysym.mod = Uint16(heldMods_);
  }
  SDL_PushEvent(&e);
}

bool TPlayDriver::MoveTo(int x, int y) {
  // The loop drops moves of under 2 pixels: step aside first.
  if (std::abs(x - mouseX_) < 2 && std::abs(y - mouseY_) < 2) {
    if (!MoveTo(x + 8, y)) return false;
  }
  Push(SDL_MOUSEMOTION, x, y, 0);
  mouseX_ = x;
  mouseY_ = y;
  return RunUntil([&] { return game_->AppMouseX == x && game_->AppMouseY == y; }, 30);
}

bool TPlayDriver::Press() {
  Push(SDL_MOUSEBUTTONDOWN, mouseX_, mouseY_, 0);
  return RunUntil([&] { return game_->AppMouseDown == 1; }, 30);
}

bool TPlayDriver::Release() {
  Push(SDL_MOUSEBUTTONUP, mouseX_, mouseY_, 0);
  return RunUntil([&] { return game_->AppMouseDown == 0; }, 30);
}

bool TPlayDriver::Click(int x, int y, const std::function<bool()>& done) {
  return MoveTo(x, y) && Press() && Release() && RunUntil(done, 30);
}

bool TPlayDriver::KeyDown(int key, const std::function<bool()>& done) {
  heldMods_ |= ModifierBit(key);
  Push(SDL_KEYDOWN, 0, 0, key);
  if (done) return RunUntil(done, 30);
  return RunUntil([&] { return game_->KeyState[key] == 1; }, 30);
}

bool TPlayDriver::KeyUp(int key) {
  heldMods_ &= ~ModifierBit(key);
  Push(SDL_KEYUP, 0, 0, key);
  return RunUntil([&] { return game_->KeyState[key] == 0; }, 30);
}

bool TPlayDriver::Tap(int key) { return KeyDown(key) && RunTicks(1) && KeyUp(key) && RunTicks(1); }

Picture TPlayDriver::Snapshot(const std::string& name) {
  // The frame the last tick drew, read back from the window's back buffer,
  // which the software renderer keeps after the flip. (The window reaches
  // past the virtual screen's edge, where the X server holds no pixels.)
  Picture p;
  // The buffer read back can be a flip or two behind: three frames of the
  // same state first.
  if (!RunTicks(3) || !SelectCanvas(game_->AppGlCanvas)) return p;
  std::vector<unsigned char> px(size_t(kPictureWidth * kPictureHeight * 4));
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kPictureWidth, kPictureHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  SelectCanvas(game_->AppCanvas);
  p.rgb.resize(size_t(kPictureWidth * kPictureHeight));
  TPixmap out(kPictureWidth, kPictureHeight, PixelFormat::RGBA8);
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) {
      const unsigned char* q = &px[size_t(((kPictureHeight - 1 - y) * kPictureWidth + x) * 4)];
      const unsigned rgb = unsigned(q[0]) << 16 | unsigned(q[1]) << 8 | q[2];
      p.rgb[size_t(y * kPictureWidth + x)] = rgb;
      out.WritePixel(x, y, 0xff000000u | rgb);
    }
  std::filesystem::create_directories("test-output/game");
  SavePixmapPNG(out, "test-output/game/play-" + name + ".png");
  return p;
}
