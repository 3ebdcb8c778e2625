/*
 * Builds the white triangle on top of the renderer's set-up, captures draws made through the
 * editor's entry point, and makes and measures small models for the tests.
 */
#include "edit_fixture.h"

void EditGL::SetUp() {
  RenderGL::SetUp();
  white = TestColor(255, 255, 255);
  tri = MakeModel(MODEL_MESH, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, white, white, white}});
}

std::vector<TPrimitive> EditGL::Draw(int model, float rotX, float rotY, float rotZ, float r,
                                     float g, float b) {
  return Capture([&] {
    DrawGL3dModelGame2Edit(model, nullptr, 0, 0, 0, rotX, rotY, rotZ, 1, 1, r, g, b);
  });
}

int MakeVoxel(float x, float y, float z, int color) {
  return MakeModel(MODEL_VOXEL, {{x, y, z}}, {{0, 0, 0, color, color, color}}, "voxel");
}

// Both ends belong to the range: faces 4 to 6 make 3. An unknown id counts 0.
int FacesOf(int model) {
  const TModel* m = ModelAt(model);
  return m ? m->FaceEnd - m->FaceStart + 1 : 0;
}
