// The application object's construction, its world set-up and the menu page.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/draw/draw2d.h"
#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "source/gl/mglsystem.h"
#include "source/render/modelgl.h"

TMLightMap::TMLightMap()
    : pntInTriQuad(std::make_unique<TPointInTriangleQuad>()), pntInTri(std::make_unique<TPointInTriangle>()) {}

TMLightMap::~TMLightMap() = default;

// Sets up the world before the timer starts, so that the first tick finds a map, the chicken's
// slot in me and a page to work on. A particle map that does not load is only reported, and the
// set-up goes on without it.
int TMLightMap::Init() {
  ResetMap();
  me = players.Add(1, gModelchicken, 4.0f, 7.0f, 0.0f, 90, 0.0f, 1.0f);
  // Comes after Add, which has to find the slot first; from then on GetNextFree skips it.
  players.kept = me;
  CreateCards();
  Print("Load Particle Map");
  if (!ParticleMapName.empty()) {
    const std::string path = AppDir() + "/resources/textures/" + ParticleMapName;
    std::string problem;
    ParticleMapImage = LoadDrawImage(path, IMAGE_FILTERED, &problem);
    if (ParticleMapImage) Print("ParticleMap OK");
    else Print("Cannot load the particle map " + path + ": " + problem);
  }
  LoadSounds();
  NewMap();
  SetMenuPage();
  gAnimRun = 1;
  SetTimer(0, 30);
  return 0;
}

int TMLightMap::SetMenuPage() {
  GamePage = PAGE_MENU;
  mapCluckHead = MilliSecs() + 1500;
  return 0;
}
