// Floor tiles and lane tiles: one unit square, top at y = 0, a chunky block
// beneath so the rising and sinking rows read as toy blocks. The game tints
// most floors by up to 0.85, so their colours stay light.
#include "tools/makeassets/art.h"
#include "tools/makeassets/colours.h"

namespace {

constexpr float kDepth = 0.45f;  // block depth under the top

// A tile of `body` with a top layer of `top`, `layer` thick.
Shape Tile(Rgb top, Rgb body, float layer = 0.1f) {
  Shape s;
  s.box(-0.5f, -kDepth, -0.5f, 0.5f, -layer, 0.5f, body);
  s.box(-0.5f, -layer, -0.5f, 0.5f, 0, 0.5f, top);
  return s;
}

constexpr Rgb kSoil{175, 125, 80};
constexpr Rgb kGrassTop{140, 215, 90};
constexpr Rgb kGrassDark{100, 185, 70};

MeshArt Grass() {
  Shape s = Tile(kGrassTop, kSoil);
  // Patches of the second green and a few blades.
  s.box(-0.45f, 0, -0.4f, -0.1f, 0.02f, -0.05f, kGrassDark);
  s.box(0.1f, 0, 0.1f, 0.42f, 0.02f, 0.42f, kGrassDark);
  s.box(0.18f, 0, -0.3f, 0.24f, 0.1f, -0.24f, kGrassDark);
  s.box(-0.3f, 0, 0.22f, -0.24f, 0.08f, 0.28f, kGrassDark);
  return {s};
}

MeshArt Dirt() {
  Shape s = Tile(Rgb{200, 150, 100}, Rgb{160, 110, 70});
  s.box(-0.3f, 0, -0.25f, -0.18f, 0.05f, -0.13f, Rgb{150, 105, 70});
  s.box(0.15f, 0, 0.1f, 0.3f, 0.04f, 0.22f, Rgb{170, 125, 85});
  s.box(0.05f, 0, -0.38f, 0.12f, 0.03f, -0.3f, col::kGrey);
  return {s};
}

MeshArt Sand() {
  Shape s = Tile(Rgb{250, 230, 170}, Rgb{225, 195, 130});
  s.box(-0.32f, 0, 0.18f, -0.2f, 0.03f, 0.28f, Rgb{235, 210, 150});
  s.box(0.2f, 0, -0.3f, 0.3f, 0.04f, -0.22f, col::kPink);  // a shell
  return {s};
}

MeshArt SandTrack() {
  Shape s = Tile(Rgb{245, 222, 160}, Rgb{215, 185, 120});
  // Wheel ruts along the lane.
  s.box(-0.5f, 0, -0.28f, 0.5f, 0.005f, -0.16f, Rgb{205, 170, 110});
  s.box(-0.5f, 0, 0.16f, 0.5f, 0.005f, 0.28f, Rgb{205, 170, 110});
  return {s};
}

MeshArt Water() {
  Shape s;
  s.box(-0.5f, -kDepth, -0.5f, 0.5f, -0.08f, 0.5f, Rgb{90, 170, 240});
  // Ripples.
  s.box(-0.35f, -0.08f, -0.2f, -0.05f, -0.065f, -0.14f, Rgb{190, 230, 255});
  s.box(0.08f, -0.08f, 0.15f, 0.4f, -0.065f, 0.21f, Rgb{190, 230, 255});
  return {s};
}

MeshArt ArcadeFloor() {
  // The maze grid: faint lines along two edges of the top, so that
  // neighbouring tiles join them up.
  const Rgb line{60, 60, 130};
  Shape s;
  s.box(-0.5f, -kDepth, -0.5f, 0.5f, -0.1f, 0.5f, Rgb{20, 20, 45});
  s.box(-0.47f, -0.1f, -0.47f, 0.5f, 0, 0.5f, Rgb{35, 35, 70});
  s.box(-0.5f, -0.1f, -0.5f, 0.5f, 0, -0.47f, line);
  s.box(-0.5f, -0.1f, -0.47f, -0.47f, 0, 0.5f, line);
  return {s};
}

MeshArt Cobbles() {
  // Grey stones: the game tints them by one grey level.
  Shape s = Tile(Rgb{170, 170, 175}, Rgb{140, 140, 145});
  const Rgb stone[2] = {Rgb{225, 225, 228}, Rgb{205, 205, 210}};
  s.box(-0.46f, 0, -0.46f, -0.04f, 0.04f, -0.04f, stone[0]);
  s.box(0.04f, 0, -0.46f, 0.46f, 0.04f, -0.04f, stone[1]);
  s.box(-0.46f, 0, 0.04f, -0.04f, 0.04f, 0.46f, stone[1]);
  s.box(0.04f, 0, 0.04f, 0.46f, 0.04f, 0.46f, stone[0]);
  return {s};
}

MeshArt FireFloor() {
  Shape s = Tile(Rgb{240, 90, 30}, Rgb{120, 40, 30});
  // Flames licking up from the embers.
  s.box(-0.35f, 0, -0.3f, -0.15f, 0.25f, -0.1f, col::kOrange);
  s.box(-0.3f, 0.25f, -0.25f, -0.2f, 0.35f, -0.15f, col::kYellow);
  s.box(0.1f, 0, 0.05f, 0.35f, 0.18f, 0.3f, col::kOrange);
  s.box(0.17f, 0.18f, 0.12f, 0.28f, 0.3f, 0.23f, col::kYellow);
  s.box(0.0f, 0, -0.4f, 0.15f, 0.12f, -0.25f, col::kYellow);
  return {s, Shading{}, {AnimSpec{7, 1.5f, 2, 0.3f, 0.85f}}};
}

MeshArt Circuit() {
  Shape s = Tile(Rgb{60, 150, 80}, Rgb{35, 90, 50});
  const Rgb copper{240, 200, 90};
  s.box(-0.5f, 0, -0.2f, 0.5f, 0.01f, -0.14f, copper);
  s.box(-0.5f, 0, 0.22f, 0.5f, 0.01f, 0.28f, copper);
  s.box(0.1f, 0, -0.2f, 0.16f, 0.01f, 0.28f, copper);
  s.box(-0.32f, 0, -0.05f, -0.06f, 0.06f, 0.12f, col::kCharcoal);  // a chip
  return {s};
}

MeshArt Groove() {
  Shape s = Tile(Rgb{190, 175, 155}, Rgb{150, 135, 115});
  s.box(-0.5f, -0.1f, -0.12f, 0.5f, 0.001f, 0.12f, col::kCharcoal);  // the saw's slot
  return {s};
}

MeshArt Block() {
  Shape s;
  s.box(-0.5f, -0.7f, -0.5f, 0.5f, 0, 0.5f, Rgb{205, 185, 150});
  s.box(-0.42f, 0, -0.42f, 0.42f, 0.02f, 0.42f, Rgb{232, 218, 185});  // the dressed face
  return {s};
}

constexpr Rgb kTarmac{110, 110, 118};

// Road tiles come in pairs: a kerb on the outer edge, the dashed centre line
// between the two rows (the first row of a pair is the nearer one).
MeshArt Road(bool firstRow) {
  Shape s;
  s.box(-0.5f, -kDepth, -0.5f, 0.5f, -0.1f, 0.5f, Rgb{80, 80, 86});
  // The top: tarmac and a pale verge along the outer edge, flush.
  float edge = firstRow ? -0.5f : 0.5f, inner = firstRow ? -0.38f : 0.38f;
  s.box(-0.5f, -0.1f, inner, 0.5f, 0, -edge, kTarmac);
  s.box(-0.5f, -0.1f, edge, 0.5f, 0, inner, col::kLightGrey);
  float dash = firstRow ? 0.45f : -0.45f;
  s.box(-0.25f, 0, dash - 0.04f, 0.25f, 0.005f, dash + 0.04f, col::kWhite);
  return {s};
}

MeshArt RoadA() { return Road(true); }
MeshArt RoadB() { return Road(false); }

// The rails are laid over whatever floor the row has, so their gravel bed
// stands a hair above the floor's top (and a hair inside its front and back
// faces) instead of fighting it for the same surface.
MeshArt Rails() {
  Shape s;
  s.box(-0.5f, -0.1f, -0.49f, 0.5f, 0.015f, 0.49f, Rgb{165, 150, 135});
  for (float x : {-0.33f, 0.0f, 0.33f}) s.box(x - 0.08f, 0.015f, -0.42f, x + 0.08f, 0.06f, 0.42f, col::kWood);
  for (float z : {-0.25f, 0.25f}) s.box(-0.5f, 0.06f, z - 0.035f, 0.5f, 0.12f, z + 0.035f, col::kSteel);
  return {s};
}

}  // namespace

std::vector<MeshRecipe> FloorRecipes() {
  return {
      {"z-grass.3do", Grass},        {"z-dirt.3do", Dirt},         {"z-sand.3do", Sand},
      {"z-sand2.3do", SandTrack},    {"z-water.3do", Water},       {"z-arcade.3do", ArcadeFloor},
      {"z-cobbles.3do", Cobbles},    {"z-fire.3do", FireFloor},    {"z-lectric.3do", Circuit},
      {"z-groove.3do", Groove},      {"z-block.3do", Block},       {"z-road.3do", RoadA},
      {"z-roadb.3do", RoadB},        {"z-rails.3do", Rails},
  };
}
