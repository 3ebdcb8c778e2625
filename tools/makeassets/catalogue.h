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

// The 131 model files, in the game's load order. Aborts with a message when
// a name has no recipe or a recipe no name, so the two lists cannot drift.
const std::vector<CatalogueEntry>& ModelCatalogue();
