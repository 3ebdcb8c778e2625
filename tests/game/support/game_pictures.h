// The game in its real window with the real shaders and models, one frame
// at a time: frames read back as pictures, saved under test-output/game/
// for a person to judge, with the checks a person would make.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pecklon/lightmap.h"

constexpr int kPictureWidth = 1024, kPictureHeight = 640;

struct Picture {
  std::vector<unsigned> rgb;  // 0xRRGGBB, row 0 at the top
  unsigned At(int x, int y) const { return rgb[size_t(y * kPictureWidth + x)]; }
  double Brightness() const;
  // The pixels of the box (pixels, x to the right and y downwards) that
  // differ from the same pixels of other by more than tolerance in a channel.
  int Differing(const Picture& other, int x0, int y0, int x1, int y1, int tolerance = 24) const;
  // The number of distinct colours on a grid of every step-th pixel.
  int Colours(int step = 8) const;
};

// Made once per suite: the game as the program builds it, after one turn of
// its loop has laid the canvas over the window and built the renderer.
class GamePicturesTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  TMLightMap& game() { return *game_; }
  TMControl& canvas() { return *game_->Control(game_->AppGLDraw); }

  // A new hub map (seeded) under a clear sky with no weather to come, the
  // scroll phase at `pos` and no death running.
  void LayClearHub(uint32_t seed, float pos);
  // One frame of the page, read back from the window before the flip.
  Picture Frame();
  // One frame of the page, not read back (a frame only drawn to move time on).
  void Draw();
  // The frame drawn last, read back from the window before the flip.
  Picture Read();
  static void Save(const Picture& p, const std::string& name);
  static void ExpectNear(unsigned p, int r, int g, int b, int tolerance);

  static TMLightMap* game_;
};
