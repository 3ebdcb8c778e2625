// Windows cursor files built in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A cursor file around one image blob, with the hot spot in the directory.
std::vector<uint8_t> CursorFileAround(const std::vector<uint8_t>& image, int width, int height, int hotX, int hotY);
// A 32-bit bitmap whose pixels are given top row first as 0xAARRGGBB; the
// mask is all opaque.
std::vector<uint8_t> Bitmap32(int width, int height, const std::vector<uint32_t>& argb);
// A 1-bit bitmap with a two-colour palette; `bits` and `mask` give one
// string of '0'/'1' per row, top row first.
std::vector<uint8_t> Bitmap1(const std::vector<std::string>& bits, const std::vector<std::string>& mask,
                             uint32_t colour0, uint32_t colour1);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
// A path in the running test's own folder (made fresh once per test).
std::string TempPath(const std::string& name);
