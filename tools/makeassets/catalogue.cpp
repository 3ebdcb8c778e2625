#include "tools/makeassets/catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// The load order of the game's model list.
const char* const kModelFiles[] = {
    "p-splat.3do", "p-fire.3do", "p-splash.3do", "p-rain.3do", "p-rainStorm.3do",
    "p-lightning.3do", "z-lightning.3do", "z-grass.3do", "z-dirt.3do", "z-sand.3do",
    "z-sand2.3do", "z-water.3do", "z-arcade.3do", "z-cobbles.3do", "z-fire.3do",
    "z-lectric.3do", "z-groove.3do", "z-bonus.3do", "z-road.3do", "z-roadb.3do",
    "z-sandcastle.3do", "z-flower.3do", "z-leafs.3do", "z-leafs2.3do", "z-mushrooms.3do",
    "z-grain.3do", "z-gold.3do", "z-chute.3do", "z-star.3do", "z-mine.3do",
    "z-tree1.3do", "z-palm.3do", "z-badTree.3do", "z-rock.3do", "z-block.3do",
    "z-deckchair.3do", "z-cacti1.3do", "z-cacti2.3do", "z-cacti3.3do", "z-rock2.3do",
    "z-chest.3do", "z-chest open.3do", "m-mimic.3do", "m-mimicopen.3do", "z-fence.3do",
    "z-fence3.3do", "z-fence3Open.3do", "z-fence4.3do", "z-goldKey.3do", "z-vax.3do",
    "z-Bamboo.3do", "z-Pagoda.3do", "z-Blossom.3do", "z-BambooTree.3do", "m-panda.3do",
    "m-pandaJump.3do", "m-tortuga.3do", "e-carBase.3do", "e-carz.3do", "e-car2.3do",
    "e-car3.3do", "e-car4.3do", "e-car5.3do", "e-car6.3do", "e-motorbike.3do",
    "e-skateboard.3do", "e-car7.3do", "e-car8.3do", "e-car9.3do", "e-car10.3do",
    "e-car11.3do", "e-cart.3do", "e-cartcovered.3do", "z-arrow.3do", "e-Minecart.3do",
    "z-Minecart grain.3do", "e-Mine thing.3do", "e-Mine cargo.3do", "z-Minecart man.3do", "z-rails.3do",
    "m-Key.3do", "m-Shark.3do", "m-Sharkeat.3do", "m-Krab.3do", "m-roastchicken.3do",
    "m-snake.3do", "m-chklook.3do", "m-chckeat.3do", "m-chckfall.3do", "m-chkdead.3do",
    "m-chckLeccy.3do", "m-duckling.3do", "m-pedebody.3do", "m-pedehead.3do", "m-Arcade4.3do",
    "m-Arcade2.3do", "m-Beast.3do", "m-star.3do", "z-saw.3do", "m-ghost.3do",
    "m-spider.3do", "m-spiderdrop.3do", "m-nado.3do", "z-cowskull.3do", "z-tomb.3do",
    "z-cross.3do", "z-tomb cross.3do", "z-cobweb.3do", "m-Robot.3do", "m-Fire.3do",
    "m-Fire2.3do", "m-eyes.3do", "z-arcadeconnect.3do", "z-egg.3do", "z-card.3do",
    "f-sushi2.3do", "f-lolly.3do", "f-icecream.3do", "f-cherry.3do", "f-ring.3do",
    "f-present.3do", "f-pill.3do", "f-blip.3do", "f-coffee.3do", "f-coin.3do",
    "f-mushroom.3do", "f-bucket.3do", "f-desert.3do", "f-Burger.3do", "m-chkHead.3do",
    "font2.3do",
};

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
  put({kFontFile, AssetKind::Font});

  std::vector<CatalogueEntry> entries;
  for (const char* file : kModelFiles) {
    auto it = recipes.find(file);
    if (it == recipes.end()) Fail(std::string("no recipe for ") + file);
    entries.push_back(it->second);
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
