// Creatures and monsters. Facings follow how the game turns each one:
// walkers that share the chicken's headings (panda, tortoise, shark, arcade
// monster 1, robot, duckling) face -x; the snake, the venom and the arcade
// walkers of the maze face +x; the ghost and the vacuum face -z (the camera
// at rest); the crab faces +z, since it walks sideways along its row.
#include "tools/makeassets/art.h"
#include "tools/makeassets/colours.h"

namespace {

// Two eyes on the -x face at height y, half a gap apart.
void EyesFacingMinusX(Shape& s, float x, float y, float gap, float size, Rgb white, Rgb pupil) {
  // The eye centres sit at z = -gap and +gap, so they are 2 * gap apart. For the tortoise (gap
  // 0.04, size 0.04) each white covers 0.02 to 0.06 on its side.
  for (float z : {-gap, gap}) {
    // A slab 0.01 thick centred 0.005 in front of the face, so its back lies flush on x and its
    // front at x - 0.01.
    s.cube(x - 0.005f, y, z, 0.01f, size, size, white);
    // The pupil reaches to x - 0.017, 0.007 beyond the white, or it would be buried in it. It is
    // half as wide and sits a tenth of the size lower.
    s.cube(x - 0.012f, y - size * 0.1f, z, 0.01f, size * 0.5f, size * 0.5f, pupil);
  }
}

// Sitting, with its legs stretched towards -x. Details on the face are thin layers that each start
// where the one below ends: head to -0.2, patch to -0.205, eye to -0.21. Moving the head's front
// means moving the whole stack.
MeshArt Panda() {
  Shape s;
  s.box(-0.2f, 0.05f, -0.2f, 0.2f, 0.38f, 0.2f, col::kWhite);      // body
  // One box right across the body, 0.01 wider than it on both sides, so the black shows on the
  // flanks as well as in front.
  s.box(-0.22f, 0.05f, -0.21f, 0.05f, 0.2f, 0.21f, col::kBlack);    // belly band of the legs
  for (float z : {-0.12f, 0.12f}) {
    s.box(-0.36f, 0, z - 0.07f, -0.12f, 0.12f, z + 0.07f, col::kBlack);   // legs forward
    // The factor 1.75 turns the legs' z of 0.12 into 0.21, which sets the arms half into the sides
    // of the body (its side is at 0.2).
    s.box(-0.3f, 0.18f, z * 1.75f - 0.05f, -0.05f, 0.3f, z * 1.75f + 0.05f, col::kBlack);  // arms
  }
  s.box(-0.4f, 0.02f, -0.02f, -0.36f, 0.55f, 0.02f, col::kGreen);  // a bamboo cane
  s.box(-0.4f, 0.5f, -0.02f, -0.36f, 0.52f, 0.08f, col::kLeaf);
  s.box(-0.2f, 0.38f, -0.17f, 0.12f, 0.64f, 0.17f, col::kWhite);    // head
  for (float z : {-0.13f, 0.13f}) {
    s.box(-0.02f, 0.62f, z - 0.05f, 0.08f, 0.7f, z + 0.05f, col::kBlack);  // ears
    s.box(-0.205f, 0.47f, z * 0.6f - 0.05f, -0.2f, 0.56f, z * 0.6f + 0.05f, col::kBlack);  // patches
    s.box(-0.21f, 0.5f, z * 0.6f - 0.02f, -0.205f, 0.53f, z * 0.6f + 0.02f, col::kWhite);
  }
  s.box(-0.22f, 0.42f, -0.03f, -0.2f, 0.46f, 0.03f, col::kBlack);  // nose
  return {s};
}

// Leaping with arms and legs flung wide, roaring: as readable from the side
// (its card) as from the front.
MeshArt PandaJump() {
  // Body, head and ears have the sizes used in Panda, lifted by 0.2: the body starts at 0.25
  // instead of 0.05. Change the proportions in both, or the panda changes build when it jumps.
  Shape s;
  s.box(-0.2f, 0.25f, -0.2f, 0.2f, 0.58f, 0.2f, col::kWhite);
  for (float z : {-1.0f, 1.0f}) {
    // A strut runs between two points, so the limbs can slant without a transform: this one goes
    // from the hip at 0.32 down to y = 0, spreading from z = 0.1 to 0.38.
    s.strut({0, 0.32f, 0.1f * z}, {-0.05f, 0.0f, 0.38f * z}, 0.12f, col::kBlack);   // legs
    s.strut({0, 0.5f, 0.16f * z}, {-0.08f, 0.9f, 0.45f * z}, 0.1f, col::kBlack);    // arms
  }
  s.box(-0.21f, 0.25f, -0.21f, 0.05f, 0.4f, 0.21f, col::kBlack);
  s.box(-0.2f, 0.58f, -0.17f, 0.12f, 0.84f, 0.17f, col::kWhite);
  for (float z : {-0.13f, 0.13f}) {
    s.box(-0.02f, 0.82f, z - 0.05f, 0.08f, 0.9f, z + 0.05f, col::kBlack);
    s.box(-0.205f, 0.7f, z * 0.6f - 0.05f, -0.2f, 0.79f, z * 0.6f + 0.05f, col::kBlack);
  }
  s.box(-0.21f, 0.6f, -0.07f, -0.2f, 0.67f, 0.07f, col::kDarkRed);  // a roar
  return {s};
}

// Stacked from the ground up, each layer smaller than the one under it: legs to 0.14, rim to 0.24,
// then two shell steps to 0.36 and 0.44.
MeshArt Tortoise() {
  Shape s;
  const Rgb skin{160, 195, 100}, shell{90, 150, 70}, plate{60, 115, 50};
  for (float x : {-0.2f, 0.2f})
    for (float z : {-0.18f, 0.18f}) s.cube(x, 0.07f, z, 0.12f, 0.14f, 0.12f, skin);
  s.box(-0.32f, 0.1f, -0.26f, 0.32f, 0.24f, 0.26f, Rgb{200, 170, 90});  // rim
  s.box(-0.27f, 0.24f, -0.22f, 0.27f, 0.36f, 0.22f, shell);
  s.box(-0.17f, 0.36f, -0.14f, 0.17f, 0.44f, 0.14f, shell);
  s.box(-0.08f, 0.44f, -0.06f, 0.08f, 0.45f, 0.06f, plate);
  // Each plate is one box through the whole shell. At 0.222 against the shell's 0.22 it stands out
  // by 0.002 on both flanks, which keeps the faces from lying in the same plane.
  for (float x : {-0.15f, 0.05f}) s.box(x, 0.3f, -0.222f, x + 0.1f, 0.34f, 0.222f, plate);
  s.box(-0.48f, 0.14f, -0.08f, -0.3f, 0.3f, 0.08f, skin);  // head
  EyesFacingMinusX(s, -0.48f, 0.24f, 0.04f, 0.04f, col::kWhite, col::kBlack);
  s.box(0.32f, 0.12f, -0.03f, 0.4f, 0.17f, 0.03f, skin);  // tail
  return {s};
}

// The part that both shark poses share. It stops at x = -0.55, where the caller adds a nose or
// jaws, and it lies around y = 0 (from -0.32 to 0.42) instead of standing on it.
Shape SharkBody() {
  Shape s;
  const Rgb back{110, 135, 170};
  s.box(-0.55f, -0.25f, -0.16f, 0.4f, 0.1f, 0.16f, back);
  s.box(-0.5f, -0.3f, -0.14f, 0.3f, -0.25f, 0.14f, col::kWhite);  // belly
  s.box(-0.15f, 0.1f, -0.03f, 0.12f, 0.3f, 0.03f, back);          // dorsal fin
  s.box(0.0f, 0.3f, -0.03f, 0.12f, 0.42f, 0.03f, back);
  s.box(0.4f, -0.14f, -0.08f, 0.56f, 0.04f, 0.08f, back);         // tail
  s.box(0.56f, -0.32f, -0.03f, 0.66f, 0.26f, 0.03f, back);
  // For z = -1 the two z values arrive in falling order (-0.16, then -0.34). The mirrored pairs in
  // this file rely on box taking its corners either way round.
  for (float z : {-1.0f, 1.0f}) s.box(-0.25f, -0.22f, 0.16f * z, 0.0f, -0.18f, 0.34f * z, back);  // side fins
  return s;
}

MeshArt Shark() {
  Shape s = SharkBody();
  // The same colour as in SharkBody; the nose shows a seam if the two differ.
  const Rgb back{110, 135, 170};
  s.box(-0.72f, -0.22f, -0.1f, -0.55f, 0.02f, 0.1f, back);  // nose
  for (float z : {-1.0f, 1.0f}) s.box(-0.55f, -0.05f, 0.16f * z, -0.48f, 0.02f, 0.165f * z, col::kBlack);
  // Wider than the nose by 0.001 on each side, so one box draws the mouth line on both cheeks.
  s.box(-0.66f, -0.2f, -0.101f, -0.56f, -0.17f, 0.101f, col::kCharcoal);  // grin
  // Low in the water: its card shows it three times as tall.
  s.transform(Xform::Scale(1, 0.6f, 1));
  return {s};
}

// Jaws are built closed in shapes of their own, teeth included, so that each can turn as one piece
// before it joins the body.
MeshArt SharkBite() {
  Shape s = SharkBody();
  const Rgb back{110, 135, 170};
  // Jaws wide open: the upper jaw tipped up, the lower one down.
  Shape upper, lower;
  upper.box(-0.8f, -0.05f, -0.12f, -0.55f, 0.1f, 0.12f, back);
  upper.box(-0.8f, -0.08f, -0.1f, -0.56f, -0.05f, 0.1f, col::kDarkRed);
  // Each tooth row is four bars across the jaw, 0.03 wide every 0.06: -0.78 to -0.75 for the
  // first, -0.6 to -0.57 for the last. The lower row is shifted by 0.02 so the two do not line up.
  for (int i = 0; i < 4; ++i) upper.box(-0.78f + i * 0.06f, -0.12f, -0.1f, -0.75f + i * 0.06f, -0.08f, 0.1f, col::kWhite);
  lower.box(-0.78f, -0.3f, -0.11f, -0.55f, -0.18f, 0.11f, col::kWhite);
  lower.box(-0.78f, -0.18f, -0.09f, -0.56f, -0.15f, 0.09f, col::kDarkRed);
  for (int i = 0; i < 4; ++i) lower.box(-0.76f + i * 0.06f, -0.15f, -0.09f, -0.73f + i * 0.06f, -0.11f, 0.09f, col::kWhite);
  // Both hinges lie on the body's front face, x = -0.55, so the jaws stay attached while they
  // turn. The opposite signs open them by 25 + 20 = 45 degrees.
  s.add(upper, Xform::RotZ(-25, {-0.55f, 0.0f, 0}));
  s.add(lower, Xform::RotZ(20, {-0.55f, -0.2f, 0}));
  for (float z : {-1.0f, 1.0f}) s.box(-0.52f, 0.0f, 0.16f * z, -0.45f, 0.08f, 0.165f * z, col::kBlack);
  // Rearing out of the water.
  s.transform(Xform::Move(0, 0.3f, 0).Then(Xform::RotZ(-35, {0, 0, 0})));
  return {s};
}

MeshArt Crab() {
  Shape s;
  const Rgb shell{235, 90, 50}, dark{190, 60, 35};
  s.box(-0.3f, 0.1f, -0.2f, 0.3f, 0.3f, 0.2f, shell);
  s.box(-0.22f, 0.3f, -0.15f, 0.22f, 0.36f, 0.15f, shell);
  // x is the side, -1 or 1, and multiplies the x positions to mirror them. Where a part is centred
  // on its position, as the stalks are, the half width is added after the product.
  for (float x : {-1.0f, 1.0f}) {
    s.box(0.08f * x - 0.02f, 0.3f, 0.12f, 0.08f * x + 0.02f, 0.48f, 0.16f, dark);  // eye stalks
    s.cube(0.08f * x, 0.5f, 0.14f, 0.07f, 0.07f, 0.07f, col::kWhite);
    s.cube(0.08f * x, 0.5f, 0.18f, 0.04f, 0.04f, 0.01f, col::kBlack);
    s.box(0.3f * x, 0.15f, 0.1f, 0.4f * x, 0.22f, 0.3f, dark);                   // arms
    s.box(0.3f * x, 0.1f, 0.3f, 0.48f * x, 0.3f, 0.45f, shell);                  // claws
    s.box(0.36f * x, 0.22f, 0.45f, 0.46f * x, 0.3f, 0.54f, shell);
    s.box(0.36f * x, 0.1f, 0.45f, 0.46f * x, 0.16f, 0.52f, shell);
    for (int i = 0; i < 3; ++i) {
      Shape leg;
      // Built along +x from the origin, so that the turn below pivots at the shell end of the leg.
      leg.box(0, -0.02f, -0.02f, 0.22f, 0.02f, 0.02f, dark);
      float z = -0.15f + i * 0.12f;
      leg.transform(Xform::RotZ(-35));
      // The mirroring has to follow the tilt. Done before it, the same -35 degrees would lift the
      // left legs instead of lowering them.
      if (x < 0) leg.transform(Xform::Scale(-1, 1, 1));
      // The root at 0.28 lies just inside the shell's edge at 0.3, which hides the joint.
      s.add(leg, Xform::Move(0.28f * x, 0.18f, z));
    }
  }
  s.box(-0.08f, 0.2f, 0.2f, 0.08f, 0.23f, 0.205f, col::kBlack);  // mouth
  // It looks along +z, away from the camera at rest, so the card has to show it turned half round.
  // This only records the angle; the boxes stay as built.
  return MeshArt(s).turnedOnCard(180);
}

MeshArt Snake() {
  Shape s;
  const Rgb green{95, 175, 65}, band{230, 210, 70};
  // A coil of segments on the ground, round a square.
  const float ring[8][2] = {{-0.2f, -0.2f}, {0, -0.22f}, {0.2f, -0.2f}, {0.22f, 0}, {0.2f, 0.2f},
                            {0, 0.22f},     {-0.2f, 0.2f}, {-0.22f, 0}};
  // The table holds x and z pairs, corners at even indices and side middles at odd ones, so the
  // colours alternate around the coil.
  for (int i = 0; i < 8; ++i) s.cube(ring[i][0], 0.07f, ring[i][1], 0.16f, 0.14f, 0.16f, i % 2 ? band : green);
  // The upper coil takes just the corners (i * 2 gives 0, 2, 4, 6) at half distance, so (0.2, 0.2)
  // becomes (0.1, 0.1). It starts at y = 0.13, sunk 0.01 into the lower coil, which leaves no gap.
  for (int i = 0; i < 4; ++i) s.cube(ring[i * 2][0] * 0.5f, 0.19f, ring[i * 2][1] * 0.5f, 0.14f, 0.12f, 0.14f, i % 2 ? band : green);
  s.box(0.08f, 0.14f, -0.06f, 0.2f, 0.5f, 0.06f, green);  // neck rising
  s.box(0.12f, 0.46f, -0.09f, 0.4f, 0.6f, 0.09f, green);  // head
  for (float z : {-1.0f, 1.0f}) {
    s.box(0.28f, 0.54f, 0.09f * z, 0.34f, 0.58f, 0.095f * z, col::kYellow);
    s.box(0.3f, 0.54f, 0.095f * z, 0.32f, 0.58f, 0.1f * z, col::kBlack);
  }
  s.box(0.4f, 0.5f, -0.01f, 0.5f, 0.52f, 0.01f, col::kRed);  // forked tongue
  for (float z : {-0.025f, 0.025f}) s.box(0.5f, 0.5f, z - 0.01f, 0.55f, 0.52f, z + 0.01f, col::kRed);
  return {s};
}

MeshArt Ghost() {
  Shape s;
  const Rgb sheet{248, 248, 255};
  // The body ends at 0.2 and the hem's four strips, each 0.15 wide, fill -0.3 to 0.3 below it.
  // Their lower edges alternate between 0.06 and 0.12, so the ghost hovers clear of the ground.
  s.box(-0.3f, 0.2f, -0.25f, 0.3f, 0.75f, 0.25f, sheet);
  s.box(-0.22f, 0.75f, -0.2f, 0.22f, 0.88f, 0.2f, sheet);
  for (int i = 0; i < 4; ++i)  // ragged hem
    s.box(-0.3f + i * 0.15f, i % 2 ? 0.12f : 0.06f, -0.25f, -0.15f + i * 0.15f, 0.2f, 0.25f, sheet);
  for (float x : {-1.0f, 1.0f}) {
    s.box(0.06f * x, 0.5f, -0.255f, 0.16f * x, 0.66f, -0.25f, col::kBlack);  // eyes
    s.box(0.3f * x, 0.4f, -0.08f, 0.4f * x, 0.5f, 0.08f, sheet);              // arms
  }
  s.box(-0.06f, 0.3f, -0.255f, 0.06f, 0.42f, -0.25f, col::kBlack);  // "oooh"
  // Moves up and down 0.8 times a second, one bob in 1.25 seconds. The triangle wave brings it
  // back down gradually, where a saw would drop it at once.
  return {s, Shading{}, {AnimSpec{4, 0.8f, 2, 0.12f, 0.0f}}};
}

// A spider: body, head, eight legs. Legs reach up and out (crawling) or
// hang down (dropping).
Shape Spider(Rgb body, Rgb legs, bool hanging) {
  // Looks along -x. The body boxes are symmetric in z, and the loop makes just the four legs on
  // the +z side; mirrorZ supplies the others.
  Shape s;
  s.box(0.02f, 0.12f, -0.15f, 0.34f, 0.4f, 0.15f, body);  // abdomen
  s.box(0.1f, 0.4f, -0.06f, 0.26f, 0.42f, 0.06f, Mix(body, col::kRed, 0.5f));
  s.box(-0.18f, 0.12f, -0.1f, 0.04f, 0.3f, 0.1f, body);    // head
  for (float z : {-0.05f, -0.02f, 0.02f, 0.05f}) s.box(-0.19f, 0.24f, z - 0.01f, -0.18f, 0.27f, z + 0.01f, col::kRed);
  for (int i = 0; i < 4; ++i) {
    float x = -0.12f + i * 0.11f;
    Shape upper, lower;
    // Both leg parts start at z = 0 and point outward, so each turns about its inner end.
    upper.box(-0.015f, -0.015f, 0, 0.015f, 0.015f, 0.26f, legs);
    lower.box(-0.015f, -0.015f, 0, 0.015f, 0.015f, 0.3f, legs);
    Xform up = Xform::Move(x, 0.25f, 0.08f).Then(Xform::RotX(hanging ? 30 : -35));
    // The knee is the outer end of the upper part (z = 0.26) put through the same transform. The
    // lower part therefore stays joined when the angles or lengths change; keep this value equal
    // to the box's length.
    Vec3 knee = up.Apply({0, 0, 0.26f});
    Xform down = Xform::Move(knee.x, knee.y, knee.z).Then(Xform::RotX(hanging ? 75 : 60));
    s.add(upper, up);
    s.add(lower, down);
  }
  // Has to come after the legs are added, as boxes added later would stay on one side.
  s.mirrorZ();
  return s;
}

MeshArt CrawlingSpider() { return {Spider(Rgb{110, 80, 130}, Rgb{70, 50, 80}, false)}; }
MeshArt DroppingSpider() { return {Spider(col::kLightGrey, col::kGrey, true)}; }

MeshArt Tornado() {
  Shape s;
  const Rgb dust{205, 195, 175}, dark{170, 160, 140};
  // Eight slabs widen from 0.12 at the foot to 0.54 at the top, 0.15 apart and 0.15 high, so they
  // stack without gaps. Each is turned 20 degrees more than the one below, which gives the twist.
  for (int i = 0; i < 8; ++i) {
    float w = 0.12f + i * 0.06f;
    Shape ring;
    ring.cube(0, 0.07f + i * 0.15f, 0, w, 0.15f, w, i % 2 ? dark : dust);
    s.add(ring, Xform::RotY(i * 20.0f));
  }
  // Placed outside the funnel's slabs at their heights, so they stay visible. As boxes of the same
  // shape they circle with it.
  s.cube(0.4f, 0.9f, 0.1f, 0.1f, 0.1f, 0.1f, col::kBrown);  // things caught in it
  s.cube(-0.3f, 0.6f, -0.25f, 0.08f, 0.08f, 0.08f, col::kLeaf);
  s.cube(-0.1f, 1.1f, 0.45f, 0.07f, 0.07f, 0.07f, col::kWood);
  // A saw wave keeps the turn going one way; a triangle would swing it back and forth.
  return {s, Shading{}, {AnimSpec{1, 1.5f, 0, 1, 0}}};
}

// A maze ghost: a dome on a ragged skirt, eyes on the side it faces
// (-1 for -x, +1 for +x).
Shape MazeGhost(Rgb body, float facing) {
  // Body and skirt are the same seen from -x and +x, so the facing affects just the eyes.
  Shape s;
  s.box(-0.3f, 0.12f, -0.3f, 0.3f, 0.6f, 0.3f, body);
  s.box(-0.22f, 0.6f, -0.22f, 0.22f, 0.72f, 0.22f, body);
  for (float x : {-0.22f, 0.0f, 0.22f})
    for (float z : {-0.22f, 0.22f}) s.cube(x, 0.06f, z, 0.14f, 0.12f, 0.14f, body);
  Shape eyes;
  EyesFacingMinusX(eyes, -0.3f, 0.42f, 0.13f, 0.16f, col::kWhite, col::kNavy);
  // The eyes are made for -x and mirrored in x for the other facing. They need a shape of their
  // own, or the mirroring would take the body along. Only the sign of facing counts.
  if (facing > 0) eyes.transform(Xform::Scale(-1, 1, 1));
  s.add(eyes);
  return s;
}

MeshArt BlueMonster() { return {MazeGhost(Rgb{70, 120, 245}, -1)}; }
MeshArt GummyMonster() { return {MazeGhost(Rgb{250, 110, 170}, 1)}; }

MeshArt Beast() {
  Shape s;
  const Rgb hide{250, 170, 40};
  s.box(-0.35f, 0.05f, -0.32f, 0.3f, 0.68f, 0.32f, hide);
  s.box(0.3f, 0.14f, -0.24f, 0.36f, 0.5f, 0.24f, col::kDarkRed);  // mouth on the +x side
  for (int i = 0; i < 5; ++i) {
    float z = -0.2f + i * 0.1f;
    s.box(0.3f, 0.44f, z - 0.03f, 0.37f, 0.5f, z + 0.03f, col::kWhite);
    // The lower teeth move half a step (0.05) to sit between the upper ones. The fifth stays put:
    // shifted, it would span 0.22 to 0.28 and stick out past the mouth's edge at 0.24.
    s.box(0.3f, 0.14f, z - 0.03f + 0.05f * (i < 4), 0.37f, 0.2f, z + 0.03f + 0.05f * (i < 4), col::kWhite);
  }
  for (float z : {-0.14f, 0.14f}) {
    s.box(0.1f, 0.68f, z - 0.08f, 0.26f, 0.8f, z + 0.08f, col::kWhite);  // eyes on top
    s.box(0.22f, 0.72f, z - 0.035f, 0.265f, 0.78f, z + 0.035f, col::kBlack);
    s.box(0.08f, 0.8f, z - 0.1f, 0.28f, 0.84f, z + 0.1f, col::kDarkBrown);  // brows
    s.box(-0.2f, 0.68f, z * 1.8f - 0.04f, -0.12f, 0.9f, z * 1.8f + 0.04f, col::kCream);  // horns
  }
  s.box(-0.35f, 0.0f, -0.25f, -0.1f, 0.05f, -0.1f, hide);  // feet
  s.box(-0.35f, 0.0f, 0.1f, -0.1f, 0.05f, 0.25f, hide);
  // The mouth and pupils are on the +x side, so the card needs a turn to show them; the angle also
  // decides the order of the boxes.
  return MeshArt(s).turnedOnCard(270);
}

MeshArt Eyes() {
  Shape s;
  for (float x : {-0.1f, 0.1f}) {
    s.cube(x, 0.42f, 0, 0.16f, 0.2f, 0.16f, col::kWhite);
    // Centred at -0.082 and 0.01 thick, the pupil reaches 0.007 in front of the white, whose face
    // is at -0.08.
    s.cube(x, 0.4f, -0.082f, 0.08f, 0.1f, 0.01f, col::kNavy);
  }
  return {s, Shading{}, {AnimSpec{4, 1.2f, 2, 0.08f, 0.0f}}};
}

MeshArt Spark() {
  Shape s;
  s.cube(0, 0.35f, 0, 0.2f, 0.2f, 0.2f, col::kPaleYellow);
  for (int i = 0; i < 6; ++i) {
    Shape spike;
    // Starts at 0.08, inside the middle cube (half width 0.1), so no gap shows at the root.
    spike.box(0.08f, -0.025f, -0.025f, 0.34f, 0.025f, 0.025f, i % 2 ? col::kYellow : col::kSky);
    // The turns are made about the origin, before the move to the centre at 0.35. The second axis
    // takes the spikes out of a single plane, so the star has depth from other sides.
    spike.transform(Xform::RotZ(i * 60.0f).Then(Xform::RotY(i * 35.0f)));
    s.add(spike, Xform::Move(0, 0.35f, 0));
  }
  Shape core;
  core.cube(0, 0, 0, 0.15f, 0.15f, 0.15f, col::kWhite);
  // The white cube is smaller than the yellow one, 0.15 against 0.2, but turned by 45 degrees its
  // edges reach about 0.106 from the centre and break through the faces at 0.1.
  s.add(core, Xform::Move(0, 0.35f, 0).Then(Xform::RotY(45)).Then(Xform::RotX(45)));
  return {s, Shading{}, {AnimSpec{1, 2.0f, 0, 1, 0}}};
}

MeshArt Robot() {
  Shape s;
  const Rgb metal{130, 150, 190}, dark{80, 95, 130};
  for (float z : {-0.1f, 0.1f}) {
    s.box(-0.06f, 0.0f, z - 0.06f, 0.06f, 0.25f, z + 0.06f, dark);  // legs
    s.box(-0.12f, 0.0f, z - 0.07f, 0.08f, 0.05f, z + 0.07f, col::kCharcoal);
  }
  s.box(-0.2f, 0.25f, -0.22f, 0.2f, 0.65f, 0.22f, metal);
  // Panel and lamps step outward by 0.005 each, from the chest at -0.2 to -0.205 and -0.21, so
  // each layer shows on the one behind.
  s.box(-0.205f, 0.35f, -0.12f, -0.2f, 0.55f, 0.12f, col::kCharcoal);  // chest panel
  s.box(-0.21f, 0.48f, -0.08f, -0.205f, 0.52f, -0.04f, col::kRed);
  s.box(-0.21f, 0.48f, 0.0f, -0.205f, 0.52f, 0.04f, col::kLime);
  s.box(-0.04f, 0.65f, -0.05f, 0.04f, 0.7f, 0.05f, dark);              // neck
  s.box(-0.16f, 0.7f, -0.15f, 0.14f, 0.92f, 0.15f, metal);             // head
  s.box(-0.165f, 0.77f, -0.11f, -0.16f, 0.84f, 0.11f, col::kRed);      // visor
  s.box(-0.01f, 0.92f, -0.01f, 0.01f, 1.02f, 0.01f, col::kCharcoal);   // antenna
  s.cube(0, 1.04f, 0, 0.05f, 0.05f, 0.05f, col::kRed);
  s.box(-0.05f, 0.45f, 0.22f, 0.05f, 0.6f, 0.3f, dark);                // arm
  s.box(-0.08f, 0.3f, 0.23f, 0.04f, 0.45f, 0.29f, dark);
  // The two sides differ on purpose: the arm at +z hangs down, while the one at -z ends in the
  // gun, which reaches forward to x = -0.44 with its muzzle.
  s.box(-0.4f, 0.45f, -0.3f, -0.05f, 0.55f, -0.2f, col::kCharcoal);    // ray gun held forward
  s.box(-0.44f, 0.47f, -0.28f, -0.4f, 0.53f, -0.22f, col::kOrange);
  s.box(-0.05f, 0.45f, -0.3f, 0.05f, 0.6f, -0.22f, dark);
  return {s};
}

MeshArt Ray() {
  Shape s;
  s.box(-0.55f, 0.77f, -0.03f, 0.55f, 0.83f, 0.03f, col::kPaleYellow);
  for (int i = 0; i < 4; ++i) {
    // Beads at -0.45, -0.15, 0.15 and 0.45, evenly spread about the middle, so the beam has the
    // same outline whichever way along x it flies.
    float x = -0.45f + i * 0.3f;
    s.cube(x, 0.8f, 0, 0.14f, 0.14f, 0.14f, i % 2 ? col::kOrange : col::kRed);
  }
  return {s};
}

MeshArt Venom() {
  Shape s;
  const Rgb goo{120, 220, 60}, dark{70, 160, 40};
  // The big drop leads towards +x and smaller ones trail. The second overlaps the first by 0.01,
  // while the third is 0.04 behind it, as if broken off.
  s.cube(0.1f, 0.75f, 0, 0.3f, 0.26f, 0.26f, goo);
  s.cube(-0.12f, 0.72f, 0, 0.16f, 0.14f, 0.14f, dark);
  s.cube(-0.28f, 0.7f, 0.03f, 0.08f, 0.08f, 0.08f, goo);
  s.cube(0.16f, 0.82f, -0.08f, 0.08f, 0.06f, 0.08f, col::kLime);  // shine
  return {s};
}

MeshArt Vacuum() {
  Shape s;
  const Rgb body{220, 60, 60};
  s.box(-0.26f, 0.0f, -0.26f, 0.26f, 0.52f, 0.26f, body);
  s.box(-0.2f, 0.52f, -0.2f, 0.2f, 0.6f, 0.2f, col::kLightGrey);
  // Rim and mouth are layered towards -z, the side it faces: body to -0.26, rim to -0.3, mouth to
  // -0.305.
  s.box(-0.17f, 0.06f, -0.3f, 0.17f, 0.3f, -0.26f, col::kGrey);   // nozzle rim
  s.box(-0.12f, 0.1f, -0.305f, 0.12f, 0.26f, -0.3f, col::kBlack);  // the mouth
  for (float x : {-0.12f, 0.12f}) {
    s.box(x - 0.06f, 0.36f, -0.265f, x + 0.06f, 0.46f, -0.26f, col::kWhite);
    s.box(x - 0.025f, 0.37f, -0.27f, x + 0.025f, 0.42f, -0.265f, col::kBlack);
  }
  s.box(0.2f, 0.6f, -0.04f, 0.28f, 0.8f, 0.04f, col::kCharcoal);  // hose
  s.box(-0.1f, 0.76f, -0.04f, 0.28f, 0.84f, 0.04f, col::kCharcoal);
  return MeshArt(s).turnedOnCard(90);
}

MeshArt Duckling() {
  Shape s;
  const Rgb down{255, 220, 60};
  s.box(-0.15f, 0.05f, -0.14f, 0.2f, 0.3f, 0.14f, down);
  s.box(0.2f, 0.18f, -0.05f, 0.27f, 0.3f, 0.05f, down);  // tail
  s.box(-0.22f, 0.28f, -0.11f, 0.02f, 0.5f, 0.11f, down);
  s.box(-0.32f, 0.34f, -0.06f, -0.22f, 0.4f, 0.06f, col::kBeak);
  for (float z : {-1.0f, 1.0f}) {
    s.box(-0.17f, 0.41f, 0.11f * z, -0.12f, 0.46f, 0.115f * z, col::kBlack);
    s.box(-0.1f, 0.12f, 0.14f * z, 0.12f, 0.24f, 0.16f * z, Rgb{240, 200, 50});  // wings
    // The half width is added after mirroring the centre, giving feet of the same size at z =
    // -0.07 and 0.07.
    s.box(-0.08f, 0.0f, 0.07f * z - 0.04f, 0.04f, 0.05f, 0.07f * z + 0.04f, col::kBeak);
  }
  return {s};
}

MeshArt CentipedeBody() {
  Shape s;
  // Slightly smaller than the head's cube (0.3 against 0.32 across), which makes the head stand
  // out in a row. It hangs at 0.06, and the legs fill the space to the ground.
  s.cube(0, 0.2f, 0, 0.3f, 0.28f, 0.3f, col::kLime);
  s.cube(0, 0.35f, 0, 0.2f, 0.04f, 0.2f, col::kGreen);
  for (float z : {-1.0f, 1.0f}) s.box(-0.02f, 0, 0.15f * z, 0.04f, 0.12f, 0.24f * z, col::kDarkGreen);
  return {s};
}

MeshArt CentipedeHead() {
  Shape s;
  s.cube(0, 0.22f, 0, 0.32f, 0.3f, 0.32f, col::kGreen);
  // The x is the head's front face, half of its 0.32 width; change both together or the eyes float
  // or sink in.
  EyesFacingMinusX(s, -0.16f, 0.26f, 0.08f, 0.08f, col::kWhite, col::kBlack);
  for (float z : {-1.0f, 1.0f}) {
    Shape feeler;
    feeler.box(-0.01f, 0, -0.01f, 0.01f, 0.22f, 0.01f, col::kDarkGreen);
    // The feeler's foot is at the origin, so it leans about its foot and stays on the head's top
    // at 0.37. The positive angle tips it forward, towards -x.
    s.add(feeler, Xform::Move(-0.08f, 0.37f, 0.08f * z).Then(Xform::RotZ(25)));
  }
  return {s};
}

}  // namespace

// The makers are local to this file, so a new creature needs an entry here to be reached from
// outside. The entries hold function pointers: listing them builds no shapes until make is called.
std::vector<MeshRecipe> CreatureRecipes() {
  return {
      {"m-panda.3do", Panda},          {"m-pandaJump.3do", PandaJump},  {"m-tortuga.3do", Tortoise},
      {"m-Shark.3do", Shark},          {"m-Sharkeat.3do", SharkBite},   {"m-Krab.3do", Crab},
      {"m-snake.3do", Snake},          {"m-ghost.3do", Ghost},          {"m-spider.3do", CrawlingSpider},
      {"m-spiderdrop.3do", DroppingSpider}, {"m-nado.3do", Tornado},    {"m-Arcade4.3do", BlueMonster},
      {"m-Arcade2.3do", GummyMonster}, {"m-Beast.3do", Beast},          {"m-eyes.3do", Eyes},
      {"m-star.3do", Spark},           {"m-Robot.3do", Robot},          {"m-Fire.3do", Ray},
      {"m-Fire2.3do", Venom},          {"z-vax.3do", Vacuum},           {"m-duckling.3do", Duckling},
      {"m-pedebody.3do", CentipedeBody}, {"m-pedehead.3do", CentipedeHead},
  };
}
