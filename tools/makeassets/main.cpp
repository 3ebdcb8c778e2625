// Writes the game's resources into the build tree:
//   makeassets <resource folder>
// models/ gets the 131 model files, textures/ the cursor, the map atlas and
// the particle sheet, sounds/ the one sound; the interface pictures of the
// control renderer and the model editor's reference figure stand in the
// folder itself, where the image cache looks. The output is the same, byte
// for byte, on every run.
#include <cstdio>
#include <string>

#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "tools/makeassets/makeassets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: makeassets <resource folder>\n");
    return 2;
  }
  std::string root = argv[1];
  for (const char* sub : {"models", "shaders", "textures", "sounds"}) {
    if (!CreateDir(root + "/" + sub, true)) {
      Print("Cannot create " + root + "/" + sub);
      return 1;
    }
  }
  bool ok = MakeModels(root + "/models/") && MakeTextures(root + "/textures/") && MakeSounds(root + "/sounds/") &&
            MakeInterfaceImages(root + "/") && MakeReferenceFigure(root + "/ergo.png");
  return ok ? 0 : 1;
}
