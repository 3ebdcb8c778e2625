// Small models for the editor's operations, built with the model builder.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "source/editor/editops.h"

using Points = std::vector<std::array<float, 3>>;
using Triangles = std::vector<std::array<int, 3>>;

// A model of the kind with these vertices and triangles (corners counted
// from the model's first vertex), every corner of colour `colour`.
int BuildMesh(const Points& points, const Triangles& faces, int nType = MODEL_MESH,
              int colour = -1);

// Sets the weight of every vertex of the model and stores the base copy.
void WeighAll(int model, float weight);

// The palette entry of colour slot c read back on the 0..255 scale.
std::array<int, 4> Colour255(int c);

// The store as start-up leaves it, with editor state cleared.
class EditorStore : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};
