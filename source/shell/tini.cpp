// TIni: the in-memory sections and their file form.
#include "source/shell/tini.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/system/file_limits.h"
#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "source/shell/appfuncs.h"

std::string App_SupportDir = GetAppSupportDir();

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
  return s;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool Quoted(std::string_view v) { return v.size() >= 2 && v.front() == '"' && v.back() == '"'; }

}  // namespace

int TIni::SetKey(const std::string& section, const std::string& key, const std::string& value) {
  const std::string_view k = Trim(key);
  if (k.empty() || k != key || key.find('=') != std::string::npos || HasLineBreak(key) ||
      key.front() == ';' || key.front() == '[' || HasLineBreak(value) ||
      HasLineBreak(section)) {
    Print("ini: key refused: [" + section + "] " + key);
    return 0;
  }
  map[section][key] = value;
  return 0;
}

std::string TIni::GetKey(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const {
  const auto s = map.find(section);
  if (s == map.end()) return defaultValue;
  const auto k = s->second.find(key);
  return k == s->second.end() ? defaultValue : k->second;
}

int TIni::ContainsKey(const std::string& key, const std::string& section) const {
  const auto s = map.find(section);
  return s != map.end() && s->second.count(key) != 0 ? 1 : 0;
}

void TIni::Parse(std::string_view text) {
  std::string section;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::erase(line, '\r');
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';') continue;
    if (t.front() == '[' && t.back() == ']' && t.size() >= 2) {
      section = std::string(t.substr(1, t.size() - 2));
      continue;
    }
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = Trim(t.substr(0, eq));
    std::string_view value = Trim(t.substr(eq + 1));
    const bool quoted = Quoted(value);
    // A further "=" belongs to the value only inside its quotes, as written.
    if (!quoted && value.find('=') != std::string_view::npos) continue;
    if (key.empty() || value.empty()) continue;
    if (quoted) {
      value = value.substr(1, value.size() - 2);
    } else if (value == "\"") {
      value = {};
    }
    map[section][std::string(key)] = std::string(value);
  }
}

std::string TIni::Text() const {
  std::string out;
  bool first = true;
  for (const auto& [name, keys] : map) {
    if (!first) out += "\r\n";
    first = false;
    out += "[" + name + "]\r\n";
    for (const auto& [k, v] : keys) out += k + "=\"" + v + "\"\r\n";
  }
  return out;
}

std::string TIni::FilePath(const std::string& name, int resources) {
  return resources == 1 ? AppResourceDir() + name : name;
}

int TIni::Save(const std::string& name, int resources) const {
  const std::string path = FilePath(name, resources);
  if (path == keptPath) return 0;
  if (resources == 0) {
    // The folder and the parents it lacks, private to the user as settings are.
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) MakeFolders(path.substr(0, slash), 0700);
  }
  // Written whole or not at all: a failed write never leaves a cut-short
  // file, and through a link the file it names is written.
  return SaveFile(path, {Text()}) ? 1 : 0;
}

namespace {

std::vector<std::string>& SaidFolders() {
  static std::vector<std::string> folders;
  return folders;
}

}  // namespace

void TIni::FolderSaid(const std::string& folder) { SaidFolders().push_back(folder); }

std::unique_ptr<TIni> TIni::Load(const std::string& name, int resources) {
  const std::string path = FilePath(name, resources);
  Print("loading ini file: " + path);
  auto ini = New();
  const std::vector<std::string>& said = SaidFolders();
  const bool quiet = std::find(said.begin(), said.end(), ExtractDir(path)) != said.end();
  std::string text;
  const FileRead read = ReadRegularFile(path, file_limit::kIni, text);
  const int error = errno;
  switch (read) {
    case FileRead::Read: ini->Parse(text); break;
    case FileRead::Missing:  // only a file that is not there is made
      errno = 0;
      if (!ini->Save(path, 0) && !quiet)
        Print("ini file cannot be made: " + path + ": " + (errno ? SystemErrorText(errno) : "cannot be written"));
      break;
    case FileRead::NotRegular:
    case FileRead::Unreadable:
      // It may hold the user's settings behind a permission, or be a link
      // or a FIFO: left exactly as it is, and never written over from here.
      if (!quiet)
        Print("ini file cannot be read, left as it is: " + path + ": " + FileReadText(path, read, error, file_limit::kIni));
      ini->keptPath = path;
      break;
  }
  return ini;
}
