// The program entry: set up the game, then run the event loop until the
// application is told to quit or its window is closed.
#include "Pecklon/program.h"
#include "platform/system/files.h"

int main() {
  // Relative resource paths ("resources/textures/zero.png") are taken from
  // the program's folder.
  ChangeDir(AppDir());
  std::unique_ptr<TMLightMap> game = SetUpGame();
  game->ProgMain();
  return 0;
}
