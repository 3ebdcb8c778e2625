/*
 * Carries voices from the main thread to the render thread and back, and sums them into 32-bit
 * buses. allocsound and play prepare a voice and publish it in the pending ring; each walk drains
 * that ring into the active list, mixes the list, and returns finished voices through the free
 * ring, where allocsound finds them. Each ring has one writing and one reading thread, and each
 * index is stored by one side with release and loaded by the other with acquire. The mix16, mix8,
 * mix16s and mix16fx variants convert the buses to output samples and zero them for the next step,
 * whereas mix and mixfx leave the sums in place.
 */
#include "audio/mixer/mixer_core.h"

#include <algorithm>
#include <cstring>

#include "platform/system/runtime.h"

// ---- The sample-and-hold generator --------------------------------------------------
// xorshift32: the render thread's alone, so it needs no lock.

namespace {
uint32_t g_random = 0x9E3779B9u;
}

// Zero is replaced because xorshift maps 0 to 0 and would stay there for good.
void SeedMixerRandom(uint32_t seed) { g_random = seed ? seed : 0x9E3779B9u; }

uint32_t MixerRandom() {
  // Each call advances the state and answers it: from seed 1 the first result is 270369.
  uint32_t x = g_random;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return g_random = x;
}

// ---- Making and starting voices -------------------------------------------------------

mixer::mixer(int length) : n(length) {
  // One zeroed block holds all the buses end to end: with a length of 8192, bus 2 starts at sample
  // 16384.
  buses.reset(new int32_t[size_t(length) * kMixerBuses]());
  for (int k = 0; k < kMixerBuses; k++) acc[k] = buses.get() + size_t(k) * length;
}

// Drops the holds that voices still have on their samples. No render step may be running by then.
mixer::~mixer() {
  for (auto& o : objects)
    if (o->samp) o->samp->free();
}

// Takes an object from the free ring first, then from the spares, and makes a new one only when
// both are empty. A non-null `settings` must really be a sound, because it is cast down to one.
sound* mixer::allocsound(const output* settings) {
  sound* v = nullptr;
  const int r = freeread.load(std::memory_order_relaxed);
  // The acquire pairs with the release in recycle, so what the render thread last wrote to the
  // voice is visible before it is reset here.
  if (r != freewrite.load(std::memory_order_acquire)) {
    v = freering[r];
    freeread.store((r + 1) % kMixerRing, std::memory_order_release);
  } else if (!spares.empty()) {
    v = spares.back();
    spares.pop_back();
    v->state = kStateEnded;
  } else {
    objects.push_back(std::make_unique<sound>());
    v = objects.back().get();
  }
  // The previous sample is let go here, on the main thread, because the render thread must not
  // free anything.
  if (v->samp) {
    v->samp->free();
    v->samp = nullptr;
  }
  v->owner = this;
  v->next = nullptr;
  v->isvoice = false;
  v->handle = 0;
  v->freewhendone = 0;
  v->playstart = v->playend = -1;
  v->restartflag.store(0, std::memory_order_relaxed);
  v->readpos = v->truepos = v->wavepos = v->truewavepos = 0;
  v->wave = 0;
  v->waverepeat = 1;
  v->starttime = 0;
  v->keyuptime = 0;
  v->stopped = 0;
  for (auto& l : v->lfo) l.value = 0.0f;
  const sound* from = static_cast<const sound*>(settings);
  // A channel's settings carry over from voice to voice; nothing of the
  // object's last use does.
  v->rate[0] = v->rate[1] = from ? from->getrate(1) : 65536;
  v->volume[0] = v->volume[1] = from ? from->getvolume(1) : 4096;
  v->pan[0] = v->pan[1] = from ? from->getpan(1) : 0;
  v->depth[0] = v->depth[1] = from ? from->getdepth(1) : 0;
  if (from) v->setfxmixvalues(from->fxmix);
  else std::memset(v->fxmix, 0, sizeof v->fxmix);
  v->startdelay = from ? from->startdelay : 0;
  return v;
}

void mixer::spare(sound* settings) { spares.push_back(settings); }

sound* mixer::play(sample* s, sound* settings, int mode) {
  if (!s || !settings || s->channels < 1 || rate == 0) return nullptr;
  const int w = pendingwrite.load(std::memory_order_relaxed);
  const int next = (w + 1) % kMixerRing;
  // One entry stays unused so that a full ring differs from an empty one: 4096 entries carry at
  // most 4095 voices. Testing before allocsound means that a refused start takes no object and no
  // hold.
  if (next == pendingread.load(std::memory_order_acquire)) return nullptr;  // full: nothing starts
  // A settings object that never played becomes the voice itself: it holds
  // the channel's settings already, and no second object is taken for them.
  sound* v = settings->isvoice ? allocsound(settings) : settings;
  if (v == settings) {
    // As allocsound takes them: the targets are the starting values.
    v->rate[0] = int(v->rate[1]);
    v->volume[0] = int(v->volume[1]);
    v->pan[0] = int(v->pan[1]);
    v->depth[0] = int(v->depth[1]);
  }
  // Paired with the free in allocsound or in the destructor, so the sample outlives its rendering.
  s->hold();
  v->start(s, *settings, mode, MilliSecs());
  pending[w] = v;
  // Published last: the release store makes the fully started voice visible to the render thread,
  // which may pick it up at once.
  pendingwrite.store(next, std::memory_order_release);
  return v;
}

// ---- Rendering -------------------------------------------------------------------------

void mixer::drain(int now) {
  // Voices that waited for room in the free ring go first.
  while (overflow) {
    const int w = freewrite.load(std::memory_order_relaxed);
    const int next = (w + 1) % kMixerRing;
    if (next == freeread.load(std::memory_order_acquire)) break;
    sound* v = overflow;
    overflow = v->next;
    v->next = nullptr;
    freering[w] = v;
    freewrite.store(next, std::memory_order_release);
  }
  int r = pendingread.load(std::memory_order_relaxed);
  const int w = pendingwrite.load(std::memory_order_acquire);
  while (r != w) {
    sound* v = pending[r];
    r = (r + 1) % kMixerRing;
    if (!v) break;
    v->next = active;
    active = v;
    // Every start is placed 20 ms after its request, so starts keep their spacing inside a render
    // step. Drained at 1015 ms, a voice started at 1000 waits 5 ms, or 220 frames, and one started
    // at 1010 waits 15 ms, or 661 frames. A voice drained later than its lead starts at once.
    v->delayframes = std::max(0, v->starttime + kStartLeadMs - now) * rate / 1000;
  }
  pendingread.store(r, std::memory_order_release);
}

// The voice must be in the active list, since recycle runs whether or not the search finds it.
void mixer::releasesound(sound* voice) {
  sound** link = &active;
  while (*link && *link != voice) link = &(*link)->next;
  if (*link) *link = voice->next;
  recycle(voice);
}

void mixer::recycle(sound* voice) {
  voice->state = kStateReleased;
  // Raised before the object is handed back, so that a slot still pointing at it drops it in Held.
  voice->serial = voice->serial + 1;
  const int w = freewrite.load(std::memory_order_relaxed);
  const int next = (w + 1) % kMixerRing;
  if (next == freeread.load(std::memory_order_acquire)) {
    // The voice is out of the active list by now, so its next link is free to chain the overflow;
    // drain moves these on once the ring has room.
    voice->next = overflow;
    overflow = voice;
    return;
  }
  voice->next = nullptr;
  freering[w] = voice;
  freewrite.store(next, std::memory_order_release);
}

void mixer::releaseall() {
  while (active) releasesound(active);
}

template <bool FX>
void mixer::walk(int samples) {
  // Read once, so all voices of this step are timed against the same moment.
  const int now = MilliSecs();
  drain(now);
  // link addresses the pointer that leads to the current voice, so a voice can be unlinked without
  // a special case for the list's head.
  sound** link = &active;
  while (sound* v = *link) {
    const int result = FX ? v->mixfx(acc, samples, now) : v->mix(acc[0], samples, now);
    bool release = result == kMixReleased;
    if (result == kMixEnded) {
      if (v->freewhendone) release = true;
      else v->state = kStateEnded;  // a channel's voice stays, ended, for queries
    }
    if (!release) {
      link = &v->next;
      continue;
    }
    *link = v->next;
    // Comes after the unlinking, because recycle overwrites the voice's next pointer.
    recycle(v);
  }
}

void mixer::mix(int samples) { walk<false>(count(samples)); }
void mixer::mixfx(int samples) { walk<true>(count(samples)); }

namespace {
inline int16_t Clamp16(int32_t v) { return int16_t(std::clamp(v, -32768, 32767)); }

void Convert(int32_t* bus, int16_t* out, int n) {
  for (int i = 0; i < n; i++) {
    // The bus carries four extra low bits: 16000 becomes 1000, and 600000 becomes 37500, which is
    // clamped to 32767.
    out[i] = Clamp16(bus[i] >> 4);
    bus[i] = 0;
  }
}
}  // namespace

void mixer::mix16(int16_t* out, int samples) {
  samples = count(samples);
  mix(samples);
  Convert(acc[0], out, samples);
}

void mixer::mix8(uint8_t* out, int samples) {
  samples = count(samples);
  mix(samples);
  for (int i = 0; i < samples; i++) {
    out[i] = uint8_t(std::clamp((acc[0][i] >> 16) + 128, 0, 255));
    acc[0][i] = 0;
  }
}

void mixer::mix16s(uint32_t* out, int samples) {
  samples = count(samples);
  mix(samples);
  for (int i = 0; i < samples; i++) {
    const int32_t add = acc[0][i] >> 8;
    // Adds to what `out` already holds, one bus sample to both 16-bit halves: 0x00010002 with an
    // add of 3 becomes 0x00040005. The halves are clamped separately, so neither carries into the
    // other.
    const int32_t lo = int16_t(out[i] & 0xFFFF) + add, hi = int16_t(out[i] >> 16) + add;
    out[i] = uint32_t(uint16_t(Clamp16(lo))) | uint32_t(uint16_t(Clamp16(hi))) << 16;
    acc[0][i] = 0;
  }
}

void mixer::mix16fx(int16_t* render, int16_t* const send[8], int samples) {
  // Resolved here as well as in mixfx, so the conversion covers exactly the samples that were
  // mixed.
  samples = count(samples);
  mixfx(samples);
  Convert(acc[0], render, samples);
  for (int k = 0; k < 8; k++) Convert(acc[1 + k], send[k], samples);
}
