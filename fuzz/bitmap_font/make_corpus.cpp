// Writes the bitmap font reader's seeds into the folder given.
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bitmap_font_corpus <folder>\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  // Shared by the first two seeds. The third writes its own broken lines instead.
  const std::string header =
      "info face=\"Toy\" size=32 bold=0 italic=0\n"
      "common lineHeight=32 base=26 scaleW=256 scaleH=128 pages=1 packed=0\n"
      "page id=0 file=\"toy.png\"\n";
  // The unnamed stream closes at the end of the statement, so each file is complete before the
  // next begins.
  std::ofstream(dir + "whole.fnt") << header
                                   << "chars count=3\n"
                                      "char id=65 x=10 y=20 width=8 height=12 xoffset=-1 yoffset=3 xadvance=9\n"
                                      "char id=66 x=20 y=20 width=6 height=12 xoffset=0 yoffset=3 xadvance=7\n"
                                      "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8\n"
                                      "kernings count=1\nkerning first=65 second=66 amount=-1\n";
  // Uneven input: two characters are declared but one follows, its id 300 is outside the 256
  // codes, runs of spaces part the fields, and the kerning line stops after its first key.
  std::ofstream(dir + "spacing.fnt") << header
                                     << "chars count=2\r\n"
                                        "char id=300   x=1  y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7 "
                                        "page=0 chnl=15\r\n"
                                        "kerning first=1\r\n";
  // Values are missing or out of range: a negative line height, a width of 0, keys without a
  // number, a quote left open, and nine declared characters with only a bare "char " at the end of
  // the file.
  std::ofstream(dir + "short.fnt") << "info\ncommon lineHeight=-4 base scaleW=0 scaleH=\npage \"x\nchars count=9\nchar ";
  return 0;
}
