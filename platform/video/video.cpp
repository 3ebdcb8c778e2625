#include "platform/video/video.h"

#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/system/runtime.h"
#include "platform/video/events.h"
#include "platform/video/placement.h"
#include "platform/video/video_internal.h"

class TWindow {
 public:
  SDL_Window* sdl = nullptr;
  std::vector<std::unique_ptr<TCanvas>> canvases;
  std::vector<TMenu> menus;
  // The back buffer holds the page as last drawn (no flip since).
  bool backHoldsPage = false;
  // Copy of the page for GL redraws over a part of the window.
  GLuint underlay = 0;
  int underlayWidth = 0, underlayHeight = 0;
  // The size and place last reported by a size or move event.
  int reportedWidth = 0, reportedHeight = 0;
  int reportedX = 0, reportedY = 0;
  // Where the window stood before it went full screen on a bare server (a
  // window manager remembers that itself).
  SDL_Rect windowed{};
  // The manager is told of no minimum size: the window is in full screen
  // (FollowFullScreen).
  bool minimumLifted = false;
  TPlacing placing;
};

namespace {

bool g_active = false;
std::vector<TWindow*> g_windows;
// One context per kind of canvas for the whole run; they outlive windows so
// that textures, programs and frame buffers stay valid across a new window.
SDL_GLContext g_pageContext = nullptr;
SDL_GLContext g_glContext = nullptr;
TCanvas* g_selected = nullptr;
TCanvas* g_focused = nullptr;
std::string g_error;

bool Fail(const std::string& reason) {
  g_error = reason;
  return false;
}

SDL_GLContext ContextOf(const TCanvas* c) { return c->kind == CANVAS_GL ? g_glContext : g_pageContext; }

bool CoversWindow(const TCanvas* c) {
  return c->x <= 0 && c->y <= 0 && c->x + c->width >= WindowWidth(c->window) &&
         c->y + c->height >= WindowHeight(c->window);
}

// A shown GL canvas of the window that leaves part of the page visible.
TCanvas* PartialGLCanvas(TWindow* w) {
  for (auto& c : w->canvases)
    if (c->kind == CANVAS_GL && c->shown && !CoversWindow(c.get())) return c.get();
  return nullptr;
}

void DeleteContexts() {
  SDL_GL_MakeCurrent(nullptr, nullptr);
  if (g_glContext) SDL_GL_DeleteContext(g_glContext);
  if (g_pageContext) SDL_GL_DeleteContext(g_pageContext);
  g_glContext = g_pageContext = nullptr;
}

bool MakeContexts(SDL_Window* sdl) {
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  g_pageContext = SDL_GL_CreateContext(sdl);
  if (!g_pageContext) return Fail(std::string("no OpenGL context: ") + SDL_GetError());
  glewExperimental = GL_TRUE;
  if (const GLenum error = glewInit(); error != GLEW_OK) {
    // GLEW has no text of its own for this one: a context not made through
    // GLX (SDL's offscreen driver makes them through EGL).
    const char* why = error == GLEW_ERROR_NO_GLX_DISPLAY ? "the context has no GLX display"
                                                           : reinterpret_cast<const char*>(glewGetErrorString(error));
    return Fail(std::string("no OpenGL functions: ") + why);
  }
  glGetError();  // glewInit can leave an enum error behind
  SDL_GL_SetSwapInterval(0);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  g_glContext = SDL_GL_CreateContext(sdl);
  if (!g_glContext) return Fail(std::string("no second OpenGL context: ") + SDL_GetError());
  SDL_GL_SetSwapInterval(0);
  SDL_GL_MakeCurrent(sdl, g_pageContext);
  return true;
}

// Both contexts or none, so that a later window tries afresh.
bool CreateContexts(SDL_Window* sdl) {
  if (MakeContexts(sdl)) return true;
  DeleteContexts();
  return false;
}

// When no display answers, SDL falls back to its offscreen driver, whose
// windows nobody sees; unless asked for by name, that is no display.
bool ShowsNothing(const char* driver) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !(asked && *asked) && driver && std::string_view(driver) == "offscreen";
}

// Draws the kept page image over the whole back buffer (page context).
void RestoreUnderlay(TWindow* w) {
  const int width = WindowWidth(w), height = WindowHeight(w);
  if (!w->underlay || w->underlayWidth != width || w->underlayHeight != height) return;
  if (SDL_GL_MakeCurrent(w->sdl, g_pageContext) != 0) return;
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glUseProgram(0);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glViewport(0, 0, width, height);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, w->underlay);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2f(-1, -1);
  glTexCoord2f(1, 0), glVertex2f(1, -1);
  glTexCoord2f(1, 1), glVertex2f(1, 1);
  glTexCoord2f(0, 1), glVertex2f(-1, 1);
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopAttrib();
  glUseProgram(GLuint(program));
  w->backHoldsPage = true;
}

void FreeUnderlay(TWindow* w) {
  if (!w->underlay) return;
  if (SDL_GL_MakeCurrent(w->sdl, g_pageContext) == 0) glDeleteTextures(1, &w->underlay);
  w->underlay = 0;
}

}  // namespace

// ---- Start-up ---------------------------------------------------------------

bool VideoInit() {
  if (g_active) return true;
  // Before the first connection: a server may go while SDL sets up.
  SayLostServers();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  if (ShowsNothing(driver)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The one name a user can mend: the display asked for, or its absence.
    const char* display = SDL_getenv("DISPLAY");
    return Fail(display && *display ? std::string("cannot open the display \"") + display + "\""
                                    : std::string("no display: DISPLAY is not set"));
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  if (!StartWindowEvents()) {
    const std::string why = std::string("no wake-up for the event loop: ") + std::strerror(errno);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Fail(why);
  }
  if (driver && std::string_view(driver) == "x11") OpenManagerWatch();
  g_active = true;
  return true;
}

void VideoShutdown() {
  if (!g_active) return;
  while (!g_windows.empty()) FreeAppWindow(g_windows.back());
  DeleteContexts();
  StopWindowEvents();
  ForgetManager();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  g_active = false;
}

bool VideoActive() { return g_active; }

std::string VideoError() { return g_error; }

int DesktopWidth() {
  SDL_DisplayMode mode;
  return g_active && SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.w : 0;
}

int DesktopHeight() {
  SDL_DisplayMode mode;
  return g_active && SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : 0;
}

// ---- Windows ----------------------------------------------------------------

TWindow* CreateAppWindow(const std::string& title, int x, int y, int width, int height, int minWidth,
                         int minHeight) {
  if (!VideoInit()) return nullptr;
  minWidth = std::max(minWidth, 1);
  minHeight = std::max(minHeight, 1);
  width = std::max(width, minWidth);
  height = std::max(height, minHeight);
  // Made hidden, so that it shows first where it is to stay.
  SDL_Window* sdl = nullptr;
  {
    // The GL library chooses the window's visual.
    const TSettingUpGL settingUp;
    sdl = SDL_CreateWindow(title.c_str(), x, y, width, height,
                           SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  }
  if (!sdl) {
    Fail(SDL_GetError());
    return nullptr;
  }
  MarkMainWindow(sdl);
  FollowManagerOver(sdl);
  // Before it is placed: SDL moves a window back where it thinks it stands
  // as it sets a size limit.
  SDL_SetWindowMinimumSize(sdl, minWidth, minHeight);
  RequestWindowFrame(sdl);
  bool contexts = g_pageContext != nullptr;
  if (!contexts) {
    // And makes the first window's contexts.
    const TSettingUpGL settingUp;
    contexts = CreateContexts(sdl);
  }
  if (!contexts) {
    SDL_DestroyWindow(sdl);
    return nullptr;
  }
  // A manager that says a frame before the window shows answers while the
  // contexts are made.
  const TFrame frame = AnsweredFrame(sdl);
  const SDL_Rect place = Placed(x, y, width, height, frame);
  PlaceUnshownWindow(sdl, place.x, place.y);
  auto* w = new TWindow;
  w->sdl = sdl;
  if (WindowManaged(sdl)) {
    BeginPlacing(w->placing, x, y, width, height, frame);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }
  SDL_ShowWindow(sdl);
  g_windows.push_back(w);
  if (w->placing.pending) {
    // A manager that frames a window only once it shows does so at once:
    // the window is placed by its frame before the program goes on (a game
    // may load for a while before it looks at its events).
    AnsweredFrame(sdl);
    LookAfterPlacings(true);
  }
  SDL_GetWindowSize(sdl, &w->reportedWidth, &w->reportedHeight);
  w->reportedX = WindowX(w);
  w->reportedY = WindowY(w);
  return w;
}

void FreeAppWindow(TWindow* w) {
  auto it = std::find(g_windows.begin(), g_windows.end(), w);
  if (it == g_windows.end()) return;
  g_windows.erase(it);
  ForgetPointerWindow(w);
  FreeUnderlay(w);
  for (auto& c : w->canvases) {
    if (g_selected == c.get()) g_selected = nullptr;
    if (g_focused == c.get()) g_focused = nullptr;
  }
  if (SDL_GL_GetCurrentWindow() == w->sdl) SDL_GL_MakeCurrent(nullptr, nullptr);
  SDL_DestroyWindow(w->sdl);
  delete w;
}

void FollowWindowSystem(const SDL_SysWMmsg* message) {
  if (FrameEvent(message)) LookAfterPlacings(true);
}

void LookAfterPlacings(bool frameEvent) {
  if (SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY) == SDL_DISABLE) return;
  const auto now = std::chrono::steady_clock::now();
  bool waiting = false;
  for (TWindow* w : g_windows) {
    if (frameEvent || now >= w->placing.lookAt) SettlePlacement(w->sdl, w->placing);
    waiting |= w->placing.pending;
  }
  // The window system's every event comes through the queue only while a
  // window waits for its frame.
  if (!waiting) SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
}

int PlacingWait(int ms) {
  const auto now = std::chrono::steady_clock::now();
  for (TWindow* w : g_windows) {
    if (!w->placing.pending) continue;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(w->placing.lookAt - now).count();
    const int due = int(std::clamp<long long>(left, 0, INT32_MAX));
    ms = ms < 0 ? due : std::min(ms, due);
  }
  return ms;
}

TWindow* LastWindow() { return g_windows.empty() ? nullptr : g_windows.back(); }

TWindow* WindowFromSDL(unsigned sdlId) {
  for (TWindow* w : g_windows)
    if (SDL_GetWindowID(w->sdl) == sdlId) return w;
  return nullptr;
}

SDL_Window* SDLWindowOf(TWindow* w) { return w ? w->sdl : nullptr; }

void SetWindowTitle(TWindow* w, const std::string& title) {
  if (w) SDL_SetWindowTitle(w->sdl, title.c_str());
}

std::string WindowTitle(TWindow* w) { return w ? SDL_GetWindowTitle(w->sdl) : ""; }

namespace {

// The frame's top-left corner on the screen: the client area's, less the
// title bar and borders of a window manager.
SDL_Point FramePlace(TWindow* w) {
  SDL_Point p{0, 0};
  if (!w) return p;
  SDL_GetWindowPosition(w->sdl, &p.x, &p.y);
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(w->sdl, &top, &left, &bottom, &right) == 0 && (top || left || bottom || right)) {
    p.x -= left, p.y -= top;
  } else if (WindowManaged(w->sdl)) {
    // SDL knows only a frame the manager says; one that says none may
    // still draw one (twm, ctwm).
    const TFrame frame = WindowFrame(w->sdl);
    p.x -= frame.left, p.y -= frame.top;
  }
  return p;
}

}  // namespace

int WindowX(TWindow* w) { return FramePlace(w).x; }

int WindowY(TWindow* w) { return FramePlace(w).y; }

int WindowWidth(TWindow* w) {
  int width = 0, height = 0;
  if (w) SDL_GetWindowSize(w->sdl, &width, &height);
  return width;
}

int WindowHeight(TWindow* w) {
  int width = 0, height = 0;
  if (w) SDL_GetWindowSize(w->sdl, &width, &height);
  return height;
}

void SetWindowShape(TWindow* w, int x, int y, int width, int height) {
  if (!w) return;
  width = std::max(width, 1);
  height = std::max(height, 1);
  const TWindowState state = ManagedState(w->sdl);
  if (state.fullScreen) ToggleFullScreen(w);
  if (state.maximized) SDL_RestoreWindow(w->sdl);
  w->placing.pending = false;
  if (WindowManaged(w->sdl)) {
    const TFrame frame = WindowFrame(w->sdl);
    MoveManagedWindow(w->sdl, x + frame.left, y + frame.top, width, height);
  } else {
    SDL_SetWindowSize(w->sdl, width, height);
    SDL_SetWindowPosition(w->sdl, x, y);
  }
  ReportWindowSize(w);
  ReportWindowMove(w);
}

void MinimizeWindow(TWindow* w) {
  if (w) SDL_MinimizeWindow(w->sdl);
}

void MaximizeWindow(TWindow* w) {
  if (w) SDL_MaximizeWindow(w->sdl);
}

namespace {

// The screen the window stands on (the whole desktop where SDL knows no
// better).
SDL_Rect ScreenOf(TWindow* w) {
  SDL_Rect screen{0, 0, DesktopWidth(), DesktopHeight()};
  SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(w->sdl), 0), &screen);
  return screen;
}

bool LargerThan(int width, int height, const SDL_Rect& screen) { return width > screen.w || height > screen.h; }

bool MinimumLargerThan(TWindow* w, const SDL_Rect& screen) {
  int width = 0, height = 0;
  SDL_GetWindowMinimumSize(w->sdl, &width, &height);
  return LargerThan(width, height, screen);
}

// In full screen as a manager that holds a window to its minimum size there
// too puts one whose minimum is larger than the screen: its client area
// starts at the screen's corner and reaches past the screen's edges. (Not
// yet moved there, such a window stands in its frame, clear of the
// corner.)
bool HeldToItsMinimum(TWindow* w, const SDL_Rect& screen) {
  SDL_Rect place;
  return MinimumLargerThan(w, screen) && ClientGeometry(w->sdl, place) && place.x == screen.x &&
         place.y == screen.y && LargerThan(place.w, place.h, screen);
}

void LiftMinimum(TWindow* w) {
  if (w->minimumLifted) return;
  w->minimumLifted = true;
  TellMinimumSize(w->sdl, false);
}

}  // namespace

void FollowFullScreen(TWindow* w) {
  const SDL_Rect screen = ScreenOf(w);
  // Nothing to follow for a window the screen holds (most moves, a drag
  // among them), and no state to ask the server for.
  if (!w->minimumLifted && !MinimumLargerThan(w, screen)) return;
  const bool fullScreen = ManagedState(w->sdl).fullScreen;
  if (fullScreen && !w->minimumLifted && HeldToItsMinimum(w, screen)) {
    // Lifted only where the manager held the window to it: one that gives
    // a full-screen window the screen may bring a window with no minimum
    // back smaller than it was (jwm).
    LiftMinimum(w);
    FitFullScreenAgain(w->sdl, screen);
  } else if (!fullScreen && w->minimumLifted) {
    w->minimumLifted = false;
    TellMinimumSize(w->sdl, true);
  }
}

void ToggleFullScreen(TWindow* w) {
  if (!w) return;
  const bool on = !WindowFullScreen(w);
  // A minimum larger than the screen goes first: a manager that holds a
  // window to it in full screen may fit the window to its hints only as
  // the full screen begins (xfwm4).
  const SDL_Rect screen = ScreenOf(w);
  if (on && MinimumLargerThan(w, screen)) LiftMinimum(w);
  // A manager remembers where the window stood and brings it back there.
  if (WindowManaged(w->sdl) && AskFullScreen(w->sdl, on)) {
    // The minimum back once the state has gone (or never came).
    FollowFullScreen(w);
    ReportWindowSize(w);
    return;
  }
  if (on) {
    SDL_GetWindowPosition(w->sdl, &w->windowed.x, &w->windowed.y);
    SDL_GetWindowSize(w->sdl, &w->windowed.w, &w->windowed.h);
    SetBareFullScreen(w->sdl, true, screen);
  } else {
    // A full screen this program did not begin (a manager's, which has
    // gone since) has no place to come back to: the window stays as large.
    if (w->windowed.w <= 0) {
      SDL_GetWindowPosition(w->sdl, &w->windowed.x, &w->windowed.y);
      SDL_GetWindowSize(w->sdl, &w->windowed.w, &w->windowed.h);
    }
    SetBareFullScreen(w->sdl, false, w->windowed);
  }
  FollowFullScreen(w);
  ReportWindowSize(w);
}

bool WindowFullScreen(TWindow* w) { return w && ManagedState(w->sdl).fullScreen; }

// SDL keeps both marks as the window system's events come: an unmapping
// marks the window hidden and minimised, a state that says hidden does too,
// and a mapping or the state cleared takes both away.
bool WindowOutOfSight(TWindow* w) {
  return w && (SDL_GetWindowFlags(w->sdl) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void ReportWindowSize(TWindow* w) {
  const int width = WindowWidth(w), height = WindowHeight(w);
  // The window system tells of some changes and not of others (a size set
  // by the program): every change is reported once.
  if (width == w->reportedWidth && height == w->reportedHeight) return;
  w->reportedWidth = width;
  w->reportedHeight = height;
  FollowWindowSize(w);
  TEvent e;
  e.id = EVENT_WINDOWSIZE;
  e.source = w;
  e.x = width;
  e.y = height;
  PostEvent(e);
}

void ReportWindowMove(TWindow* w) {
  const int x = WindowX(w), y = WindowY(w);
  // A move by the program is reported here, one by the user when the window
  // system tells of it; either only once.
  if (x == w->reportedX && y == w->reportedY) return;
  w->reportedX = x;
  w->reportedY = y;
  TEvent e;
  e.id = EVENT_WINDOWMOVE;
  e.source = w;
  e.x = x;
  e.y = y;
  PostEvent(e);
}

void FollowWindowSize(TWindow* w) {
  const int width = WindowWidth(w), height = WindowHeight(w);
  for (auto& c : w->canvases) {
    if (!c->locked) continue;
    c->width = std::max(width - c->x - c->marginRight, 0);
    c->height = std::max(height - c->y - c->marginBottom, 0);
  }
}

// ---- Canvases ---------------------------------------------------------------

void TCanvas::ScrollWheel(int wheelY, float dx, float dy) {
  TEvent e;
  e.id = EVENT_MOUSEWHEEL;
  e.source = this;
  e.data = wheelY;
  e.mods = CurrentModifiers();
  PointerIn(this, e.x, e.y);
  PostEvent(e);
  TResponder::ScrollWheel(wheelY, dx, dy);
}

TCanvas* CreateCanvas(TWindow* w, int x, int y, int width, int height, CanvasKind kind) {
  if (!w) return nullptr;
  auto c = std::make_unique<TCanvas>();
  c->window = w;
  c->kind = kind;
  c->x = x, c->y = y, c->width = width, c->height = height;
  w->canvases.push_back(std::move(c));
  return w->canvases.back().get();
}

void FreeCanvas(TCanvas* canvas) {
  if (!canvas || !canvas->window) return;
  if (g_selected == canvas) g_selected = nullptr;
  if (g_focused == canvas) g_focused = nullptr;
  auto& list = canvas->window->canvases;
  std::erase_if(list, [canvas](const std::unique_ptr<TCanvas>& c) { return c.get() == canvas; });
}

void LockCanvasLayout(TCanvas* c) {
  if (!c) return;
  c->locked = true;
  c->marginRight = WindowWidth(c->window) - c->x - c->width;
  c->marginBottom = WindowHeight(c->window) - c->y - c->height;
}

void HideCanvas(TCanvas* c) {
  if (c) c->shown = false;
}

void FocusCanvas(TCanvas* c) {
  g_focused = c;
  if (c) SDL_RaiseWindow(c->window->sdl);
}

TCanvas* FocusedCanvas() { return g_focused; }

int CanvasX(TCanvas* c) { return c ? c->x : 0; }
int CanvasY(TCanvas* c) { return c ? c->y : 0; }
int CanvasWidth(TCanvas* c) { return c ? c->width : 0; }
int CanvasHeight(TCanvas* c) { return c ? c->height : 0; }

TCanvas* CanvasAt(TWindow* w, int x, int y) {
  if (!w) return nullptr;
  TCanvas* page = nullptr;
  for (auto it = w->canvases.rbegin(); it != w->canvases.rend(); ++it) {
    TCanvas* c = it->get();
    if (!c->shown || x < c->x || y < c->y || x >= c->x + c->width || y >= c->y + c->height) continue;
    if (c->kind == CANVAS_GL) return c;
    if (!page) page = c;
  }
  return page;
}

bool SelectCanvas(TCanvas* c) {
  if (!c || !g_pageContext) return false;
  TWindow* w = c->window;
  const bool partialGL = c->kind == CANVAS_GL && !CoversWindow(c);
  if (partialGL && !w->backHoldsPage) RestoreUnderlay(w);
  if (SDL_GL_MakeCurrent(w->sdl, ContextOf(c)) != 0) {
    Print(std::string("SelectCanvas failed: ") + SDL_GetError());
    return false;
  }
  const int flippedY = WindowHeight(w) - c->y - c->height;
  glViewport(c->x, flippedY, c->width, c->height);
  if (c->kind == CANVAS_GL) {
    // Only a canvas over part of the window is scissored, so that its clears
    // spare the page; a whole-window canvas keeps the GL state its owner sets.
    if (partialGL) {
      glScissor(c->x, flippedY, c->width, c->height);
      glEnable(GL_SCISSOR_TEST);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
  }
  g_selected = c;
  return true;
}

TCanvas* SelectedCanvas() { return g_selected; }

void FlipCanvas(TCanvas* c) {
  if (!c) return;
  SDL_GL_SwapWindow(c->window->sdl);
  c->window->backHoldsPage = false;
}

void KeepCanvasImage(TCanvas* page) {
  if (!page) return;
  TWindow* w = page->window;
  w->backHoldsPage = true;
  if (!PartialGLCanvas(w) || SDL_GL_MakeCurrent(w->sdl, g_pageContext) != 0) return;
  const int width = WindowWidth(w), height = WindowHeight(w);
  glPushAttrib(GL_TEXTURE_BIT | GL_PIXEL_MODE_BIT);
  glActiveTexture(GL_TEXTURE0);
  if (!w->underlay) glGenTextures(1, &w->underlay);
  glBindTexture(GL_TEXTURE_2D, w->underlay);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glReadBuffer(GL_BACK);
  glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, width, height, 0);
  glPopAttrib();
  w->underlayWidth = width;
  w->underlayHeight = height;
}

void* CanvasGLContext(TCanvas* c) { return c ? ContextOf(c) : nullptr; }

// ---- Menus ------------------------------------------------------------------

int AddWindowMenu(TWindow* w, const std::string& title) {
  if (!w) return -1;
  w->menus.push_back(TMenu{title, {}});
  return int(w->menus.size()) - 1;
}

TMenuItem* AddMenuItem(TWindow* w, int menu, const std::string& text, int tag, int key, int mods) {
  if (!w || menu < 0 || menu >= int(w->menus.size())) return nullptr;
  auto item = std::make_unique<TMenuItem>(TMenuItem{text, tag, key, mods});
  w->menus[size_t(menu)].items.push_back(std::move(item));
  return w->menus[size_t(menu)].items.back().get();
}

void ClearWindowMenus(TWindow* w) {
  if (w) w->menus.clear();
}

const std::vector<TMenu>& WindowMenus(TWindow* w) {
  static const std::vector<TMenu> none;
  return w ? w->menus : none;
}

namespace {

void PostMenuEvent(TMenuItem* item) {
  TEvent e;
  e.id = EVENT_MENUACTION;
  e.source = item;
  e.data = item->tag;
  PostEvent(e);
}

}  // namespace

bool ActivateMenuItem(TWindow* w, int tag) {
  if (!w) return false;
  for (auto& menu : w->menus)
    for (auto& item : menu.items)
      if (item->tag == tag && !item->text.empty()) {
        PostMenuEvent(item.get());
        return true;
      }
  return false;
}

bool ActivateMenuHotkey(TWindow* w, int key, int mods) {
  if (!w || key <= 0) return false;
  for (auto& menu : w->menus)
    for (auto& item : menu.items)
      if (item->key == key && item->mods == mods) {
        PostMenuEvent(item.get());
        return true;
      }
  return false;
}
