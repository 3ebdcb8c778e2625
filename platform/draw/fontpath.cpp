/*
 * Finds a sans font file by asking fontconfig for its best match and falling back to a fixed
 * DejaVu path, with the answer worked out once and kept for the life of the process.
 */
#include <fontconfig/fontconfig.h>

#include "platform/draw/draw2d.h"
#include "platform/system/files.h"

namespace {

const char* const kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string AskFontconfig() {
  std::string path;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans"));
  if (pattern) {
    // Both substitutions must come before FcFontMatch, which expects a pattern already filled in.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      // The string belongs to the match, so it is copied before the match is destroyed.
      path = reinterpret_cast<const char*>(file);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return path;
}

}  // namespace

std::string SansFontPath() {
  static const std::string path = [] {
    std::string found = AskFontconfig();
    if (!found.empty() && FileType(found) == FILETYPE_FILE) return found;
    return FileType(kFallbackFont) == FILETYPE_FILE ? std::string(kFallbackFont) : std::string();
  }();
  return path;
}
