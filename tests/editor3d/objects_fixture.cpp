/*
 * Builds one-face models and animation channels in the global model store and checks read-back
 * corners for the drawing tests.
 */
#include "objects_fixture.h"

#include "source/models/modeldefine_transform.h"

void ObjectsGL::SetUp() {
  RenderGL::SetUp();
  white = TestColor(255, 255, 255);
}

int ObjectsGL::Triangle(TTestVertex a, TTestVertex b, TTestVertex c, int color) {
  // A negative index stands for white, which SetUp must have stored first.
  if (color < 0) color = white;
  return MakeModel(MODEL_MESH, {a, b, c}, {{0, 1, 2, color, color, color}});
}

void ObjectsGL::PlaceUnturned(int model, float extraScale) {
  // A Y angle of -90 cancels the store rotation's built-in quarter turn.
  TransformRotateScaleModel2(model, {0, 0, 0}, {0, -90, 0}, {1, 1, 1}, extraScale);
}

void ExpectAt(const TCorner& c, float x, float y, float z) {
  EXPECT_NEAR(c.x, x, 1e-3) << "x";
  EXPECT_NEAR(c.y, y, 1e-3) << "y";
  EXPECT_NEAR(c.z, z, 1e-3) << "z";
}

namespace {

TAnim& AddTo(TAnimChannels& slots, int& count) {
  // The count holds the last used slot: from -1, an empty list, it steps to 0 and slot 0 is made.
  count++;
  return slots.Make(size_t(count));
}

}  // namespace

TAnim& AddChannel(int model) {
  TModel& m = *Models[size_t(model)];
  return AddTo(m.AnimModel, m.AnimCount);
}

TAnim& AddChannel(TGroup& member) { return AddTo(member.AnimGroup, member.AnimCount); }
