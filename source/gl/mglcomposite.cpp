// The deferred pass worked out on the CPU. A software renderer shades a
// full-screen pass pixel by pixel through its general machinery; the same
// arithmetic over whole rows costs a small part of that.
#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "source/gl/mglglobals.h"
#include "source/gl/mglstretch.h"
#include "source/gl/mglsystem.h"

namespace {

// A texel's four channels (red, green, blue, alpha; 0 to 255) in one
// register.
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

// The softening's reach at the top edge, in texels: kBlurTexels in the
// deferred program.
constexpr float kBlurTexels = 1.5f;
// Texels beyond each end of a padded row: the most the softening reaches.
constexpr int kPad = 3;

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The light: the weather's ambient, then the lightning's inversion mixed
// in by its part k, v (1 - k) + (255 - v) k for v = ambient c, which is
// 255 k + ambient (1 - 2 k) c.
struct TLight {
  float base, scale;
  TLight(float ambient, float invert) {
    const float k = std::clamp(invert, 0.0f, 1.0f);
    base = 255.0f * k;
    scale = ambient * (1.0f - 2.0f * k);
  }
  // The channels lit, clamped and rounded, moved to the window's order:
  // blue in the lowest byte, then green, red and an opaque alpha.
  uint32_t operator()(F4 c) const {
    const F4 zero = {}, top = zero + 255.0f;
    F4 v = base + scale * c;
    v = v > zero ? v : zero;
    v = v < top ? v : top;
    const I4 i = __builtin_convertvector(v + 0.5f, I4);
    return uint32_t(i[0]) << 16 | uint32_t(i[1]) << 8 | uint32_t(i[2]) | 0xff000000u;
  }
};

// The picture's rows from `first` up as texels of floats, each row padded
// with kPad texels beyond each end that repeat its edge texels; rows past
// either end read as the nearest row kept.
class TFloatRows {
 public:
  TFloatRows(const uint32_t* picture, int w, int h, int first)
      : h_(h), first_(first), stride_(size_t(w + 2 * kPad)) {
    texels_ = std::make_unique_for_overwrite<F4[]>(stride_ * size_t(h - first));
    for (int y = first; y < h; ++y) {
      const uint32_t* row = picture + size_t(y) * size_t(w);
      F4* out = texels_.get() + size_t(y - first) * stride_ + kPad;
      size_t x = 0;
#if defined(__SSE2__)
      const __m128i zero = _mm_setzero_si128();
      for (; x + 4 <= size_t(w); x += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i low = _mm_unpacklo_epi8(bytes, zero), high = _mm_unpackhi_epi8(bytes, zero);
        const __m128i words[4] = {_mm_unpacklo_epi16(low, zero), _mm_unpackhi_epi16(low, zero),
                                  _mm_unpacklo_epi16(high, zero), _mm_unpackhi_epi16(high, zero)};
        for (int i = 0; i < 4; ++i)
          _mm_store_ps(reinterpret_cast<float*>(out + x + size_t(i)), _mm_cvtepi32_ps(words[i]));
      }
#endif
      for (; x < size_t(w); ++x)
        for (int c = 0; c < 4; ++c) out[x][c] = float(row[x] >> (8 * c) & 255);
      for (int i = 1; i <= kPad; ++i) {
        out[-i] = out[0];
        out[w - 1 + i] = out[w - 1];
      }
    }
  }
  // Texel 0 of row y, kPad texels into its padded row.
  const F4* Row(int y) const {
    return texels_.get() + size_t(std::clamp(y, first_, h_ - 1) - first_) * stride_ + kPad;
  }

 private:
  int h_, first_;
  size_t stride_;
  std::unique_ptr<F4[]> texels_;
};

// Adds `part` of GL's linear sample at (x + offset, y + offset) texels,
// edges clamped, to each texel of row y's colour; `mixed` holds a padded
// row.
void AddSample(const TFloatRows& rows, int y, float offset, float part, std::vector<F4>& mixed,
               std::vector<F4>& colour) {
  const float below = std::floor(offset);
  const int step = int(below);
  const float f = offset - below;
  const F4* low = rows.Row(y + step) - kPad;
  const F4* high = rows.Row(y + step + 1) - kPad;
  for (size_t i = 0; i < mixed.size(); ++i) mixed[i] = low[i] * (1.0f - f) + high[i] * f;
  const F4* left = mixed.data() + kPad + step;
  for (size_t x = 0; x < colour.size(); ++x)
    colour[x] += part * (left[x] * (1.0f - f) + left[x + 1] * f);
}

}  // namespace

bool TGLRenderFBO::CompositePixels(float ambient, float invert, int dof,
                                   std::vector<uint32_t>& out) {
  if (!DeferredShader || renderWidth <= 0 || renderHeight <= 0 || fboTextures.texture_ids[0] < 0)
    return false;
  const int w = renderWidth, h = renderHeight;
  const size_t pixels = size_t(w) * size_t(h);
  colourTarget_.resize(pixels);
  out.resize(pixels);
  {
    // Read where the scene pass drew it: the G-buffer with its colour
    // target, whose channels come back as they lie.
    const TPlainPixelStore store;
    fbo.bindTextureArray(fboTextures, 1);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, colourTarget_.data());
    fbo.unbind();
  }
  const TLight light(ambient, invert);
  // A texel's own light, channel by channel, for the rows that read their
  // texels unsoftened.
  uint32_t red[256], green[256], blue[256];
  for (uint32_t c = 0; c < 256; ++c) {
    const uint32_t v = light(F4{} + float(c));
    red[c] = v & 0xff0000u;
    green[c] = v & 0xff00u;
    blue[c] = v & 0xffu;
  }
  // The far rows soften from the first whose distance counts; their reads
  // reach two rows below it.
  auto farOf = [&](int y) {
    return dof != 0 ? SmoothStep(kFocusEnd, 1.0f, (float(y) + 0.5f) / float(h)) : 0.0f;
  };
  int firstFar = h;
  while (firstFar > 0 && farOf(firstFar - 1) > 0.0f) --firstFar;
  const TFloatRows rows(colourTarget_.data(), w, h, firstFar < h ? std::max(0, firstFar - 2) : h);
  std::vector<F4> mixed(size_t(w) + 2 * kPad), colour(static_cast<size_t>(w));
  for (int y = 0; y < h; ++y) {
    uint32_t* target = out.data() + size_t(y) * size_t(w);
    if (y < firstFar) {
      const uint32_t* in = colourTarget_.data() + size_t(y) * size_t(w);
      for (size_t x = 0; x < size_t(w); ++x) {
        const uint32_t p = in[x];
        target[x] = red[p & 255] | green[p >> 8 & 255] | blue[p >> 16 & 255] | 0xff000000u;
      }
      continue;
    }
    // Two filtered reads on a diagonal, averaged.
    const float reach = kBlurTexels * farOf(y);
    std::fill(colour.begin(), colour.end(), F4{});
    AddSample(rows, y, reach, 0.5f, mixed, colour);
    AddSample(rows, y, -reach, 0.5f, mixed, colour);
    for (size_t x = 0; x < size_t(w); ++x) target[x] = light(colour[x]);
  }
  return true;
}
