/*
 * Computes the delay effects block by block and mixes them into the output. route picks a wiring,
 * calls compute for each unit in dependency order and sums the last units of each chain into
 * render. compute pushes a block through pre-delay, tap and echo line, then lets speedpass
 * resample the result in place. Setters and the render code share only the atomic parameters,
 * while ring and line positions stay in the unit from block to block. init must have run for a
 * unit before it produces anything.
 */
#include "audio/effects/effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Relaxed order is enough because each parameter stands alone; a block may see one new value
// beside another that is still old.
constexpr auto kRelaxed = std::memory_order_relaxed;

// A value truncated toward zero and taken as its low 16 bits, without
// saturation; values beyond any integer give 0.
inline int16_t Low16(double v) {
  // Written as a negated test so that NaN gives 0 as well. Converting a double outside the 64-bit
  // range would be undefined.
  if (!(std::fabs(v) < 9.0e18)) return 0;
  // Going through unsigned types makes the value wrap: 40000 becomes -25536.
  return int16_t(uint16_t(uint64_t(int64_t(v))));
}

// The same for the int sums of the feedback path.
inline int64_t Trunc(double v) { return std::fabs(v) < 9.0e18 ? int64_t(v) : 0; }

}  // namespace

DelayFX::DelayFX() = default;
DelayFX::~DelayFX() = default;

// Replaces the unit's memory, so it must not run while compute uses the unit. compute can write
// 8192 samples and index lines and rings up to 32768, so the lengths passed in must cover that.
void DelayFX::init(int unit, int bufferLength, int lineLength) {
  // Comes before the unit check, so the route is reset even for a unit number that is refused.
  fxroute.store(0, kRelaxed);
  if (unit < 0 || unit >= kFXUnits) return;
  Unit& u = units_[unit];
  u.buffer.reset(new int16_t[size_t(bufferLength) + 2]());
  for (auto* line : {&u.lineL, &u.lineR, &u.ringL, &u.ringR}) line->reset(new int16_t[size_t(lineLength) + 2]());
  u.preposL = u.preposR = u.echoposL = u.echoposR = 0;
  DelayParams& p = params_[unit];
  for (int side = 0; side < 2; side++) {
    for (auto* f : {&p.tap[side], &p.echo[side], &p.feedback[side], &p.decay[side], &p.direct[side], &p.predelayed[side]})
      f->store(0, kRelaxed);
    p.length[side].store(0, kRelaxed);
    p.predelay[side].store(0, kRelaxed);
  }
  p.incross.store(0, kRelaxed);
  p.fbcross.store(0, kRelaxed);
  p.speed.store(0, kRelaxed);
}

// Returns without touching the buffer when the source is null, the unit number is out of range or
// init has not run.
void DelayFX::compute(int unit, const int16_t* source, int ringLength, int n) {
  if (!source || unit < 0 || unit >= kFXUnits) return;
  Unit& u = units_[unit];
  if (!u.buffer) return;
  if (n < 1) n = kFXBlock;
  // Limits the block to the buffer and to whole stereo frames: 9001 becomes 8192 and 7 becomes 6.
  n = std::min(n, kFXBlock) & ~1;
  const int P = std::clamp(ringLength, 1, kFXLine);
  const DelayParams& p = params_[unit];
  const float tapL = p.tap[0].load(kRelaxed), tapR = p.tap[1].load(kRelaxed);
  const float echoL = p.echo[0].load(kRelaxed), echoR = p.echo[1].load(kRelaxed);
  const double fbL = p.feedback[0].load(kRelaxed), fbR = p.feedback[1].load(kRelaxed);
  const float decayL = p.decay[0].load(kRelaxed), decayR = p.decay[1].load(kRelaxed);
  const int lenL = p.length[0].load(kRelaxed), lenR = p.length[1].load(kRelaxed);
  // The remainder keeps the write offset inside a ring shorter than the stored pre-delay.
  const int preL = p.predelay[0].load(kRelaxed) % P, preR = p.predelay[1].load(kRelaxed) % P;
  const float directL = p.direct[0].load(kRelaxed), directR = p.direct[1].load(kRelaxed);
  const float delayedL = p.predelayed[0].load(kRelaxed), delayedR = p.predelayed[1].load(kRelaxed);
  const float x = p.incross.load(kRelaxed), y = p.fbcross.load(kRelaxed);
  int ppL = u.preposL, ppR = u.preposR, epL = u.echoposL, epR = u.echoposR;
  int16_t* out = u.buffer.get();
  int16_t *ringL = u.ringL.get(), *ringR = u.ringR.get(), *lineL = u.lineL.get(), *lineR = u.lineR.get();
  for (int i = 0; i < n; i += 2) {
    // Both inputs are copied before out is written, which is what lets a unit read from its own
    // buffer.
    const int16_t inL = source[i], inR = source[i + 1];
    // Crossfades the sides. With x = 0.25, left 1000 and right 2000 become 1250 and 1750; x = 1
    // swaps them.
    const int16_t aL = Low16(x * inR + (1 - x) * inL);
    const int16_t aR = Low16(x * inL + (1 - x) * inR);
    // Writes preL cells ahead of the read position, so a sample is heard preL frames later. The
    // write must come before the read: with a pre-delay of 0 both use the same cell.
    ringL[(preL + ppL) % P] = aL;
    const int16_t dL = ringL[ppL];
    if (++ppL >= P) ppL = 0;
    ringR[(preR + ppR) % P] = aR;
    const int16_t dR = ringR[ppR];
    if (++ppR >= P) ppR = 0;
    const int16_t yL = Low16(dL * delayedL + aL * directL);
    const int16_t yR = Low16(dR * delayedR + aR * directR);
    // Reads the echo before this cell is overwritten below, so what is stored now comes back after
    // one trip round the line.
    const int16_t eL = Low16(lineL[epL] * decayL);
    const int16_t eR = Low16(lineR[epR] * decayR);
    // The fixed 0.7 damps each trip on top of the decay: an echo of 800 and a tap of 400 at
    // feedback 0.5 sum to 1000 and store 700.
    const int64_t tL = Trunc(0.7 * double(eL + Trunc(yL * fbL)));
    const int64_t tR = Trunc(0.7 * double(Trunc(yR * fbR) + eR));
    // Both sums exist before either line is written, so y can blend or swap the sides from the
    // same frame.
    lineL[epL] = Low16(y * float(tR) + (1 - y) * float(tL));
    lineR[epR] = Low16(y * float(tL) + (1 - y) * float(tR));
    // Testing with >= also brings the position back when the length has been shortened since the
    // last block. A length of 0 acts like 1.
    if (++epL >= lenL) epL = 0;
    if (++epR >= lenR) epR = 0;
    out[i] = Low16(yL * tapL + eL * echoL);
    out[i + 1] = Low16(yR * tapR + eR * echoR);
  }
  u.preposL = ppL;
  u.preposR = ppR;
  u.echoposL = epL;
  u.echoposR = epR;
  speedpass(unit, n);
}

// Resamples the unit's block in place at the rate 1 + speed, wrapping once
// at the block's end; frames before the one written are already replaced.
void DelayFX::speedpass(int unit, int n) {
  // A speed of 0 gives rate 1 and leaves the block as it was; at -1 or below the pass is skipped.
  const float s = params_[unit].speed.load(kRelaxed) + 1.0f;
  if (!(s > 0) || n <= 0) return;
  int16_t* b = units_[unit].buffer.get();
  for (int i = 0; i < n; i += 2) {
    // One subtraction suffices because setparam caps the rate at 2. With rate 1.5 and n = 8, i = 6
    // gives 9, wraps to 1 and reads the left sample at 0.
    int p = int(float(i) * s);
    if (p >= n) p -= n;
    int q = int(float(i + 1) * s);
    if (q >= n) q -= n;
    b[i] = b[(p / 2) * 2];
    b[i + 1] = b[(q / 2) * 2 + 1];
  }
}

// The checks come before any mixing, so a false result leaves render untouched. n should be even
// and from 2 to 8192, because compute adjusts other sizes while combine uses n as it is.
bool DelayFX::route(int route, int16_t* render, int16_t* const send[kFXUnits], int n) {
  if (route < 0 || route > 9) return false;
  for (const Unit& u : units_)
    if (!u.buffer) return false;
  int16_t* b[kFXUnits];
  for (int k = 0; k < kFXUnits; k++) b[k] = units_[k].buffer.get();
  // A null send makes compute return early, and the unit's previous block would then be mixed
  // again, so the send buffers a route uses must exist.
  auto run = [&](int unit, const int16_t* source) { compute(unit, source, kFXLine, n); };
  switch (route) {
    case 0:
      for (int k = 0; k < 8; k++) run(k, send[k]);
      combine(render, n, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
      break;
    case 1:
      for (int k = 0; k < 7; k++) run(k, send[k]);
      // Unit 7 takes unit 0's output, so b[0] is left out of the sum and reaches the mix only
      // through unit 7.
      run(7, b[0]);
      combine(render, n, b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
      break;
    case 2:
      for (int k = 0; k < 8; k += 2) {
        run(k, send[k]);
        run(k + 1, b[k]);
      }
      combine(render, n, b[1], b[3], b[5], b[7]);
      break;
    case 3:
      // Two chains of three, 0-1-2 and 3-4-5, with 6 and 7 on their own; only chain ends are
      // summed.
      run(0, send[0]);
      run(1, b[0]);
      run(2, b[1]);
      run(3, send[3]);
      run(4, b[3]);
      run(5, b[4]);
      run(6, send[6]);
      run(7, send[7]);
      combine(render, n, b[2], b[5], b[6], b[7]);
      break;
    case 4:
      run(0, send[0]);
      run(1, b[0]);
      run(2, send[3]);  // the pair 2, 3 listens to bus 3 here
      run(3, b[2]);
      for (int k = 4; k < 8; k++) run(k, send[k]);
      combine(render, n, b[1], b[3], b[4], b[5], b[6], b[7]);
      break;
    case 5:
      run(0, send[0]);
      run(1, b[0]);
      run(3, send[3]);
      run(4, b[3]);
      // combine adds to what its target holds, so the previous block must be cleared first. b[2]
      // then serves as the input of unit 2, which overwrites it with its output.
      zerobuffer(b[2], n);
      combine(b[2], n, b[1], b[4]);
      run(2, b[2]);
      run(5, send[5]);
      run(6, b[5]);
      run(7, send[7]);
      combine(render, n, b[2], b[6], b[7]);
      break;
    case 6:
      for (int k = 0; k < 3; k++) run(k, send[k]);
      zerobuffer(b[3], n);
      combine(b[3], n, b[0], b[1], b[2]);
      run(3, b[3]);
      run(4, send[4]);
      run(5, b[4]);
      run(6, send[6]);
      run(7, b[6]);
      combine(render, n, b[3], b[5], b[7]);
      break;
    case 7:
      for (int k = 0; k < 3; k++) run(k, send[k]);
      zerobuffer(b[3], n);
      combine(b[3], n, b[0], b[1], b[2]);
      run(3, b[3]);
      for (int k = 4; k < 7; k++) run(k, send[k]);
      zerobuffer(b[7], n);
      combine(b[7], n, b[4], b[5], b[6]);
      run(7, b[7]);
      combine(render, n, b[3], b[7]);
      break;
    case 8:
      for (int k = 0; k < 6; k++) run(k, send[k]);
      zerobuffer(b[6], n);
      combine(b[6], n, b[0], b[1], b[2], b[3], b[4], b[5]);
      run(6, b[6]);
      // Must follow unit 6, whose output has by now replaced the sum in b[6].
      run(7, b[6]);
      combine(render, n, b[7]);
      break;
    case 9:
      for (int k = 0; k < 7; k++) run(k, send[k]);
      zerobuffer(b[7], n);
      combine(b[7], n, b[0], b[1], b[2], b[3], b[4], b[5], b[6]);
      run(7, b[7]);
      combine(render, n, b[7]);
      break;
  }
  return true;
}

// n counts samples, not bytes; a null buffer or an n below 1 does nothing.
void zerobuffer(int16_t* buffer, int n) {
  if (buffer && n > 0) std::memset(buffer, 0, size_t(n) * sizeof(int16_t));
}

// ---- Parameters ----------------------------------------------------------------

std::atomic<float>* DelayFX::floatparam(int code, int unit) {
  // Indexes without a check, so callers must have tested the unit number first.
  DelayParams& p = params_[unit];
  const int side = code >= 100 && code < 200 ? 1 : 0;
  switch (code) {
    case 1: case 101: return &p.echo[side];
    case 2: case 102: return &p.tap[side];
    case 3: case 103: return &p.feedback[side];
    case 4: case 104: return &p.decay[side];
    case 7: case 107: return &p.predelayed[side];
    case 8: case 108: return &p.direct[side];
    case 201: return &p.incross;
    case 202: return &p.fbcross;
    case 203: return &p.speed;
  }
  return nullptr;
}

// Tried after floatparam has found nothing; null here means the code is unknown.
std::atomic<int>* DelayFX::intparam(int code, int unit) {
  DelayParams& p = params_[unit];
  switch (code) {
    case 5: return &p.length[0];
    case 105: return &p.length[1];
    case 6: return &p.predelay[0];
    case 106: return &p.predelay[1];
  }
  return nullptr;
}

void DelayFX::setparam(int code, int unit, int value) {
  // Handled before the unit check because the switch belongs to no unit. Only the value 1 turns it
  // on; any other turns it off.
  if (code == kFXSwitchOn) {
    fxswitch.store(value == 1 ? kFXSwitchOn : 0, kRelaxed);
    return;
  }
  if (unit < 0 || unit >= kFXUnits) return;
  const bool perMille = code == 4 || code == 104;
  if (std::atomic<float>* f = floatparam(code, unit)) {
    // Decay arrives in thousandths and the rest in hundredths, so 500 becomes 0.5 for decay and
    // 5.0 for a level.
    float v = float(value) / (perMille ? 1000.0f : 100.0f);
    if (code == 203) v = std::min(v, 1.0f);  // beyond 100 the speed pass would leave the block
    f->store(v, kRelaxed);
  } else if (std::atomic<int>* i = intparam(code, unit)) {
    const bool length = code == 5 || code == 105;
    // A length may fill the whole line, but a pre-delay stops one short: 32768 would wrap round
    // the full ring to no delay at all.
    i->store(std::clamp(value, 0, length ? kFXLine : kFXLine - 1), kRelaxed);
  }
}

int DelayFX::getparam(int code, int unit) const {
  if (code == kFXSwitchOn) return fxswitch.load(kRelaxed) == kFXSwitchOn ? 1 : 0;
  if (unit < 0 || unit >= kFXUnits) return 0;
  // The cast only lets this const method share the lookup functions; the parameters are just read.
  auto* self = const_cast<DelayFX*>(this);
  if (std::atomic<float>* f = self->floatparam(code, unit)) {
    const float scale = code == 4 || code == 104 ? 1000.0f : 100.0f;
    // Undoes the scaling of setparam and returns the value held, so a speed set to 150 reads back
    // as 100.
    return int(Trunc(f->load(kRelaxed) * scale));
  }
  if (std::atomic<int>* i = self->intparam(code, unit)) return i->load(kRelaxed);
  return 0;
}

// ---- fxdata ------------------------------------------------------------------------

void fxdata::setleft(float f1, float f2, int i3, float f4, float f5, int i6) {
  // The integers are stored in reverse order: arguments 1, 2, 3, 4, 5, 6 give left {1, 2, 4, 5}
  // and leftint {6, 3}.
  left[0] = f1, left[1] = f2, left[2] = f4, left[3] = f5;
  leftint[0] = i6, leftint[1] = i3;
}

void fxdata::setright(float f1, float f2, int i3, float f4, float f5, int i6) {
  // Keeps the same slot order as setleft, so both sides can be read with the same indexes.
  right[0] = f1, right[1] = f2, right[2] = f4, right[3] = f5;
  rightint[0] = i6, rightint[1] = i3;
}

void fxdata::setcrossover(float f1, float f2) {
  crossover[0] = f1;
  crossover[1] = f2;
}
