// The game's model files in their load order, and where each one's content
// comes from.
#pragma once

#include <string>
#include <vector>

#include "tools/makeassets/art.h"

enum class AssetKind { Mesh, Storm, Font };

struct CatalogueEntry {
  std::string file;  // exactly as the game asks for it
  AssetKind kind;
  MeshMaker mesh = nullptr;                 // for meshes
  TStormDefine (*storm)() = nullptr;        // for particle emitters
};

// The files of the game's model list (Pecklon/model_list.h), in its load
// order. Aborts with a message when a name has no recipe or a recipe no
// name, so the recipes cannot drift from the list.
const std::vector<CatalogueEntry>& ModelCatalogue();
