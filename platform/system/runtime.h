// The runtime every layer stands on: random numbers, the millisecond clock,
// degree maths, numeric conversions, text helpers and the log line.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

// ---- Random numbers -------------------------------------------------------
// One process-wide generator with a fixed algorithm of our own, so a seed
// gives the same draws on every machine and library. The order of draws is
// part of the game's behaviour.

// Whole number from a to b, both included (the bounds may come in either order).
int Rand(int a, int b);
// Float from a up to but not including b.
float Rnd(float a = 0.0f, float b = 1.0f);
void SeedRnd(uint32_t seed);
// The seed last given to SeedRnd (the generator starts seeded with 0x1234).
uint32_t RndSeed();

// A stand-in for the generator, for tests that pin the draws.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual int Rand(int a, int b) = 0;
  virtual float Rnd(float a, float b) = 0;
};

// Installs a source that serves every Rand and Rnd until removed with nullptr.
void SetRandomSource(RandomSource* source);

// Returns queued values in order and checks that each call is of the expected
// kind and bounds. A mismatch or an empty queue is recorded in `problems`
// (and the draw falls back to the low bound), so a test can assert on it.
class ScriptedRandom : public RandomSource {
 public:
  ScriptedRandom& ExpectRand(int a, int b, int value);
  ScriptedRandom& ExpectRnd(float a, float b, float value);
  int Rand(int a, int b) override;
  float Rnd(float a, float b) override;
  bool Exhausted() const { return queue_.empty(); }
  std::string problems;

 private:
  struct Draw {
    bool isInt;
    double a, b, value;
  };
  const Draw* Next(bool isInt, double a, double b);
  std::deque<Draw> queue_;
  int calls_ = 0;
};

// Installs a ScriptedRandom for the lifetime of the guard.
class ScopedRandomSource {
 public:
  explicit ScopedRandomSource(RandomSource& source) { SetRandomSource(&source); }
  ~ScopedRandomSource() { SetRandomSource(nullptr); }
  ScopedRandomSource(const ScopedRandomSource&) = delete;
  ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;
};

// ---- Clock ------------------------------------------------------------------

// Milliseconds since the program started, on a steady clock.
int MilliSecs();
// Tests replace the clock; an empty function restores the real one.
void SetClockSource(std::function<int()> source);
void Delay(int ms);

// A clock that only moves when told; installed for its lifetime. Other
// threads (the audio mixer) may read it while a test moves it.
class FakeClock {
 public:
  explicit FakeClock(int start = 0);
  ~FakeClock();
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;
  void Set(int ms) { now_ = ms; }
  void Advance(int ms) { now_ += ms; }
  int Now() const { return now_; }

 private:
  std::atomic<int> now_;
};

// ---- Maths in degrees -------------------------------------------------------

constexpr double kPi = 3.141592653589793;
double Sin(double degrees);
double Cos(double degrees);
double Tan(double degrees);
double ASin(double x);
double ACos(double x);
double ATan(double x);
// Angle of (x, y) in degrees; takes y first.
double ATan2(double y, double x);

// The floating remainder of a / b with the sign of the dividend (fmod).
double FloatMod(double a, double b);

// Float to int, truncating toward zero. Values outside the int range and NaN
// give INT_MIN, as the x86 conversion instruction does, instead of undefined
// behaviour. Inline: the model builder calls it for every face corner.
inline int Int(double v) {
  // The range test also fails for NaN.
  if (!(v > double(INT32_MIN) - 1.0 && v < double(INT32_MAX) + 1.0)) return INT32_MIN;
  return int(v);
}

// ---- Text -------------------------------------------------------------------

// A float as the runtime writes it: nine significant digits, point always
// shown ("10.0000000").
std::string FloatText(double v);
std::string Lower(std::string_view s);
std::string Upper(std::string_view s);
// The extension without its dot ("" when there is none in the file name).
std::string ExtractExt(std::string_view path);
// The path without its folders.
std::string StripDir(std::string_view path);
// The path without its extension.
std::string StripExt(std::string_view path);
// The file name without folders and extension.
std::string StripAll(std::string_view path);
// The folder part of the path, without the trailing slash.
std::string ExtractDir(std::string_view path);

// One line on standard output.
void Print(std::string_view line);
// One line on standard error: why something failed.
void PrintError(std::string_view line);
