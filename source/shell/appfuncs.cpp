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
  if (dir.empty() || dir.size() > 1024) return "";
  return dir + "/";
}
