#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "source/gl/mglstretch.h"
#include "tests/support/watchdog.h"

namespace {

// A picture whose channels change differently across, up and between
// channels, with sharp steps, so a misplaced or mis-weighed texel shows.
std::vector<uint32_t> Picture(int w, int h) {
  std::vector<uint32_t> p(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c[4] = {uint32_t(x * 37 + y * 11) & 255, uint32_t(y * 53) & 255,
                             (x + y) % 2 ? 255u : 0u, uint32_t(255 - x * 3)};
      p[size_t(y) * size_t(w) + size_t(x)] = c[0] | c[1] << 8 | c[2] << 16 | c[3] << 24;
    }
  return p;
}

// What GL's linear filter with clamped edges gives at the target pixel,
// in exact arithmetic.
double Expected(const std::vector<uint32_t>& src, int sw, int sh, int dw, int dh, int x, int y,
                int channel) {
  const double u = (x + 0.5) * sw / dw - 0.5, v = (y + 0.5) * sh / dh - 0.5;
  const int i = int(std::floor(u)), j = int(std::floor(v));
  const double fu = u - i, fv = v - j;
  auto at = [&](int a, int b) {
    a = std::clamp(a, 0, sw - 1);
    b = std::clamp(b, 0, sh - 1);
    return double(src[size_t(b) * size_t(sw) + size_t(a)] >> (8 * channel) & 255);
  };
  return (1 - fv) * ((1 - fu) * at(i, j) + fu * at(i + 1, j)) +
         fv * ((1 - fu) * at(i, j + 1) + fu * at(i + 1, j + 1));
}

struct Sizes {
  int sw, sh, dw, dh;
};

// The whole target in one band.
std::vector<uint32_t> Stretched(const std::vector<uint32_t>& src, const Sizes& s, bool flip,
                                float keep = 1) {
  std::vector<uint32_t> dst(size_t(s.dw) * size_t(s.dh), 0xdeadbeef);
  TStretch(s.sw, s.sh, s.dw, s.dh).Rows(src.data(), 0, s.dh, dst.data(), flip, keep);
  return dst;
}

// Plain, and dimmed as under the pause's panel (black at alpha 0.4), and
// to black.
TEST(Stretch, SamplesAsGLsLinearFilter) {
  // Doubling (the software renderer's scene; odd, narrow and single texel
  // widths too), odd and uneven factors, shrinking, and no change at all.
  const Sizes cases[] = {{8, 5, 16, 10}, {9, 3, 18, 7}, {2, 2, 4, 4},  {1, 1, 2, 3}, {5, 3, 11, 7},
                         {7, 4, 9, 13},  {1, 1, 4, 3},  {12, 9, 5, 4}, {6, 6, 6, 6}};
  for (const float keep : {1.0f, 0.6f, 0.0f})
    for (const Sizes& s : cases) {
      SCOPED_TRACE(::testing::Message() << s.sw << "x" << s.sh << " -> " << s.dw << "x" << s.dh
                                        << " keeping " << keep);
      const std::vector<uint32_t> src = Picture(s.sw, s.sh);
      const std::vector<uint32_t> dst = Stretched(src, s, false, keep);
      for (int y = 0; y < s.dh; ++y) {
        for (int x = 0; x < s.dw; ++x) {
          for (int c = 0; c < 4; ++c) {
            const int got = int(dst[size_t(y) * size_t(s.dw) + size_t(x)] >> (8 * c) & 255);
            // Rounded once across and once up: within one step of exact;
            // a dimmed one's weights are rounded too.
            ASSERT_NEAR(got, keep * Expected(src, s.sw, s.sh, s.dw, s.dh, x, y, c),
                        keep == 1 ? 1.0 : 2.0)
                << "pixel " << x << "," << y << " channel " << c;
          }
        }
      }
      if (keep == 1 && s.sw == s.dw && s.sh == s.dh) {
        EXPECT_EQ(dst, src) << "the same size is a copy";
      }
    }
}

TEST(Stretch, FlipTurnsTheRows) {
  const std::vector<uint32_t> src = Picture(5, 4);
  const std::vector<uint32_t> upright = Stretched(src, {5, 4, 10, 9}, false);
  const std::vector<uint32_t> turned = Stretched(src, {5, 4, 10, 9}, true);
  for (int y = 0; y < 9; ++y)
    EXPECT_TRUE(std::equal(upright.begin() + y * 10, upright.begin() + y * 10 + 10,
                           turned.begin() + (8 - y) * 10))
        << "row " << y;
}

// A large window's picture is made a band of rows at a time: bands of any
// height, upright or turned, laid where the window puts them, make the
// same picture as one pass. Band edges that fall inside a source row's
// reach, and bands of one row, are where a kept row would go stale.
// A caller may keep the rows a band ended on for the next band, which two
// threads taking bands in turn visit out of order.
TEST(Stretch, BandsMakeTheWholePicture) {
  const Sizes s{7, 5, 23, 19};
  const std::vector<uint32_t> src = Picture(s.sw, s.sh);
  const TStretch stretch(s.sw, s.sh, s.dw, s.dh);
  enum Kept { kNone, kInOrder, kOutOfOrder };
  for (bool flip : {false, true}) {
    const std::vector<uint32_t> whole = Stretched(src, s, flip);
    for (int rows : {1, 2, 3, 8, 18})
      for (Kept kept : {kNone, kInOrder, kOutOfOrder}) {
        SCOPED_TRACE(::testing::Message() << rows << " rows a band, flip " << flip << ", kept "
                                          << kept);
        std::vector<int> firsts;
        for (int first = 0; first < s.dh; first += rows) firsts.push_back(first);
        if (kept == kOutOfOrder)
          for (size_t i = 0; i + 1 < firsts.size(); i += 3) std::swap(firsts[i], firsts[i + 1]);
        std::vector<uint32_t> banded(whole.size(), 0xdeadbeef);
        TStretch::TRowPair pair;
        for (int first : firsts) {
          const int end = std::min(s.dh, first + rows);
          // Turned, target row d lies at row dh - 1 - d of the whole.
          uint32_t* out = banded.data() + size_t(flip ? s.dh - end : first) * size_t(s.dw);
          if (kept == kNone)
            stretch.Rows(src.data(), first, end, out, flip);
          else
            stretch.Rows(src.data(), first, end, out, flip, 1, pair);
        }
        EXPECT_EQ(banded, whole);
      }
  }
}

// Bands made ahead on a second thread come out as the whole stretch, turned,
// frame after frame: each band whole and in its place, never one left over
// from the picture before or overwritten before its copy, whether the
// caller copies fast or slowly; the rows each thread keeps are forgotten
// between pictures of the same size. A band the caller waits for and never
// gets (taken by the helper into a buffer still being copied) fails the
// case within seconds.
TEST(StretchBands, EachFrameIsTheWholeStretch) {
  constexpr int kRows = TStretchBands::kRows;
  Watchdog watchdog(std::chrono::seconds(20), "every band of every frame taken");
  // One band, a part band, just as many bands as buffers, and more.
  const Sizes cases[] = {{5, 4, 9, 7},
                         {6, 5, 13, kRows + 3},
                         {9, 7, 11, kRows * TStretchBands::kAhead},
                         {11, 9, 17, kRows * 9 + 5}};
  TStretchBands bands;
  for (const Sizes& s : cases) {
    const TStretch stretch(s.sw, s.sh, s.dw, s.dh);
    for (int frame = 0; frame < 12; ++frame) {
      SCOPED_TRACE(::testing::Message() << s.sw << "x" << s.sh << " -> " << s.dw << "x" << s.dh
                                        << ", frame " << frame);
      std::vector<uint32_t> src = Picture(s.sw, s.sh);
      for (uint32_t& p : src) p ^= uint32_t(frame) * 0x01030507u;
      const float keep = frame % 3 == 2 ? 0.6f : 1.0f;
      const std::vector<uint32_t> expected = Stretched(src, s, true, keep);
      std::vector<uint32_t> copied(size_t(s.dw) * size_t(s.dh), 0xdeadbeef);
      bands.Start(stretch, src.data(), s.dw, s.dh, keep);
      for (int band = 0, first = 0; first < s.dh; ++band, first += kRows) {
        const int rows = std::min(kRows, s.dh - first);
        const uint32_t* taken = bands.Take(band);
        std::copy(taken, taken + size_t(rows) * size_t(s.dw),
                  copied.begin() + ptrdiff_t(s.dh - first - rows) * s.dw);
        bands.Copied(band);
        if (frame % 2) std::this_thread::sleep_for(std::chrono::microseconds(300));
      }
      bands.Finish();
      EXPECT_EQ(copied, expected);
    }
  }
}

}  // namespace
