/*
 * Loads a text descriptor into a table of glyphs indexed by byte value and draws strings from it.
 * Init reads the descriptor through ReadDescriptor, whose field readers pass values back in
 * retNumber and retString, and then Reload fetches the image. Draw copies pixel rectangles from
 * that image, while GLDraw makes its own texture on first use and takes its sizes from the GL
 * fields, which SetWindowSize must have scaled to the window beforehand.
 */
#include "source/draw2d/tbitmapfont.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>

#include "platform/system/file_limits.h"
#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"

namespace {

// Blanks, a sign, then digits up to the first other character; 0 for none.
// Saturates instead of overflowing.
int ParseInt(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  const bool negative = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  long long n = 0;
  // Capping at 2147483648 keeps the product far inside long long and still lets -2147483648 come
  // out exact; the clamp below brings the positive case down to 2147483647.
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) n = std::min(n * 10 + (s[i] - '0'), 1LL << 31);
  if (negative) n = -n;
  return int(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
}

// A fraction of a texture size; 0 for a size the descriptor left at 0 or
// below.
float Over(float v, float size) { return size > 0 ? v / size : 0; }

// The next line of text from pos (without its end), false at the end.
bool NextLine(std::string_view text, size_t& pos, std::string& line) {
  if (pos >= text.size()) return false;
  size_t end = text.find('\n', pos);
  if (end == std::string_view::npos) end = text.size();
  line.assign(text.substr(pos, end - pos));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  pos = end + 1;
  return true;
}

}  // namespace

TBitmapFont::~TBitmapFont() = default;

std::string TBitmapFont::GetNumber(const std::string& s) {
  const size_t eq = s.find('=');
  // Without an "=" the text comes back unchanged and retNumber keeps its last value, so a missing
  // field repeats the one read before it. From "a=32 b=26" the call keeps 32 and returns "b=26".
  if (eq == std::string::npos) return s;
  const std::string after = s.substr(eq + 1);
  const size_t blank = after.find(' ');
  retNumber = ParseInt(std::string_view(after).substr(0, blank));
  return blank == std::string::npos ? std::string() : after.substr(blank + 1);
}

std::string TBitmapFont::GetString(const std::string& s) {
  const size_t open = s.find('"');
  if (open == std::string::npos) return s;
  const size_t close = s.find('"', open + 1);
  if (close == std::string::npos) {
    retString = s.substr(open + 1);
    return std::string();
  }
  retString = s.substr(open + 1, close - open - 1);
  return s.substr(close + 1);
}

void TBitmapFont::ReadDescriptor(std::string_view text) {
  size_t pos = 0;
  std::string line[4];
  for (std::string& l : line) NextLine(text, pos, l);

  // Fields are taken by position, not by name: the first number is the line height, the second is
  // read and passed over, the third and fourth are the texture's width and height.
  std::string s = GetNumber(line[1]);
  lineheight = float(retNumber);
  s = GetNumber(GetNumber(s));
  width = float(retNumber);
  GetNumber(s);
  height = float(retNumber);
  GLLineheight = Over(lineheight, height);
  // The number before the file name is skipped first, then the quoted name is taken.
  GetString(GetNumber(line[2]));
  BitmapFontMapName = retString;
  GetNumber(line[3]);
  charCount = retNumber;

  std::string glyph;
  for (int i = 0; i < charCount && NextLine(text, pos, glyph); ++i) {
    if (glyph.compare(0, 5, "char ") != 0) continue;  // counts toward the glyphs all the same
    // In order: character code, x, y, width, height, x offset, y offset and advance. Further
    // numbers on the line are ignored.
    int v[8];
    s = glyph;
    for (int& n : v) {
      s = GetNumber(s);
      n = retNumber;
    }
    // Drawing looks glyphs up by single bytes, so codes above 255 could not be reached, and the
    // check also keeps the index inside chars.
    if (v[0] < 0 || v[0] >= kCodes) continue;
    auto c = std::make_unique<TBitmapChar>();
    c->x = float(v[1]), c->y = float(v[2]);
    c->width = float(v[3]), c->height = float(v[4]);
    c->xoff = float(v[5]), c->yoff = float(v[6]);
    c->xAdvance = float(v[7]);
    c->GLx = Over(c->x, width), c->GLy = Over(c->y, height);
    c->GLwidth = Over(c->width, width), c->GLheight = Over(c->height, height);
    c->GLxoff = Over(c->xoff, width), c->GLyoff = Over(c->yoff, height);
    c->GLxAdvance = Over(c->xAdvance, width);
    chars[v[0]] = std::move(c);
  }
}

int TBitmapFont::Init(const std::string& path) {
  const std::string ext = Lower(ExtractExt(path));
  if (ext != "fnt" && ext != "txt") {
    Print("File: Not Supported");
    return 0;
  }
  // A bare file name is read from the working directory, and so is its image.
  const std::string dir = ExtractDir(path);
  curDir = dir.empty() ? std::string() : dir + "/";
  auto stream = FileType(path) == FILETYPE_FILE ? TReadStream::Open(path, file_limit::kFont) : nullptr;
  if (!stream) {
    Print("File: I/O error bad");
    return 0;
  }
  ReadDescriptor(std::string_view(reinterpret_cast<const char*>(stream->Data()), size_t(stream->Size())));
  Reload();
  Print("BitmapFont " + BitmapFontMapName + " count=" + std::to_string(charCount));
  return 0;
}

int TBitmapFont::Reload() {
  // At -1 the next GLDraw builds the texture again from the current image name.
  tex = -1;
  texture_.reset();
  if (BitmapFontMapName.empty()) return 0;
  bitmapFontMapImage = LoadDrawImage(curDir + BitmapFontMapName);
  return 0;
}

int TBitmapFont::LoadbmpTexture(const std::string& path) {
  pm = LoadPixmap(path);
  if (!pm) return -1;
  texture_ = LoadDrawImage(*pm, IMAGE_FILTERED | IMAGE_MIPMAPPED);
  const unsigned name = texture_ ? texture_->Texture() : 0;
  // Only a nonzero GL name counts as loaded. The returned number is valid just as long as texture_
  // holds the image.
  if (name == 0) {
    texture_.reset();
    return -1;
  }
  return int(name);
}

int TBitmapFont::SetWindowSize(float w, float h) {
  GLwidth = w / 1024;
  GLheight = h / 640;
  // Starts from the pixel sizes each time, so repeated calls do not compound: a 512 x 320 window
  // gives factors of 0.5, and an advance of 20 becomes 10. Glyphs loaded afterwards hold texture
  // fractions again until the next call.
  for (auto& c : chars) {
    if (!c) continue;
    c->GLwidth = c->width * GLwidth;
    c->GLheight = c->height * GLheight;
    c->GLxoff = c->xoff * GLwidth;
    c->GLyoff = c->yoff * GLheight;
    c->GLxAdvance = c->xAdvance * GLwidth;
  }
  GLLineheight = lineheight * GLheight;
  return 0;
}

int TBitmapFont::GLDraw(float x, float y, float, float scale, const std::string& text) {
  if (!bitmapFontMapImage) return 0;
  if (tex == -1 && !BitmapFontMapName.empty())
    tex = LoadbmpTexture(AppDir() + "/resources/bmFont/" + BitmapFontMapName);
  if (tex < 0) return 0;
  const float x0 = float(Int(x));
  glBindTexture(GL_TEXTURE_2D, GLuint(tex));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glEnable(GL_TEXTURE_2D);
  glLoadIdentity();
  glBegin(GL_QUADS);
  for (size_t i = 0; i < text.size(); ++i) {
    // The break is a slash followed by the letter n, not a newline character, so "a/name" breaks
    // as well.
    if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == 'n') {
      x = x0;
      // GL's y grows upward here, so the next line is lower by subtraction; Draw adds instead.
      y -= GLLineheight * scale;
      ++i;
      continue;
    }
    // The cast maps bytes above 127 to 128..255 instead of negative indexes. A byte without a
    // glyph draws nothing and does not move the pen.
    const TBitmapChar* c = chars[static_cast<unsigned char>(text[i])].get();
    if (!c) continue;
    const float left = x + c->GLxoff * scale, top = y + c->GLyoff * scale;
    const float right = left + c->GLwidth * scale, bottom = top - c->GLheight * scale;
    const float s0 = c->GLx, t0 = c->GLy;
    // Recomputed from the pixel size because GLwidth and GLheight may hold window-scaled sizes by
    // now, not texture fractions.
    const float s1 = c->GLx + Over(c->width, width), t1 = c->GLy + Over(c->height, height);
    glColor4f(1, 0, 0, 1);
    glTexCoord2f(s0, t0);
    glVertex2f(left, top);
    glTexCoord2f(s0, t1);
    glVertex2f(left, bottom);
    glTexCoord2f(s1, t1);
    glVertex2f(right, bottom);
    glTexCoord2f(s1, t0);
    glVertex2f(right, top);
    x += c->GLxAdvance * scale;
  }
  glEnd();
  glDisable(GL_TEXTURE_2D);
  return 0;
}

int TBitmapFont::Draw(int x, int y, const std::string& text) {
  if (!bitmapFontMapImage) return 0;
  const int x0 = x;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == 'n') {
      x = x0;
      y = Int(y + lineheight);
      ++i;
      continue;
    }
    const TBitmapChar* c = chars[static_cast<unsigned char>(text[i])].get();
    if (!c) continue;
    DrawSubImageRect(*bitmapFontMapImage, x + c->xoff, y + c->yoff, c->width, c->height, c->x, c->y, c->width,
                     c->height);
    x = Int(x + c->xAdvance);  // the pen stays on whole pixels
  }
  return 0;
}
