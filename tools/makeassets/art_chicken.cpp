// The chicken and its poses. It faces -x (the game turns it by its heading,
// 270 looking up the map) and stands on y = 0, just under one unit tall.
#include "tools/makeassets/art.h"
#include "tools/makeassets/colours.h"

namespace {

constexpr Rgb kWingShade{232, 232, 228};
constexpr Rgb kEye = col::kBlack;
const Vec3 kNeck{-0.1f, 0.56f, 0};  // where the head turns

// Head, comb, beak, wattle and eyes, for a chicken looking along -x.
Shape Head(Rgb feather = col::kFeather, bool crossedEyes = false) {
  Shape s;
  s.box(-0.28f, 0.56f, -0.14f, 0.02f, 0.86f, 0.14f, feather);
  // Comb: three red bumps.
  s.box(-0.22f, 0.86f, -0.045f, -0.02f, 0.92f, 0.045f, col::kComb);
  s.box(-0.2f, 0.92f, -0.04f, -0.14f, 0.99f, 0.04f, col::kComb);
  s.box(-0.11f, 0.92f, -0.04f, -0.05f, 1.01f, 0.04f, col::kComb);
  s.box(-0.38f, 0.67f, -0.06f, -0.28f, 0.76f, 0.06f, col::kBeak);
  s.box(-0.33f, 0.57f, -0.035f, -0.27f, 0.67f, 0.035f, col::kComb);
  for (float z : {-1.0f, 1.0f}) {
    if (crossedEyes) {
      Shape x;
      x.cube(-0.19f, 0.76f, 0.145f * z, 0.1f, 0.02f, 0.012f, kEye);
      s.add(x, Xform::RotZ(45, {-0.19f, 0.76f, 0}));
      s.add(x, Xform::RotZ(-45, {-0.19f, 0.76f, 0}));
    } else {
      s.box(-0.23f, 0.72f, 0.14f * z, -0.16f, 0.8f, 0.15f * z, kEye);
      s.box(-0.21f, 0.77f, 0.15f * z, -0.19f, 0.79f, 0.152f * z, col::kWhite);  // glint
    }
  }
  return s;
}

Shape Body(Rgb feather = col::kFeather) {
  Shape s;
  s.box(-0.22f, 0.16f, -0.21f, 0.28f, 0.58f, 0.21f, feather);
  s.box(-0.26f, 0.22f, -0.16f, -0.22f, 0.52f, 0.16f, feather);  // breast
  s.box(0.28f, 0.42f, -0.12f, 0.4f, 0.7f, 0.12f, feather);     // tail
  s.box(0.34f, 0.62f, -0.08f, 0.44f, 0.78f, 0.08f, kWingShade);
  return s;
}

// The wing on the given side (+1 or -1 in z), hinged at its top edge.
Shape Wing(float side, float raise = 0, Rgb feather = kWingShade) {
  Shape s;
  s.box(-0.1f, 0.28f, 0.21f * side, 0.24f, 0.52f, 0.27f * side, feather);
  s.box(0.06f, 0.24f, 0.21f * side, 0.26f, 0.3f, 0.26f * side, feather);
  if (raise != 0) s.transform(Xform::RotX(-raise * side, {0, 0.52f, 0.22f * side}));
  return s;
}

Shape Legs(float spread = 0) {
  Shape s;
  for (float z : {-0.1f, 0.1f}) {
    float zz = z * (1 + spread);
    s.box(0.0f, 0.02f, zz - 0.025f, 0.05f, 0.18f, zz + 0.025f, col::kBeak);
    s.box(-0.12f, 0, zz - 0.05f, 0.07f, 0.035f, zz + 0.05f, col::kBeak);  // foot
  }
  return s;
}

Shape Chicken() {
  Shape s = Body();
  s.add(Head()).add(Wing(1)).add(Wing(-1)).add(Legs());
  return s;
}

MeshArt Look() { return {Chicken()}; }

MeshArt Eat() {
  Shape s = Body();
  s.add(Wing(1, 15)).add(Wing(-1, 15)).add(Legs());
  Shape head = Head();
  for (float x : {-0.4f, -0.44f}) head.box(x, 0.7f, -0.02f, x + 0.03f, 0.73f, 0.02f, col::kGold);  // grains
  s.add(head, Xform::RotZ(55, kNeck));
  s.box(-0.75f, 0, -0.1f, -0.55f, 0.04f, 0.1f, col::kGold);  // the pile being pecked
  return {s};
}

MeshArt Fall() {
  Shape s = Body();
  s.add(Head()).add(Wing(1, 110)).add(Wing(-1, 110)).add(Legs(0.6f));
  // Wide open beak: a lower half below the upper one.
  s.box(-0.36f, 0.62f, -0.05f, -0.28f, 0.66f, 0.05f, col::kDarkRed);
  return {s};
}

// Run down like a clockwork toy when time runs out: slumped forward, head
// hanging, crossed-out eyes and the winding key in its back.
MeshArt Dead() {
  Shape s = Body();
  s.add(Wing(1, -10)).add(Wing(-1, -10));
  s.add(Head(col::kFeather, true), Xform::RotZ(40, kNeck));
  s.box(0.28f, 0.4f, -0.02f, 0.46f, 0.44f, 0.02f, col::kSteel);  // key shaft
  s.box(0.44f, 0.3f, -0.03f, 0.48f, 0.54f, 0.03f, col::kGold);   // key wings
  s.box(0.44f, 0.36f, -0.12f, 0.48f, 0.48f, 0.12f, col::kGold);
  s.transform(Xform::RotZ(20, {-0.1f, 0.16f, 0}));
  s.add(Legs());
  return MeshArt(s).turnedOnCard(90);
}

MeshArt Leccy() {
  constexpr Rgb kSinged{255, 245, 150};
  Shape s = Body(kSinged);
  s.add(Head(kSinged)).add(Wing(1, 60, kSinged)).add(Wing(-1, 60, kSinged)).add(Legs(0.4f));
  // Ribs showing through, feathers on end and sparks around.
  for (float x : {-0.12f, -0.02f, 0.08f, 0.18f})
    for (float z : {-1.0f, 1.0f}) s.box(x, 0.24f, 0.211f * z, x + 0.05f, 0.5f, 0.22f * z, col::kCharcoal);
  for (int i = 0; i < 6; ++i) {
    Shape spike;
    spike.box(-0.02f, 0.5f, -0.02f, 0.02f, 0.72f, 0.02f, kSinged);
    s.add(spike, Xform::RotX(-60 + 24.0f * i, {0.05f, 0.4f, 0}));
  }
  Shape bolt;
  bolt.box(-0.03f, 0, -0.03f, 0.03f, 0.2f, 0.03f, col::kYellow);
  for (int i = 0; i < 4; ++i) {
    float z = (i % 2 ? 1 : -1) * 0.4f;
    float x = i < 2 ? -0.2f : 0.25f;
    s.add(bolt, Xform::Move(x, 0.3f, z).Then(Xform::RotZ(30)));
    s.add(bolt, Xform::Move(x + 0.08f, 0.48f, z).Then(Xform::RotZ(-30)));
  }
  return MeshArt(s).turnedOnCard(120);
}

MeshArt Roast() {
  constexpr Rgb kCrust{205, 125, 55};
  constexpr Rgb kGolden{230, 160, 70};
  Shape s;
  s.box(-0.45f, 0, -0.4f, 0.45f, 0.05f, 0.4f, col::kWhite);  // plate
  s.box(-0.5f, 0.02f, -0.45f, 0.5f, 0.04f, 0.45f, col::kLightGrey);
  s.box(-0.28f, 0.05f, -0.22f, 0.28f, 0.38f, 0.22f, kCrust);
  s.box(-0.22f, 0.38f, -0.17f, 0.22f, 0.46f, 0.17f, kGolden);
  for (float z : {-1.0f, 1.0f}) {
    s.box(-0.4f, 0.1f, 0.12f * z - 0.07f, -0.2f, 0.26f, 0.12f * z + 0.07f, kGolden);  // drumsticks
    s.box(-0.5f, 0.14f, 0.12f * z - 0.03f, -0.4f, 0.2f, 0.12f * z + 0.03f, col::kWhite);
    s.box(-0.54f, 0.12f, 0.12f * z - 0.045f, -0.49f, 0.22f, 0.12f * z + 0.045f, col::kWhite);
  }
  s.box(0.1f, 0.05f, -0.34f, 0.2f, 0.1f, -0.24f, col::kLeaf);  // garnish
  s.box(0.24f, 0.05f, 0.26f, 0.32f, 0.1f, 0.34f, col::kRed);
  return {s};
}

// The head of the title on the menu page: looking at the camera (-z).
MeshArt TitleHead() {
  Shape s = Head();
  s.transform(Xform::Move(0.13f, -0.56f, 0).Then(Xform::RotY(-90, {-0.13f, 0, 0})));
  // A neck ruff so the head sits on something.
  s.box(-0.17f, -0.06f, -0.15f, 0.17f, 0.02f, 0.15f, kWingShade);
  return {s};
}

}  // namespace

std::vector<MeshRecipe> ChickenRecipes() {
  return {
      {"m-chklook.3do", Look},   {"m-chckeat.3do", Eat},  {"m-chckfall.3do", Fall},
      {"m-chkdead.3do", Dead},   {"m-chckLeccy.3do", Leccy}, {"m-roastchicken.3do", Roast},
      {"m-chkHead.3do", TitleHead},
  };
}
