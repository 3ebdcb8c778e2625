// Models for the editor draw tests, on top of the renderer's fixture.
#pragma once

#include "render/gl_fixture.h"
#include "source/editor/modelgl_edit.h"

struct EditGL : RenderGL {
  int white = 0;
  int tri = 0;  // one white triangle (0,0,0) (1,0,0) (0,1,0)
  void SetUp() override;

  // The model with every argument the tests do not vary at its neutral value.
  static std::vector<TPrimitive> Draw(int model, float rotX = 0, float rotY = 0, float rotZ = 0,
                                      float r = 1, float g = 1, float b = 1);
};

// A voxel model (type 12) of one face whose first corner is at p.
int MakeVoxel(float x, float y, float z, int color);
// Faces of a model's range.
int FacesOf(int model);
