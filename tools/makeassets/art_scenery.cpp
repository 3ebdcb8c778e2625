// Scenery of the zones: plants, trees, rocks, fences and gates, graves,
// chests, the pagoda, the maze walls, the zone-door pad and the lightning
// bolt. They stand on y = 0 and face the camera (-z) at rest; the game
// sizes most of them per tile, so each is built at about one tile.
#include <algorithm>
#include <cmath>

#include "tools/makeassets/art.h"
#include "tools/makeassets/colours.h"

namespace {

// Builds scenery models out of simple solids, one parameterless function per model, and lists
// those functions by name in the table returned at the end. A builder fills a local Shape, places
// repeated or tilted parts by building them near the origin and adding them under an Xform, and
// returns the result as a MeshArt. Helpers working on a bare Shape let related models share parts,
// as the chests and mimics share one body and lid. Builders share only constants, so they can run
// in any order. Surface details tend to stand slightly proud of the face behind, because faces in
// one plane would flicker.
constexpr Rgb kStone{175, 175, 185};
constexpr Rgb kBone{240, 232, 210};
constexpr Rgb kBark{120, 80, 50};

MeshArt Flower() {
  // Petals pale so the game's tint gives each flower its own colour.
  const Rgb petal{255, 235, 245};
  Shape s;
  s.box(-0.03f, 0, -0.03f, 0.03f, 0.9f, 0.03f, col::kGreen);
  s.box(0.03f, 0.3f, -0.03f, 0.22f, 0.36f, 0.03f, col::kLeaf);
  s.box(-0.2f, 0.5f, -0.03f, -0.03f, 0.56f, 0.03f, col::kLeaf);
  // The cube is placed by its centre and full size. It ends at x = 0.07, where the petals begin,
  // and reaches forward to z = -0.06, ahead of the petal fronts at -0.03, so it stays visible.
  s.cube(0, 1.0f, -0.02f, 0.14f, 0.14f, 0.08f, col::kYellow);
  for (int i = 0; i < 8; ++i) {
    Shape p;
    p.box(0.07f, -0.06f, -0.03f, 0.24f, 0.06f, 0.03f, petal);
    // In a Then chain the right-hand transform acts on the part first. The petal is turned about
    // the origin and only then lifted to the flower's centre; the other order would swing it round
    // the foot of the stem.
    s.add(p, Xform::Move(0, 1.0f, 0).Then(Xform::RotZ(i * 45.0f)));
  }
  return {s};
}

MeshArt Leaves() {
  Shape s;
  const Rgb light{170, 230, 110};
  s.box(-0.35f, 0, -0.25f, 0.1f, 0.3f, 0.2f, light);
  s.box(-0.05f, 0, -0.1f, 0.35f, 0.4f, 0.3f, col::kLime);
  s.box(-0.2f, 0.25f, -0.15f, 0.15f, 0.5f, 0.15f, light);
  s.box(0.1f, 0, -0.35f, 0.3f, 0.15f, -0.15f, col::kLime);
  return {s};
}

MeshArt DuneGrass() {
  Shape s;
  const Rgb blade{185, 200, 90};
  // Lean of each blade in degrees; the factor 0.01745 below turns it into radians for std::sin.
  const float lean[6] = {-25, -12, 0, 10, 20, 32};
  for (int i = 0; i < 6; ++i) {
    float x = -0.2f + i * 0.08f, z = (i % 3 - 1) * 0.08f;
    // Only the tip moves with the lean, and its height alternates between 0.55 and 0.75. The last
    // blade starts at x = 0.2 and leans 32 degrees, so its tip lands at about 0.2 + 0.5 * 0.53 =
    // 0.465, still inside the half tile.
    s.strut({x, 0, z}, {x + 0.5f * std::sin(lean[i] * 0.01745f), 0.55f + (i % 2) * 0.2f, z}, 0.04f,
            i % 2 ? blade : col::kLime);
  }
  s.box(-0.3f, 0, -0.2f, 0.3f, 0.05f, 0.2f, col::kSand);
  return {s};
}

// All widths and the cap's thickness scale with cap, the full width of the cap, while height is
// that of the stalk alone. With height 0.55 and cap 0.42 the total is 0.55 + 0.45 * 0.42, about
// 0.74.
Shape Toadstool(float x, float z, float height, float cap, Rgb capColour) {
  Shape s;
  s.box(x - cap * 0.18f, 0, z - cap * 0.18f, x + cap * 0.18f, height, z + cap * 0.18f, col::kCream);
  s.box(x - cap / 2, height, z - cap / 2, x + cap / 2, height + cap * 0.3f, z + cap / 2, capColour);
  s.box(x - cap * 0.32f, height + cap * 0.3f, z - cap * 0.32f, x + cap * 0.32f, height + cap * 0.45f,
        z + cap * 0.32f, capColour);
  s.box(x - cap * 0.3f, height + cap * 0.12f, z - cap / 2 - 0.005f, x - cap * 0.12f, height + cap * 0.25f,
        z - cap / 2, col::kWhite);  // spots
  // This spot starts on the lower tier and passes up through the upper one, showing only because
  // 0.455 is just above that tier's top at 0.45.
  s.box(x + cap * 0.1f, height + cap * 0.3f, z - cap * 0.2f, x + cap * 0.26f, height + cap * 0.455f,
        z - cap * 0.05f, col::kWhite);
  return s;
}

MeshArt Mushrooms() {
  const Rgb cap{245, 95, 80};
  Shape s = Toadstool(-0.15f, 0.05f, 0.55f, 0.42f, cap);
  s.add(Toadstool(0.22f, -0.1f, 0.35f, 0.3f, cap));
  s.add(Toadstool(0.05f, 0.28f, 0.2f, 0.24f, cap));
  return {s};
}

MeshArt Sandcastle() {
  Shape s;
  const Rgb sand{235, 200, 130}, dark{200, 165, 100};
  s.box(-0.32f, 0, -0.32f, 0.32f, 0.22f, 0.32f, sand);
  s.box(-0.16f, 0.22f, -0.16f, 0.16f, 0.45f, 0.16f, sand);
  for (float x : {-0.26f, 0.26f})
    for (float z : {-0.26f, 0.26f}) {
      s.box(x - 0.08f, 0.22f, z - 0.08f, x + 0.08f, 0.4f, z + 0.08f, sand);
      // Two merlons on opposite corners of the turret leave the other two corners open, which
      // gives the notched outline with only two boxes.
      s.box(x - 0.08f, 0.4f, z - 0.08f, x - 0.02f, 0.46f, z - 0.02f, dark);
      s.box(x + 0.02f, 0.4f, z + 0.02f, x + 0.08f, 0.46f, z + 0.08f, dark);
    }
  s.box(-0.07f, 0, -0.325f, 0.07f, 0.14f, -0.32f, col::kDarkBrown);  // door
  s.box(-0.01f, 0.45f, -0.01f, 0.01f, 0.72f, 0.01f, col::kWood);
  s.box(0.01f, 0.6f, -0.005f, 0.16f, 0.7f, 0.005f, col::kRed);
  return {s};
}

MeshArt MineEntrance() {
  Shape s;
  s.box(-0.4f, 0, -0.1f, 0.4f, 0.6f, 0.2f, col::kGrey);
  s.box(-0.25f, 0, -0.11f, 0.25f, 0.45f, -0.1f, col::kBlack);
  // The listed x is the left edge of a post, not its middle. The posts stand in front of the black
  // mouth, and the lintel below spans both of them.
  for (float x : {-0.3f, 0.26f}) s.box(x, 0, -0.16f, x + 0.06f, 0.5f, -0.1f, col::kWood);
  s.box(-0.32f, 0.45f, -0.17f, 0.32f, 0.52f, -0.1f, col::kWood);
  return {s};
}

// Trees: the game tints each by its tile, so the leaves are light.
MeshArt Tree() {
  Shape s;
  const Rgb leaves{140, 215, 100};
  s.box(-0.08f, 0, -0.08f, 0.08f, 0.55f, 0.08f, kBark);
  // The crown starts at 0.45, below the trunk's top at 0.55, so the join is buried in the leaves.
  // The upper tiers sit exactly on the one beneath.
  s.box(-0.4f, 0.45f, -0.4f, 0.4f, 0.95f, 0.4f, leaves);
  s.box(-0.28f, 0.95f, -0.28f, 0.28f, 1.25f, 0.28f, leaves);
  s.box(-0.1f, 1.25f, -0.1f, 0.12f, 1.35f, 0.12f, leaves);
  s.box(0.3f, 0.6f, -0.2f, 0.5f, 0.85f, 0.15f, col::kLime);
  s.box(-0.48f, 0.55f, 0.0f, -0.3f, 0.8f, 0.25f, col::kLime);
  // The back of an apple rests on the crown's front face at z = -0.4, so a change to the crown's
  // depth must move the apples too.
  s.cube(-0.2f, 0.75f, -0.41f, 0.07f, 0.07f, 0.02f, col::kRed);  // apples
  s.cube(0.15f, 0.6f, -0.41f, 0.07f, 0.07f, 0.02f, col::kRed);
  return {s};
}

MeshArt Palm() {
  Shape s;
  const Rgb trunk{190, 150, 95}, frond{120, 200, 80};
  Vec3 top{0.0f, 0.0f, 0.0f};
  for (int i = 0; i < 7; ++i) {
    // The offset grows with the square of i, so the trunk curves more towards the top: 0 for the
    // first segment, 0.045 for the fourth and 0.18 for the last.
    float x = 0.02f * i * i * 0.25f;
    s.box(x - 0.06f, i * 0.1f, -0.06f, x + 0.06f, i * 0.1f + 0.1f, 0.06f, i % 2 ? trunk : Mix(trunk, kBark, 0.3f));
    // Ends up as the upper end of the last segment, (0.18, 0.7, 0). The fronds and nuts are hung
    // from it, so they follow if the curve or the segment count changes.
    top = {x, i * 0.1f + 0.1f, 0};
  }
  for (int i = 0; i < 6; ++i) {
    Shape leaf;
    leaf.box(0, -0.015f, -0.07f, 0.38f, 0.015f, 0.07f, frond);
    leaf.box(0.3f, -0.015f, -0.05f, 0.46f, 0.015f, 0.05f, col::kGreen);
    // The droop is applied first, while the frond still points along +x, and the turn about y
    // second. That way each frond tips outwards and down, rather than all of them tilting towards
    // one side.
    s.add(leaf, Xform::Move(top.x, top.y, top.z).Then(Xform::RotY(i * 60.0f)).Then(Xform::RotZ(-25)));
  }
  for (float a : {0.0f, 120.0f, 240.0f}) {
    Shape nut;
    nut.cube(0.07f, -0.05f, 0, 0.08f, 0.08f, 0.08f, col::kDarkBrown);
    s.add(nut, Xform::Move(top.x, top.y, top.z).Then(Xform::RotY(a)));
  }
  return {s};
}

MeshArt DeadTree() {
  Shape s;
  const Rgb wood{175, 165, 155};
  s.box(-0.06f, 0, -0.06f, 0.06f, 0.5f, 0.06f, wood);
  s.strut({0, 0.3f, 0}, {0.25f, 0.55f, 0.05f}, 0.05f, wood);
  s.strut({0, 0.42f, 0}, {-0.22f, 0.68f, -0.05f}, 0.05f, wood);
  s.strut({0, 0.48f, 0}, {0.05f, 0.75f, 0.1f}, 0.04f, wood);
  // The twigs begin on the branches above: this one starts four fifths of the way along the first
  // branch, so moving a branch means moving its twig as well.
  s.strut({0.2f, 0.5f, 0.04f}, {0.3f, 0.62f, -0.08f}, 0.03f, wood);
  s.strut({-0.18f, 0.62f, -0.04f}, {-0.3f, 0.66f, 0.06f}, 0.03f, wood);
  s.box(-0.1f, 0, -0.1f, 0.1f, 0.06f, 0.1f, wood);  // roots
  return {s};
}

MeshArt Rock() {
  Shape s;
  s.box(-0.32f, 0, -0.25f, 0.3f, 0.28f, 0.25f, kStone);
  s.box(-0.22f, 0.28f, -0.17f, 0.18f, 0.42f, 0.18f, Rgb{195, 195, 200});
  s.box(0.18f, 0, -0.32f, 0.4f, 0.16f, -0.1f, Rgb{155, 155, 165});
  s.box(-0.4f, 0, 0.05f, -0.25f, 0.12f, 0.25f, Rgb{160, 160, 168});
  return {s};
}

MeshArt DesertRock() {
  Shape s;
  const Rgb layer[3] = {Rgb{215, 120, 75}, Rgb{235, 160, 100}, Rgb{200, 105, 65}};
  const float w[5] = {0.42f, 0.38f, 0.34f, 0.28f, 0.2f};
  // The layers are 0.1 high and narrow towards the top, with the three colours repeating. Odd
  // layers stop short on the right, which breaks the symmetry: layer 1 runs from x = -0.38 to
  // 0.342.
  for (int i = 0; i < 5; ++i)
    s.box(-w[i], i * 0.1f, -w[i] * 0.8f, w[i] * (i % 2 ? 0.9f : 1.0f), i * 0.1f + 0.1f, w[i] * 0.8f, layer[i % 3]);
  return {s};
}

MeshArt DeckChair() {
  Shape s;
  const Rgb stripe[2] = {col::kBlue, col::kWhite};
  for (int i = 0; i < 4; ++i) {
    Shape cloth;
    cloth.box(-0.24f + i * 0.12f, -0.01f, 0, -0.12f + i * 0.12f, 0.01f, 0.6f, stripe[i % 2]);
    // All four strips get the same transform, so they stay one flat sheet. It pivots on its front
    // edge and rises to the back, ending near y = 0.14 + 0.6 * sin 35 = 0.48, z = 0.19, close to
    // the tops of the rear posts.
    s.add(cloth, Xform::Move(0, 0.14f, -0.3f).Then(Xform::RotX(-35)));
  }
  for (float x : {-0.27f, 0.27f}) {
    s.strut({x, 0, -0.32f}, {x, 0.2f, -0.28f}, 0.04f, col::kWood);
    s.strut({x, 0, 0.25f}, {x, 0.5f, 0.22f}, 0.04f, col::kWood);
    s.box(x - 0.02f, 0.22f, -0.3f, x + 0.02f, 0.26f, 0.1f, col::kWood);  // arm rests
  }
  return {s};
}

constexpr Rgb kCactus{90, 175, 85};

MeshArt Saguaro() {
  Shape s;
  s.box(-0.09f, 0, -0.09f, 0.09f, 0.95f, 0.09f, kCactus);
  s.box(-0.09f, 0.95f, -0.06f, 0.09f, 1.0f, 0.06f, kCactus);
  // An arm is a level piece from the trunk and an upright that overlaps its outer end, forming the
  // elbow without a gap. The two arms leave the trunk at different heights.
  s.box(-0.3f, 0.35f, -0.06f, -0.09f, 0.45f, 0.06f, kCactus);
  s.box(-0.32f, 0.35f, -0.06f, -0.2f, 0.7f, 0.06f, kCactus);
  s.box(0.09f, 0.5f, -0.06f, 0.27f, 0.6f, 0.06f, kCactus);
  s.box(0.17f, 0.5f, -0.06f, 0.29f, 0.8f, 0.06f, kCactus);
  for (float y : {0.2f, 0.5f, 0.75f}) s.box(-0.03f, y, -0.095f, 0.03f, y + 0.04f, -0.09f, col::kPaleYellow);  // spines
  s.box(-0.05f, 1.0f, -0.05f, 0.05f, 1.06f, 0.05f, col::kPink);
  return {s};
}

MeshArt BarrelCactus() {
  Shape s;
  s.round(0, 0, 0, 0.42f, 0.3f, kCactus);
  // The upper tier spans y = 0.3 to 0.4, so it stands on the lower one and the flower starts on
  // its top.
  s.round(0, 0.3f, 0, 0.3f, 0.4f, kCactus);
  s.box(-0.06f, 0.4f, -0.06f, 0.06f, 0.46f, 0.06f, col::kYellow);
  for (int i = 0; i < 4; ++i) {
    Shape spine;
    spine.box(-0.01f, 0.1f, -0.2f, 0.01f, 0.25f, -0.17f, col::kPaleYellow);
    s.add(spine, Xform::RotY(i * 90.0f + 22));
  }
  return {s};
}

MeshArt PricklyPear() {
  Shape s;
  // Adds one pad whose base is at (x, y), leaning by angle degrees about that base; a positive
  // angle leans towards -x. The fruit is part of the pad before the turn, so it stays on the tip.
  auto pad = [&](float x, float y, float angle, float size) {
    Shape p;
    p.box(-size * 0.4f, 0, -0.04f, size * 0.4f, size, 0.04f, kCactus);
    p.box(-size * 0.1f, size, -0.045f, size * 0.1f, size + 0.06f, 0.045f, col::kPink);  // fruit
    s.add(p, Xform::Move(x, y, 0).Then(Xform::RotZ(angle)));
  };
  pad(0, 0, 0, 0.4f);
  // The upper pads start at y = 0.36, a little below the main pad's top at 0.4, so that the tilted
  // bases stay joined to it.
  pad(-0.08f, 0.36f, 30, 0.3f);
  pad(0.08f, 0.36f, -30, 0.3f);
  pad(0.0f, 0.0f, 60, 0.26f);
  return {s};
}

// The chest faces the camera: body, lid hinged at the back, gold trim.
Shape ChestBody() {
  Shape s;
  s.box(-0.25f, 0, -0.17f, 0.25f, 0.25f, 0.17f, col::kWood);
  for (float x : {-0.17f, 0.13f}) s.box(x, 0, -0.175f, x + 0.04f, 0.25f, 0.175f, col::kGold);
  return s;
}

// Modelled in the closed position, in the same coordinates as the body, with its underside on the
// rim at y = 0.25. It can be added as it is for a shut chest or turned about kHinge for an open
// one.
Shape ChestLid() {
  Shape s;
  s.box(-0.25f, 0.25f, -0.17f, 0.25f, 0.34f, 0.17f, col::kBrown);
  s.box(-0.22f, 0.34f, -0.13f, 0.22f, 0.39f, 0.13f, col::kBrown);
  for (float x : {-0.17f, 0.13f}) s.box(x, 0.25f, -0.175f, x + 0.04f, 0.395f, 0.175f, col::kGold);
  return s;
}

// The top back edge of the body. It must match the body's height and depth in ChestBody and the
// lid's underside in ChestLid, or the lid will come away from the body as it turns.
const Vec3 kHinge{0, 0.25f, 0.17f};

MeshArt Chest() {
  Shape s = ChestBody();
  s.add(ChestLid());
  // The lock straddles the seam at y = 0.25 and belongs to neither shared part, so models with a
  // raised lid do not inherit it.
  s.box(-0.04f, 0.18f, -0.18f, 0.04f, 0.29f, -0.17f, col::kGold);  // lock
  s.box(-0.01f, 0.2f, -0.185f, 0.01f, 0.24f, -0.18f, col::kBlack);
  return {s};
}

MeshArt ChestOpen() {
  Shape s = ChestBody();
  // A positive angle raises the front edge, and 105 degrees takes the lid past upright so that it
  // leans back.
  s.add(ChestLid(), Xform::RotX(105, kHinge));
  // The body is a solid box, not a hollow one, so only the part of the treasure above the rim at
  // 0.25 can be seen. The coin and the ruby rest on its top at 0.28.
  s.box(-0.22f, 0.2f, -0.14f, 0.22f, 0.28f, 0.14f, col::kGold);  // treasure
  s.cube(-0.08f, 0.3f, 0.0f, 0.08f, 0.04f, 0.08f, col::kYellow);
  s.cube(0.1f, 0.31f, -0.05f, 0.06f, 0.06f, 0.06f, col::kRed);  // a ruby
  return {s};
}

// A row of teeth along x at height y, pointing up (+1) or down (-1).
void Teeth(Shape& s, float y, float z, float dir) {
  for (int i = 0; i < 5; ++i) {
    float x = -0.2f + i * 0.1f;
    s.box(x - 0.03f, y, z - 0.02f, x + 0.03f, y + 0.06f * dir, z + 0.02f, col::kWhite);
  }
}

MeshArt Mimic() {
  Shape s = ChestBody();
  Shape lid = ChestLid();
  // The upper teeth go into the lid before it is turned, so they swing with it; the lower row is
  // added straight to the body and stays level.
  Teeth(lid, 0.25f, -0.15f, -1);
  // The lid is 0.34 deep from hinge to front edge, so 22 degrees opens the mouth by 0.34 * sin 22,
  // about 0.13, at the front. The eyes have to fit in that gap.
  s.add(lid, Xform::RotX(22, kHinge));
  Teeth(s, 0.25f, -0.15f, 1);
  s.box(-0.2f, 0.25f, -0.12f, 0.2f, 0.27f, 0.12f, col::kDarkRed);
  for (float x : {-0.1f, 0.1f}) {  // eyes peering out of the dark
    s.cube(x, 0.32f, -0.1f, 0.07f, 0.05f, 0.02f, col::kYellow);
    s.cube(x, 0.32f, -0.112f, 0.02f, 0.05f, 0.005f, col::kBlack);
  }
  s.box(0.02f, 0.2f, -0.3f, 0.12f, 0.25f, -0.16f, col::kPink);  // tongue
  return {s};
}

MeshArt MimicOpen() {
  Shape s = ChestBody();
  Shape lid = ChestLid();
  Teeth(lid, 0.25f, -0.15f, -1);
  Teeth(lid, 0.25f, 0.1f, -1);
  for (float x : {-0.1f, 0.1f}) {  // eyes on the lid
    // Eye positions are given for the closed lid and reach their final place through the turn
    // below. Added after it, they would stay behind where the lid used to be.
    lid.cube(x, 0.36f, -0.19f, 0.09f, 0.08f, 0.02f, col::kYellow);
    lid.cube(x, 0.36f, -0.2f, 0.025f, 0.08f, 0.005f, col::kBlack);
  }
  s.add(lid, Xform::RotX(70, kHinge));
  Teeth(s, 0.25f, -0.15f, 1);
  s.box(-0.21f, 0.24f, -0.14f, 0.21f, 0.255f, 0.14f, col::kDarkRed);
  s.box(-0.06f, 0.25f, -0.45f, 0.06f, 0.29f, -0.05f, col::kPink);  // long tongue
  s.box(-0.08f, 0.25f, -0.5f, 0.08f, 0.3f, -0.42f, col::kPink);
  return {s};
}

MeshArt Fence() {
  Shape s;
  for (float x : {-0.45f, 0.0f, 0.45f}) {
    s.box(x - 0.05f, 0, -0.05f, x + 0.05f, 0.5f, 0.05f, col::kCream);
    s.box(x - 0.035f, 0.5f, -0.035f, x + 0.035f, 0.55f, 0.035f, col::kCream);
  }
  // The rails run the full tile, from -0.5 to 0.5, so fences on neighbouring tiles join without a
  // break.
  for (float y : {0.15f, 0.33f}) s.box(-0.5f, y, -0.03f, 0.5f, y + 0.07f, 0.03f, col::kCream);
  return {s};
}

MeshArt StoneWall() {
  Shape s;
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 4; ++i) {
      // The middle row is shifted by half a stone to break the joints. Stones are 0.24 long at
      // 0.25 spacing, which leaves a narrow mortar gap.
      float x = -0.5f + i * 0.25f + (row % 2) * 0.125f;
      // Keeps the shifted row inside the tile: its last stone would run from 0.375 to 0.615 and is
      // cut off at 0.5.
      float x1 = std::min(x + 0.24f, 0.5f);
      s.box(std::max(x, -0.5f), row * 0.13f, -0.1f, x1, row * 0.13f + 0.12f, 0.1f, (i + row) % 2 ? kStone : col::kLightGrey);
    }
  return {s};
}

MeshArt OpenGate() {
  Shape s;
  // The way through runs along x between posts at z = -0.44 and 0.44, and the leaves lie parallel
  // to it. Here the sign scales only the centre, so box gets its corners in order on both sides.
  for (float z : {-1.0f, 1.0f}) {
    s.box(-0.06f, 0, 0.44f * z - 0.06f, 0.06f, 0.6f, 0.44f * z + 0.06f, col::kWood);  // posts
    s.box(0.06f, 0.1f, 0.4f * z - 0.02f, 0.45f, 0.16f, 0.4f * z + 0.02f, col::kCream);  // leaves swung open
    s.box(0.06f, 0.36f, 0.4f * z - 0.02f, 0.45f, 0.42f, 0.4f * z + 0.02f, col::kCream);
    s.box(0.4f, 0.1f, 0.4f * z - 0.02f, 0.45f, 0.42f, 0.4f * z + 0.02f, col::kCream);
  }
  return {s};
}

// One half of the closing gate: hinged at x = 0, reaching along +x.
MeshArt GateHalf() {
  Shape s;
  s.box(-0.06f, 0, -0.06f, 0.06f, 0.62f, 0.06f, col::kDarkGrey);
  for (float y : {0.1f, 0.48f}) s.box(0.06f, y, -0.03f, 0.98f, y + 0.07f, 0.03f, col::kRed);
  for (int i = 0; i < 4; ++i) {
    float x = 0.18f + i * 0.22f;
    // The slats fill the space between the rails exactly, from the lower rail's top at 0.17 to the
    // upper rail's underside at 0.48.
    s.box(x, 0.17f, -0.02f, x + 0.06f, 0.48f, 0.02f, i % 2 ? col::kWhite : col::kRed);
  }
  return {s};
}

MeshArt Bamboo() {
  Shape s;
  const Rgb green[2] = {Rgb{130, 200, 80}, Rgb{110, 180, 65}};
  // The columns are x, z and height. The height is rounded down to whole segments of 0.25.
  const float stalks[3][3] = {{-0.1f, -0.05f, 2.0f}, {0.1f, 0.02f, 1.6f}, {0.0f, 0.15f, 1.8f}};
  for (const auto& st : stalks) {
    // The cast truncates: 1.6 / 0.25 = 6.4 gives 6 segments and a stalk ending at 1.5. The leaf
    // still starts from the nominal height, at 1.6 - 0.3 = 1.3, which is within the stalk.
    int segments = int(st[2] / 0.25f);
    for (int i = 0; i < segments; ++i) {
      s.box(st[0] - 0.05f, i * 0.25f, st[1] - 0.05f, st[0] + 0.05f, i * 0.25f + 0.23f, st[1] + 0.05f, green[i % 2]);
      s.box(st[0] - 0.055f, i * 0.25f + 0.23f, st[1] - 0.055f, st[0] + 0.055f, i * 0.25f + 0.25f, st[1] + 0.055f,
            col::kDarkGreen);
    }
    s.strut({st[0], st[2] - 0.3f, st[1]}, {st[0] + 0.25f, st[2] - 0.1f, st[1] - 0.05f}, 0.04f, col::kLeaf);
  }
  return {s};
}

MeshArt Pagoda() {
  Shape s;
  const Rgb wall{215, 60, 50}, roof{40, 110, 100};
  s.box(-0.45f, 0, -0.45f, 0.45f, 0.1f, 0.45f, kStone);
  const float walls[3] = {0.3f, 0.22f, 0.15f};
  // Running height of the next storey's floor. A storey adds its wall height and 0.12 of roof, so
  // y goes from 0.1 to 0.52, 0.90 and 1.24, where the spire begins.
  float y = 0.1f;
  for (int i = 0; i < 3; ++i) {
    float w = walls[i], h = 0.3f - i * 0.04f;
    s.box(-w, y, -w, w, y + h, w, wall);
    s.box(-w * 0.35f, y, -w - 0.005f, w * 0.35f, y + h * 0.7f, -w, col::kDarkBrown);  // door or window
    y += h;
    float r = w + 0.14f;
    s.box(-r, y, -r, r, y + 0.06f, r, roof);
    // These are the lower edges of the corner pieces, hence r - 0.06 on the far side, which keeps
    // the piece flush with the eaves.
    for (float x : {-r, r - 0.06f})
      for (float z : {-r, r - 0.06f}) s.box(x, y + 0.06f, z, x + 0.06f, y + 0.1f, z + 0.06f, roof);  // upturned corners
    s.box(-w * 0.8f, y + 0.06f, -w * 0.8f, w * 0.8f, y + 0.12f, w * 0.8f, roof);
    y += 0.12f;
  }
  s.box(-0.02f, y, -0.02f, 0.02f, y + 0.2f, 0.02f, col::kGold);
  s.cube(0, y + 0.08f, 0, 0.07f, 0.04f, 0.07f, col::kGold);
  return {s};
}

MeshArt Blossom() {
  Shape s;
  const Rgb pink{255, 190, 215}, deep{245, 150, 190};
  s.box(-0.04f, 0, -0.04f, 0.04f, 0.35f, 0.04f, Rgb{90, 60, 55});
  s.strut({0, 0.25f, 0}, {0.15f, 0.42f, 0}, 0.04f, Rgb{90, 60, 55});
  s.box(-0.25f, 0.35f, -0.2f, 0.15f, 0.6f, 0.2f, pink);
  s.box(0.05f, 0.4f, -0.15f, 0.28f, 0.62f, 0.15f, deep);
  s.box(-0.15f, 0.6f, -0.12f, 0.12f, 0.72f, 0.12f, pink);
  s.cube(-0.1f, 0.45f, -0.205f, 0.05f, 0.05f, 0.01f, col::kWhite);
  s.cube(0.12f, 0.55f, -0.155f, 0.05f, 0.05f, 0.01f, col::kWhite);
  return {s};
}

// Bamboo stalks with a platform at the side where the panda sits.
MeshArt BambooTree() {
  Shape s;
  const Rgb stalk{120, 190, 70};
  for (float x : {-0.18f, -0.06f})
    for (int i = 0; i < 4; ++i) {
      // Puts the two stalks on different depths, the left one nearer the camera, so that they do
      // not stand in a flat row.
      float z = x < -0.1f ? -0.06f : 0.06f;
      s.box(x - 0.05f, i * 0.25f, z - 0.05f, x + 0.05f, i * 0.25f + 0.24f, z + 0.05f, stalk);
      s.box(x - 0.055f, i * 0.25f + 0.24f, z - 0.055f, x + 0.055f, i * 0.25f + 0.25f, z + 0.055f, col::kDarkGreen);
    }
  s.box(-0.08f, 0.39f, -0.14f, 0.46f, 0.43f, 0.14f, col::kWood);  // platform
  s.strut({-0.06f, 0.2f, 0}, {0.3f, 0.39f, 0}, 0.03f, col::kWood);
  s.box(-0.32f, 0.9f, -0.2f, 0.1f, 1.05f, 0.2f, col::kLeaf);
  s.box(-0.25f, 1.05f, -0.12f, 0.02f, 1.12f, 0.12f, col::kGreen);
  return {s};
}

MeshArt Arrow() {
  Shape s;
  const Rgb paint{255, 250, 200};
  s.box(-0.09f, 0, -0.4f, 0.09f, 0.03f, 0.1f, paint);
  const float widths[4] = {0.5f, 0.36f, 0.22f, 0.08f};
  // The head is a staircase of four strips that narrow towards +z, so the arrow points away from
  // the camera at rest.
  for (int i = 0; i < 4; ++i) s.box(-widths[i] / 2, 0, 0.1f + i * 0.08f, widths[i] / 2, 0.03f, 0.18f + i * 0.08f, paint);
  return {s};
}

MeshArt CowSkull() {
  Shape s;
  s.box(-0.15f, 0, -0.1f, 0.15f, 0.2f, 0.18f, kBone);
  s.box(-0.09f, 0, -0.36f, 0.09f, 0.14f, -0.1f, kBone);
  // The sign mirrors one side's numbers to the other. For -1 the two x values swap order, so box
  // is handed the larger one first.
  for (float x : {-1.0f, 1.0f}) {
    s.box(0.04f * x, 0.1f, -0.105f, 0.11f * x, 0.17f, -0.1f, col::kBlack);  // eye sockets
    s.box(0.02f * x, 0.04f, -0.365f, 0.05f * x, 0.08f, -0.36f, col::kBlack);
    s.box(0.15f * x, 0.12f, -0.03f, 0.3f * x, 0.18f, 0.03f, kBone);  // horns
    s.box(0.26f * x, 0.18f, -0.03f, 0.31f * x, 0.3f, 0.03f, kBone);
  }
  return {s};
}

// The height is that of the slab's shoulders; the cap adds 0.06 above it. The inscription is
// measured down from the shoulders, so it moves with them.
Shape Headstone(float height) {
  Shape s;
  s.box(-0.22f, 0, -0.12f, 0.22f, 0.05f, 0.12f, Rgb{140, 140, 150});
  s.box(-0.18f, 0.05f, -0.05f, 0.18f, height, 0.05f, kStone);
  s.box(-0.12f, height, -0.05f, 0.12f, height + 0.06f, 0.05f, kStone);
  s.box(-0.1f, height - 0.12f, -0.055f, 0.1f, height - 0.1f, -0.05f, col::kDarkGrey);  // inscription
  s.box(-0.1f, height - 0.18f, -0.055f, 0.06f, height - 0.16f, -0.05f, col::kDarkGrey);
  return s;
}

Shape GraveCross(float base) {
  Shape s;
  s.box(-0.03f, base, -0.03f, 0.03f, base + 0.42f, 0.03f, Rgb{190, 190, 200});
  s.box(-0.13f, base + 0.26f, -0.03f, 0.13f, base + 0.32f, 0.03f, Rgb{190, 190, 200});
  return s;
}

MeshArt Tomb() { return {Headstone(0.36f)}; }

MeshArt Cross() {
  Shape s = GraveCross(0);
  s.box(-0.12f, 0, -0.15f, 0.12f, 0.04f, 0.15f, col::kBrown);  // the mound
  return {s};
}

MeshArt TombCross() {
  Shape s = Headstone(0.22f);
  // The cross starts at 0.28, the top of the stone: height 0.22 plus the 0.06 cap. The two numbers
  // must change together.
  s.add(GraveCross(0.28f));
  return {s};
}

MeshArt Cobweb() {
  Shape s;
  const Rgb silk{240, 245, 255};
  for (int i = 0; i < 8; ++i) {
    Shape strand;
    strand.box(0, 0.005f, -0.01f, 0.48f, 0.02f, 0.01f, silk);
    s.add(strand, Xform::RotY(i * 45.0f));
  }
  for (float r : {0.14f, 0.28f, 0.42f})
    for (int i = 0; i < 8; ++i) {
      Shape ring;
      // A ring is an octagon of bars at distance r from the centre. Half a side is r * tan 22.5,
      // about 0.414 r, so for r = 0.28 it is 0.116 and neighbouring bars meet at the corners.
      float half = r * 0.414f;
      ring.box(r - 0.01f, 0.01f, -half, r + 0.01f, 0.025f, half, silk);
      // The extra 22.5 degrees centres a bar between two strands, which puts the ring's corners on
      // the strands.
      s.add(ring, Xform::RotY(i * 45.0f + 22.5f));
    }
  return {s};
}

// Half a maze wall, from the tile centre to its +x edge; the game tints it
// blue, so it is white with a dark groove along the top.
MeshArt MazeWall() {
  Shape s;
  // Starts at -0.14, half the wall's thickness behind the centre, so pieces turned by quarter
  // turns about the centre fill the corner between them.
  s.box(-0.14f, 0, -0.14f, 0.5f, 0.4f, 0.14f, Rgb{235, 235, 255});
  s.box(-0.08f, 0.4f, -0.05f, 0.5f, 0.41f, 0.05f, col::kCharcoal);
  return {s};
}

MeshArt DoorPad() {
  Shape s;
  for (int i = 0; i < 8; ++i) {
    Shape seg;
    seg.box(0.36f, 0, -0.16f, 0.48f, 0.12f, 0.16f, i % 2 ? col::kGold : col::kYellow);
    s.add(seg, Xform::RotY(i * 45.0f));
  }
  // The disc is 0.72 across, so its edge at 0.36 meets the inner side of the ring. An even number
  // of segments lets the two colours alternate all the way round.
  s.round(0, 0, 0, 0.72f, 0.05f, Rgb{235, 120, 235});
  return {s};
}

MeshArt Lightning() {
  Shape s;
  // The bolt hangs down from the origin to y = -1.5, so it has to be placed by its upper end,
  // unlike models that stand on the ground. Consecutive struts share a point, which keeps it
  // unbroken.
  const Vec3 bolt[6] = {{0, 0, 0}, {0.2f, -0.3f, 0}, {0.02f, -0.55f, 0}, {0.25f, -0.9f, 0}, {0.05f, -1.15f, 0}, {0.22f, -1.5f, 0}};
  for (int i = 0; i < 5; ++i) s.strut(bolt[i], bolt[i + 1], 0.09f, i % 2 ? col::kPaleYellow : col::kWhite);
  return {s};
}

}  // namespace

// The builders are private to this source file, so a model can be reached only through its entry
// here. The functions are passed uncalled, and the file names carry spaces and mixed case that
// have to be kept exactly.
std::vector<MeshRecipe> SceneryRecipes() {
  return {
      {"z-lightning.3do", Lightning},    {"z-bonus.3do", DoorPad},           {"z-sandcastle.3do", Sandcastle},
      {"z-flower.3do", Flower},          {"z-leafs.3do", Leaves},            {"z-leafs2.3do", DuneGrass},
      {"z-mushrooms.3do", Mushrooms},    {"z-mine.3do", MineEntrance},       {"z-tree1.3do", Tree},
      {"z-palm.3do", Palm},              {"z-badTree.3do", DeadTree},        {"z-rock.3do", Rock},
      {"z-deckchair.3do", DeckChair},    {"z-cacti1.3do", Saguaro},          {"z-cacti2.3do", BarrelCactus},
      {"z-cacti3.3do", PricklyPear},     {"z-rock2.3do", DesertRock},        {"z-chest.3do", Chest},
      {"z-chest open.3do", ChestOpen},   {"m-mimic.3do", Mimic},             {"m-mimicopen.3do", MimicOpen},
      {"z-fence.3do", Fence},            {"z-fence3.3do", StoneWall},        {"z-fence3Open.3do", OpenGate},
      {"z-fence4.3do", GateHalf},        {"z-Bamboo.3do", Bamboo},           {"z-Pagoda.3do", Pagoda},
      {"z-Blossom.3do", Blossom},        {"z-BambooTree.3do", BambooTree},   {"z-arrow.3do", Arrow},
      {"z-cowskull.3do", CowSkull},      {"z-tomb.3do", Tomb},               {"z-cross.3do", Cross},
      {"z-tomb cross.3do", TombCross},   {"z-cobweb.3do", Cobweb},           {"z-arcadeconnect.3do", MazeWall},
  };
}
