#include "Pecklon/program.h"

#include "Pecklon/Pecklon_data.h"
#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "source/render/modelgl.h"
#include "source/sampler/voice.h"

std::unique_ptr<TMLightMap> SetUpGame() {
  // The framework units start before the game's own; of the sampler only
  // its start-up runs (the game makes no voice bank).
  SamplerStartup();
  StartPecklonData();
  Print("Setting up varnix");
  auto game = std::make_unique<TMLightMap>();
  game->draw = MakeGLDrawSeam();
  game->TextureMapName = "sprites.png";
  ParticleMapName = "particles.jpg";
  // Named from the program's folder, as every other resource is, so that a
  // report of it names the file itself.
  game->ZeroCursor.LoadPng(AppResourceDir() + "textures/zero.png", 2, 2);
  game->SetBG(68, 68, 68);
  game->SetVersion("Version 1");
  game->SetTitle("Base Game");
  game->InitStatus(130, 130, 130);
  game->FontInit(3);
  Print("Grid");
  game->SetGrid(80, 40);
  Print("Read");
  game->ReadControls();
  Print("Window");
  game->SetWindowPos(500, 200);
  game->SetGraphicsResize(1024, 640, -1, -1, -1, -1);
  Print("Show");
  game->SetShowStatus(0);
  game->SetShowGrid(0);
  Print("Init");
  game->Init();
  return game;
}
