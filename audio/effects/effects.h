// The eight stereo delay units behind the effect sends, the saturating sums
// that wire them, and the ten routes between the send buses, the units and
// the output. Everything here but the parameter setters runs on the render
// thread; all of it works on interleaved stereo blocks of at most 8192
// samples (4096 frames).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

constexpr int kFXUnits = 8;
constexpr int kFXBlock = 8192;   // samples of the largest block
constexpr int kFXLine = 32768;   // samples of an echo line or pre-delay ring
constexpr int kFXSwitchOn = 969;  // the switch word that turns the effect path on

// One side of a unit's parameters, as the codes 1..8 (left) and 101..108
// (right) set them.
struct DelaySide {
  float tap = 0;        // 2: level of the tap in the output
  float echo = 0;       // 1: level of the echo in the output
  float feedback = 0;   // 3: level at which the tap feeds the echo line
  float decay = 0;      // 4: factor on the echo each time the line comes round
  int length = 0;       // 5: echo line length, 0..32768
  int predelay = 0;     // 6: pre-delay, 0..32767
  float direct = 0;     // 8: level of the undelayed input in the tap
  float predelayed = 0; // 7: level of the pre-delayed input in the tap
};

// The parameters of one unit. The main thread writes them while the render
// thread runs, so each is one atomic word, read once per block.
struct DelayParams {
  std::atomic<float> tap[2], echo[2], feedback[2], decay[2], direct[2], predelayed[2];
  std::atomic<int> length[2], predelay[2];
  std::atomic<float> incross, fbcross, speed;
};

class DelayFX {
 public:
  DelayFX();
  ~DelayFX();
  DelayFX(const DelayFX&) = delete;
  DelayFX& operator=(const DelayFX&) = delete;

  // Allocates and clears one unit with every parameter and position at 0,
  // and sets the route to 0. Made on the main thread when the device opens.
  void init(int unit, int bufferLength, int lineLength);

  // Runs unit `unit` over n samples of `source` (n < 1: 8192) into its unit
  // buffer, then its speed pass. The source may be the unit's own buffer.
  void compute(int unit, const int16_t* source, int ringLength, int n);

  // Runs one route (0..9) over the send buffers into `render`, which holds
  // the dry mix. False for any other route: the caller renders plain.
  bool route(int route, int16_t* render, int16_t* const send[kFXUnits], int n);

  int16_t* unitbuffer(int unit) { return units_[unit].buffer.get(); }

  // The parameter codes of the interface: 1..8, 101..108 and 201..203 for
  // units 0..7, and 969 the switch (unit ignored). setparam ignores codes
  // outside the table and units outside 0..7 and holds lengths, pre-delays
  // and speed to what the lines and the speed pass can take.
  void setparam(int code, int unit, int value);
  int getparam(int code, int unit) const;

  std::atomic<int> fxroute{0};
  std::atomic<int> fxswitch{0};

 private:
  struct Unit {
    std::unique_ptr<int16_t[]> buffer, lineL, lineR, ringL, ringR;
    int preposL = 0, preposR = 0, echoposL = 0, echoposR = 0;
  };
  void speedpass(int unit, int n);
  std::atomic<float>* floatparam(int code, int unit);
  std::atomic<int>* intparam(int code, int unit);

  Unit units_[kFXUnits];
  DelayParams params_[kFXUnits];
};

// dest[i] := clamp(dest[i] + sources[0][i] + ... , -32768..32767), summed in
// 32 bits and clamped once.
template <class... Sources>
void combine(int16_t* dest, int n, const Sources*... sources) {
  for (int i = 0; i < n; i++) {
    int32_t v = dest[i];
    ((v += sources[i]), ...);
    dest[i] = int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
  }
}

void zerobuffer(int16_t* buffer, int n);

// A stand-alone record of one unit's parameters; the mixer keeps its own.
struct fxdata {
  float left[4] = {};
  int leftint[2] = {};
  float right[4] = {};
  int rightint[2] = {};
  float crossover[2] = {};
  void init() {}
  void setleft(float f1, float f2, int i3, float f4, float f5, int i6);
  void setright(float f1, float f2, int i3, float f4, float f5, int i6);
  void setcrossover(float f1, float f2);
};
