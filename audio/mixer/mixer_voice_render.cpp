// The render thread's side of a voice: one block of output. The control
// values (envelopes, LFOs, matrix, rotor, step, volume, pan) are worked out
// once per block; the frame loops then only read, interpolate, scale and
// add.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/mixer/mixer_voice.h"
#include "platform/system/runtime.h"

uint32_t MixerRandom();  // the sample-and-hold generator (mixer_core.cpp)

namespace {

// A float taken to an int, truncated toward zero and held within the int
// range (NaN gives 0), for control sums that may run wild.
inline int Sat(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return int(v);
}

inline int Trunc(float v) { return Sat(double(v)); }

// Adds without the overflow trap: a bus of very many loud voices wraps.
inline void Add(int32_t& bus, int32_t c) { bus = int32_t(uint32_t(bus) + uint32_t(c)); }

// Where a frame's left and right contributions go.
struct DrySink {
  int32_t* acc;
  void add(int i, int32_t l, int32_t r) const {
    Add(acc[i], l);
    Add(acc[i + 1], r);
  }
};

// All nine buses at the levels held in the voice's sample: each bus takes
// trunc(float(bus) + level x c), a level of 1 plainly c, a level of 0 nothing.
struct FXSink {
  int32_t* bus[9];
  float level[9];
  int count;
  void add(int i, int32_t l, int32_t r) const {
    for (int k = 0; k < count; k++) {
      int32_t* b = bus[k];
      if (level[k] == 1.0f) {
        Add(b[i], l);
        Add(b[i + 1], r);
      } else {
        b[i] = Sat(double(float(b[i]) + level[k] * float(l)));
        b[i + 1] = Sat(double(float(b[i + 1]) + level[k] * float(r)));
      }
    }
  }
};

// One frame of the sample at a 32.32 position in samples, interpolated.
template <bool Stereo, bool Byte>
inline void Read(const uint8_t* data, uint64_t pos, int32_t& l, int32_t& r) {
  const int64_t i = int64_t(pos >> 32);
  if constexpr (!Stereo) {
    const int64_t f16 = int64_t((pos >> 16) & 0xFFFF);
    if constexpr (Byte) {
      const int32_t a = data[i], b = data[i + 1];
      l = (a << 8) + int32_t((f16 * (b - a)) >> 8) - 32768;
    } else {
      const int16_t* s = reinterpret_cast<const int16_t*>(data);
      const int32_t a = s[i], b = s[i + 1];
      l = a + int32_t((f16 * (b - a)) >> 16);
    }
    r = l;
  } else {
    const int64_t f = (i >> 1) * 2;
    const int64_t f16 = ((i & 1) << 15) | int64_t((pos & 0xFFFFFFFFu) >> 17);
    if constexpr (Byte) {
      const int32_t a = data[f], b = data[f + 2], c = data[f + 1], d = data[f + 3];
      l = (a << 8) + int32_t((f16 * (b - a)) >> 8) - 32768;
      r = (c << 8) + int32_t((f16 * (d - c)) >> 8) - 32768;
    } else {
      const int16_t* s = reinterpret_cast<const int16_t*>(data);
      const int32_t a = s[f], b = s[f + 2], c = s[f + 1], d = s[f + 3];
      l = a + int32_t((f16 * (b - a)) >> 16);
      r = c + int32_t((f16 * (d - c)) >> 16);
    }
  }
}

inline int LeftGain(int vol, int p) { return p > 0 ? (vol * (4096 - p)) >> 12 : vol; }
inline int RightGain(int vol, int p) { return p < 0 ? (vol * (4096 + p)) >> 12 : vol; }

}  // namespace

// One envelope level at `now`: 0 through the delay, up to 4096 over the
// attack, down to the sustain over the decay; after a key-up (`keyup` the
// clock of the release's start) down from `last` over the release. Scaled
// by 4095 / 4096; -1 once finished. Times of 0 are instant steps.
int sound::envelope(int now, int start, int keyup, int delay, int attack, int decay, int sustain, int release, int last) {
  const double D = delay, A = attack, Dc = decay, S = sustain, R = release;
  double x = 0;
  if (keyup <= 0) {
    double t = double(now) - double(start);
    if (t > D) {
      t -= D;
      if (t <= A) {
        x = A > 0 ? t / A * 4096 : 4096;
      } else if (t < A + Dc) {
        x = 4096 - (4096 - S) * std::min(t - A, Dc) / Dc;
        if (x < 1) return -1;
      } else {
        x = S;
      }
    }
  } else {
    const double t = double(now) - keyup;
    if (t > R || R <= 0) return -1;
    x = last * (1 - t / R);
  }
  return Sat(x * 4095 / 4096);
}

int sound::adsr(int start, int depth, int delay, int attack, int decay, int sustain, int release, int last) {
  const int now = MilliSecs();
  const int kup = keyuptime;
  const int level = envelope(now, start, kup > 0 && now >= kup ? kup : 0, delay, attack, decay, sustain, release, last);
  return level < 0 ? -1 : Sat(double(depth) * level / 4096);
}

// The geometry and sequence of one block, and the moves that happen at
// wave ends and at the end of the play range.
struct sound::blockstate {
  const sample* s;
  int channels;
  int64_t datasamples;
  int64_t end;        // samples
  int64_t wraplen;    // samples
  int64_t wavesize;   // samples, 0 without waves
  int64_t maxwave;
  int wavelength;
  int wavemod;
  bool looping;
  bool wavetablemode;
  uint64_t rp, wp, moved;  // read and wave positions; total advance of the block
};

// The wave sequence moves one wave on; false when the sequence ends the voice.
bool sound::movewave(blockstate& b) {
  const sample& s = *b.s;
  const int W = b.wavelength;
  if (s.isppgwavetable) {
    int w = (int(s.wavetable[0]) + b.wavemod) % W;
    wave = w < 0 ? w + W : w;
    return true;
  }
  if (waverepeat > 1) {
    waverepeat = waverepeat - 1;
    return true;
  }
  if (++wavestep >= W) {
    wavestep = s.waveloopstart;
    if (wavestep == -1) return false;
  }
  const int index = std::clamp(wavestep + b.wavemod, 0, W - 1);
  wave = int(s.wavetable[index]);
  waverepeat = int(s.wavetablerepeat[index]);
  return true;
}

// After the positions moved: wave ends, then the wavetable position or the
// loop and end test. False when the voice has ended.
bool sound::settle(blockstate& b) {
  if (b.wavesize > 0) {
    const uint64_t size = uint64_t(b.wavesize) << 32;
    while (b.wp >= size) {
      b.wp -= size;
      if (!movewave(b)) return false;
    }
  }
  if (b.wavetablemode) {
    const int64_t w = std::clamp<int64_t>(wave, 0, b.maxwave);
    b.rp = (uint64_t(w * b.wavesize) << 32) + b.wp;
    if (int64_t(b.rp >> 32) >= b.datasamples) b.rp = uint64_t(b.datasamples - 1) << 32;
    return true;
  }
  if (int64_t(b.rp >> 32) >= b.end) {
    if (!b.looping) return false;
    const uint64_t endfix = uint64_t(b.end) << 32, len = uint64_t(b.wraplen) << 32;
    b.rp -= ((b.rp - endfix) / len + 1) * len;
  }
  return true;
}

template <bool Stereo, bool Byte, class Sink>
bool sound::frames(blockstate& b, const Sink& sink, int first, int count, const ramp& r) {
  const uint8_t* data = b.s->data;
  const int ch = Stereo ? 2 : 1;
  if (!r.moving) {
    // Constant step, volume and pan: run up to the next wave end or end of
    // range without a test per frame.
    const int lg = LeftGain(r.vol, r.pan), rg = RightGain(r.vol, r.pan);
    const uint64_t inc = uint64_t(r.step) * ch << 16;
    int f = first;
    const int last = first + count;
    while (f < last) {
      int run = last - f;
      if (inc > 0) {
        auto until = [&](uint64_t pos, uint64_t limit) {
          return pos >= limit ? 1 : int(std::min<uint64_t>((limit - pos + inc - 1) / inc, uint64_t(run)));
        };
        if (b.wavesize > 0) run = until(b.wp, uint64_t(b.wavesize) << 32);
        if (!b.wavetablemode) run = std::min(run, until(b.rp, uint64_t(b.end) << 32));
      }
      uint64_t rp = b.rp;
      for (int i = 0; i < run; i++) {
        int32_t l, rr;
        Read<Stereo, Byte>(data, rp, l, rr);
        sink.add(2 * (f + i), (lg * l) >> 8, (rg * rr) >> 8);
        rp += inc;
      }
      const uint64_t moved = inc * uint64_t(run);
      b.rp = rp;
      b.wp += moved;
      b.moved += moved;
      f += run;
      if (!settle(b)) return false;
    }
    return true;
  }
  // Step, volume or pan move linearly over the block, in 1/256 steps for
  // volume and pan and 1/65536 for the step.
  int64_t stepfix = r.step << 16, volfix = int64_t(r.startvol) << 8, panfix = int64_t(r.startpan) << 8;
  for (int i = 0; i < count; i++) {
    const int vol = int(volfix >> 8), p = int(panfix >> 8);
    const int lg = LeftGain(vol, p), rg = RightGain(vol, p) * r.rightsign;
    int32_t l, rr;
    Read<Stereo, Byte>(data, b.rp, l, rr);
    sink.add(2 * (first + i), (lg * l) >> 8, (rg * rr) >> 8);
    const uint64_t inc = uint64_t(stepfix >> 16) * ch << 16;
    b.rp += inc;
    b.wp += inc;
    b.moved += inc;
    stepfix += r.stepinc;
    volfix += r.volinc;
    panfix += r.paninc;
    if (!settle(b)) return false;
  }
  return true;
}

template <bool FX>
int sound::render(int32_t* const acc[9], int n, int now) {
  takerestart();
  // 1. State, the start gate.
  int st = state;
  if (st == kStateEnded) return kMixEnded;
  if (st & kStatePaused) return kMixPaused;
  if (st == kStateReleased) return kMixReleased;
  if (stopped) return kMixEnded;
  const sample& s = *samp;
  if (s.islooped && !(st & kStateLooping)) st = state.fetch_or(kStateLooping) | kStateLooping;
  const int kup = keyuptime;
  const bool keyup = kup > 0 && now >= kup;
  if (now < gatetime) return kMixPlaying;

  // 2. What is left of the start delay.
  const int total = n / 2;
  int first = 0;
  if (delayframes >= total) {
    delayframes -= total;
    return kMixPlaying;
  }
  if (delayframes > 0) {
    first = delayframes;
    delayframes = 0;
  }
  const int count = total - first;
  if (s.length < 1 || s.channels < 1) return kMixEnded;

  // 3. Envelopes.
  int E[4];
  float e[4];
  for (int k = 0; k < 4; k++) {
    if (!s.dadsrset[k]) {
      E[k] = 4095;
    } else {
      E[k] = envelope(now, starttime + delayms, keyup ? kup : 0, s.delay[k], s.attack[k], s.decay[k], s.sustain[k],
                      s.release[k], envlevel[k]);
      if (!keyup) envlevel[k] = E[k];
    }
    e[k] = float(E[k]) / 4096.0f;
  }

  // 4. LFOs, each fed by the earlier ones where the matrix says so.
  auto c = [&](int row, int col) { return s.modmatrix[row][col] != 0; };
  float V[4];
  double factor = 1, F[4] = {1, 1, 1, 1};
  int64_t extra = 0, X[4] = {0, 1, 1, 1};
  for (int k = 0; k < 4; k++) {
    voicelfo& l = lfo[k];
    l.prevvalue = l.value;
    if (k == 1) {
      F[1] = c(1, 2) ? std::fabs(double(Trunc(V[0] / 100))) : 1;
      X[1] = c(1, 3) ? (Trunc(V[0]) >> 2) : 1;
    } else if (k == 2) {
      F[2] = (c(2, 4) ? std::fabs(double(Trunc(V[1] / 100))) : 1) * (c(2, 2) ? F[1] : 1);
      X[2] = (c(2, 5) ? (Trunc(V[1]) >> 2) : 1) + (c(2, 3) ? X[1] : 0);
    } else if (k == 3) {
      F[3] = (c(3, 6) ? std::fabs(double(Trunc(V[2] / 100))) : 1) * (c(3, 4) ? F[2] : 1) * (c(3, 2) ? F[1] : 1);
      X[3] = (c(3, 7) ? (Trunc(V[2]) >> 2) : 1) + (c(3, 5) ? X[2] : 0) + (c(3, 3) ? X[1] : 0);
    }
    factor = F[k];
    extra = X[k];
    const double t = l.timeflag ? double(now) : double(now) - starttime;
    double ph = std::trunc(double(l.offset) + double(extra) + t * double(float(l.ratehz)) * factor);
    ph = std::isfinite(ph) ? std::fmod(ph, 1000.0) : 0;
    int phase = int(ph);
    if (phase < 0) phase += 1000;
    int raw;
    if (l.wave == 9) {
      if (phase < lastphase[k]) heldvalue[k] = int(MixerRandom() % 2000) - 1000;
      raw = heldvalue[k];
    } else {
      raw = lfofunction[l.wave * kLFOPoints + phase];
    }
    lastphase[k] = phase;
    V[k] = std::min(4096.0f, (4.0f * float(l.voffset) + float(raw) * l.scale) * l.level);
  }

  // 5. Envelope scaling of the LFOs.
  for (int r = 0; r < 4; r++) {
    for (int j = 0; j < 4; j++)
      if (c(r, 8 + j)) V[r] *= e[j];
    lfo[r].value = V[r];
  }

  // 6. Destinations, rows 0..11 in order.
  const int W = std::clamp(int(s.wavelength), 1, kWaveSteps);
  float amp = 1.0f;
  int pitch = 0, wavemod = 0, panmod = 0;
  for (int r = 0; r < 12; r++) {
    const float L = s.lfolevel[r];
    for (int col = 12; col <= 16; col++) {
      if (!c(r, col)) continue;
      if (r < 4) {
        const float v = V[r];
        switch (col) {
          case 12: amp += v / 1024; break;
          case 13: pitch = Trunc(float(pitch) + v * 16); break;
          case 14: wavemod = Trunc(float(wavemod) + v / 32); break;
          case 15: panmod = Trunc(float(panmod) + 2 * v); break;
        }
      } else {
        const int j = (r - 4) % 4;
        const bool inverted = r >= 8;
        const float En = float(inverted ? -E[j] : E[j]);
        switch (col) {
          case 12: amp = inverted ? amp * float(4095 - E[j]) / 4096 * L : amp * L * e[j]; break;
          case 13: pitch = Trunc(float(pitch) + En * 16 * L); break;
          case 14: wavemod = Trunc(float(wavemod) + (inverted ? L * float(W - 1) * (1 - e[j]) : float(W - 1) * e[j] * L)); break;
          case 15: panmod = Trunc(float(panmod) + L * En); break;
          case 16: rotoron = En * L > 2047; break;
        }
      }
    }
  }

  // 7. Rotor.
  float pitchfactor = 1.0f;
  if (rotoron) {
    float g = s.lfolevel[12];
    for (int j = 0; j < 4; j++)
      if (c(12, 8 + j)) g *= e[j] * s.lfolevel[4 + j];
    bool crossed = false;
    for (int r = 0; r < 4; r++)
      if (c(r, 1) && lfo[r].prevvalue < 0 && V[r] > 0) crossed = true;
    if (crossed || now - rotorsteptime > s.rotortime) {
      rotorsteptime = now;
      rotorstep = rotorstep >= std::clamp(int(s.rotorcount), 2, 16) ? 1 : rotorstep + 1;
    }
    const float Fr = s.rotorfactor[std::clamp(rotorstep, 0, kRotorSlots - 1)];
    if (c(12, 12)) amp = amp * (Fr / 3) * g;
    if (c(12, 13)) pitchfactor = (Fr - 1) * g + 1;
    if (c(12, 14)) wavemod = Trunc(float(wavemod) + (Fr - 1) * g * 100);
    if (c(12, 15)) panmod = Trunc(float(panmod) + g * (Fr / 1.5f - 1) * 4096);
  }

  // 8. Steps at the current and the target rate, 16.16 frames a frame.
  const double hz = double(s.hertz) + pitch + s.tuning;
  auto stepof = [&](int rate) {
    const double v = double(rate) * pitchfactor * hz / 44100.0;
    return int64_t(std::clamp(v == v ? std::trunc(v) : 0.0, 0.0, 1411200.0));
  };
  const int64_t stepnow = stepof(rate[0]), steptarget = stepof(rate[1]);

  // 9. Volume and pan of the block.
  amp = amp == amp ? std::clamp(amp, 0.0f, 4095.0f) : 0.0f;
  const int vol = std::clamp(Sat(double(amp) * volume[1]), -32768, 32767);
  wavemod = std::max(wavemod, 0);
  panmod = std::clamp(panmod, -4095, 4095);
  const int newpan = std::clamp(int(pan[1]) + panmod, -4096, 4096);
  const int startpan = lastpan;
  lastpan = newpan;
  if (keyup && vol <= 0) return kMixEnded;
  const int startvol = blocks == 0 ? 0 : lastvolume;
  lastvolume = vol;
  if (blocks < 0x7FFFFFFF) blocks++;

  // 10. Loop and wave geometry, held within the data.
  blockstate b;
  b.s = &s;
  b.channels = s.channels;
  b.datasamples = int64_t(s.length) * s.channels;
  const int64_t looplength = std::clamp<int64_t>(s.looplength, 0, s.length);
  const int64_t loopstart = s.loopstart;
  const int64_t looplen = looplength >= 1 ? looplength : s.length;
  b.wavesize = looplength >= 1 ? looplength * s.channels : 0;
  b.maxwave = b.wavesize > 0 ? b.datasamples / b.wavesize - 1 : 0;
  int64_t end = (loopstart > 0 && s.looplength > 0 ? loopstart + s.looplength : looplen) * s.channels;
  if (endpos > 0) end = endpos;
  b.end = std::clamp<int64_t>(end, 1, b.datasamples);
  b.wraplen = std::clamp<int64_t>(looplen * s.channels, 1, b.end);
  b.wavelength = W;
  b.wavemod = wavemod;
  b.looping = st & kStateLooping;
  b.wavetablemode = st & kStateWavetable;
  b.rp = readpos;
  b.wp = wavepos;
  b.moved = 0;

  // 11-14. The frames.
  ramp r;
  r.step = stepnow;
  r.vol = vol;
  r.pan = newpan;
  r.startvol = startvol;
  r.startpan = startpan;
  const bool ramped = stepnow != steptarget || startvol != vol;
  r.moving = ramped || startpan != newpan;
  r.stepinc = ((steptarget - stepnow) << 16) / count;
  r.volinc = ((int64_t(vol) - startvol) << 8) / count;
  r.paninc = ((int64_t(newpan) - startpan) << 8) / count;
  r.rightsign = ramped && depth[1] < 0 && !(s.bits == 8 && s.channels == 1) ? -1 : 1;
  if (ramped) {
    rate[0] = int(rate[1]);
    volume[0] = int(volume[1]);
  }

  bool alive = settle(b);  // a setting may have moved the range under the position
  if (alive && !r.moving && vol == 0) {
    // Silence: move every position at once and test once.
    const uint64_t moved = uint64_t(stepnow) * s.channels * uint64_t(count) << 16;
    volume[0] = 0;
    b.rp += moved;
    b.wp += moved;
    b.moved += moved;
    alive = settle(b);
  } else if (alive) {
    const bool stereo = s.channels == 2, byte = s.bits == 8;
    auto run = [&](const auto& sink) {
      if (stereo) return byte ? frames<true, true>(b, sink, first, count, r) : frames<true, false>(b, sink, first, count, r);
      return byte ? frames<false, true>(b, sink, first, count, r) : frames<false, false>(b, sink, first, count, r);
    };
    if constexpr (FX) {
      FXSink sink{};
      auto put = [&](int bus, float level) {
        if (level != 0.0f) {
          sink.bus[sink.count] = acc[bus];
          sink.level[sink.count++] = level;
        }
      };
      put(0, s.fxdirect);
      for (int k = 0; k < 8; k++) put(1 + k, s.fxsend[k]);
      alive = run(sink);
    } else {
      alive = run(DrySink{acc[0]});
    }
  }
  readpos = b.rp;
  wavepos = b.wp;
  truepos = truepos + b.moved;
  truewavepos = truewavepos + b.moved;
  return alive ? kMixPlaying : kMixEnded;
}

int sound::mix(int32_t* acc, int n, int now) {
  int32_t* const buses[9] = {acc};
  return render<false>(buses, n, now);
}

int sound::mixfx(int32_t* const acc[9], int n, int now) { return render<true>(acc, n, now); }
