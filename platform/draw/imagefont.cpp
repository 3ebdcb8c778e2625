/*
 * Turns characters into glyph bitmaps packed in a memory atlas, and mirrors that atlas in a GL
 * texture. GetGlyph renders a character through FreeType the first time it is asked for, gets room
 * from Place, copies the pixels in and marks the atlas dirty; AtlasTexture later uploads all
 * pending changes at once. Glyph positions are in pixels and survive growth, but texture
 * coordinates depend on the atlas height, so look up every glyph before taking the texture and its
 * size.
 */
#include "platform/draw/imagefont.h"

#include <GL/glew.h>
#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "platform/system/file_limits.h"
#include "platform/system/readable.h"

namespace {

constexpr int kMaxAtlas = 4096;

FT_Library Library() {
  static FT_Library library = nullptr;
  static bool tried = false;
  // Initialisation is tried once; after a failure every later call gets null without a retry.
  if (!tried) {
    tried = true;
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  return library;
}

int Pixels(FT_Pos v) { return int((v + 32) >> 6); }  // 26.6 fixed point, rounded

}  // namespace

uint32_t NextChar(std::string_view text, size_t& i) {
  uint8_t c = uint8_t(text[i]);
  int extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
  // A sequence running past the end is not read: the lead byte counts as a character itself. Every
  // path moves i on by at least one, so callers' loops end.
  if (extra == 0 || i + extra >= text.size()) {
    ++i;
    return c;
  }
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three extra bytes.
  // C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
  uint32_t code = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    uint8_t next = uint8_t(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return c;
    }
    code = code << 6 | (next & 0x3F);
  }
  i += extra + 1;
  return code;
}

ImageFontPtr TImageFont::Load(const std::string& path, int size, bool smooth) {
  FT_Library library = Library();
  if (!library || path.empty() || size <= 0 || size > 512) return nullptr;
  // FreeType opens the path itself: a FIFO in a font's place would hold it
  // up, and a huge file is no font.
  if (!ReadProblem(path, file_limit::kFont).empty()) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return nullptr;
  if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0) {
    // No font object owns the face yet, so it is released here; after construction the destructor
    // does it.
    FT_Done_Face(face);
    return nullptr;
  }
  return ImageFontPtr(new TImageFont(face, size, smooth));
}

TImageFont::TImageFont(FT_FaceRec_* face, int size, bool smooth) : face_(face), size_(size), smooth_(smooth) {
  ascent_ = Pixels(face->size->metrics.ascender);
  // FreeType's descender is negative below the baseline, so subtracting it adds the depth.
  lineHeight_ = ascent_ - Pixels(face->size->metrics.descender);
  // Wide enough for the widest glyphs of big sizes.
  while (atlasW_ < size * 3 && atlasW_ < kMaxAtlas / 2) atlasW_ *= 2;
  atlasH_ = atlasW_;
  atlas_.assign(size_t(atlasW_) * atlasH_, 0);
}

TImageFont::~TImageFont() {
  FT_Done_Face(face_);
  // Deleting a texture is a GL call and needs a current context.
  if (texture_ && SDL_GL_GetCurrentContext()) glDeleteTextures(1, &texture_);
}

// Shelf packing: glyphs fill rows left to right; the atlas doubles in
// height when the rows run out.
bool TImageFont::Place(int w, int h, int* x, int* y) {
  // A glyph needs a free pixel on both sides, and the width never grows after construction.
  if (w + 2 > atlasW_) return false;
  if (shelfX_ + w + 1 > atlasW_) {
    shelfY_ += shelfH_ + 1;
    shelfX_ = 1;
    shelfH_ = 0;
  }
  while (shelfY_ + h + 1 > atlasH_) {
    if (atlasH_ * 2 > kMaxAtlas) return false;
    atlasH_ *= 2;
    // With the width fixed, growing only appends zeroed rows, so glyphs already placed keep their
    // offsets.
    atlas_.resize(size_t(atlasW_) * atlasH_, 0);
    resized_ = true;
  }
  *x = shelfX_;
  *y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

const TImageFont::Glyph& TImageFont::GetGlyph(uint32_t code) {
  auto found = glyphs_.find(code);
  if (found != glyphs_.end()) return found->second;
  // The entry is stored before loading, so a character that fails stays cached as an empty glyph
  // and is not tried again. References into the map stay valid as it grows.
  Glyph& glyph = glyphs_[code];
  FT_Int32 flags = FT_LOAD_RENDER | (smooth_ ? FT_LOAD_TARGET_NORMAL : (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME));
  if (FT_Load_Char(face_, code, flags) != 0) return glyph;
  FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.advance = Pixels(slot->advance.x);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  int w = int(bitmap.width), h = int(bitmap.rows);
  // Without a bitmap or room, w and h stay 0 but the advance is kept, so the text keeps its
  // spacing.
  if (w <= 0 || h <= 0 || !Place(w, h, &glyph.ax, &glyph.ay)) return glyph;
  glyph.w = w;
  glyph.h = h;
  bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  for (int row = 0; row < h; ++row) {
    const uint8_t* src = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
    uint8_t* dst = atlas_.data() + size_t(glyph.ay + row) * atlasW_ + glyph.ax;
    for (int col = 0; col < w; ++col) {
      // Mono bitmaps hold eight pixels a byte, highest bit first: column 10 is byte 1 shifted
      // right by 5.
      dst[col] = mono ? ((src[col / 8] >> (7 - col % 8)) & 1 ? 255 : 0) : src[col];
    }
  }
  dirty_ = true;
  return glyph;
}

int TImageFont::Width(std::string_view text) {
  int width = 0;
  for (size_t i = 0; i < text.size();) width += GetGlyph(NextChar(text, i)).advance;
  return width;
}

unsigned TImageFont::AtlasTexture() {
  // Without a context the flags stay set, so the upload waits for a later call.
  if (!SDL_GL_GetCurrentContext()) return texture_;
  if (!texture_) {
    glGenTextures(1, &texture_);
    // A new texture has no storage, so it must take the full glTexImage2D path.
    resized_ = true;
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (dirty_ || resized_) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Atlas rows are tightly packed; a row length left set elsewhere would skew the upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (resized_) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, atlasW_, atlasH_, 0, GL_ALPHA, GL_UNSIGNED_BYTE, atlas_.data());
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlasW_, atlasH_, GL_ALPHA, GL_UNSIGNED_BYTE, atlas_.data());
    }
    dirty_ = resized_ = false;
  }
  return texture_;
}
