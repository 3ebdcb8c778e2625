// The close of the map frame: the weather's particles and pool 2, the end
// of the scene pass, the weather step, the composite, the overlay camera
// and the giant banner.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"
#include "source/models/modeldefine.h"
#include "source/particles/mglstorm3.h"
#include "source/render/modelgl.h"
#include "source/render/modelgl_emit.h"

namespace {

constexpr int kParticlePool = 2;

// One drop over the first eleven rows; z is drawn before x.
void EmitWeatherParticle(int model) {
  float z = Rnd(-10, 0);
  float x = Rnd(0, 11);
  EmitGLParticle(model, x, 4.0f, z, 0, 2.0f, 1, 1, 1, 1);
}

}  // namespace

int TMLightMap::GLDrawParticles() {
  switch (mapWeather) {
    case 1:
      if (Rand(0, 100) < 50) EmitWeatherParticle(gParticleRain);
      break;
    case 2:
      EmitWeatherParticle(gParticleRain);
      break;
    case 3:
      if (Rand(0, 100) < 60) EmitWeatherParticle(gParticleRain);
      for (int i = 0; i < 2; ++i) EmitWeatherParticle(gParticleRainStorm);
      break;
    case 4:
      if (maplightning == 1) {
        float rotY = float(Rand(0, 360));
        float rotX = float(Rand(-40, 40));
        float z = Rnd(-10, 0);
        float x = Rnd(0, 11);
        draw->Model(gModelLightning, x, 3.0f, z, rotX, rotY, 0, 2.0f, 1, 1, 1, 1, 1);
        EmitWeatherParticle(gParticleLightning);
      }
      if (Rand(0, 100) < 20) EmitWeatherParticle(gParticleRain);
      for (int i = 0; i < 3; ++i) EmitWeatherParticle(gParticleRainStorm);
      break;
    default:
      break;
  }

  int rot1 = Int(90 + (nFullrot ? nFullrot->x : 0.0f));
  int rot2 = Int(180 - (nFullrot ? nFullrot->y : 0.0f));
  TStormBase* pool = Storm[kParticlePool].get();
  // The rows moved one nearer since the last walk: once per row shift,
  // however long the scroll then stands at 0.
  bool shifted = particleRowShift != 0;
  particleRowShift = 0;
  if (!pool || pool->Head < 0) return 0;
  if (shifted) {
    for (int i = pool->Head, n = 0; i >= 0 && n <= pool->TotalCount; i = pool->particle[i].nxt, ++n)
      pool->particle[i].z += 1.0f;
  }
  draw->StormPass(pool, rot1, rot2);
  return 0;
}

void TMLightMap::StepWeather() {
  if (mapWeatherChange != 0 && Rand(0, 300) < 2) {
    mapWeather += (internalZone & 4) != 0 ? Rand(-1, 1) : Rand(-2, 1);
    if (mapWeather < 0)
      mapWeather = 0;
    else if (mapWeather > 4)
      mapWeather = 4;
  }
  float level = float(mapWeather);
  if (mapWeatherFloat < level)
    mapWeatherFloat = mapWeatherFloat + 0.01f;
  else if (mapWeatherFloat > level)
    mapWeatherFloat = mapWeatherFloat - 0.01f;
  if (mapWeatherFloat > 3.5f && Rnd(0, 100) < 1.0f) maplightning = 1;
}

void TMLightMap::DrawFrameClose(const TMControl& control) {
  GLDrawParticles();
  draw->EndScene(renderer.get());
  maplightning = 0;
  if (!WorldHeld()) StepWeather();
  // The paused play page lays its panel over all drawn from here; a
  // drawing form that can dim as it goes spares that pass over every pixel.
  pauseDimmed = GamePage == PAGE_PLAY && GamePause && draw->Dim(1 - kPausePanelAlpha);
  draw->Composite(renderer.get(), 1 - mapWeatherFloat * 0.14f, float(maplightning), 1);
  draw->Enable(TDrawCap::DepthTest, false);

  // The overlay camera: from (0, 0, 1) at the origin, for the page overlays.
  if (Camera) {
    Camera->LookatPosX = Camera->LookatPosY = Camera->LookatPosZ = 0;
    Camera->EyePosX = Camera->EyePosY = 0;
    Camera->EyePosZ = 1;
  }
  draw->SetView(float(control.nWidth), float(control.nHeight), CamView);

  const TPlayerData* chicken = players.Get(me);
  if (chicken && chicken->transition > 0 && Camera) {
    float turn = float(FloatMod(MilliSecs() / 25.0, 285));
    float x = 0.05f * Camera->X2d;
    float y = -0.8f * Camera->Y2d;
    float scale = 0.1f * Camera->sizing;
    draw->Text("cluck-zilla", 1, 5, x, y, 0, turn, 13, 0.45f, -0.1f, 1.1f, scale, 1, 0, 0, 0, 0.35f);
    draw->Text("cluck-zilla", 0, 4, x, y, 0, turn, 13, 0.5f, -0.1f, 1.1f, scale, 1, 0.9f, 0.9f, 0.9f,
               0.7f);
  }
}
