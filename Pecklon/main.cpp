// The program entry: set up the game, then run the event loop until the
// application is told to quit or its window is closed.
#include "Pecklon/program.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/system/runtime.h"
#include "platform/video/events.h"

namespace {

constexpr const char* kUsage =
    "usage: pecklon\n"
    "Runs the game in a window. Its resources/ folder lies beside the program.\n";

// A SIGTERM or SIGINT that comes while the program loads ends it at once.
[[gnu::used, gnu::section(".preinit_array")]] void (*const kCatchSignals)() = CatchTerminationSignals;

}  // namespace

int main(int argc, char** argv) {
  EndOnTerminationSignals();
  PrepareStandardStreams();
  if (const int status = ReadCommandLine(argc, argv, kUsage, nullptr); status >= 0) return status;
  // Relative resource paths ("resources/textures/zero.png") are taken from
  // the program's folder.
  ChangeDir(AppDir());
  // Without its resources the game could only show a dark window.
  if (FileType("resources") != FILETYPE_DIR) {
    PrintError("Cannot find the game's resources folder: " + AppResourceDir());
    return 1;
  }
  std::unique_ptr<TMLightMap> game = SetUpGame();
  game->ProgMain();
  return 0;
}
