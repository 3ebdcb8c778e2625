// The effect path: parameter codes, the warm-up, routes, one delay unit
// against a per-frame reference, and the send buses.
#include <cmath>

#include "tests/audio/mixer_fixture.h"

namespace {

// Adds the warm-up, pass-through units and a silence check to the manual device, where a Pull of
// up to 4096 frames is one render step unless the test passes a smaller step.
class Effects : public MixerTest {
 protected:
  // The effect path takes over after 21 render steps, counted in steps and not in frames, so 21
  // short pulls leave the next one on it. The tests here set code 969 first.
  void WarmUp() {
    for (int k = 0; k < 21; k++) Pull(64);
  }
  // Every unit passes its input through unchanged.
  void IdentityUnits() {
    // Codes 2 and 8 belong to one side and 102 and 108 to the other. With the direct input and the
    // tap both at 1.0 and the echo and delayed levels still 0, output equals input.
    for (int u = 0; u < 8; u++)
      for (int side : {0, 100}) {
        fa_SetGlobalFX(2 + side, u, 100);  // tap level
        fa_SetGlobalFX(8 + side, u, 100);  // direct input level
      }
  }
  // Exact zero, with no tolerance: a single sample of 1 counts as sound. An empty buffer counts as
  // silent.
  bool Silent(const std::vector<int16_t>& out) {
    return std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; });
  }
};

TEST_F(Effects, ParameterCodes) {
  struct Case {
    int code, value, readback;
  } cases[] = {
      {1, 53, 52},    {101, 50, 50},  {2, 100, 100},  {103, 33, 33},  {4, 251, 250},  {104, 1000, 1000},
      {5, 4410, 4410}, {105, 40000, 32768}, {6, 100, 100}, {106, -5, 0}, {6, 40000, 32767}, {7, 25, 25},
      {108, 75, 75},  {201, 30, 30},  {202, 45, 45},  {203, -50, -50}, {203, 250, 100},
  };
  // Each value is read back right after it is set, since codes such as 6 and 203 come up twice.
  // Readback can fall one short (53 gives 52, as truncating a float 0.53 would), and lengths and
  // speed are limited: 40000 becomes 32768 for code 105 but 32767 for code 6.
  for (const Case& c : cases) {
    EXPECT_EQ(fa_SetGlobalFX(c.code, 3, c.value), 0);
    EXPECT_EQ(fa_GetGlobalFX(c.code, 3), c.readback) << c.code << " " << c.value;
  }
  // Codes that name no parameter must read 0 even after a set, including the neighbours of the
  // valid ranges.
  for (int code : {0, 9, 100, 109, 200, 204, 970}) {
    fa_SetGlobalFX(code, 3, 77);
    EXPECT_EQ(fa_GetGlobalFX(code, 3), 0) << code;
  }
  fa_SetGlobalFX(1, 8, 40);  // no unit 8
  fa_SetGlobalFX(1, -1, 40);
  // A write outside units 0 to 7 must neither read back nor land in unit 0.
  EXPECT_EQ(fa_GetGlobalFX(1, 8), 0);
  EXPECT_EQ(fa_GetGlobalFX(1, 0), 0);

  fa_SetGlobalFX(969, 0, 1);
  // Code 969 is one switch for the whole engine, so the unit number does not matter: set through
  // unit 0, read through unit 5.
  EXPECT_EQ(fa_GetGlobalFX(969, 5), 1);
  fa_SetGlobalFX(969, 0, 2);
  // Only the value 1 reads back as on; 2 turns the switch off again.
  EXPECT_EQ(fa_GetGlobalFX(969, 5), 0);
  fa_SetGlobalFXRoute(7);
  EXPECT_EQ(fa_GetGlobalFXRoute(), 7);
  // Closing drops the switch and the route. TearDown closes once more, so a second close has to be
  // harmless.
  fa_Close();
  EXPECT_EQ(fa_GetGlobalFX(969, 0), 0);
  EXPECT_EQ(fa_GetGlobalFXRoute(), 0);
}

// With direct level 0 the effect path is silent, so the dry steps show.
TEST_F(Effects, TheFirst21StepsStayPlain) {
  fa_SetGlobalFX(969, 0, 1);
  const int h = fa_AllocChannel();
  fa_SetChannelAllFXSend(h, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  fa_PlaySound(Mono16(Ramp(100000)), 0, h);
  for (int step = 1; step <= 25; step++) {
    const auto out = Pull(256);
    const bool sounding = !Silent(out);
    // Steps 1 to 3 end at frame 768, before the lead of 882 is over, so step 4 is the first with
    // sound. Step 22 is the first on the effect path.
    EXPECT_EQ(sounding, step >= 4 && step <= 21) << step;  // 882 frames of lead first
  }
}

TEST_F(Effects, RoutesOutsideTheTableRenderPlain) {
  fa_SetGlobalFX(969, 0, 1);
  WarmUp();
  for (int route : {10, -1}) {
    fa_SetGlobalFXRoute(route);
    const int h = fa_AllocChannel();
    fa_SetChannelAllFXSend(h, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    const auto s = Ramp(20000);
    fa_PlaySound(Mono16(s), 0, h);
    const auto out = Pull(2 * 4096);
    // Frame 5000 lies in the second step, past the fade-in, so the sample shows there unscaled.
    EXPECT_EQ(out[2 * 5000], s[5000 - 882]) << route;  // full level, direct 0 or not
    fa_StopChannel(h);
    Pull(64);
  }
}

// After the warm-up with every unit at 0, the effect path is the dry mix at
// each sample's direct level.
TEST_F(Effects, WarmStateEqualsThePlainPathAtFullDirectLevel) {
  auto render = [&](bool fx, int direct) {
    // Each pass starts on a fresh device and engine, so that voices and step counts match between
    // passes. Pull reads through this member, so it has to point to the new device.
    device = new manualaudio();
    fa_Reset(device);
    fa_SetGlobalFX(969, 0, fx ? 1 : 0);
    WarmUp();
    const int a = fa_AllocChannel(), b = fa_AllocChannel();
    // The bus sends are above 0 on purpose: they feed units whose levels are 0 and must add
    // nothing to the dry mix.
    fa_SetChannelAllFXSend(a, 20, 0, 0, 0, 0, 0, 0, 100, direct);
    fa_SetChannelAllFXSend(b, 0, 50, 0, 0, 0, 0, 0, 0, direct);
    // Pan and a fractional rate make the two sides differ and bring in interpolation, so the
    // comparison covers more than a plain copy.
    fa_SetChannelPan(b, -0.3f);
    fa_SetChannelRate(b, 0.77f);
    fa_PlaySound(Mono16(Ramp(30000)), 0, a);
    fa_PlaySound(Mono16(Ramp(30000, 911, 50000)), 0, b);
    return Pull(4 * 4096, 1000);
  };
  const auto plain = render(false, 1000);
  EXPECT_FALSE(Silent(plain));
  EXPECT_EQ(render(true, 1000), plain);
  // The silence proves that the fx pass really took the effect path; the plain path would still
  // sound at direct level 0.
  EXPECT_TRUE(Silent(render(true, 0)));
}

// The unit's steps written out frame by frame.
struct Reference {
  // Levels are fractions, index 0 the left side and 1 the right. x crosses the sides at the input,
  // y in the feedback.
  float tap[2], echo[2], fb[2], decay[2], direct[2], delayed[2], x, y, speed;
  int len[2], pre[2];
  std::vector<int16_t> ring[2] = {std::vector<int16_t>(32770), std::vector<int16_t>(32770)};
  std::vector<int16_t> line[2] = {std::vector<int16_t>(32770), std::vector<int16_t>(32770)};
  // Positions in the pre-delay ring and the echo line. They outlive a Run, so the next block
  // carries on where the last one ended.
  int pp[2] = {0, 0}, ep[2] = {0, 0};

  // Truncates toward zero and then wraps to 16 bits instead of clamping: 40000.7 becomes -25536.
  static int16_t S(double v) { return int16_t(int64_t(v)); }
  std::vector<int16_t> Run(const std::vector<int16_t>& in) {
    const int n = int(in.size());
    std::vector<int16_t> out(in.size());
    for (int i = 0; i < n; i += 2) {
      const int16_t a[2] = {S(x * in[size_t(i + 1)] + (1 - x) * in[size_t(i)]),
                            S(x * in[size_t(i)] + (1 - x) * in[size_t(i + 1)])};
      int16_t y16[2], e[2];
      for (int c = 0; c < 2; c++) {
        // The write comes before the read, so a pre-delay of 0 hears the current frame. With 3, a
        // sample written now is read three frames later.
        ring[c][size_t((pre[c] + pp[c]) % 32768)] = a[c];
        const int16_t d = ring[c][size_t(pp[c])];
        pp[c] = (pp[c] + 1) % 32768;
        y16[c] = S(d * delayed[c] + a[c] * direct[c]);
        e[c] = S(line[c][size_t(ep[c])] * decay[c]);
      }
      // Truncation happens twice, once on the feedback product and once after the 0.7. Merging the
      // two would shift some results by one.
      const int64_t tL = int64_t(0.7 * double(e[0] + int64_t(y16[0] * double(fb[0]))));
      const int64_t tR = int64_t(0.7 * double(int64_t(y16[1] * double(fb[1])) + e[1]));
      line[0][size_t(ep[0])] = S(y * float(tR) + (1 - y) * float(tL));
      line[1][size_t(ep[1])] = S(y * float(tL) + (1 - y) * float(tR));
      for (int c = 0; c < 2; c++) {
        // Lengths 0 and 1 both keep the position at 0, so each gives an echo one frame late.
        if (++ep[c] >= len[c]) ep[c] = 0;
        out[size_t(i + c)] = S(y16[c] * tap[c] + e[c] * echo[c]);
      }
    }
    // Speed 0 gives a step of 1 and copies each sample onto itself; -1 would give 0 and skip the
    // pass.
    const float s = speed + 1.0f;
    if (s > 0)
      for (int i = 0; i < n; i += 2) {
        int p = int(float(i) * s), q = int(float(i + 1) * s);
        // One subtraction is enough while the step is at most 2, as p then stays below 2n.
        if (p >= n) p -= n;
        if (q >= n) q -= n;
        // This works in place, so a read may meet a value already replaced. At step 0.5, frame 2
        // takes frame 1, which already holds frame 0, and the whole block collapses to its first
        // frame.
        out[size_t(i)] = out[size_t(p / 2 * 2)];
        out[size_t(i + 1)] = out[size_t(q / 2 * 2 + 1)];
      }
    return out;
  }
};

TEST_F(Effects, OneUnitAgainstAPerFrameReference) {
  struct Case {
    const char* name;
    int tap, echo, fb, decay, len, pre, direct, delayed, x, y, speed;
  } cases[] = {
      {"pre-delay 0", 100, 0, 0, 0, 0, 0, 50, 50, 0, 0, 0},
      {"echo length 0", 60, 80, 70, 900, 0, 3, 100, 40, 0, 0, 0},
      {"echo length 1", 60, 80, 70, 900, 1, 3, 100, 40, 0, 0, 0},
      {"feedback and crossovers", 70, 90, 60, 800, 7, 5, 80, 60, 30, 40, 0},
      {"speed 100", 100, 50, 50, 500, 5, 2, 100, 0, 10, 10, 100},
      {"speed -50", 100, 50, 50, 500, 5, 2, 100, 0, 10, 10, -50},
  };
  std::vector<int16_t> in(64);
  for (int i = 0; i < 64; i++) in[size_t(i)] = int16_t((i * 7919) % 20000 - 10000);
  for (const Case& c : cases) {
    // A new unit and a new reference for each case, so that no echo from the last one leaks in.
    DelayFX fx;
    fx.init(2, kFXBlock, kFXLine);
    Reference r{};
    auto set = [&](int code, int value, float* into, float scale) {
      fx.setparam(code, 2, value);
      fx.setparam(code + 100, 2, value);
      into[0] = into[1] = float(value) / scale;
    };
    set(2, c.tap, r.tap, 100);
    set(1, c.echo, r.echo, 100);
    set(3, c.fb, r.fb, 100);
    set(4, c.decay, r.decay, 1000);
    set(8, c.direct, r.direct, 100);
    set(7, c.delayed, r.delayed, 100);
    fx.setparam(5, 2, c.len), fx.setparam(105, 2, c.len);
    fx.setparam(6, 2, c.pre), fx.setparam(106, 2, c.pre);
    r.len[0] = r.len[1] = c.len;
    r.pre[0] = r.pre[1] = c.pre;
    fx.setparam(201, 2, c.x), fx.setparam(202, 2, c.y), fx.setparam(203, 2, c.speed);
    r.x = float(c.x) / 100, r.y = float(c.y) / 100, r.speed = float(c.speed) / 100;
    // Three blocks of the same input check that delay lines and positions carry over from block to
    // block.
    for (int block = 0; block < 3; block++) {
      const auto want = r.Run(in);
      fx.compute(2, in.data(), kFXLine, 64);
      const std::vector<int16_t> got(fx.unitbuffer(2), fx.unitbuffer(2) + 64);
      EXPECT_EQ(got, want) << c.name << " block " << block;
      if (c.speed == -50) {
        for (int i = 0; i < 64; i += 2) EXPECT_EQ(got[size_t(i)], got[0]) << i;
      }
    }
  }
}

TEST_F(Effects, EachRouteHearsItsBuses) {
  // Indexed by route: the digits are the buses that do not reach the output. Route 4 drops buses 1
  // and 2.
  const char* unheard[10] = {"", "7", "1357", "1245", "12", "1246", "357", "37", "67", "7"};
  fa_SetGlobalFX(969, 0, 1);
  IdentityUnits();
  WarmUp();
  const auto s = Ramp(200000);
  sample* smp = Mono16(s);
  for (int route = 0; route < 10; route++) {
    fa_SetGlobalFXRoute(route);
    for (int bus = 0; bus < 8; bus++) {
      const int h = fa_AllocChannel();
      fa_SetChannelFXSend(h, bus, 100);
      // Without the direct level, sound can come only through the bus under test.
      fa_SetChannelFXSend(h, 8, 0);
      fa_PlaySound(smp, 0, h);
      // Skips the lead and the fade-in, so silence afterwards is down to the routing.
      Pull(4096);
      const bool heard = !Silent(Pull(256));
      EXPECT_EQ(heard, std::string(unheard[route]).find(char('0' + bus)) == std::string::npos)
          << "route " << route << " bus " << bus;
      fa_StopChannel(h);
      Pull(64);
    }
  }
  // Route 4 takes bus 3 through units 2 and 3: a muted unit 2 silences it.
  fa_SetGlobalFXRoute(4);
  fa_SetGlobalFX(2, 2, 0);
  fa_SetGlobalFX(102, 2, 0);
  const int h = fa_AllocChannel();
  fa_SetChannelAllFXSend(h, 0, 0, 0, 100, 0, 0, 0, 0, 0);
  fa_PlaySound(smp, 0, h);
  Pull(4096);
  EXPECT_TRUE(Silent(Pull(256)));
}

TEST_F(Effects, TheLaterStartsSendLevelsWin) {
  fa_SetGlobalFX(969, 0, 1);
  IdentityUnits();
  WarmUp();
  sample* smp = Mono16(Ramp(200000));
  const int a = fa_AllocChannel(), b = fa_AllocChannel();
  fa_SetChannelAllFXSend(a, 100, 0, 0, 0, 0, 0, 0, 0, 0);
  fa_SetChannelAllFXSend(b, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  fa_PlaySound(smp, 0, a);
  Pull(4096);
  EXPECT_FALSE(Silent(Pull(256)));
  fa_PlaySound(smp, 0, b);  // the sample now sends nothing, for both voices
  EXPECT_TRUE(Silent(Pull(4096)));
  // Voice a still counts as playing; it is inaudible, not stopped.
  EXPECT_EQ(fa_ChannelStatus(a), 2);
}

TEST_F(Effects, ADelayedStartLandsOnTheSameFrameOnEveryBus) {
  const auto s = Ramp(20000);
  const int h = fa_AllocChannel();
  fa_SetChannelAllFXSend(h, 100, 100, 100, 100, 100, 100, 100, 100, 1000);
  fa_PlaySound(Mono16(s), 0, h);
  mixer& m = *device->mix();
  // Calls the effect mix directly, without a warm-up. 8192 counts interleaved values, so this is
  // 4096 frames.
  m.mixfx(8192);
  for (int bus = 0; bus < 9; bus++) {
    for (int i = 0; i < 2 * 883; i++) ASSERT_EQ(m.acc[bus][i], 0) << bus << " " << i;
    EXPECT_NE(m.acc[bus][2 * 883], 0) << bus;  // the first fade-in frame is at volume 0
    // Full level is 100 on a bus and 1000 on the direct one, so the nine accumulators must match
    // bit for bit.
    EXPECT_TRUE(std::equal(m.acc[bus], m.acc[bus] + 8192, m.acc[0])) << bus;
  }
}

TEST_F(Effects, CombineSaturatesOnce) {
  int16_t dest[4] = {30000, -30000, 100, 32767};
  const int16_t a[4] = {3000, -3000, -32768, 10}, b[4] = {-2000, -100, 32767, -20};
  combine(dest, 4, a, b);
  EXPECT_EQ(dest[0], 31000);  // 30000 + 3000 - 2000: clamped only at the end
  EXPECT_EQ(dest[1], -32768);
  EXPECT_EQ(dest[2], 99);
  // 32767 + 10 - 20; clamping after each source would give 32747.
  EXPECT_EQ(dest[3], 32757);
  int16_t one[2] = {32767, -32768};
  const int16_t up[2] = {1, -1};
  // Eight sources on top of the destination's own value: 32775 must clamp and not wrap.
  combine(one, 2, up, up, up, up, up, up, up, up);
  EXPECT_EQ(one[0], 32767);
  EXPECT_EQ(one[1], -32768);
}

}  // namespace
