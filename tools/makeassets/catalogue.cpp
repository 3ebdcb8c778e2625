/*
 * Gathers the recipes into a map keyed by file name, then takes them out in kModelFiles order, so
 * the two must match one to one. The first ModelCatalogue call does this; later calls share the
 * result.
 */
#include "tools/makeassets/catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "Pecklon/model_list.h"

namespace {

constexpr const char* kFontFile = "font2.3do";

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "makeassets: %s\n", what.c_str());
  std::exit(1);
}

std::vector<CatalogueEntry> Build() {
  std::map<std::string, CatalogueEntry> recipes;
  auto put = [&](const CatalogueEntry& e) {
    if (!recipes.emplace(e.file, e).second) Fail("two recipes for " + e.file);
  };
  for (auto list : {FloorRecipes, SceneryRecipes, ChickenRecipes, CreatureRecipes, VehicleRecipes, PickupRecipes})
    for (const MeshRecipe& r : list()) put({r.file, AssetKind::Mesh, r.make, nullptr});
  for (const StormRecipe& r : StormRecipes()) put({r.file, AssetKind::Storm, nullptr, r.make});
  // The font has no maker function: both pointers stay null, and only kind tells it apart.
  put({kFontFile, AssetKind::Font});

  std::vector<CatalogueEntry> entries;
  for (const char* file : kModelFiles) {
    auto it = recipes.find(file);
    if (it == recipes.end()) Fail(std::string("no recipe for ") + file);
    entries.push_back(it->second);
    // Leaves just the unlisted recipes for the check below; a name listed twice in kModelFiles
    // therefore fails as "no recipe".
    recipes.erase(it);
  }
  if (!recipes.empty()) Fail("a recipe for a file the game does not load: " + recipes.begin()->first);
  return entries;
}

}  // namespace

const std::vector<CatalogueEntry>& ModelCatalogue() {
  static const std::vector<CatalogueEntry> entries = Build();
  return entries;
}
