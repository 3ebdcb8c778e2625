// voicebank: loading the named files, one line each on how it went.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "source/sound/soundio.h"
#include "tools/voicebank/voicebank.h"

namespace {

constexpr int kReleaseMs = 100;

// What keeps a path from being read at all, before the loader looks at it;
// empty for a file that can be read. Only a regular file is opened: a pipe
// or a device would block or never end.
std::string PathProblem(const std::string& path) {
  FileRead why = FileRead::Read;
  const int fd = OpenRegularFile(path, &why);
  if (fd < 0) {
    const int error = errno;
    if (why == FileRead::NotRegular)
      return FileType(path) == FILETYPE_DIR ? "a folder" : "cannot be read (not a plain file)";
    // A link to nothing names no file either.
    if (why == FileRead::Missing || error == ENOENT) return "no such file";
    return SystemErrorText(error);
  }
  struct stat st;
  const bool known = fstat(fd, &st) == 0;
  close(fd);
  if (known && st.st_size == 0) return "empty";
  // The loader holds the whole file in memory.
  return known && !FitsInMemory(st.st_size) ? "too large to load" : "";
}

// The file's name as one line shows it: a control character (a newline, a
// tab, an escape) would split the line or act on the terminal, so each one
// is written escaped. The name holds no backslash (StripDir takes one for a
// folder's end), so the escapes read one way only.
std::string Shown(const std::string& name) {
  std::string out;
  for (const char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (u < 0x20 || u == 0x7F) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

const char* RefusalText(TSoundIO::Refusal why) {
  using R = TSoundIO::Refusal;
  switch (why) {
    case R::Unreadable: return "cannot be read";
    case R::NotSample: return "not a sample file it reads";
    case R::Format: return "a sample format it does not read";
    case R::Compressed: return "compressed data, which it does not read";
    case R::Sizes: return "sizes that do not fit the file";
    case R::NoFrames: return "empty: no sample frames";
    case R::None: break;
  }
  return "refused by the loader";
}

}  // namespace

int TVoiceBankApp::LoadFile(const std::string& path) {
  const std::string name = StripDir(path);
  auto refused = [&](const std::string& why) {
    Print("voicebank: " + Shown(name) + ": not loaded: " + why);
    return 0;
  };
  if (const std::string problem = PathProblem(path); !problem.empty()) return refused(problem);
  TSoundIO io;
  io.LoadTemp(path);
  if (io.GotSound != 1 || !io.TempSample || io.TempSound != path) return refused(RefusalText(io.Refused));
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
  Print("voicebank: " + Shown(name) + ": " + std::to_string(sample.length) + " frames, " +
        (sample.format == SF_STEREO16 ? "stereo" : "mono") +
        (looped ? ", loop " + std::to_string(loopStart) + " to " + std::to_string(loopEnd) : std::string()) +
        ", sub-voice " + std::to_string(sv));
  return sv;
}
