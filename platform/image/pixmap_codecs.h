// What the pixmap file readers and writer share. Every reader takes the whole
// file in memory, checks each size, offset and index against it, and returns
// null for anything it cannot read in full.
#pragma once

#include "platform/image/pixmap.h"

// No larger side is believed: a corrupt header must not make us allocate
// gigabytes before the pixel data turns out to be missing.
constexpr int kMaxPixmapSide = 16384;

// A pixmap for a reader, or null when a side is not 1..kMaxPixmapSide.
PixmapPtr NewPixmap(int width, int height, PixelFormat format);

// True when the fields agree with the pixel buffer (they are public, so a
// caller may have changed them).
bool PixmapIsWhole(const TPixmap& pixmap);

PixmapPtr LoadPixmapPNG(const uint8_t* data, size_t size);
PixmapPtr LoadPixmapJPEG(const uint8_t* data, size_t size);
PixmapPtr LoadPixmapBMP(const uint8_t* data, size_t size);
// TGA files carry no signature: the header itself is checked instead.
PixmapPtr LoadPixmapTGA(const uint8_t* data, size_t size);

inline uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
