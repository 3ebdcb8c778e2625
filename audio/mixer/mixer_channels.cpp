// The channel table and the channel functions.
#include <algorithm>
#include <cmath>

#include "audio/mixer/mixer.h"
#include "audio/mixer/mixer_device.h"

namespace {

mixer* Mixer() { return audio ? audio->mix() : nullptr; }

// The slot of a live handle, or 0: slot 0, a freed slot and a generation
// that moved on answer nothing.
int Slot(int h) {
  // A handle is the slot number plus the slot's generation. The first channel after opening gets
  // slot 1 with generation 8192, so h is 8193, and 8193 & 4095 gives back 1. Once that slot is
  // freed and allocated again it carries 12288, so the old 8193 no longer matches.
  if (!io || !Mixer() || h == 0) return 0;
  const int s = h & (kChannelSlots - 1);
  if (s == 0 || !io->inuse[s] || (uint32_t(h) & ~uint32_t(kChannelSlots - 1)) != io->generation[s]) return 0;
  return s;
}

// Records the serial along with the pointer, because voice objects are reused: recycle raises the
// serial, and Held notices the difference.
void Hold(int s, sound* o) {
  io->outputs[s] = o;
  io->held[s] = o ? uint32_t(o->serial) : 0;
}

// What the slot holds; a voice the mixer released since (a voice started
// without a channel) is forgotten.
sound* Held(int s) {
  sound* o = io->outputs[s];
  // Without this test the slot could go on steering an object that by now plays for another
  // channel.
  if (o && uint32_t(o->serial) != io->held[s]) Hold(s, o = nullptr);
  return o;
}

// The slot lets its object go: a voice is released once it has ended (a
// paused one at once, since no handle can resume it now), a settings object
// goes back to the mixer.
void Drop(int s) {
  if (sound* o = Held(s)) {
    if (o->isvoice) {
      // Set before the voice is ended, so that the render thread recycles the ended voice rather
      // than keeping it for queries.
      o->freewhendone = 1;
      if (o->state & kStatePaused) o->endstate();
    } else {
      Mixer()->spare(o);
    }
  }
  Hold(s, nullptr);
}

// The slot's object, made as a settings object when the slot is empty.
sound* Resolve(int h) {
  const int s = Slot(h);
  if (!s) return nullptr;
  sound* o = Held(s);
  // The object starts from allocsound's defaults: rate 65536, volume 4096, and pan, depth and
  // sends 0.
  if (!o) Hold(s, o = Mixer()->allocsound(nullptr));
  return o;
}

template <class F>
int WithChannel(int h, int failure, F f) {
  sound* o = Resolve(h);
  return o ? f(*o) : failure;
}

// value x scale truncated, held to the 16-bit range.
int Fixed16(float v, double scale) {
  // Volume 1.0 gives 4096 and pan -0.5 gives -2048; volume 8.0 would give 32768 and is held to
  // 32767. The test x == x fails for NaN, which becomes 0 because converting NaN to int is
  // undefined.
  const double x = std::trunc(double(v) * scale);
  return x == x ? int(std::clamp(x, -32768.0, 32767.0)) : 0;
}

}  // namespace

int fa_AllocChannel() {
  if (!io) return 0;
  // nextfree[0] is the head of the free list; 0 there means that all 4095 slots are taken.
  const int s = io->nextfree[0];
  if (s == 0) return 0;
  io->nextfree[0] = io->nextfree[s];
  io->nextfree[s] = 0;
  io->inuse[s] = true;
  // Raised at allocation, so handles from the slot's earlier use stop matching.
  io->generation[s] += kChannelSlots;
  Hold(s, nullptr);
  return int(uint32_t(s) | io->generation[s]);
}

// With a table open, the answer is the slot number for a live and for a stale handle alike: 8193
// gives 1 either way.
int fa_FreeChannel(int h) {
  if (h == 0) return 0;
  if (!io) return h;
  const int s = Slot(h);
  if (!s) return h & (kChannelSlots - 1);
  Drop(s);
  io->inuse[s] = false;
  // The slot goes to the head of the list, so the next fa_AllocChannel hands it out again under a
  // new generation.
  io->nextfree[s] = io->nextfree[0];
  io->nextfree[0] = s;
  return s;
}

// The new voice is started before the old one is touched: the old object supplies the settings,
// and when play answers null the old voice stays on the channel as it was.
int fa_PlaySound(sample* smp, int paused, int h) {
  if (!smp || !io || !Mixer()) return h;
  const bool fresh = h == 0;
  if (fresh && (h = fa_AllocChannel()) == 0) return 0;
  sound* settings = Resolve(h);
  if (!settings) return h;
  const int mode = (smp->loop ? kStateLooping : kStateOnce) | (paused ? kStatePaused : 0);
  sound* voice = Mixer()->play(smp, settings, mode);
  if (!voice) {
    if (!fresh) return h;
    fa_FreeChannel(h);  // nothing plays on it: the handle goes back
    return 0;
  }
  const int s = Slot(h);
  // play answers a different object when the slot held a voice, and that old voice is ended and
  // let go here. A settings object that had not played has become the voice itself and must stay
  // in the slot.
  if (voice != settings) {
    settings->endstate();
    Drop(s);
  }
  Hold(s, voice);
  voice->handle = h;
  voice->freewhendone = fresh ? 1 : 0;
  return h;
}

int fa_StopChannel(int h) {
  const int s = Slot(h);
  if (!s) return 0;
  if (sound* o = Held(s)) {
    // A settings object in the slot gets the same marks; allocsound resets them when the object is
    // reused.
    o->freewhendone = 1;
    o->endstate();
  }
  fa_FreeChannel(h);
  return 0;
}

int fa_ChannelRestart(int h) {
  return WithChannel(h, 0, [](sound& o) {
    o.restart();
    return 0;
  });
}

int fa_ChannelStatus(int h) { return WithChannel(h, 0, [](sound& o) { return int(o.state); }); }
int fa_ChannelPosition(int h) { return WithChannel(h, 0, [](sound& o) { return o.getposition(); }); }
int fa_ChannelPlayPosition(int h) { return WithChannel(h, 0, [](sound& o) { return o.getplayposition(); }); }
int fa_ChannelPlayTime(int h) { return WithChannel(h, 0, [](sound& o) { return o.getplaytime(); }); }

int fa_ChannelKeyUp(int h) {
  return WithChannel(h, 0, [](sound& o) {
    o.setkeyup();
    return 0;
  });
}

int fa_ChannelWaveTruePlayPosition(int h) {
  return WithChannel(h, 0, [](sound& o) { return o.getwavetrueplayposition(); });
}
int fa_ChannelWavePlayPosition(int h) { return WithChannel(h, 0, [](sound& o) { return o.getwaveplayposition(); }); }
int fa_ChannelWaveLength(int h) { return WithChannel(h, 0, [](sound& o) { return o.getwavelength(); }); }
int fa_ChannelWaveLoopStart(int h) { return WithChannel(h, 0, [](sound& o) { return o.getwavelpstart(); }); }
int fa_ChannelWaveTablePlayhead(int h) { return WithChannel(h, 0, [](sound& o) { return o.getwavetableplayhead(); }); }
int fa_ChannelWaveTableRepeatPlayhead(int h) {
  return WithChannel(h, 1, [](sound& o) { return o.getwavetablerepeatplayhead(); });
}

int fa_GetChannelHertzFreq(int h) {
  if (!io) return -1;
  return WithChannel(h, 1, [](sound& o) { return o.gethertzfreq(); });
}

int fa_SetChannelPlayStart(int h, int samples) {
  return WithChannel(h, 0, [&](sound& o) {
    o.playstart = std::max(samples, -1);
    return 0;
  });
}

int fa_SetChannelPlayEnd(int h, int samples) {
  return WithChannel(h, 0, [&](sound& o) {
    // The end is checked against the start in force, so set the start first. With playstart 1000,
    // an end of 1001 is kept while 1000 turns into -1, the value that clears it; with playstart
    // -1, an end of 0 passes.
    o.playend = samples >= 0 && samples > o.playstart ? samples : -1;
    return 0;
  });
}

int fa_ResetChannelPlayStartEnd(int h) {
  return WithChannel(h, 0, [](sound& o) {
    o.playstart = o.playend = -1;
    return 0;
  });
}

int fa_SetChannelWavetable(int h, int on) {
  return WithChannel(h, 0, [&](sound& o) {
    // Changed with atomic bit operations because the render thread writes state too; a separate
    // read and write back could lose its change.
    on ? o.state.fetch_or(kStateWavetable) : o.state.fetch_and(~kStateWavetable);
    return 0;
  });
}

int fa_SetChannelPaused(int h, int on) {
  return WithChannel(h, 0, [&](sound& o) {
    on ? o.state.fetch_or(kStatePaused) : o.state.fetch_and(~kStatePaused);
    return 0;
  });
}

int fa_SetChannelVolume(int h, float v) {
  return WithChannel(h, 0, [&](sound& o) {
    o.setvolume(Fixed16(v, 4096));
    return 0;
  });
}

int fa_SetChannelRate(int h, float r) {
  return WithChannel(h, 0, [&](sound& o) {
    // Fixed16 would not do here, since rate 1.0 is already 65536, beyond 16 bits. A rate of 1.5
    // gives 98304; the clamp keeps the conversion within int, and NaN gives 0.
    const double x = std::trunc(double(r) * 65536.0);
    o.setrate(x == x ? int(std::clamp(x, -2147483648.0, 2147483647.0)) : 0);
    return 0;
  });
}

int fa_SetChannelPan(int h, float p) {
  return WithChannel(h, 0, [&](sound& o) {
    o.setpan(Fixed16(p, 4096));
    return 0;
  });
}

int fa_SetChannelDepth(int h, float d) {
  return WithChannel(h, 0, [&](sound& o) {
    o.setdepth(Fixed16(d, 4096));
    return 0;
  });
}

int fa_SetChannelAllFXSend(int h, int s0, int s1, int s2, int s3, int s4, int s5, int s6, int s7, int direct) {
  return WithChannel(h, 0, [&](sound& o) {
    // The direct level travels as the ninth value, at index 8, behind the eight sends.
    const int values[9] = {s0, s1, s2, s3, s4, s5, s6, s7, direct};
    o.setfxmixvalues(values);
    return 0;
  });
}

int fa_SetChannelFXSend(int h, int k, int level) {
  return WithChannel(h, 0, [&](sound& o) {
    o.setfxmixvalue(k, level);
    return 0;
  });
}

int fa_GetChannelFXSend(int h, int k) { return WithChannel(h, 0, [&](sound& o) { return o.getfxmixvalue(k); }); }

int fa_SetChannelStartDelay(int h, int ms) {
  return WithChannel(h, 0, [&](sound& o) {
    o.setstartdelay(ms);
    return 0;
  });
}

int fa_GetChannelStartDelay(int h) { return WithChannel(h, 0, [](sound& o) { return o.getstartdelay(); }); }

int fa_SetChannelLFORate(int h, int lfo, float hz) {
  return WithChannel(h, 0, [&](sound& o) {
    o.setlforate(lfo, hz);
    return 0;
  });
}

int fa_GetChannelLFO(int h, int lfo) { return WithChannel(h, 0, [&](sound& o) { return o.getlfo(lfo); }); }
