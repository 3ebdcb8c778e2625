// Emitter and spawner presets: numbered registries of where particles start,
// which way they leave, and how often and how long they live. Slots fill on
// demand; slots 0..19 of both are tied to built-in presets.
#pragma once

#include <array>
#include <memory>

class TSpawner {
 public:
  virtual ~TSpawner() = default;
  int rate = 1;
  int time = 1000;  // ms between spawns
  int Life = 10000;
  int LifeRandom = 10;

  virtual int SetSpawn(int rate, int time);
  // Presets 1..19 set rate 1 and their interval; any other number does nothing.
  virtual int SetDefault(int preset);
};

// Spreads are in the emitter's own frame: x and z across, the up axis along.
class TEmitter {
 public:
  virtual ~TEmitter() = default;
  float spreadx = 0.0f;
  float spready = 0.0f;  // upward only: [0, 2 x spready)
  float spreadz = 0.0f;
  float dirspreadx = 1.0f;
  float dirspreadz = 1.0f;
  float dirspreadfrom = -0.1f;
  float dirspreadto = 0.1f;

  // Presets 0..20 set the four direction fields; the start spreads stay.
  virtual int SetDefault(int preset);
};

constexpr int kEmitterSlots = 30;
constexpr int kSpawnerSlots = 40;
extern std::array<std::unique_ptr<TEmitter>, kEmitterSlots> gEmitters;
extern std::array<std::unique_ptr<TSpawner>, kSpawnerSlots> gSpawners;

// The start point and direction of the last successful GetEmitterVector.
extern float gVecx, gVecy, gVecz;
extern float gVecDirx, gVecDiry, gVecDirz;

// Fill the slot when empty and, for slots 0..19, apply its preset again on
// every call. Returns the index, or -1 outside the registry.
int CheckForValidEmitter(int index);
int CheckForValidSpawner(int index);

// Draws a start point around the origin (ox, oy, oz) and a direction from
// emitter `index`, with up axis U, x axis X and z axis Z (not normalised).
// Returns 1, or 0 writing nothing for an inactive call or an index that names
// no filled slot.
int GetEmitterVector(int index, int active, float ox, float oy, float oz, float ux, float uy,
                     float uz, float xx, float xy, float xz, float zx, float zy, float zz);
