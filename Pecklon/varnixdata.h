// The world state layer of the application object: the tile map and the
// entity table, the row generator's zone and path variables, scroll speed,
// weather, time bar, eggs, death bookkeeping, the card table with its two
// play slots, and the game's pointer. Nothing of it is ever saved.
#pragma once

#include <array>
#include <memory>

#include "Pecklon/carddata.h"
#include "Pecklon/glx.h"
#include "Pecklon/mapdata.h"
#include "Pecklon/players.h"
#include "source/shell/pointer.h"

class TVarnixData : public TGLX {
 public:
  static constexpr int width = kMapColumns;
  static constexpr int height = kMapRows;
  static constexpr int width1 = kMapColumns - 1;
  static constexpr int height1 = kMapRows - 1;
  static constexpr int kCardSlots = 101;

  TVarnixData();

  // The run start values; GameTime = now.
  virtual int ResetMapVars();
  // The 30 death-cause cards at indices 0 to 29; cardCount becomes 30.
  virtual int CreateCards();
  // The index of the first card whose reference is ref, or -1.
  virtual int GetCardFromRef(int ref);
  // Every tile afresh: grass floor, empty, three random floor tints each.
  virtual int ResetMap();
  // SoundDir + "woosh.wav" into sound slot 0.
  virtual int LoadSounds();
  virtual int GetHighestPoint(float x, float y);  // does nothing
  virtual int LoadMap(int a, int b);              // does nothing
  // Reads one control record of the compiled-in table after its type.
  virtual int ReadControl(int type);
  // Adds the compiled-in table's controls to page 0.
  virtual int ReadControls();

  // The tile at column x, row y; null outside the 12 x 24 map. Every rule
  // reads and writes cells through these.
  TMapData* Cell(int x, int y) {
    return x >= 0 && x < width && y >= 0 && y < height ? &map[x][y] : nullptr;
  }
  const TMapData* Cell(int x, int y) const {
    return x >= 0 && x < width && y >= 0 && y < height ? &map[x][y] : nullptr;
  }
  // The tile under a position in tiles (its integer parts, truncated
  // toward zero, so -0.5 lies on column 0); null outside the map.
  TMapData* CellAt(float x, float y);
  const TMapData* CellAt(float x, float y) const;

  TPlayers players;
  TMapData map[width][height];  // [column][row]; use Cell
  int mepos = 0;
  int meegg = 0;
  int mapZone = 0;
  int mapZoneExtra = 0;
  int mapProgress = 0;
  int internalZone = 0;
  int mapleft = 2;
  int mapright = 5;
  int mapmazecount = 1;
  int mapmazepos = 5;
  int mapmazeratio = 100;
  int mapmazenextpos = 10;
  int mapmin = 0;
  float minSpeed = 0.04f;
  float mapSpeed = 0.03f;
  int mapRoadCount = 0;
  int mapWeather = 0;
  float mapWeatherFloat = 0;
  int mapWeatherChange = 0;
  int maplightning = 0;
  float MapTime = 0.25f;
  int MapNextTime = 0;  // now + 1000 at construction
  std::array<int, 5> endlessModel{};
  int mapEnterLevel = 0;
  int mapCluckHead = 0;  // now + 1500 at construction
  int mapDeath = 0;
  float mapDeathAward = -1.1f;
  int mapBlips = 0;
  int mapGhostTime = 0;  // now at construction
  float eyeCam = 11.0f;
  int nextbonus = 0;
  int previouszone = 0;
  int mapPosition = 0;
  TLoadCursor ZeroCursor;
  std::array<std::unique_ptr<TCardData>, kCardSlots> AwardCard;
  float cardSlider = 0;
  int cardCount = -1;
  int currentCard = -1;
  int playedCard1 = -1;
  int playedCard2 = -1;
  float card1ypos = 0;
  float card2ypos = 0;
  int playedCard1store = -1;
  int playedCard2store = -1;
};
