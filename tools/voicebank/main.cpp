// voicebank [sample files...]: loads each file into a sub-voice of voice 1
// and opens the window over the bank.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/system/runtime.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "source/sampler/lfolist.h"
#include "source/shell/muidraw2.h"
#include "source/shell/tini.h"
#include "source/sampler/voice.h"
#include "tools/voicebank/voicebank.h"

namespace {

constexpr const char* kUsage =
    "usage: voicebank [sample files...]\n"
    "Loads each file (WAV, AIFF, IFF 8SVX/16SV and the other formats of the sample loader)\n"
    "into a sub-voice of voice 1 and shows it in the sampler's views; the keys are listed\n"
    "in the window. There is no MIDI input.\n";

// The folder of the preset files, made with the parents it lacks before the
// bank reads them (a new account has no ~/.local/share), private to the user
// as the XDG rules ask. One that cannot be made is said on standard error,
// with the system's reason, and the program runs on without its presets:
// that one line says why none of them can be read or made.
void MakeDataFolder() {
  const std::string folder = ExtractDir(TLFOList::Path());
  if (const int error = MakeFolders(folder, 0700)) {
    PrintError("voicebank: cannot make the data folder " + folder + ": " + SystemErrorText(error));
    TIni::FolderSaid(folder);
  }
}

// A SIGTERM or SIGINT that comes while the program loads ends it at once.
[[gnu::used, gnu::section(".preinit_array")]] void (*const kCatchSignals)() = CatchTerminationSignals;

}  // namespace

int main(int argc, char** argv) {
  EndOnTerminationSignals();
  PrepareStandardStreams();
  std::vector<std::string> args;
  if (const int status = ReadCommandLine(argc, argv, kUsage, &args); status >= 0) return status;
  // A program that cannot open its window ends before it makes its data
  // folder or a preset file: it leaves nothing behind.
  if (!VideoInit()) EndForWantOfWindow();
  // The paths are taken from where the program was started, before the
  // working directory becomes the program's folder (its resources).
  std::vector<std::string> paths;
  for (const std::string& arg : args) {
    std::error_code error;
    const std::filesystem::path p = std::filesystem::absolute(arg, error);
    paths.push_back(error ? arg : p.string());
  }
  ChangeDir(AppDir());
  SamplerStartup();
  MakeDataFolder();
  TVoiceBankApp app;
  app.SetUp();
  app.ReportStartResources();
  for (size_t k = 0; k < paths.size(); k++) app.LoadFile(paths[k], args[k]);
  app.ProgMain();
  return 0;
}
