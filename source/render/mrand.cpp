#include "source/render/mrand.h"

#include <cstdint>
#include <cstdlib>

#include "platform/system/runtime.h"

int GetSeed(const std::string& seedText) {
  if (seedText == "RANDOM") return int(RndSeed());
  // Each step is the exact product x * code * 0.06f rounded once to a float:
  // the product needs up to 64 significant bits, which long double holds.
  const long double c = 0.06f;
  float x = 1.0f;
  for (unsigned char ch : seedText) x = float((long double)x * ch * c);
  return Int(x);
}

int SetSeed(const std::string& seedText) {
  int n = GetSeed(seedText);
  Print("seed='" + seedText + "' seednum=" + std::to_string(n));
  // Our generator restarts on every seeding; "RANDOM" means "go on where the
  // sequence stands", so it is left alone.
  if (seedText != "RANDOM") SeedRnd(uint32_t(n));
  return 0;
}

int fastrand(int a, int b) {
  int64_t d = int64_t(b) - a + 1;
  if (d <= 0) return a;
  return int(a + std::rand() % d);
}

int TStaticRand::Init(const std::string& seedText) {
  SetSeed(seedText);
  for (float& v : num) v = Rnd(0.0f, 1.0f);
  reset();
  return 0;
}

int TStaticRand::SetPos(int n) {
  pos = n % kSize;
  return 0;
}

int TStaticRand::reset() {
  pos = Int(double(num[0]) * kSize);
  return 0;
}

namespace {

// (|pos| + 1) rem 1000 without overflow for any pos.
int StepCursor(int pos) {
  int64_t p = pos < 0 ? -int64_t(pos) : int64_t(pos);
  return int((p + 1) % TStaticRand::kSize);
}

}  // namespace

float TStaticRand::random() {
  pos = StepCursor(pos);
  return num[size_t(pos)];
}

float TStaticRand::randomPos(int k) {
  pos = StepCursor(pos);
  int64_t i = (int64_t(k) + pos) % kSize;
  if (i < 0) i += kSize;  // a negative k has no entry of its own: wrap it
  return num[size_t(i)];
}

int InitMRand() {
  static bool started = false;
  if (started) return 0;
  started = true;
  SeedRnd(uint32_t(Rand(0, MilliSecs())));
  return 0;
}
