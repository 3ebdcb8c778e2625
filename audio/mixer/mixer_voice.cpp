// The main thread's side of a voice: starting, restarting, the channel
// settings and the queries.
#include <algorithm>
#include <cstring>

#include "audio/mixer/mixer_voice.h"
#include "platform/system/runtime.h"

// ---- output ----------------------------------------------------------------------

void output::setfxmixvalues(const int values[9]) { std::memcpy(fxmix, values, sizeof fxmix); }

void output::setfxmixvalue(int k, int v) {
  if (k >= 0 && k < 9) fxmix[k] = v;
}

int output::getfxmixvalue(int k) const { return k >= 0 && k < 9 ? fxmix[k] : 0; }

void output::setstartdelay(int ms) {
  if (ms >= 0 && ms <= 10000) startdelay = ms;
}

// ---- Starting ----------------------------------------------------------------------

void sound::start(sample* s, const output& from, int mode, int now) {
  samp = s;
  isvoice = true;
  settings.startdelay = from.startdelay;
  settings.playstart = from.playstart;
  settings.playend = from.playend;
  std::memcpy(settings.fxmix, from.fxmix, sizeof settings.fxmix);
  delayms = settings.startdelay;
  gatetime = now - 1 + delayms;
  state = mode | (s->iswavetable ? kStateWavetable : 0);
  // Held within the data; the render thread holds the rest at each block.
  const int64_t head = int64_t(std::clamp(int(s->playheadstart), 0, std::max(s->length, 0))) * s->channels;
  uint64_t pos = uint64_t(head) << 32;
  if (settings.playstart >= 0) pos += uint64_t(settings.playstart) << 32;
  readpos = pos;
  truepos = pos;
  playstart = 0;
  playend = 0;
  endpos = settings.playend >= 0 ? settings.playend : 0;
  for (int k = 0; k < 8; k++) s->fxsend[k] = float(settings.fxmix[k]) / 100.0f;
  s->fxdirect = float(settings.fxmix[8]) / 1000.0f;
  keyuptime = 0;
  stopped = 0;
  keyupdelay = settings.startdelay;
  lastpan = 0;
  for (int k = 0; k < 4; k++) {
    lastphase[k] = 999;
    heldvalue[k] = 0;
    lfo[k].value = 0.0f;
    lfo[k].prevvalue = 0;
  }
  startsynthesis(now);
}

// What a start and a restart both set: the fade-in, the wave sequence, the
// envelopes, the rotor and the LFOs as the sample holds them now.
void sound::startsynthesis(int now) {
  const sample& s = *samp;
  lastvolume = 0;
  blocks = 0;
  wavepos = 0;
  truewavepos = 0;
  wavestep = 0;
  wave = int(s.wavetable[0]);
  waverepeat = int(s.wavetablerepeat[0]);
  starttime = now;
  for (int& level : envlevel) level = 0;
  rotorstep = 1;
  rotorsteptime = now;
  rotoron = s.rotoractive;
  for (int k = 0; k < 4; k++) {
    voicelfo& l = lfo[k];
    l.wave = std::clamp(int(s.lfowave[k]), 0, kLFOShapes - 1);
    l.timeflag = s.lfotime[k];
    l.level = s.lfolevel[k];
    l.ratemhz = int(s.lfohertzrate[k]);
    l.ratehz = float(s.lfohertzrate[k]) / 1000.0f;
    l.offset = s.lfooffset[k];
    l.voffset = s.lfovoffset[k];
    l.scale = s.lfoscale[k];
  }
}

void sound::restart() {
  if (!samp) return;
  const int now = MilliSecs();
  keyuptime = 0;
  stopped = 0;
  keyupdelay = settings.startdelay;
  playstart = 0;
  playend = 0;
  for (int k = 0; k < 8; k++) samp->fxsend[k] = float(settings.fxmix[k]) / 100.0f;
  samp->fxdirect = float(settings.fxmix[8]) / 1000.0f;
  const int64_t head = int64_t(std::clamp(int(samp->playheadstart), 0, std::max(samp->length, 0))) * samp->channels;
  uint64_t pos = uint64_t(head) << 32;
  if (settings.playstart >= 0) pos += uint64_t(settings.playstart) << 32;
  // The render thread may be inside the voice's block: claim the record,
  // waiting only while it copies a previous one out.
  int expected = restartflag.load(std::memory_order_relaxed);
  for (;;) {
    if (expected == 2) {
      expected = restartflag.load(std::memory_order_relaxed);
      continue;
    }
    if (restartflag.compare_exchange_weak(expected, 3, std::memory_order_acquire)) break;
  }
  restartdata.now = now;
  restartdata.delayms = settings.startdelay;
  restartdata.startpos = pos;
  restartdata.endpos = settings.playend >= 0 ? settings.playend : 0;
  restartflag.store(1, std::memory_order_release);
}

// Render thread: applies a restart handed over since the last block.
void sound::takerestart() {
  int expected = 1;
  if (!restartflag.compare_exchange_strong(expected, 2, std::memory_order_acquire)) return;
  const auto r = restartdata;
  restartflag.store(0, std::memory_order_release);
  delayms = r.delayms;
  gatetime = r.now - 1 + r.delayms;
  readpos = r.startpos;
  truepos = r.startpos;
  endpos = r.endpos;
  lastpan = pan[1];
  startsynthesis(r.now);
}

void sound::endstate() {
  int s = state;
  while (s != kStateReleased && !state.compare_exchange(s, kStateEnded)) {
  }
}

// ---- Channel settings ----------------------------------------------------------------

// A paused voice takes the value as its current one too, so that it resumes
// without a ramp.
void sound::setrate(int r) {
  rate[1] = r;
  if (state & kStatePaused) rate[0] = r;
}

void sound::setvolume(int v) {
  volume[1] = v;
  if (state & kStatePaused) volume[0] = v;
}

void sound::setpan(int p) {
  pan[1] = p;
  if (state & kStatePaused) pan[0] = p;
}

void sound::setdepth(int d) { depth[1] = d; }

void sound::setkeyup() {
  const int now = MilliSecs();
  // A delayed key-up waits out the start delay, then releases as an undelayed one.
  keyuptime = keyupdelay < 1 ? std::max(now, 1) : now + keyupdelay;
}

void sound::setlforate(int k, float hz) {
  if (k < 0 || k > 3) return;
  lfo[k].ratemhz = Int(double(hz) * 1000.0);
  lfo[k].ratehz = hz;
}

// ---- Queries -------------------------------------------------------------------------

namespace {
int Frames(uint64_t pos, const sample* s) {
  const int ch = s && s->channels > 0 ? s->channels : 1;
  return int(int64_t(pos >> 32) / ch);
}
}  // namespace

int sound::getposition() const { return Frames(truepos, samp); }
int sound::getplayposition() const { return Frames(readpos, samp); }
int sound::getwavetrueplayposition() const { return Frames(truewavepos, samp); }
int sound::getwaveplayposition() const { return Frames(wavepos, samp); }
int sound::getplaytime() const { return samp ? MilliSecs() - starttime : 0; }
int sound::gethertzfreq() const { return samp ? samp->hertz : 0; }
int sound::getwavelength() const { return samp ? int(samp->wavelength) : 1; }
int sound::getwavelpstart() const { return samp ? int(samp->waveloopstart) : -1; }

int sound::getlfo(int k) const { return k >= 0 && k <= 3 ? Int(lfo[k].value) : 0; }
