// voicebank [sample files...]: loads each file into a sub-voice of voice 1
// and opens the window over the bank.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/files.h"
#include "source/sampler/voice.h"
#include "tools/voicebank/voicebank.h"

int main(int argc, char** argv) {
  // The paths are taken from where the program was started, before the
  // working directory becomes the program's folder (its resources).
  std::vector<std::string> paths;
  for (int k = 1; k < argc; k++) {
    const std::string arg = argv[k];
    if (arg == "-h" || arg == "--help") {
      std::printf(
          "usage: voicebank [sample files...]\n"
          "Loads each file (WAV, AIFF, IFF 8SVX/16SV and the other formats of the sample loader)\n"
          "into a sub-voice of voice 1 and shows it in the sampler's views; the keys are listed\n"
          "in the window. There is no MIDI input.\n");
      return 0;
    }
    std::error_code error;
    const std::filesystem::path p = std::filesystem::absolute(argv[k], error);
    paths.push_back(error ? std::string(argv[k]) : p.string());
  }
  ChangeDir(AppDir());
  SamplerStartup();
  TVoiceBankApp app;
  app.SetUp();
  for (const std::string& path : paths) app.LoadFile(path);
  app.ProgMain();
  return 0;
}
