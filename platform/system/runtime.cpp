#include "platform/system/runtime.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>

// ---- Random numbers ----------------------------------------------------------
// PCG32 (XSH RR): small, fast and fixed, so draws are the same everywhere.

namespace {

struct Pcg32 {
  uint64_t state = 0;
  static constexpr uint64_t kMultiplier = 6364136223846793005ULL;
  static constexpr uint64_t kIncrement = 1442695040888963407ULL;

  void Seed(uint32_t seed) {
    state = 0;
    Next();
    state += seed;
    Next();
  }
  uint32_t Next() {
    uint64_t old = state;
    state = old * kMultiplier + kIncrement;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
  }
};

constexpr uint32_t kDefaultSeed = 0x1234;
Pcg32 g_generator = [] {
  Pcg32 g;
  g.Seed(kDefaultSeed);
  return g;
}();
uint32_t g_seed = kDefaultSeed;
RandomSource* g_source = nullptr;

}  // namespace

int Rand(int a, int b) {
  if (g_source) return g_source->Rand(a, b);
  if (a > b) std::swap(a, b);
  uint64_t range = uint64_t(int64_t(b) - int64_t(a)) + 1;  // 1 .. 2^32
  return int(int64_t(a) + int64_t((uint64_t(g_generator.Next()) * range) >> 32));
}

float Rnd(float a, float b) {
  if (g_source) return g_source->Rnd(a, b);
  double unit = double(g_generator.Next()) * (1.0 / 4294967296.0);  // [0, 1)
  float v = float(double(a) + (double(b) - double(a)) * unit);
  // Narrowing to float may round up onto b, which is never drawn.
  if (a < b && v >= b) v = std::nextafter(b, a);
  return v;
}

void SeedRnd(uint32_t seed) {
  g_seed = seed;
  g_generator.Seed(seed);
}

uint32_t RndSeed() { return g_seed; }

void SetRandomSource(RandomSource* source) { g_source = source; }

ScriptedRandom& ScriptedRandom::ExpectRand(int a, int b, int value) {
  queue_.push_back({true, double(a), double(b), double(value)});
  return *this;
}

ScriptedRandom& ScriptedRandom::ExpectRnd(float a, float b, float value) {
  queue_.push_back({false, double(a), double(b), double(value)});
  return *this;
}

const ScriptedRandom::Draw* ScriptedRandom::Next(bool isInt, double a, double b) {
  ++calls_;
  char text[200];
  const char* kind = isInt ? "Rand" : "Rnd";
  if (queue_.empty()) {
    std::snprintf(text, sizeof text, "draw %d: unexpected %s(%g, %g)\n", calls_, kind, a, b);
    problems += text;
    return nullptr;
  }
  const Draw& d = queue_.front();
  if (d.isInt != isInt || d.a != a || d.b != b) {
    std::snprintf(text, sizeof text, "draw %d: %s(%g, %g), expected %s(%g, %g)\n", calls_, kind, a,
                  b, d.isInt ? "Rand" : "Rnd", d.a, d.b);
    problems += text;
  }
  return &d;
}

int ScriptedRandom::Rand(int a, int b) {
  const Draw* d = Next(true, a, b);
  int v = d ? int(d->value) : a;
  if (d) queue_.pop_front();
  return v;
}

float ScriptedRandom::Rnd(float a, float b) {
  const Draw* d = Next(false, a, b);
  float v = d ? float(d->value) : a;
  if (d) queue_.pop_front();
  return v;
}

// ---- Clock -------------------------------------------------------------------

namespace {
const auto g_start = std::chrono::steady_clock::now();
// Other threads read the clock (the audio mixer on every buffer) while a
// test puts its own in or takes it out: the swap and every call of the
// source are one at a time, so no thread calls half a source or one that
// is already gone.
std::mutex g_clockMutex;
std::function<int()> g_clock;
}  // namespace

int MilliSecs() {
  {
    std::lock_guard lock(g_clockMutex);
    if (g_clock) return g_clock();
  }
  auto elapsed = std::chrono::steady_clock::now() - g_start;
  return int(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SetClockSource(std::function<int()> source) {
  std::lock_guard lock(g_clockMutex);
  g_clock.swap(source);
}

void Delay(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

FakeClock::FakeClock(int start) : now_(start) {
  SetClockSource([this] { return now_.load(); });
}

FakeClock::~FakeClock() { SetClockSource({}); }

// ---- Maths -------------------------------------------------------------------

namespace {
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
}  // namespace

double Sin(double degrees) { return std::sin(degrees * kDegToRad); }
double Cos(double degrees) { return std::cos(degrees * kDegToRad); }
double Tan(double degrees) { return std::tan(degrees * kDegToRad); }
double ASin(double x) { return std::asin(x) * kRadToDeg; }
double ACos(double x) { return std::acos(x) * kRadToDeg; }
double ATan(double x) { return std::atan(x) * kRadToDeg; }
double ATan2(double y, double x) { return std::atan2(y, x) * kRadToDeg; }

double FloatMod(double a, double b) { return std::fmod(a, b); }

// ---- Text --------------------------------------------------------------------

std::string FloatText(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%#.9g", v);
  return text;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

namespace {
// A plain walk back: find_last_of with a set of two calls memchr for every
// character, and loaders split every path they open.
size_t NameStart(std::string_view path) {
  size_t start = path.size();
  while (start > 0 && path[start - 1] != '/' && path[start - 1] != '\\') start--;
  return start;
}
size_t ExtDot(std::string_view path) {
  size_t dot = path.find_last_of('.');
  if (dot == std::string_view::npos || dot < NameStart(path)) return std::string_view::npos;
  return dot;
}
}  // namespace

std::string ExtractExt(std::string_view path) {
  size_t dot = ExtDot(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

std::string StripDir(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string StripExt(std::string_view path) { return std::string(path.substr(0, ExtDot(path))); }

std::string StripAll(std::string_view path) { return StripExt(StripDir(path)); }

std::string ExtractDir(std::string_view path) {
  size_t start = NameStart(path);
  if (start == 0) return std::string();
  if (start == 1) return std::string(path.substr(0, 1));  // the root
  return std::string(path.substr(0, start - 1));
}

namespace {

// A write that fails (a pipe whose reader has gone) is dropped: the log is
// for whoever reads it, and the program carries on without it.
void WriteLine(std::FILE* out, std::string_view line) {
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
  std::fflush(out);
  std::clearerr(out);
}

}  // namespace

void Print(std::string_view line) { WriteLine(stdout, line); }

void PrintError(std::string_view line) { WriteLine(stderr, line); }
