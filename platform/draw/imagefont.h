// Image fonts: FreeType glyphs rasterised on demand into one alpha atlas
// per font and size, drawn as textured quads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/draw/draw2d.h"

struct FT_FaceRec_;

class TImageFont {
 public:
  struct Glyph {
    int advance = 0;       // pixels to the next pen position
    int left = 0, top = 0;  // bitmap's offset from the pen, top from the line's top
    int w = 0, h = 0;       // bitmap size
    int ax = 0, ay = 0;     // bitmap's place in the atlas
  };

  // Null when the file does not open as a font.
  static ImageFontPtr Load(const std::string& path, int size, bool smooth);
  ~TImageFont();
  TImageFont(const TImageFont&) = delete;
  TImageFont& operator=(const TImageFont&) = delete;

  // The pixel size the font was loaded at.
  int Size() const { return size_; }
  int Ascent() const { return ascent_; }
  int LineHeight() const { return lineHeight_; }
  const Glyph& GetGlyph(uint32_t code);
  int Width(std::string_view text);

  // The atlas as a GL alpha texture, brought up to date.
  unsigned AtlasTexture();
  int AtlasWidth() const { return atlasW_; }
  int AtlasHeight() const { return atlasH_; }

 private:
  TImageFont(FT_FaceRec_* face, int size, bool smooth);
  bool Place(int w, int h, int* x, int* y);

  FT_FaceRec_* face_;
  int size_;
  bool smooth_;
  int ascent_ = 0, lineHeight_ = 0;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::vector<uint8_t> atlas_;
  int atlasW_ = 256, atlasH_ = 256;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;  // packing cursor; a 1-pixel gap keeps filtering clean
  bool dirty_ = true;
  bool resized_ = true;
  unsigned texture_ = 0;
};

// The next character of the text from byte i (moved past it): UTF-8 where
// the bytes form it, otherwise the byte as a Latin-1 character.
uint32_t NextChar(std::string_view text, size_t& i);
