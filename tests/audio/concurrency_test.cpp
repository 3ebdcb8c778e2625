// A render thread of the test's own pulls the manual device while the main
// thread starts, changes, stops and frees voices and channels. Also run in
// a ThreadSanitizer build by the test command.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "audio/mixer/mixer.h"
#include "audio/mixer/mixer_device.h"
#include "platform/system/runtime.h"

namespace {

// Pulls steps of 256 frames: freely, or only as many as it is allowed. A
// step already under way when the test holds the thread or starts counting
// is never taken for one that began after.
class RenderThread {
 public:
  explicit RenderThread(manualaudio* device)
      : thread_([this, device] {
          std::vector<int16_t> out(2 * 4096);
          while (!stop_.load()) {
            int allowed = budget_.load();
            if (allowed == 0) {
              parked_.store(asked_.load());  // seen the hold: no step under way
              std::this_thread::yield();
              continue;
            }
            if (allowed > 0 && !budget_.compare_exchange_weak(allowed, allowed - 1)) continue;
            device->pull(out.data(), 256);
            steps_.fetch_add(1);
          }
        }) {}
  ~RenderThread() { Stop(); }
  void Stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
  }
  // Waits until the running thread has run `n` steps that began after the
  // call: one more ends first when a step was under way.
  void Wait(long n) {
    const long until = steps_.load() + n + 1;
    while (steps_.load() < until) std::this_thread::yield();
  }
  // Holds the thread and waits until it stands still.
  void Hold() {
    budget_.store(0);
    Parked();
  }
  void Run() { budget_.store(-1); }
  // From a hold: lets the thread run `n` steps, then waits until they are
  // done and it stands still again.
  void Step(int n) {
    const long until = steps_.load() + n;
    budget_.store(n);
    while (steps_.load() < until) std::this_thread::yield();
    Parked();
  }

 private:
  // The thread answers a request only from its held state, read after the
  // request was made.
  void Parked() {
    const long request = asked_.fetch_add(1) + 1;
    while (parked_.load() < request) std::this_thread::yield();
  }
  std::atomic<bool> stop_{false};
  std::atomic<int> budget_{-1};
  std::atomic<long> steps_{0};
  std::atomic<long> asked_{0}, parked_{0};
  std::thread thread_;
};

// A fixed little generator: the run is the same every time.
struct Lcg {
  uint32_t s = 2463534242u;
  int operator()(int n) {
    s = s * 1664525u + 1013904223u;
    return int((s >> 8) % uint32_t(n));
  }
};

sample* Sample(int frames, int loop) {
  std::vector<int16_t> v(static_cast<size_t>(frames));
  for (int i = 0; i < frames; i++) v[size_t(i)] = int16_t((i * 331) % 20000 - 10000);
  return fa_CreateSound(frames, 16, 1, 44100, v.data(), loop);
}

TEST(MixerThreads, ThousandsOfChannelOperationsAgainstARunningRenderer) {
  auto* device = new manualaudio();
  ASSERT_EQ(fa_Reset(device), 0);
  sample* samples[] = {Sample(300, 0), Sample(3000, 0), Sample(800, 1)};
  fa_SetSoundADSR(samples[1], 0, 0, 2, 3, 2000, 4);
  fa_SetSoundModMatrix(samples[1], 4, 12, 1);
  fa_SetSoundIsWavetable(samples[2], 1);
  fa_SetSoundLoopLength(samples[2], 200);
  fa_SetSoundWaveLength(samples[2], 4);
  {
    RenderThread render(device);
    Lcg rng;
    std::set<int> live;
    auto any = [&] {
      auto it = live.begin();
      std::advance(it, rng(int(live.size())));
      return *it;
    };
    auto take = [&](int h) {
      if (h == 0) return;
      EXPECT_TRUE(live.insert(h).second) << "handle " << h << " handed out twice";
      for (int other : live)
        EXPECT_TRUE(other == h || (other & 4095) != (h & 4095)) << "slot " << (h & 4095) << " twice";
    };
    for (int i = 0; i < 30000; i++) {
      const int op = live.empty() ? 0 : rng(14);
      const int h = live.empty() ? 0 : any();
      sample* s = samples[rng(3)];
      switch (op) {
        case 0: take(fa_AllocChannel()); break;
        case 1: case 2: EXPECT_EQ(fa_PlaySound(s, rng(4) == 0, h), h); break;
        case 3: {
          const int fresh = fa_PlaySound(s, 0, 0);
          if (fresh) {
            take(fresh);
            if (rng(2)) {
              fa_FreeChannel(fresh);
              live.erase(fresh);
            }
          }
          break;
        }
        case 4: fa_SetChannelVolume(h, float(rng(200)) / 100); fa_SetChannelPan(h, float(rng(200) - 100) / 100); break;
        case 5: fa_SetChannelRate(h, float(rng(300)) / 100); fa_SetChannelDepth(h, -0.5f); break;
        case 6: fa_SetChannelPaused(h, rng(2)); break;
        case 7: fa_StopChannel(h); live.erase(h); break;
        case 8: fa_FreeChannel(h); live.erase(h); break;
        case 9: fa_ChannelRestart(h); break;
        case 10: fa_ChannelKeyUp(h); break;
        case 11: fa_SetChannelAllFXSend(h, rng(100), 0, 0, 0, 0, 0, 0, 0, 1000); fa_SetChannelStartDelay(h, rng(4)); break;
        case 12: fa_SetChannelWavetable(h, rng(2)); fa_SetChannelLFORate(h, rng(4), 3.5f); break;
        case 13:
          fa_ChannelStatus(h), fa_ChannelPosition(h), fa_ChannelPlayPosition(h), fa_ChannelWaveTablePlayhead(h);
          fa_GetChannelLFO(h, 0), fa_ChannelPlayTime(h), fa_GetChannelHertzFreq(h);
          break;
      }
      if (i % 1000 == 0) render.Wait(1);
    }
    // Every channel's last voice is rendered to its end: none was lost.
    for (int h : live) {
      fa_SetChannelStartDelay(h, 0);
      fa_SetChannelRate(h, 1.0f);
      fa_SetChannelVolume(h, 1.0f);
      ASSERT_EQ(fa_PlaySound(samples[0], 0, h), h);
    }
    const int start = MilliSecs();
    bool ended = false;
    while (!ended && MilliSecs() - start < 20000) {
      render.Wait(2);
      ended = std::all_of(live.begin(), live.end(), [](int h) { return fa_ChannelStatus(h) == 1; });
    }
    EXPECT_TRUE(ended);
  }
  fa_Close();
  // Each voice held its sample once and let go once.
  for (sample* s : samples) {
    EXPECT_EQ(s->holders.load(), 1);
    fa_FreeSound(s);
  }
}

// Far more voices end together than the free ring holds: none is lost, so
// a second round of as many voices makes no new objects.
TEST(MixerThreads, AFullFreeRingLosesNoVoice) {
  auto* device = new manualaudio();
  ASSERT_EQ(fa_Reset(device), 0);
  sample* s = Sample(2000, 0);
  {
    RenderThread render(device);
    std::vector<int> made;
    for (int round = 0; round < 2; round++) {
      render.Hold();
      for (int batch = 0; batch < 3; batch++) {
        for (int k = 0; k < 3500; k++) {
          const int h = fa_PlaySound(s, 0, 0);
          ASSERT_NE(h, 0);
          fa_FreeChannel(h);  // the voice plays on and is released when it ends
        }
        render.Step(1);  // drained (and the free ring refilled) before the next batch
      }
      made.push_back(device->mix()->objectcount());
      render.Run();  // 10500 voices end and come back while nothing takes them
      render.Wait(100);
    }
    EXPECT_GE(made[0], 10500);
    EXPECT_EQ(made[1], made[0]);
  }
  fa_Close();
  EXPECT_EQ(s->holders.load(), 1);
  fa_FreeSound(s);
}

}  // namespace
