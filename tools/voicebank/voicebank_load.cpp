// voicebank: loading the named files, one line each on how it went.
#include "platform/system/file_limits.h"
#include "platform/system/files.h"
#include "platform/system/readable.h"
#include "platform/system/runtime.h"
#include "source/sound/soundio.h"
#include "tools/voicebank/voicebank.h"

namespace {

constexpr int kReleaseMs = 100;

}  // namespace

int TVoiceBankApp::LoadFile(const std::string& path, const std::string& given) {
  const std::string name = StripDir(path), shown = ShownName(given.empty() ? path : given);
  auto refused = [&](const std::string& why) {
    Print("voicebank: " + shown + ": not loaded: " + why);
    return 0;
  };
  if (const std::string problem = ReadProblem(path, file_limit::kSample); !problem.empty()) return refused(problem);
  TSoundIO io;
  io.LoadTemp(path);
  if (io.GotSound != 1 || !io.TempSample || io.TempSound != path) return refused(io.RefusalText());
  int sv = 1;
  while (sv <= 32 && bank->Pair(kVoice, sv)) sv++;
  if (sv > 32) return refused("voice 1 is full");
  const std::string alias = io.aliasName.empty() ? StripExt(name) : io.aliasName;
  // The loader hands over loop points only when the file has a loop.
  const bool looped = io.LpStart < io.LpEnd;
  const int loopStart = looped ? io.LpStart : 0, loopEnd = looped ? io.LpEnd : 0;
  if (bank->TransferToVoice(kVoice, sv, io.TempSample, ExtractDir(path), name, alias, io.CurrChannel, loopStart,
                            loopEnd) != 1)
    return refused("the bank took no sample");
  // Envelope 1 shapes the volume: full while the key is held, a short fade
  // once it comes up, so a note ends with its key.
  bank->SetEnvelope(kVoice, sv, 0, 5, kReleaseMs);
  bank->SetMatrix(kVoice, sv, 4, 12, 1);
  loaded_.push_back(sv);
  if (subVoice_ == 0) SelectSubVoice(sv);
  const TAudioSample& sample = *io.TempSample;
  Print("voicebank: " + shown + ": " + std::to_string(sample.length) + " frames, " +
        (sample.format == SF_STEREO16 ? "stereo" : "mono") +
        (looped ? ", loop " + std::to_string(loopStart) + " to " + std::to_string(loopEnd) : std::string()) +
        ", sub-voice " + std::to_string(sv));
  return sv;
}
