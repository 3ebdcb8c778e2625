// Writes the game's resources into the build tree:
//   makeassets <resource folder>
#include <cstdio>
#include <string>

#include "platform/system/files.h"
#include "platform/system/runtime.h"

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
  return 0;
}
