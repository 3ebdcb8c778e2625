// The art of the generated models: each recipe builds one model file's
// content from boxes. Recipes are grouped by theme, one file per theme; the
// catalogue (catalogue.h) puts the game's model files in their load order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "source/models/stormdefine.h"
#include "tools/makeassets/voxel.h"

// One anim channel that the renderer runs on the model (turns, bobs).
struct AnimSpec {
  int send = 0;  // what it drives: 1 turn about y, 2 about z, 4 move up, 11 tint ...
  float fSpeed = 0;  // cycles a second
  int wave = 0;      // 0 saw, 1 steps, 2 triangle, 3 square
  float scale = 1;
  float offset = 0;
};

struct MeshArt {
  MeshArt(Shape s, Shading sh = {}, std::vector<AnimSpec> a = {})
      : shape(std::move(s)), shading(sh), anims(std::move(a)) {}
  Shape shape;
  Shading shading;
  std::vector<AnimSpec> anims;
  // The turn about y at which the cards show the model, for the order of
  // its boxes (see SortFarToNear).
  float cardTurn = 0;
  MeshArt& turnedOnCard(float degrees) {
    cardTurn = degrees;
    return *this;
  }
};

using MeshMaker = MeshArt (*)();

struct MeshRecipe {
  const char* file;
  MeshMaker make;
};

// The recipes of each theme.
std::vector<MeshRecipe> FloorRecipes();
std::vector<MeshRecipe> SceneryRecipes();
std::vector<MeshRecipe> ChickenRecipes();
std::vector<MeshRecipe> CreatureRecipes();
std::vector<MeshRecipe> VehicleRecipes();
std::vector<MeshRecipe> PickupRecipes();

// Particle emitters: the definition and the name of each "p-" file.
struct StormRecipe {
  const char* file;
  TStormDefine (*make)();
};
std::vector<StormRecipe> StormRecipes();

// The model font: one glyph per character, each with a bold twin built
// from the same boxes grown outward, so its vertices pair up one to one.
struct GlyphArt {
  char code;
  Shape regular;
  Shape bold;
};
struct FontArt {
  std::vector<GlyphArt> glyphs;
  int charWidth;  // in fiftieths of a glyph unit
};
FontArt MakeFontArt();
