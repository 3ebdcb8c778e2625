// The game base over the framework's application object: tick time, score,
// top score, page, pause, volumes, the game's input map, the pointer's page
// item and slider, and a small kit of immediate-mode GL primitives for the
// pages' flat parts.
#pragma once

#include <memory>
#include <string>

#include "source/shell/marcadeinput.h"
#include "source/shell/varnix2.h"
#include "source/sound/marcadesound.h"

// Unit start-up, once: the framework units the game base needs, then the
// model and shader folders fall back to the program folder's
// "/resources/models/" and "/resources/shaders/" when they are not folders.
int StartGLX();
// The folder fallbacks of the start-up: a ModelDir or ShaderDir that names
// no folder becomes the program folder's own. Returns 0.
int SettleGameFolders();

class TGLX : public TVarnix2 {
 public:
  TGLX();

  // The pointer's place along a slider track from min to max pixels, whose
  // usable range starts 30 pixels inside each end, into GameSlider (0 to 1).
  int SetGameSlider(float pos, float min, float max);
  // The canvas size; sizes under 10 pixels are ignored.
  int GLXSetRes(int width, int height);
  // A line with its coordinates scaled by GLXXDiff and GLXYDiff (pixels to
  // the -1..1 view when drawn from the canvas centre).
  int GLXDrawLine(float x1, float y1, float x2, float y2);
  // The debug grid over -GLX..GLX; draws nothing for a step that would not
  // move its sums (not positive, or too small).
  int GLXDrawGrid(float columns, float rows);

  // Primitives in the current transforms; each is one glBegin/glEnd batch
  // and changes no GL state but the colour. Colours are 0 to 1, opaque.
  static int GLXDrawRect(float x, float y, float w, float h);
  // Colour 1 along the edge at y, colour 2 along the edge at y + h.
  static int GLXDrawVerticalRect(float x, float y, float w, float h, float r1, float g1, float b1, float r2,
                                 float g2, float b2);
  // Colour 1 along the edge at x, colour 2 along the edge at x + w.
  static int GLXDrawHorizontalRect(float x, float y, float w, float h, float r1, float g1, float b1, float r2,
                                   float g2, float b2);
  // Colour 1 outside the inscribed diamond, shading to colour 2 at the
  // centre, at depth 0.9999 (the sky just in front of the far plane).
  static int GLXDrawDiamondRect(float x, float y, float w, float h, float r1, float g1, float b1, float r2,
                                float g2, float b2);
  // The diamond whose tips are the midpoints of the rectangle's sides.
  static int GLXDrawDiamond(float x, float y, float w, float h);

  int GameTime = 0;  // the clock at the start of the latest tick
  // The game's sound slots; LoadSounds fills slot 0, nothing plays them.
  std::unique_ptr<TSoundSystem> SoundSystem = std::make_unique<TSoundSystem>();
  TArcadeInput GameInput;
  int GameInputInvertY = 1;
  int GameCurrentLevel = 0;
  int GamePause = 0;
  int GameScore = 0;
  int GameTopScore = 0;
  int GamePage = 11;
  float GameSoundVol = 1.0f;
  float GameMusicVol = 1.0f;
  std::string SoundDir;  // program folder + "/resources/sounds/"
  int GameMouseOver = -1;  // the page item under the pointer
  int GameMouseEdit = -1;  // the binding being captured on the options page
  int GameJoyInput = 0;
  int GLXXRes = 640;
  int GLXYRes = 480;
  float GLXXDiff = 0.0f;
  float GLXYDiff = 0.0f;
  float GLX = 0.0f;  // half-width of GLXDrawGrid's grid: 0.413 x width / height
  float GameSlider = 0.0f;
  int GameGotAward = 0;  // a death awarded a card since the collection was last drawn
};
