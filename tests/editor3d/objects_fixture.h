// Models and read-back helpers for the tests of the CPU-placed drawers.
#pragma once

#include "render/gl_fixture.h"

struct ObjectsGL : RenderGL {
  int white = 0;
  void SetUp() override;

  // A one-face mesh with corners a, b, c (counter-clockwise seen from +z
  // once drawn) in one colour.
  int Triangle(TTestVertex a, TTestVertex b, TTestVertex c, int color = -1);
  // RVertexes of the model unturned and unscaled, TVertexes the same times
  // extraScale about the origin.
  static void PlaceUnturned(int model, float extraScale);
};

// The corner's position, within float rounding of the read-back.
void ExpectAt(const TCorner& c, float x, float y, float z);

// An anim channel of the model (slot 0), or of a group member.
TAnim& AddChannel(int model);
TAnim& AddChannel(TGroup& member);
