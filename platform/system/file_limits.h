// The largest file of each kind the programs read. Each is far above any
// real file of its kind and far below a machine's memory: a file past it is
// refused as "too large" before a byte of it is read or any room is made
// for it, so a huge or sparse file in a resource's or a preset's place costs
// neither time nor memory.
#pragma once

#include <cstdint>

namespace file_limit {

constexpr int64_t kMiB = int64_t(1) << 20;

// Ini and preset files, and the user's folder settings: a few lines each.
constexpr int64_t kIni = 16 * kMiB;
// GLSL sources: a few kilobytes.
constexpr int64_t kShader = 4 * kMiB;
// Pictures (PNG, JPEG, TGA, BMP): textures, cursors, the particle map.
constexpr int64_t kImage = 256 * kMiB;
// Model files of every format, the model font included.
constexpr int64_t kModel = 256 * kMiB;
// Fonts (FreeType faces; the largest CJK collections are tens of MB).
constexpr int64_t kFont = 128 * kMiB;
// Floppy disk images (an ImageDisk file of a CMI disk is about 1 MB).
constexpr int64_t kDiskImage = 64 * kMiB;
// Samples: an hour of 16-bit stereo at 44.1 kHz is 635 MB.
constexpr int64_t kSample = 2048 * kMiB;

}  // namespace file_limit
