// A picture smaller than the window, stretched over it on the CPU. A
// software renderer samples a filtered stretch pixel by pixel through its
// shader machinery; here the filter runs on whole rows, and the window gets
// the result through a plain copy.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <memory>
#include <vector>

// Stretches pictures of 32-bit pixels (four 8-bit channels) from sw x sh to
// dw x dh with bilinear filtering as GL samples a texture with GL_LINEAR and
// GL_CLAMP_TO_EDGE: each target pixel's centre mapped into the source, the
// four texels around it weighed by their distance. Rows are stored bottom
// first in both. The taps are worked out once for many pictures; Rows
// stretches target rows first to end - 1 into `out` (end - first rows,
// written in the opposite order when flip is set), so that a large target
// can be made a band at a time. Every channel comes out scaled by keep
// (0 to 1), within a level of rounding: a black layer of alpha 1 - keep
// blended over the picture, at no extra cost.
class TStretch {
 public:
  TStretch(int sw, int sh, int dw, int dh);
  ~TStretch();
  TStretch(const TStretch&) = delete;
  TStretch& operator=(const TStretch&) = delete;
  int SourceWidth() const { return sw_; }
  int SourceHeight() const { return sh_; }
  int TargetWidth() const { return dw_; }
  int TargetHeight() const { return dh_; }
  void Rows(const uint32_t* src, int first, int end, uint32_t* out, bool flip,
            float keep = 1) const;

  // The two source rows last stretched across. A caller that makes a
  // picture's bands in turn keeps one, so that a band does not stretch
  // again the rows the band before ended on; Forget it for a new picture.
  struct TRowPair {
    std::vector<uint8_t> lower, upper;
    int lowerRow = -1, upperRow = -1;
    void Forget() { lowerRow = upperRow = -1; }
  };
  void Rows(const uint32_t* src, int first, int end, uint32_t* out, bool flip, float keep,
            TRowPair& pair) const;

 private:
  int sw_, sh_, dw_, dh_;
  struct TTables;
  std::unique_ptr<TTables> tables_;  // none for an empty stretch
};

// A picture's stretch made band by band, ahead of the caller who takes the
// bands in order: a thread of its own stretches the next bands into a few
// buffers taken in turn while the caller copies one, and the caller
// stretches a band itself whenever the helper has not claimed it yet. A
// band the helper has claimed is waited for, so a helper kept from running
// holds the caller back while it holds such a band, never longer.
class TStretchBands {
 public:
  static constexpr int kRows = 32;  // a band's rows; the last may have fewer
  static constexpr int kAhead = 4;  // buffers, so bands stretched ahead
  TStretchBands();
  ~TStretchBands();
  TStretchBands(const TStretchBands&) = delete;
  TStretchBands& operator=(const TStretchBands&) = delete;

  // A new picture, to be stretched in full (rows 0 to the stretch's target
  // height) with its rows turned and its channels scaled by keep; stretch
  // and picture stay as they are until Finish.
  void Start(const TStretch& stretch, const uint32_t* picture, int width, int height, float keep);
  // Band k's rows (kRows of them, fewer in the last band), target row end - 1
  // first, once stretched. Bands are taken in order, each once.
  const uint32_t* Take(int band);
  // Band k taken last is copied: its buffer may take another.
  void Copied(int band);
  // Waits until the helper has left the picture.
  void Finish();

 private:
  class TShared;
  std::unique_ptr<TShared> shared_;
};

// While it lives, pixels go to and from GL as whole rows of 4-byte pixels,
// whatever the caller's pixel store settings; they come back after.
class TPlainPixelStore {
 public:
  TPlainPixelStore();
  ~TPlainPixelStore();
  TPlainPixelStore(const TPlainPixelStore&) = delete;
  TPlainPixelStore& operator=(const TPlainPixelStore&) = delete;
};

// Stretches a picture and lays it over a box of the window's frame buffer.
class TWindowStretch {
 public:
  TWindowStretch() = default;
  // Its frame buffer and texture go with it (their context current).
  ~TWindowStretch();
  TWindowStretch(const TWindowStretch&) = delete;
  TWindowStretch& operator=(const TWindowStretch&) = delete;

  // Stretches the picture, sw x sh pixels in the window's channel order
  // (blue, green, red, alpha from the lowest byte), the bottom row first,
  // over the box of the window's frame buffer (x, y from its bottom left),
  // its channels scaled by keep. Leaves frame buffer 0 bound.
  void Present(const uint32_t* picture, int sw, int sh, int x, int y, int width, int height,
               float keep = 1);

 private:
  GLuint frame_ = 0, colour_ = 0;  // a band of the stretched picture on its way to the window
  int width_ = 0;                  // the band's
  std::unique_ptr<TStretch> stretch_;
  std::unique_ptr<TStretchBands> bands_;
};
