// Tick and frame cost of a busy play page: a meadow level with lane rows
// and every level option, 40 rows scrolled, traffic on the lanes, about 100
// entities, a storm with particle pool 2 nearly full and a giant chicken,
// drawn in the game's own window at 1024 x 640 or at a given size (full
// screen is a window of the screen's size: 1920x1080, 2560x1440 and
// 3840x2160 are the screens it is measured on). Run under Xvfb with Mesa's
// software renderer, pinned to two cores, on a screen that holds the window:
//
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 3840x2160x24" bench_game_frame [ticks] [WxH] [paused]
//
// "paused" times the same page paused: the world held, its pause overlay up.
//
// Prints the mean wall and CPU time (the renderer's threads included) per
// tick and frame, the split between tick, scene pass, composite and
// overlay, and the ticks a second the event loop holds over 10 s.
#include <GL/glew.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/draw_seam.h"
#include "Pecklon/draw_seam_forward.h"
#include "Pecklon/program.h"
#include "source/gl/mglsystem.h"
#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "source/models/modeldefine.h"
#include "source/particles/mglstorm3.h"
#include "source/render/modelgl_emit.h"

namespace {

double WallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Forwards to the GL form and, while splitting, finishes GL's work at the
// frame's seams and adds up the time of each stretch.
class TimingSeam : public TForwardDrawSeam {
 public:
  using TForwardDrawSeam::TForwardDrawSeam;

  // Runs between the tick's rules and its frame, in the event loop too.
  std::function<void()> beforeFrame;

  bool split = false;
  int frames = 0;
  // Wall and CPU time of each stretch.
  struct Split {
    double wall = 0, cpu = 0;
  };
  Split tick, scene, composite, overlay;

  void StartTick() {
    framed_ = false;
    mark_ = Stamp();
  }
  void EndTick() {
    if (framed_) Next(overlay);
  }

  void BeginScene(TGLRenderFBO* r) override {
    ++frames;
    framed_ = true;
    Next(tick);
    if (beforeFrame) beforeFrame();
    TForwardDrawSeam::BeginScene(r);
  }
  void EndScene(TGLRenderFBO* r) override {
    TForwardDrawSeam::EndScene(r);
    Next(scene);
  }
  void Composite(TGLRenderFBO* r, float a, float i, int d) override {
    TForwardDrawSeam::Composite(r, a, i, d);
    Next(composite);
  }

 private:
  Split Stamp() const {
    if (split) glFinish();
    return {WallMs(), CpuMs()};
  }
  void Next(Split& sum) {
    Split now = Stamp();
    sum.wall += now.wall - mark_.wall;
    sum.cpu += now.cpu - mark_.cpu;
    mark_ = now;
  }
  Split mark_;
  bool framed_ = false;
};

void BuildBusyPlayPage(TMLightMap& game) {
  SeedRnd(4242);
  game.NewMap();
  game.ResetMapVars();
  game.mapDeath = -1;
  game.mapDeathAward = -1.1f;
  game.GamePage = PAGE_PLAY;
  game.AppActive = 1;
  game.mapZone = 1;  // the meadow
  game.NewLevel();
  game.mapZone |= 0x100 | 0x800 | 0x1000 | 0x2000;  // lanes, blocks, cobwebs, vacuums
  for (int i = 0; i < 40; ++i) {
    game.mapPos = 0;
    game.MapShift();
    game.MonsterUpdate();
  }
  // Creatures up to about 100 entities, on the rows in view.
  const int kinds[][2] = {{30, gModelTortuga}, {32, gModelArcade2}, {41, gModelGhost},
                          {15, gModelPanda},   {16, gModelSnake},   {60, gModelEgg},
                          {63, gModelSpider},  {17, gModelnado}};
  int used = 0;
  for (int i = 0; i < TPlayers::kSlots; ++i) used += game.players.Used(i) != nullptr;
  for (int n = 0; used < 100; ++n, ++used) {
    const auto& k = kinds[n % 8];
    game.players.Add(k[0], k[1], float(n % 12), k[0] == 60 ? -float(2 + n % 14) : float(2 + n % 14), 0,
                     90 * (n % 4), 0.02f, 1);
  }
  // Alive and playing, whatever the scroll did to the chicken.
  game.GamePage = PAGE_PLAY;
  game.mapDeath = -1;
  game.mapDeathAward = -1.1f;
  game.eyeCam = 11;
  TPlayerData& chicken = *game.players.Data[size_t(game.me)];
  chicken.xpos = chicken.xposOld = 5;
  chicken.ypos = chicken.yposOld = 5;
  chicken.splat = 1;
  game.mapWeather = 4;
  game.mapWeatherFloat = 4;
  game.mapWeatherChange = 0;
  for (int i = 0; i < 700; ++i) EmitGLParticle(gParticleRainStorm, Rnd(0, 11), Rnd(0, 4), Rnd(-10, 0), 0, 2, 1, 1, 1, 1);
  TPlayerData& me = *game.players.Data[size_t(game.me)];
  me.transition = MilliSecs() + 3600 * 1000;  // giant for the whole run
}

// The player: whenever the scroll has carried the chicken back to row 4, it
// hops a row forward, as a player would, onto a column without a chute. A
// giant is safe from traffic, holes and water, so the run stays on the play
// page.
void PlayOn(TMLightMap& game) {
  TPlayerData* chicken = game.players.Get(game.me);
  if (!chicken || chicken->ypos >= 4) return;
  const int row = Int(chicken->ypos) + 1;
  int column = 5;
  for (int c : {5, 6, 4, 7, 3, 8, 2, 9, 1, 10, 0, 11}) {
    const TMapData* cell = game.Cell(c, row);
    if (cell && cell->map != 21) {
      column = c;
      break;
    }
  }
  chicken->xposOld = chicken->xpos;
  chicken->yposOld = chicken->ypos;
  chicken->xpos = float(column);
  chicken->ypos = float(row);
}

// Reads "WxH"; false for anything else.
bool ParseSize(const char* text, int& width, int& height) {
  char end = 0;
  return std::sscanf(text, "%dx%d%c", &width, &height, &end) == 2 && width > 0 && height > 0;
}

Uint32 PushQuit(Uint32, void*) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
  int width = 0, height = 0;
  const bool paused = argc > 3 && std::string(argv[3]) == "paused";
  if (argc > 3 && !paused) {
    std::printf("the third argument is \"paused\" or nothing, not %s\n", argv[3]);
    return 1;
  }
  if (argc > 2 && !ParseSize(argv[2], width, height)) {
    std::printf("the window's size is given as WxH, e.g. 1920x1080, not %s\n", argv[2]);
    return 1;
  }
  ChangeDir(AppDir());
  std::unique_ptr<TMLightMap> game = SetUpGame();
  if (width > 0) {
    SetWindowShape(game->AppWindow, 0, 0, width, height);
    game->ResetGraphics();
    if (game->AppWidth != width || game->AppHeight != height) {
      std::printf("the window is %d x %d, not %d x %d: is the screen large enough?\n",
                  game->AppWidth, game->AppHeight, width, height);
      return 1;
    }
  }
  if (!ModelAt(gModelTortuga)) {
    std::printf("no game models in %s/resources/models: the figures would be of an empty page\n",
                AppDir().c_str());
    return 1;
  }
  // One turn of the loop lays the canvas over the window and builds the
  // renderer.
  TEvent close;
  close.id = EVENT_WINDOWCLOSE;
  close.source = game->AppWindow;
  PostEvent(close);
  game->ProgMain();
  auto seam = std::make_unique<TimingSeam>(std::move(game->draw));
  TimingSeam& timing = *seam;
  game->draw = std::move(seam);
  BuildBusyPlayPage(*game);
  game->GamePause = paused ? 1 : 0;
  timing.beforeFrame = [&game] {
    if (game->GamePause == 0) PlayOn(*game);
  };
  const int pool = Storm[2] ? Storm[2]->ParticleCount : 0;
  int entities = 0;
  for (int i = 0; i < TPlayers::kSlots; ++i) entities += game->players.Used(i) != nullptr;

  auto run = [&](int n) {
    for (int i = 0; i < n; ++i) {
      timing.StartTick();
      game->MTimer(0);
      timing.EndTick();
    }
  };
  run(60);  // warm-up
  glFinish();
  const double wall0 = WallMs(), cpu0 = CpuMs();
  run(ticks);
  glFinish();
  const double wall = (WallMs() - wall0) / ticks, cpu = (CpuMs() - cpu0) / ticks;
  std::printf("window %d x %d, scene %d x %d%s\n", game->AppWidth, game->AppHeight,
              game->renderer ? game->renderer->renderWidth : 0,
              game->renderer ? game->renderer->renderHeight : 0, paused ? ", paused" : "");
  std::printf("state: %d entities, %d particles in pool 2 at the start, page %d after the run\n",
              entities, pool, game->GamePage);
  std::printf("tick+frame: %.2f ms wall, %.2f ms CPU\n", wall, cpu);

  timing.split = true;
  timing.frames = 0;
  timing.tick = timing.scene = timing.composite = timing.overlay = {};
  run(200);
  const double f = timing.frames > 0 ? timing.frames : 1;
  std::printf("split (wall / CPU, GL finished at each seam): tick %.2f / %.2f ms, scene pass "
              "%.2f / %.2f ms, composite %.2f / %.2f ms, overlay %.2f / %.2f ms\n",
              timing.tick.wall / f, timing.tick.cpu / f, timing.scene.wall / f,
              timing.scene.cpu / f, timing.composite.wall / f, timing.composite.cpu / f,
              timing.overlay.wall / f, timing.overlay.cpu / f);

  // The real event loop for 10 s: frames counted as they start.
  timing.split = false;
  timing.frames = 0;
  SDL_AddTimer(10000, PushQuit, nullptr);
  const double loop0 = WallMs();
  game->ProgMain();
  std::printf("event loop: %.1f ticks/s over %.1f s\n", timing.frames / ((WallMs() - loop0) / 1000),
              (WallMs() - loop0) / 1000);
  if (paused && game->GamePause == 0) {
    std::printf("the run was unpaused: the figures are not of a paused page\n");
    return 1;
  }
  if (game->GamePage != PAGE_PLAY) {
    std::printf("the run left the play page (page %d): the figures are not of a play page\n",
                game->GamePage);
    return 1;
  }
  return 0;
}
