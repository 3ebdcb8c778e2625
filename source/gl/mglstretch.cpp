#include "source/gl/mglstretch.h"

#include <algorithm>
#include <cmath>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Weights in 1/256: exact for the quarters of a doubling.
constexpr int kOne = 256;

// Where each target pixel of a line of dn reads a line of sn: the two
// texels around its centre and the weight of the second.
struct TTaps {
  std::vector<int> first, second, weight;
  void Make(int sn, int dn) {
    first.resize(size_t(dn));
    second.resize(size_t(dn));
    weight.resize(size_t(dn));
    const double step = double(sn) / double(dn);
    for (int d = 0; d < dn; ++d) {
      const double at = (d + 0.5) * step - 0.5;
      const double below = std::floor(at);
      const int i = int(below);
      first[size_t(d)] = std::clamp(i, 0, sn - 1);
      second[size_t(d)] = std::clamp(i + 1, 0, sn - 1);
      weight[size_t(d)] = int(std::lround((at - below) * kOne));
    }
  }
};

// The column taps as the row stretch reads them: the taps, and for each of
// a target pixel's four channels the weights of its two texels.
struct TColumns {
  TTaps taps;
  std::vector<uint16_t> keep, take;  // four lanes a pixel
  TColumns(int sn, int dn) {
    taps.Make(sn, dn);
    keep.resize(size_t(dn) * 4);
    take.resize(size_t(dn) * 4);
    for (size_t d = 0; d < size_t(dn); ++d)
      for (size_t c = 0; c < 4; ++c) {
        take[d * 4 + c] = uint16_t(taps.weight[d]);
        keep[d * 4 + c] = uint16_t(kOne - taps.weight[d]);
      }
  }
};

// One source row stretched across, each channel rounded to the nearest.
void StretchRow(const uint32_t* row, const TColumns& columns, uint8_t* out) {
  const size_t n = columns.taps.first.size();
  size_t d = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(kOne / 2);
  for (; d + 2 <= n; d += 2) {
    const __m128i a = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(row[columns.taps.first[d]])),
                           _mm_cvtsi32_si128(int(row[columns.taps.first[d + 1]]))),
        zero);
    const __m128i b = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(row[columns.taps.second[d]])),
                           _mm_cvtsi32_si128(int(row[columns.taps.second[d + 1]]))),
        zero);
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&columns.keep[d * 4]));
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&columns.take[d * 4]));
    const __m128i mixed = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, v), _mm_mullo_epi16(b, w)), half), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + d * 4), _mm_packus_epi16(mixed, zero));
  }
#endif
  for (; d < n; ++d) {
    const auto* a = reinterpret_cast<const uint8_t*>(row + columns.taps.first[d]);
    const auto* b = reinterpret_cast<const uint8_t*>(row + columns.taps.second[d]);
    for (size_t c = 0; c < 4; ++c)
      out[d * 4 + c] = uint8_t(
          (a[c] * columns.keep[d * 4 + c] + b[c] * columns.take[d * 4 + c] + kOne / 2) >> 8);
  }
}

// Two stretched rows mixed into a target row, rounded to the nearest, and
// scaled by keep: its factor rides on the two weights, so a dimmed picture
// costs what a plain one does.
#if defined(__x86_64__)
__attribute__((target("avx2"))) __m256i MixWide(__m256i x, __m256i y, __m256i v, __m256i w) {
  const __m256i half = _mm256_set1_epi16(kOne / 2);
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(x, v), _mm256_mullo_epi16(y, w)), half),
      8);
}

// The same arithmetic 32 channels at a time, where the processor has AVX2
// (a large window's rows are most of the stretch's work); returns the
// channels it mixed.
__attribute__((target("avx2"))) size_t MixRowsWide(const uint8_t* a, const uint8_t* b,
                                                   uint16_t v, uint16_t w, size_t channels,
                                                   uint8_t* out) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i vv = _mm256_set1_epi16(short(v)), ww = _mm256_set1_epi16(short(w));
  size_t i = 0;
  for (; i + 32 <= channels; i += 32) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    // Unpacking and packing both work within each 16-byte half, so the
    // channels come back in their order.
    const __m256i low =
        MixWide(_mm256_unpacklo_epi8(x, zero), _mm256_unpacklo_epi8(y, zero), vv, ww);
    const __m256i high =
        MixWide(_mm256_unpackhi_epi8(x, zero), _mm256_unpackhi_epi8(y, zero), vv, ww);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(low, high));
  }
  return i;
}

const bool kWide = __builtin_cpu_supports("avx2");
#endif

void MixRows(const uint8_t* a, const uint8_t* b, int weight, float keep, size_t channels,
             uint8_t* out) {
  const uint16_t w = uint16_t(std::lround(float(weight) * keep));
  const uint16_t v = uint16_t(std::lround(float(kOne - weight) * keep));
  size_t i = 0;
#if defined(__x86_64__)
  if (kWide) i = MixRowsWide(a, b, v, w, channels, out);
#endif
#if defined(__SSE2__)
  // Sixteen channels at a time, in the same 16-bit arithmetic as below.
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(kOne / 2);
  const __m128i vv = _mm_set1_epi16(short(v)), ww = _mm_set1_epi16(short(w));
  auto mix = [&](__m128i x, __m128i y) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, vv), _mm_mullo_epi16(y, ww)), half), 8);
  };
  for (; i + 16 <= channels; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i low = mix(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero));
    const __m128i high = mix(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < channels; ++i)
    out[i] = uint8_t(uint16_t(uint16_t(a[i] * v) + uint16_t(b[i] * w) + kOne / 2) >> 8);
}

}  // namespace

struct TStretch::TTables {
  TColumns columns;
  TTaps rows;
  TTables(int sw, int sh, int dw, int dh) : columns(sw, dw) { rows.Make(sh, dh); }
};

TStretch::TStretch(int sw, int sh, int dw, int dh) : sw_(sw), sh_(sh), dw_(dw), dh_(dh) {
  if (sw > 0 && sh > 0 && dw > 0 && dh > 0) tables_ = std::make_unique<TTables>(sw, sh, dw, dh);
}

TStretch::~TStretch() = default;

void TStretch::Rows(const uint32_t* src, int first, int end, uint32_t* out, bool flip,
                    float keep) const {
  TRowPair pair;
  Rows(src, first, end, out, flip, keep, pair);
}

void TStretch::Rows(const uint32_t* src, int first, int end, uint32_t* out, bool flip, float keep,
                    TRowPair& pair) const {
  if (!tables_) return;
  keep = std::clamp(keep, 0.0f, 1.0f);
  const TTaps& rows = tables_->rows;
  const size_t channels = size_t(dw_) * 4;
  // The two source rows a target row mixes, stretched across; going up the
  // target, the second becomes the next one's first.
  std::vector<uint8_t>& lower = pair.lower;
  std::vector<uint8_t>& upper = pair.upper;
  int& lowerRow = pair.lowerRow;
  int& upperRow = pair.upperRow;
  if (lower.size() != channels || upper.size() != channels) {
    lower.resize(channels);
    upper.resize(channels);
    pair.Forget();
  }
  auto stretch = [&](int r, std::vector<uint8_t>& row) {
    StretchRow(src + size_t(r) * size_t(sw_), tables_->columns, row.data());
  };
  for (int d = first; d < end; ++d) {
    const int r0 = rows.first[size_t(d)], r1 = rows.second[size_t(d)];
    if (lowerRow != r0) {
      if (upperRow == r0) {
        lower.swap(upper);
        std::swap(lowerRow, upperRow);
      } else {
        stretch(r0, lower);
        lowerRow = r0;
      }
    }
    if (upperRow != r1) {
      stretch(r1, upper);
      upperRow = r1;
    }
    uint32_t* row = out + size_t(flip ? end - 1 - d : d - first) * size_t(dw_);
    MixRows(lower.data(), upper.data(), rows.weight[size_t(d)], keep, channels,
            reinterpret_cast<uint8_t*>(row));
  }
}
