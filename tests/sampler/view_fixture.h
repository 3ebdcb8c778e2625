// A bank for the views' tests: pairs whose sound is a plain run of words
// and whose channel plays where the test says, drawn on the recording 2D
// device. No audio engine runs.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "source/draw2d/mgraphics.h"
#include "source/sampler/voice.h"
#include "tests/draw2d/recording_driver.h"

// A sound that holds its words and says how many frames, channels and
// waves it has.
class ViewSound : public TSound {
 public:
  ViewSound(std::vector<int16_t> w, int ch, int wv = 1) : words(std::move(w)), channels(ch), waves(wv) {}
  void* GetAudioSample() override { return words.data(); }
  int GetAudioSampleLength() override { return int(words.size()) / channels; }
  int GetAudioSampleMono() override { return channels; }
  int WaveLength() override { return waves; }
  std::vector<int16_t> words;
  int channels, waves;
};

// A channel whose play state the test sets.
class ViewChannel : public TChannel {
 public:
  int Playing() override { return playing; }
  int GetPlayPosition() override { return position; }
  int GetWaveTablePlayhead() override { return playhead; }
  int playing = 0, position = 0, playhead = 0;
};

template <class Bank>
class ViewTestOf : public testing::Test {
 protected:
  void SetUp() override {
    MAlpha(1);
    SetDrawColor(255, 255, 255);
  }

  // Puts a pair at (v, sv) holding `words` (interleaved when stereo), with
  // CurrChannel set to the channel count.
  TVoice& Put(int v, int sv, std::vector<int16_t> words, int channels = 1, int waves = 1) {
    auto sound = std::make_shared<ViewSound>(std::move(words), channels, waves);
    auto voice = std::make_unique<TVoice>();
    voice->Sound = sound;
    voice->SamplePtr = sound->words.data();
    voice->CurrChannel = channels;
    TVoice& ref = *voice;
    // A pair put again takes its old pool entry.
    const int at = bank.Voc[v][sv];
    if (at > 0 && at < int(bank.VocRef.size()) && bank.VocRef[size_t(at)]) {
      bank.VocRef[size_t(at)] = std::move(voice);
    } else {
      bank.VocRef.push_back(std::move(voice));
      bank.Voc[v][sv] = int(bank.VocRef.size()) - 1;
    }
    auto ch = std::make_shared<ViewChannel>();
    bank.Channel[v][sv] = ch;
    channel = ch.get();
    return ref;
  }
  // A pair of `frames` frames of value 0.
  TVoice& Silent(int v, int sv, int frames, int channels = 1) {
    return Put(v, sv, std::vector<int16_t>(size_t(frames) * channels, 0), channels);
  }

  std::vector<DrawCall> Lines() const { return rec.Of(DrawCall::Line); }
  std::vector<DrawCall> Rects() const { return rec.Of(DrawCall::Rect); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const DrawCall& c : rec.Of(DrawCall::Text)) out.push_back(c.text);
    return out;
  }
  // The waveform's segments: lines one column wide, from (c, previous row)
  // to (c + 1, row).
  std::vector<DrawCall> Segments() const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : Lines())
      if (c.xy[2] == c.xy[0] + 1) out.push_back(c);
    return out;
  }
  // The lines, rectangles and texts drawn in one colour; a text by its words.
  std::vector<DrawCall> LinesIn(int r, int g, int b) const { return In(DrawCall::Line, r, g, b); }
  std::vector<DrawCall> RectsIn(int r, int g, int b) const { return In(DrawCall::Rect, r, g, b); }
  const DrawCall* TextCall(const std::string& text) const {
    for (const DrawCall& c : rec.calls)
      if (c.kind == DrawCall::Text && c.text == text) return &c;
    return nullptr;
  }
  static bool Coloured(const DrawCall& c, int r, int g, int b) { return c.r == r && c.g == g && c.b == b; }
  // Vertical lines of one colour, as their x.
  std::vector<float> Marks(int r, int g, int b) const {
    std::vector<float> out;
    for (const DrawCall& c : Lines())
      if (c.r == r && c.g == g && c.b == b && c.xy[0] == c.xy[2] && c.xy[1] != c.xy[3]) out.push_back(c.xy[0]);
    return out;
  }

  std::vector<DrawCall> In(DrawCall::Kind kind, int r, int g, int b) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : rec.Of(kind))
      if (Coloured(c, r, g, b)) out.push_back(c);
    return out;
  }

  RecordingDriver rec;
  Bank bank;
  ViewChannel* channel = nullptr;  // the channel of the pair put last
};

using ViewTest = ViewTestOf<TVoices>;

// Two view coordinates that are the same but for float rounding.
inline bool Near(float a, float b) { return std::fabs(a - b) < 1e-5f; }
