#include <cmath>

#include "tests/sampler/view_fixture.h"

namespace {

// A sound whose four LFOs the test sets; shape point k of every shape reads
// k - 500, and the fills of the shape table are counted.
class LFOSound : public ViewSound {
 public:
  LFOSound() : ViewSound(std::vector<int16_t>(10, 0), 1) {}
  int InitFunctions() override { return ++fills, 0; }
  int GetFunction(int wave, int point) override { return wave >= 0 && wave <= 9 ? point - 500 : 0; }
  int GetLFOWave(int k) override { return In(k) ? wave[k] : 0; }
  int GetLFOHertzRate(int k) override { return In(k) ? rate[k] : 0; }
  int GetLFOOffset(int k) override { return In(k) ? offset[k] : 0; }
  int GetLFOVertical(int k) override { return In(k) ? vertical[k] : 0; }
  int GetLFOScale(int k) override { return In(k) ? scale[k] : 0; }
  static bool In(int k) { return k >= 0 && k < 4; }
  int wave[4] = {}, rate[4] = {}, offset[4] = {}, vertical[4] = {}, scale[4] = {1000, 1000, 1000, 1000};
  int fills = 0;
};

class LFOViewTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    LFOHasBeenSetup = 0;
  }
  void TearDown() override { LFOHasBeenSetup = 0; }
  LFOSound& Lfo(int v, int sv) {
    auto sound = std::make_shared<LFOSound>();
    Silent(v, sv, 10).Sound = sound;
    return *sound;
  }
  // The curve's line ends (x, y), in order.
  std::vector<std::pair<float, float>> Curve() const {
    std::vector<std::pair<float, float>> out;
    for (const DrawCall& c : LinesIn(220, 220, 160)) out.emplace_back(c.xy[2], c.xy[3]);
    return out;
  }
};

// x 10, y 20, w 200, h 200: mid 120, amp 98.
constexpr int kLfoX = 10, kLfoY = 20, kLfoW = 200, kLfoH = 200, kLfoMid = 120;
double Height(int c, int point, double scale = 1) { return c + 98 * (-(point - 500) / 1000.0) * scale; }

TEST_F(LFOViewTest, EmptyPairAndTheOneFillOfTheShapeTable) {
  EXPECT_EQ(bank.DisplayLFO(2, 2, 0, kLfoX, kLfoY, kLfoW, kLfoH), 0);
  EXPECT_EQ(Lines().size(), 5u);  // the frame and the panel's centre line
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(LFOHasBeenSetup, 0);

  LFOSound& first = Lfo(1, 1);
  bank.DisplayLFO(1, 1, 0, kLfoX, kLfoY, kLfoW, kLfoH);
  bank.DisplayLFO(1, 1, 0, kLfoX, kLfoY, kLfoW, kLfoH);
  LFOSound& second = Lfo(1, 2);
  bank.DisplayLFO(1, 2, 0, kLfoX, kLfoY, kLfoW, kLfoH);
  EXPECT_EQ(first.fills, 1);
  EXPECT_EQ(second.fills, 0);
  EXPECT_EQ(LFOHasBeenSetup, 1);
}

TEST_F(LFOViewTest, ColumnsReadTheShapeFromOffsetAtRate) {
  LFOSound& s = Lfo(1, 1);
  // At a rate equal to the width inner column i reads point i; at rate 0
  // every inner column reads the offset's point. The first column reads
  // point 0 and the last point 999 whatever the offset and rate.
  for (int rate : {kLfoW, 0}) {
    s.rate[0] = rate, s.offset[0] = rate ? 0 : 300;
    rec.calls.clear();
    bank.DisplayLFO(1, 1, 0, kLfoX, kLfoY, kLfoW, kLfoH);
    const auto curve = Curve();
    ASSERT_EQ(curve.size(), 2u + (kLfoW - 2) + 2);
    EXPECT_FLOAT_EQ(curve[0].second, float(Height(kLfoMid, 0)));
    for (int i = 1; i <= kLfoW - 2; i++) {
      EXPECT_EQ(curve[1 + i].first, kLfoX + i);
      EXPECT_FLOAT_EQ(curve[1 + i].second, float(Height(kLfoMid, rate ? i : 300))) << rate << " " << i;
    }
    EXPECT_FLOAT_EQ(curve[kLfoW].second, float(Height(kLfoMid, 999)));
    EXPECT_EQ(curve[kLfoW + 1], std::make_pair(float(kLfoX + kLfoW - 1), float(kLfoMid)));  // back to the centre line
  }
}

TEST_F(LFOViewTest, VerticalOffsetScaleNamesAndLabels) {
  LFOSound& s = Lfo(1, 1);
  s.wave[0] = 1, s.rate[0] = 250, s.vertical[0] = 1000;
  bank.DisplayLFO(1, 1, 0, kLfoX, kLfoY, kLfoW, kLfoH);
  // An offset of 1000 lifts the LFO's centre line by half the height, to y.
  const std::vector<DrawCall> grey = LinesIn(105, 105, 105);
  ASSERT_EQ(grey.size(), 6u);
  EXPECT_TRUE(grey[5].xy[1] == kLfoY && grey[5].xy[3] == kLfoY && grey[5].xy[2] == kLfoX + kLfoW);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Triangle", "250 ms"}));
  EXPECT_TRUE(TextCall("Triangle")->xy[0] == kLfoX + 3 && TextCall("Triangle")->xy[1] == kLfoY);
  EXPECT_EQ(TextCall("250 ms")->xy[1], kLfoY + kLfoH - 20);

  // A scale of 0 lays the curve on the LFO's centre line; an unknown shape
  // has no name.
  s.scale[0] = 0, s.vertical[0] = 0, s.wave[0] = 12;
  rec.calls.clear();
  bank.DisplayLFO(1, 1, 0, kLfoX, kLfoY, kLfoW, kLfoH);
  for (const auto& p : Curve()) EXPECT_EQ(p.second, kLfoMid);
  EXPECT_EQ(Texts(), std::vector<std::string>{"250 ms"});

  // An LFO number out of range shows the active LFO's name and label, and
  // its curve lies flat on the panel's centre line.
  s.wave[2] = 4, s.rate[2] = 77, s.scale[0] = 1000;
  bank.Pair(1, 1)->ActiveLFO = 2;
  rec.calls.clear();
  bank.DisplayLFO(1, 1, 7, kLfoX, kLfoY, kLfoW, kLfoH);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Square", "77 ms"}));
  for (const auto& p : Curve()) EXPECT_EQ(p.second, kLfoMid);
}

}  // namespace
