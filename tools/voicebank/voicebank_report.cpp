// voicebank: names as one report line shows them, and the start-up
// resources it cannot do without unnoticed.
#include "platform/draw/draw2d.h"
#include "platform/image/pixmap.h"
#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "source/draw2d/mgraphics.h"
#include "tools/voicebank/voicebank.h"

namespace {

// The length of the UTF-8 sequence at text[i], 0 when the bytes there are
// not one (a stray continuation, a cut or overlong sequence, a surrogate, a
// code point past U+10FFFF). cp gets its code point.
size_t Utf8Sequence(const std::string& text, size_t i, unsigned& cp) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  size_t length = 0;
  unsigned least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, cp = lead & 0x1F, least = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, cp = lead & 0x0F, least = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, cp = lead & 0x07, least = 0x10000;
  else return 0;
  if (text.size() - i < length) return 0;
  for (size_t k = 1; k < length; k++) {
    const unsigned char c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (c & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

void AppendHex(std::string& out, unsigned char byte) {
  static const char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

}  // namespace

std::string ShownName(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size();) {
    const unsigned char u = static_cast<unsigned char>(name[i]);
    if (u == '\n' || u == '\t' || u == '\r') {
      out += u == '\n' ? "\\n" : u == '\t' ? "\\t" : "\\r";
      i++;
      continue;
    }
    if (u >= 0x20 && u < 0x7F) {
      out += char(u);
      i++;
      continue;
    }
    unsigned cp = 0;
    size_t length = u >= 0x80 ? Utf8Sequence(name, i, cp) : 0;
    if (length > 0 && cp > 0x9F) {
      out.append(name, i, length);
      i += length;
      continue;
    }
    // The other C0 controls and DEL, a C1 control (U+0080..U+009F, such as
    // the terminal's CSI U+009B, which acts on it as ESC [ does) and a byte
    // that is no UTF-8 (which a terminal reads as it likes): byte by byte.
    length = length > 0 ? length : 1;
    for (size_t k = 0; k < length; k++) AppendHex(out, static_cast<unsigned char>(name[i + k]));
    i += length;
  }
  return out;
}

void TVoiceBankApp::ReportStartResources() {
  // The window runs on without each of these, but a person would see only
  // a slice without its remove box, or no text at all.
  const std::string folder = AppResourceDir();
  if (FileType(folder) != FILETYPE_DIR) {
    PrintError("voicebank: no resources folder " + ShownName(folder) + ": " +
               (FileType(folder) == FILETYPE_NONE ? "no such folder" : "not a folder"));
  } else {
    const std::string box = folder + kRemoveBox;
    std::string problem;
    if (!LoadPixmap(box, &problem)) PrintError("voicebank: cannot load " + ShownName(box) + ": " + problem);
  }
  if (!ImageFont) {
    const std::string sans = SansFontPath();
    PrintError(sans.empty() ? std::string("voicebank: no sans font found on the system: no text is drawn")
                            : "voicebank: cannot load the font " + ShownName(sans) + ": no text is drawn");
  }
}
