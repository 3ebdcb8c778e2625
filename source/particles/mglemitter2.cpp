/*
 * Keeps the emitter and spawner registries and draws random launch data from an emitter. A slot is
 * filled through its check function first; GetEmitterVector then scatters a start point and a
 * direction around the caller's axes and leaves them in the shared gVec globals. The next
 * successful call overwrites those, so a caller reads them straight after a return of 1.
 */
#include "source/particles/mglemitter2.h"

#include "platform/system/runtime.h"

std::array<std::unique_ptr<TEmitter>, kEmitterSlots> gEmitters;
std::array<std::unique_ptr<TSpawner>, kSpawnerSlots> gSpawners;
float gVecx = 0, gVecy = 0, gVecz = 0;
float gVecDirx = 0, gVecDiry = 0, gVecDirz = 0;

namespace {

// Emitter presets: dirspreadx, dirspreadz, dirspreadfrom, dirspreadto.
constexpr float kEmitterPresets[21][4] = {
    {1.0f, 1.0f, 0.0f, 1.0f},   {1.0f, 1.0f, -0.1f, 0.1f}, {0.0f, 0.0f, 1.0f, 1.0f},
    {0.3f, 0.3f, 0.5f, 1.0f},   {0.6f, 0.6f, 0.5f, 1.0f},  {0.1f, 0.1f, 0.5f, 1.0f},
    {1.0f, 1.0f, -1.0f, 1.0f},  {1.0f, 0.0f, -1.0f, 1.0f}, {0.0f, 1.0f, -1.0f, 1.0f},
    {1.0f, 1.0f, 0.0f, 0.0f},   {1.0f, 1.0f, -0.1f, 0.1f}, {1.0f, 1.0f, -0.3f, 0.3f},
    {1.0f, 1.0f, -0.5f, 0.5f},  {1.0f, 1.0f, -1.0f, 1.0f}, {1.0f, 1.0f, 0.5f, 1.0f},
    {0.1f, 0.1f, 1.0f, 1.0f},   {0.1f, 0.1f, -1.0f, -1.0f}, {0.0f, 0.0f, -1.0f, 1.0f},
    {0.1f, 0.1f, -1.0f, 1.0f},  {0.2f, 0.2f, -1.0f, 1.0f}, {0.3f, 0.3f, -1.0f, 1.0f},
};

// Spawner presets 1..19: milliseconds between spawns.
constexpr int kSpawnerTimes[20] = {0,   1000, 500, 333, 250, 200, 166, 142, 125, 111,
                                   100, 50,   33,  25,  20,  10,  5,   3,   2,   1};

// Slots below this take their preset on every check.
constexpr int kPresetSlots = 20;

template <typename T, size_t N>
int CheckForValid(std::array<std::unique_ptr<T>, N>& slots, int index) {
  if (index < 0 || index >= int(N)) return -1;
  if (!slots[index]) slots[index] = std::make_unique<T>();
  // Edits to preset fields in these slots last only until the next check, while an emitter's start
  // spreads and a spawner's Life stay. Spawner slot 0 has no preset and keeps its values.
  if (index < kPresetSlots) slots[index]->SetDefault(index);
  return index;
}

}  // namespace

int TSpawner::SetSpawn(int rate_, int time_) {
  rate = rate_;
  time = time_;
  return 0;
}

int TSpawner::SetDefault(int preset) {
  if (preset < 1 || preset > 19) return 0;
  rate = 1;
  time = kSpawnerTimes[preset];
  return 0;
}

int TEmitter::SetDefault(int preset) {
  // The slot check applies presets up to 19, so preset 20 needs a direct call.
  if (preset < 0 || preset > 20) return 0;
  const float* p = kEmitterPresets[preset];
  dirspreadx = p[0];
  dirspreadz = p[1];
  dirspreadfrom = p[2];
  dirspreadto = p[3];
  return 0;
}

int CheckForValidEmitter(int index) { return CheckForValid(gEmitters, index); }
int CheckForValidSpawner(int index) { return CheckForValid(gSpawners, index); }

int GetEmitterVector(int index, int active, float ox, float oy, float oz, float ux, float uy,
                     float uz, float xx, float xy, float xz, float zx, float zy, float zz) {
  // The range test comes first because the last test indexes the array.
  if (index < 0 || index >= kEmitterSlots || active == 0 || !gEmitters[index]) return 0;
  const TEmitter& e = *gEmitters[index];
  float a = Rnd(-e.spreadx, e.spreadx);
  float b = Rnd(-e.spreadz, e.spreadz);
  float c = Rnd(0, e.spready * 2);
  gVecx = ox + zx * b + xx * a + ux * c;
  gVecy = oy + zy * b + xy * a + uy * c;
  gVecz = oz + zz * b + xz * a + uz * c;
  float d1 = Rnd(-e.dirspreadx, e.dirspreadx);
  float d2 = Rnd(-e.dirspreadz, e.dirspreadz);
  float d3 = Rnd(e.dirspreadfrom, e.dirspreadto);
  // The direction carries the start's upward offset too; its z is mirrored.
  gVecDirx = ux * d3 + zx * d2 + xx * d1 + ux * c;
  // With U = (0, 1, 0), d3 = 0.5 and c = 1.5, the up axis adds 0.5 + 1.5 = 2, so a higher start
  // also leaves with a larger upward component.
  gVecDiry = uy * d3 + zy * d2 + xy * d1 + uy * c;
  gVecDirz = -(uz * d3 + zz * d2 + xz * d1 + uz * c);
  return 1;
}
