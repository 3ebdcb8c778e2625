#include "source/shell/appfuncs.h"

#include "platform/system/files.h"
#include "platform/video/video.h"

namespace {
std::string g_title;
}

const std::string& ApplicationTitle() { return g_title; }

void SetApplicationTitle(const std::string& title) { g_title = title; }

int SetAppTitle(const std::string& text) {
  SetNativeWindowTitle(text.c_str());
  return 0;
}

void SetNativeWindowTitle(const char* text) {
  if (TWindow* w = LastWindow()) SetWindowTitle(w, text ? text : "");
}

std::string GetAppSupportDir() {
  const std::string dir = AppSupportDir();
  // A long path is used whole: cut short or dropped, it would name another
  // folder (the working directory's).
  if (dir.empty()) return "";
  return dir + "/";
}

int RenameFile(const std::string& source, const std::string& target, int overwrite) {
  if (source.empty() || target.empty()) return 0;
  if (FileType(source) == FILETYPE_NONE) return 0;
  if (FileType(target) != FILETYPE_NONE && overwrite == 0) return 0;
  // Success only when the file now stands under its new name.
  return RenameFile(source, target) ? 1 : 0;
}
