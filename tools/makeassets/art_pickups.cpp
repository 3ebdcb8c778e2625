// Things to pick up and the icons of the heads-up display: eggs, grain,
// gold, keys, the star, the card frame, the parachute and the foods. They
// face the camera (-z); the game shows several of them as small icons, so
// their outlines are bold.
#include "tools/makeassets/art.h"
#include "tools/makeassets/colours.h"

namespace {

MeshArt Egg() {
  Shape s;
  const Rgb shell{252, 246, 232};
  // Each row is bottom, top and width. A layer starts where the one below ends, so an edited
  // height must change in both rows. The width peaks at 0.38 between 0.15 and 0.3, then shrinks to
  // 0.12, which gives the blunt bottom and narrower top.
  const float layers[6][3] = {{0, 0.05f, 0.22f},    {0.05f, 0.15f, 0.34f}, {0.15f, 0.3f, 0.38f},
                              {0.3f, 0.4f, 0.33f},  {0.4f, 0.47f, 0.24f},  {0.47f, 0.5f, 0.12f}};
  for (const auto& l : layers) s.round(0, l[0], 0, l[2], l[1], shell);
  return {s};
}

MeshArt Grain() {
  Shape s;
  const Rgb sack{210, 180, 120};
  s.box(-0.16f, 0, -0.12f, 0.16f, 0.28f, 0.14f, sack);
  s.box(-0.1f, 0.28f, -0.08f, 0.1f, 0.34f, 0.1f, sack);
  s.box(-0.07f, 0.34f, -0.05f, 0.07f, 0.38f, 0.07f, col::kBrown);  // the tie
  s.box(-0.12f, 0.38f, -0.07f, 0.12f, 0.44f, 0.09f, sack);
  for (int i = 0; i < 7; ++i) {  // spilled grains
    // Seven grains run from x = -0.25 to 0.23 while z cycles through -0.2, -0.25 and -0.3, all in
    // front of the sack's face at -0.12, so the row looks scattered without random numbers.
    float x = -0.25f + i * 0.08f, z = -0.2f - (i % 3) * 0.05f;
    s.cube(x, 0.025f, z, 0.05f, 0.05f, 0.05f, col::kGold);
  }
  s.box(-0.1f, 0.1f, -0.125f, 0.1f, 0.18f, -0.12f, col::kDarkBrown);  // a mark on the sack
  return {s};
}

MeshArt Gold() {
  Shape s;
  const Rgb nugget{255, 205, 40}, shine{255, 240, 160};
  s.box(-0.22f, 0, -0.18f, 0.12f, 0.16f, 0.15f, nugget);
  s.box(0.05f, 0, -0.05f, 0.28f, 0.12f, 0.22f, Rgb{235, 180, 30});
  s.box(-0.1f, 0.16f, -0.1f, 0.1f, 0.28f, 0.08f, nugget);
  Shape chip;
  // Built round the origin, so that the two turns tilt the chip about its own middle.
  chip.cube(0, 0, 0, 0.1f, 0.1f, 0.1f, nugget);
  s.add(chip, Xform::Move(0.2f, 0.18f, -0.12f).Then(Xform::RotY(30)).Then(Xform::RotX(30)));
  s.cube(-0.05f, 0.3f, -0.05f, 0.05f, 0.05f, 0.05f, shine);
  return {s};
}

MeshArt Chute() {
  Shape s;
  const Rgb panel[2] = {col::kRed, col::kWhite};
  s.box(-0.2f, 0.3f, -0.2f, 0.2f, 0.36f, 0.2f, col::kRed);
  // One skirt panel is modelled at the front and repeated at quarter turns. With i % 2 picking the
  // colour, opposite panels match and neighbours differ: red at 0 and 180 degrees, white at 90 and
  // 270.
  for (int i = 0; i < 4; ++i) {
    Shape skirt;
    skirt.box(-0.26f, 0.24f, -0.26f, 0.26f, 0.3f, -0.2f, panel[i % 2]);
    s.add(skirt, Xform::RotY(i * 90.0f));
  }
  // The four cords start just inside the skirt's corners and meet at the origin, so the canopy
  // hangs above the model's zero point.
  for (float x : {-0.22f, 0.22f})
    for (float z : {-0.22f, 0.22f}) s.strut({x, 0.25f, z}, {0, 0.0f, 0}, 0.012f, col::kCharcoal);
  return {s, Shading{}, {AnimSpec{12, 0.5f, 2, 0.03f, -0.015f}}};
}

// The star: five arms round a core, centred on the origin.
MeshArt Star() {
  Shape s;
  const Rgb gold{255, 220, 40};
  s.cube(0, 0, 0, 0.2f, 0.2f, 0.12f, gold);
  for (int i = 0; i < 5; ++i) {
    Shape arm;
    // The arm lies along +x and starts at 0.06, inside the core's half width of 0.1, so no gap
    // opens between them at any of the five angles.
    arm.box(0.06f, -0.08f, -0.05f, 0.22f, 0.08f, 0.05f, gold);
    arm.box(0.2f, -0.045f, -0.035f, 0.34f, 0.045f, 0.035f, col::kYellow);
    // The 90 degrees stand the first arm upright; the others follow at 162, 234, 306 and 378.
    s.add(arm, Xform::RotZ(90 + i * 72.0f));
  }
  s.cube(0, 0, -0.065f, 0.1f, 0.1f, 0.01f, col::kPaleYellow);
  return {s};
}

MeshArt GoldKey() {
  Shape s;
  const Rgb gold{255, 205, 50};
  // Four bars leave a square window of 0.18 in the bow. The side bars fill only the height from
  // 0.56 to 0.74, between the top and bottom bars, so no faces overlap.
  s.box(-0.15f, 0.5f, -0.04f, 0.15f, 0.56f, 0.04f, gold);  // bow
  s.box(-0.15f, 0.74f, -0.04f, 0.15f, 0.8f, 0.04f, gold);
  s.box(-0.15f, 0.56f, -0.04f, -0.09f, 0.74f, 0.04f, gold);
  s.box(0.09f, 0.56f, -0.04f, 0.15f, 0.74f, 0.04f, gold);
  s.box(-0.035f, 0.1f, -0.035f, 0.035f, 0.5f, 0.035f, gold);  // shaft
  s.box(0.035f, 0.1f, -0.03f, 0.14f, 0.16f, 0.03f, gold);      // bits
  s.box(0.035f, 0.22f, -0.03f, 0.11f, 0.27f, 0.03f, gold);
  s.cube(0, 0.65f, -0.045f, 0.06f, 0.06f, 0.01f, col::kRed);
  return {s, Shading{}, {AnimSpec{1, 0.5f, 0, 1, 0}}};
}

MeshArt WindUpKey() {
  Shape s;
  const Rgb metal{215, 215, 225};
  // x is a mirror sign, not a position. For -1 the wing runs from -0.06 to -0.32, so box receives
  // its x corners in descending order.
  for (float x : {-1.0f, 1.0f}) {
    s.box(0.06f * x, 0.35f, -0.04f, 0.32f * x, 0.65f, 0.04f, metal);  // butterfly
    s.box(0.14f * x, 0.45f, -0.045f, 0.24f * x, 0.55f, 0.045f, col::kDarkGrey);
  }
  s.box(-0.06f, 0.32f, -0.06f, 0.06f, 0.45f, 0.06f, col::kGold);
  s.box(-0.035f, 0.02f, -0.035f, 0.035f, 0.32f, 0.035f, metal);
  return {s};
}

// The card: a face framed in gold, with a patterned back for its flip side.
MeshArt Card() {
  Shape s;
  s.box(-0.28f, -0.4f, -0.015f, 0.28f, 0.4f, 0.015f, Rgb{250, 246, 230});
  // The frame stands 0.01 proud of the face on the camera's side (-z). As with the key's wings,
  // the sign swaps the order of the corners on the negative side.
  for (float y : {-1.0f, 1.0f}) s.box(-0.28f, 0.36f * y, -0.025f, 0.28f, 0.4f * y, -0.015f, col::kGold);
  for (float x : {-1.0f, 1.0f}) s.box(0.24f * x, -0.36f, -0.025f, 0.28f * x, 0.36f, -0.015f, col::kGold);
  // The back is stacked outward along +z: the blue panel ends at 0.02, and the diamond fills 0.02
  // to 0.025, resting on it.
  s.box(-0.24f, -0.36f, 0.015f, 0.24f, 0.36f, 0.02f, col::kBlue);
  Shape diamond;
  diamond.cube(0, 0, 0.0225f, 0.2f, 0.2f, 0.005f, col::kSky);
  s.add(diamond, Xform::RotZ(45));
  return {s};
}

MeshArt Sushi() {
  Shape s;
  const Rgb rice{250, 250, 245}, salmon{250, 130, 90}, nori{30, 50, 40};
  // Each disc of the roll tops out 0.01 above the last and is narrower (0.3, 0.22, 0.08), so seen
  // from above the colours form rings.
  s.round(-0.16f, 0, 0, 0.3f, 0.24f, nori);  // maki
  s.round(-0.16f, 0.24f, 0, 0.22f, 0.25f, rice);
  s.round(-0.16f, 0.25f, 0, 0.08f, 0.26f, salmon);
  s.box(0.02f, 0, -0.1f, 0.36f, 0.12f, 0.1f, rice);  // nigiri
  s.box(0.0f, 0.12f, -0.11f, 0.38f, 0.18f, 0.11f, salmon);
  for (float x : {0.1f, 0.2f, 0.3f}) s.box(x, 0.18f, -0.11f, x + 0.03f, 0.185f, 0.11f, col::kWhite);
  return {s};
}

MeshArt Lolly() {
  Shape s;
  s.box(-0.02f, 0, -0.02f, 0.02f, 0.38f, 0.02f, col::kWhite);
  const Rgb ring[3] = {col::kRed, col::kWhite, col::kPink};
  for (int i = 0; i < 3; ++i) {
    // Radii fall 0.28, 0.2, 0.12 while half depths grow 0.04, 0.05, 0.06. The smaller discs
    // therefore show through both faces of the larger ones as rings.
    float r = 0.28f - i * 0.08f, d = 0.04f + i * 0.01f;
    Shape disc;
    disc.box(-r * 0.83f, -r * 0.83f, -d, r * 0.83f, r * 0.83f, d, ring[i]);
    // A square plus the same square turned by 45 degrees passes for a disc. The copy keeps the
    // source fixed while disc itself grows.
    disc.add(Shape(disc), Xform::RotZ(45));
    s.add(disc, Xform::Move(0, 0.62f, 0));
  }
  return {s};
}

MeshArt IceCream() {
  Shape s;
  const Rgb cone{220, 165, 90};
  // The widths go 0.08, 0.15, 0.22, 0.29 in steps 0.1 high, ending at 0.4, where the first scoop
  // begins.
  for (int i = 0; i < 4; ++i) s.round(0, i * 0.1f, 0, 0.08f + i * 0.07f, i * 0.1f + 0.1f, cone);
  s.round(0, 0.4f, 0, 0.36f, 0.6f, col::kPink);
  s.round(0, 0.6f, 0, 0.28f, 0.76f, Rgb{170, 235, 190});
  s.cube(0, 0.8f, 0, 0.08f, 0.08f, 0.08f, col::kRed);
  return {s};
}

MeshArt Cherries() {
  Shape s;
  for (float x : {-0.13f, 0.13f}) {
    s.round(x, 0.02f, 0, 0.22f, 0.24f, col::kRed);
    s.cube(x - 0.04f, 0.2f, -0.085f, 0.04f, 0.04f, 0.01f, col::kPink);  // shine
    // Both stalks end at the same point, (0, 0.6), and the leaf below covers the height of that
    // join.
    s.strut({x, 0.24f, 0}, {0, 0.6f, 0}, 0.025f, col::kDarkGreen);
  }
  s.box(0, 0.55f, -0.02f, 0.2f, 0.62f, 0.02f, col::kLeaf);
  return {s};
}

MeshArt Rings() {
  Shape s;
  const Rgb jade{90, 200, 150};
  Shape ring;
  ring.box(-0.25f, 0.17f, -0.04f, 0.25f, 0.25f, 0.04f, jade);
  // The bar sits 0.17 to 0.25 from the centre, so eight turns of 45 degrees close round an open
  // middle.
  for (int i = 0; i < 8; ++i) s.add(ring, Xform::Move(0, 0.4f, 0).Then(Xform::RotZ(i * 45.0f)));
  s.cube(0, 0.82f, 0, 0.08f, 0.08f, 0.08f, col::kGold);
  return {s};
}

MeshArt Present() {
  Shape s;
  s.box(-0.2f, 0, -0.2f, 0.2f, 0.36f, 0.2f, col::kRed);
  // The ribbons reach 0.005 beyond the box's sides and top, so they don't share a surface with it.
  // Where they cross on top they are level, which doesn't show because both are yellow.
  s.box(-0.04f, 0, -0.205f, 0.04f, 0.365f, 0.205f, col::kYellow);
  s.box(-0.205f, 0, -0.04f, 0.205f, 0.365f, 0.04f, col::kYellow);
  for (float x : {-1.0f, 1.0f}) {
    Shape loop;
    loop.box(0, 0, -0.03f, 0.14f, 0.1f, 0.03f, col::kYellow);
    // The loop is modelled pointing right from its inner corner; 30 degrees lifts it to the right
    // and 150 to the left.
    s.add(loop, Xform::Move(0, 0.36f, 0).Then(Xform::RotZ(x > 0 ? 30 : 150)));
  }
  return {s};
}

MeshArt Pill() {
  Shape s;
  Shape ball;
  ball.cube(0, 0, 0, 0.28f, 0.28f, 0.28f, Rgb{255, 200, 230});
  // Each line doubles the cubes: one becomes two, then the pair is copied and tipped to make four,
  // whose corners together suggest a ball.
  ball.add(Shape(ball), Xform::RotY(45));
  ball.add(Shape(ball), Xform::RotX(45));
  s.add(ball, Xform::Move(0, 0.32f, 0));
  return {s, Shading{}, {AnimSpec{10, 2.0f, 2, 0.25f, 0.85f}}};
}

MeshArt Blip() {
  Shape s;
  s.cube(0, 0.3f, 0, 0.16f, 0.16f, 0.16f, Rgb{255, 235, 170});
  return {s};
}

MeshArt Coffee() {
  Shape s;
  s.round(0, 0, 0, 0.46f, 0.03f, col::kWhite);
  s.round(0, 0.03f, 0, 0.3f, 0.32f, col::kWhite);
  // Narrower than the cup (0.24 against 0.3) and 0.005 above its top, so a white rim stays visible
  // round the coffee.
  s.round(0, 0.32f, 0, 0.24f, 0.325f, Rgb{110, 65, 35});
  s.box(0.15f, 0.1f, -0.02f, 0.24f, 0.14f, 0.02f, col::kWhite);  // handle
  s.box(0.2f, 0.14f, -0.02f, 0.24f, 0.26f, 0.02f, col::kWhite);
  s.box(0.15f, 0.24f, -0.02f, 0.24f, 0.28f, 0.02f, col::kWhite);
  for (int i = 0; i < 3; ++i) s.cube((i % 2 ? 0.04f : -0.03f), 0.42f + i * 0.09f, 0, 0.05f, 0.05f, 0.05f, col::kLightGrey);
  return {s};
}

MeshArt Coin() {
  Shape s;
  Shape disc;
  disc.box(-0.21f, -0.21f, -0.04f, 0.21f, 0.21f, 0.04f, col::kGold);
  disc.add(Shape(disc), Xform::RotZ(45));
  // Added after the disc is doubled, so it stays a single square. Its depth of 0.1 against the
  // disc's 0.08 lets it stand out by 0.01 on both faces.
  disc.cube(0, 0, 0, 0.14f, 0.14f, 0.1f, col::kYellow);  // the raised middle
  s.add(disc, Xform::Move(0, 0.32f, 0));
  return {s, Shading{}, {AnimSpec{1, 0.7f, 0, 1, 0}}};
}

MeshArt Mushroom() { 
  Shape s;
  s.box(-0.08f, 0, -0.08f, 0.08f, 0.3f, 0.08f, col::kCream);
  s.box(-0.26f, 0.28f, -0.26f, 0.26f, 0.4f, 0.26f, col::kRed);
  s.box(-0.18f, 0.4f, -0.18f, 0.18f, 0.5f, 0.18f, col::kRed);
  s.box(-0.06f, 0.5f, -0.06f, 0.06f, 0.505f, 0.06f, col::kWhite);
  for (float x : {-0.18f, 0.08f}) s.box(x, 0.31f, -0.265f, x + 0.08f, 0.37f, -0.26f, col::kWhite);
  s.box(-0.15f, 0.4f, -0.185f, -0.07f, 0.46f, -0.18f, col::kWhite);
  return {s};
}

MeshArt Bucket() {
  Shape s;
  s.round(0, 0, 0, 0.3f, 0.12f, col::kBlue);
  s.round(0, 0.12f, 0, 0.36f, 0.34f, col::kBlue);
  s.round(0, 0.34f, 0, 0.4f, 0.38f, col::kSky);
  // The sand ends at 0.385, just above the rim's 0.38; any lower than the rim and it would be
  // hidden inside the solid bucket.
  s.round(0, 0.3f, 0, 0.3f, 0.385f, col::kSand);
  s.strut({-0.18f, 0.36f, 0}, {-0.1f, 0.52f, 0}, 0.02f, col::kCharcoal);  // handle
  s.strut({-0.1f, 0.52f, 0}, {0.1f, 0.52f, 0}, 0.02f, col::kCharcoal);
  s.strut({0.1f, 0.52f, 0}, {0.18f, 0.36f, 0}, 0.02f, col::kCharcoal);
  // The shaft starts at 0.3, below the sand's surface, so the spade looks pushed in.
  s.strut({0.05f, 0.3f, 0.05f}, {0.22f, 0.7f, 0.1f}, 0.03f, col::kRed);  // spade
  s.box(0.18f, 0.66f, 0.02f, 0.3f, 0.82f, 0.16f, col::kRed);
  return {s};
}

MeshArt Cupcake() {
  Shape s;
  // White and pink bands widen from 0.28 to 0.37 and end at 0.2, where the cream starts.
  for (int i = 0; i < 4; ++i) s.round(0, i * 0.05f, 0, 0.28f + i * 0.03f, i * 0.05f + 0.05f, i % 2 ? col::kPink : col::kWhite);
  s.round(0, 0.2f, 0, 0.4f, 0.3f, col::kCream);
  s.round(0, 0.3f, 0, 0.28f, 0.38f, col::kCream);
  s.round(0, 0.38f, 0, 0.14f, 0.44f, col::kCream);
  s.cube(0, 0.49f, 0, 0.1f, 0.1f, 0.1f, col::kRed);
  const Rgb sprinkle[3] = {col::kBlue, col::kLime, col::kYellow};
  for (int i = 0; i < 3; ++i) s.cube(-0.1f + i * 0.1f, 0.32f, -0.135f, 0.04f, 0.02f, 0.01f, sprinkle[i]);
  return {s};
}

MeshArt Burger() {
  Shape s;
  const Rgb bun{225, 160, 80};
  s.round(0, 0, 0, 0.5f, 0.08f, bun);
  s.round(0, 0.08f, 0, 0.54f, 0.16f, Rgb{110, 60, 35});
  Shape cheese;
  // The cheese is turned by 20 degrees so that its corners, about 0.34 from the middle, poke out
  // past the round layers at an angle.
  cheese.box(-0.24f, 0.16f, -0.24f, 0.24f, 0.18f, 0.24f, col::kYellow);
  s.add(cheese, Xform::RotY(20));
  s.round(0, 0.18f, 0, 0.56f, 0.21f, col::kLeaf);
  s.round(0, 0.21f, 0, 0.46f, 0.24f, col::kRed);
  s.round(0, 0.24f, 0, 0.5f, 0.36f, bun);
  s.round(0, 0.36f, 0, 0.36f, 0.42f, bun);
  // The comparison with 0 is exact because x comes straight from the literal 0.0f. It sets the
  // middle seed back and the outer two forward.
  for (float x : {-0.12f, 0.0f, 0.12f}) s.cube(x, 0.43f, (x == 0 ? 0.06f : -0.05f), 0.04f, 0.02f, 0.03f, col::kCream);
  return {s};
}

}  // namespace

// The one function here visible to other files. It pairs each mesh name with the function that
// builds it and runs none of them itself. The names don't always follow the functions: Cupcake is
// "f-desert.3do" and WindUpKey is "m-Key.3do". A new model needs a row here as well as its
// function.
std::vector<MeshRecipe> PickupRecipes() {
  return {
      {"z-egg.3do", Egg},          {"z-grain.3do", Grain},       {"z-gold.3do", Gold},
      {"z-chute.3do", Chute},      {"z-star.3do", Star},         {"z-goldKey.3do", GoldKey},
      {"m-Key.3do", WindUpKey},    {"z-card.3do", Card},         {"f-sushi2.3do", Sushi},
      {"f-lolly.3do", Lolly},      {"f-icecream.3do", IceCream}, {"f-cherry.3do", Cherries},
      {"f-ring.3do", Rings},       {"f-present.3do", Present},   {"f-pill.3do", Pill},
      {"f-blip.3do", Blip},        {"f-coffee.3do", Coffee},     {"f-coin.3do", Coin},
      {"f-mushroom.3do", Mushroom}, {"f-bucket.3do", Bucket},    {"f-desert.3do", Cupcake},
      {"f-Burger.3do", Burger},
  };
}
