// Small models for the renderer's tests, built with the model builder into
// a model store emptied for each test, and the renderer's globals put back
// to their start values.
#pragma once

#include <string>
#include <vector>

#include "source/models/modeldefine.h"

// Runs the renderer's start-up (once per process), empties the model store
// and puts the renderer's globals back as they were at load.
void FreshRenderState();

struct TTestVertex {
  float x, y, z;
};

struct TTestFace {
  int v1, v2, v3;  // model-relative vertex numbers
  int col1, col2, col3;  // palette slots
};

// A palette slot for the colour (components 0..255).
int TestColor(int r, int g, int b, int a = 255);

// A mesh (or any model type) of the given vertices and faces.
int MakeModel(int nType, const std::vector<TTestVertex>& vertices,
              const std::vector<TTestFace>& faces, const std::string& name = "test");

// A square in the z = z plane from (x0, y0) to (x1, y1), two counter-clockwise
// triangles seen from +z (the model's stored z; it is drawn negated) in one colour.
int MakeQuad(float x0, float y0, float x1, float y1, float z, int color);

// A model of type 1 with no members yet; AddMember fills the next slot.
int MakeGroup();
TGroup& AddMember(int group, int slot, int model);

// A tree model; its parts are filled with AddTreePart.
int MakeTree(int age);
TTreePart& AddTreePart(int tree, int part, int model);

// An emitter model with its particle definition.
int MakeEmitter();

// A model font with an empty glyph table.
int MakeFont(int charWidth);
