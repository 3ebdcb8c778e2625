// A voice: one playing sample, and the settings of a channel. Every object a
// channel slot holds is a `sound`; one that never played is a settings
// object, whose values the next voice started on the channel takes over.
//
// The main thread writes the channel settings (targets, state bits, key-up)
// while the render thread reads them once per block; the render thread
// writes positions and levels that the main thread's getters read. Those
// words are relaxed atomics. Fields without a note belong to one thread, or
// are set before the voice is handed over through the pending ring.
#pragma once

#include <cstdint>

#include "audio/mixer/mixer_relaxed.h"
#include "audio/mixer/mixer_sample.h"

class mixer;

// State word values.
enum : int {
  kStateReleased = 0,
  kStateEnded = 1,
  kStateOnce = 2,
  kStateLooping = 4,
  kStatePaused = 16,
  kStateWavetable = 32,
};

// What sound::mix answers for one block.
enum : int { kMixPlaying = 0, kMixEnded = 1, kMixReleased = -1, kMixPaused = -2 };

// The settings part of a voice.
class output {
 public:
  mixer* owner = nullptr;
  relaxed<int> state{kStateEnded};
  int handle = 0;
  relaxed<int> freewhendone;
  int playstart = -1;
  int playend = -1;
  int fxmix[9] = {};
  int startdelay = 0;

  void setfxmixvalues(const int values[9]);
  void setfxmixvalue(int k, int v);
  int getfxmixvalue(int k) const;
  void setstartdelay(int ms);
  int getstartdelay() const { return startdelay; }
};

// One LFO of a voice, copied from the sample at the start.
struct voicelfo {
  int wave = 0;
  int timeflag = 0;
  float level = 1;
  relaxed<int> ratemhz;
  relaxed<float> ratehz;
  int offset = 0;
  int voffset = 0;
  float scale = 1;
  relaxed<float> value;  // the output of the current block
  float prevvalue = 0;   // the output of the previous block
};

// What a voice's start took from its channel's settings; a restart takes
// the same again.
struct startsettings {
  int startdelay = 0;
  int playstart = -1;
  int playend = -1;
  int fxmix[9] = {};
};

class sound : public output {
 public:
  // Renders one block of n samples (n / 2 frames) into the dry bus, or with
  // its sends into all nine buses; answers a kMix value.
  int mix(int32_t* acc, int n, int now);
  int mixfx(int32_t* const acc[9], int n, int now);

  // Main thread.
  void setrate(int r);
  void setvolume(int v);
  void setpan(int p);
  void setdepth(int d);
  int getrate(int which) const { return rate[which ? 1 : 0]; }
  int getvolume(int which) const { return volume[which ? 1 : 0]; }
  int getpan(int which) const { return pan[which ? 1 : 0]; }
  int getdepth(int which) const { return depth[which ? 1 : 0]; }
  int getposition() const;
  int getplayposition() const;
  int getplaytime() const;
  void setkeyup();
  int gethertzfreq() const;
  int getwavetrueplayposition() const;
  int getwaveplayposition() const;
  int getwavetable() const { return state & kStateWavetable; }
  int getwavelength() const;
  int getwavelpstart() const;
  int getwavetableplayhead() const { return wave; }
  int getwavetablerepeatplayhead() const { return waverepeat; }
  void setlforate(int k, float hz);
  int getlfo(int k) const;
  void restart();
  void stop() { stopped = 1; }
  // One envelope's level for this voice, as a block computes it, scaled by
  // depth / 4096; -1 once the envelope has finished.
  int adsr(int start, int depth, int delay, int attack, int decay, int sustain, int release, int last);
  static int envelope(int now, int start, int keyup, int delay, int attack, int decay, int sustain, int release,
                      int last);
  // Ends the voice (state 1) unless it is released (state 0).
  void endstate();

  // The start of a voice (main thread, before it is queued).
  void start(sample* s, const output& from, int mode, int now);

  sound* next = nullptr;  // the render thread's active list
  sample* samp = nullptr;  // the voice holds one hold on it
  startsettings settings;
  relaxed<uint32_t> serial;  // bumped at each release: a slot's hold is stale once it moves
  bool isvoice = false;      // was started (queued) at least once since it was made or taken

  relaxed<uint64_t> readpos, truepos, wavepos, truewavepos;  // 32.32 samples
  int64_t endpos = 0;
  int wavestep = 0;
  relaxed<int> wave, waverepeat;
  int lastvolume = 0;
  int blocks = 0;
  int lastpan = 0;
  relaxed<int> rate[2], volume[2], pan[2], depth[2];
  relaxed<int> starttime;
  int delayframes = 0;
  relaxed<int> keyuptime;  // clock of the release's start (a delayed key-up lies ahead); 0 none
  int keyupdelay = 0;  // main thread
  int envlevel[4] = {};
  relaxed<int> stopped;
  int delayms = 0;
  int gatetime = 0;
  voicelfo lfo[4];
  int lastphase[4] = {};
  int heldvalue[4] = {};
  int rotoron = 0;
  int rotorsteptime = 0;
  int rotorstep = 1;

 private:
  friend class mixer;
  // The restart handed from the main thread to the render thread: 0 none,
  // 1 ready, 2 the render thread takes it, 3 the main thread writes it.
  std::atomic<int> restartflag{0};
  struct {
    int now, delayms;
    uint64_t startpos;
    int64_t endpos;
  } restartdata{};
  struct blockstate;
  // How step, volume and pan run over a block.
  struct ramp {
    int64_t step;  // 16.16 frames a frame, at the start of the block
    int vol, pan;  // the block's end values
    int startvol, startpan;
    bool moving;   // anything changes within the block
    int64_t stepinc, volinc, paninc;
    int rightsign;  // -1: the right gain is negated (a negative depth)
  };
  void takerestart();
  void startsynthesis(int now);
  bool movewave(blockstate& b);
  bool settle(blockstate& b);
  template <bool Stereo, bool Byte, class Sink>
  bool frames(blockstate& b, const Sink& sink, int first, int count, const ramp& r);
  template <bool FX>
  int render(int32_t* const acc[9], int n, int now);
};
