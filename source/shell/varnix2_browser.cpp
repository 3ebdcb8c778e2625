// TVarnix2: the behaviour of the file browser's controls. The file list's
// selection moves here without bounds; its view clamps it when it draws.
#include <string>

#include "platform/system/runtime.h"
#include "source/shell/varnix2.h"

namespace {

constexpr int kFileList = 7;
constexpr int kRowHeight = 22;
constexpr int kColumnWidth = 280;

}  // namespace

int TVarnix2::BrowserKeyBehaviour(TMControl* c, int key) {
  if (c->nType != kFileList) return key;
  switch (key) {
    case 36:  // Home
      c->nPos = 0;
      c->nMin = 0;
      break;
    case 40:
      ++c->nPos;
      break;
    case 38:
      --c->nPos;
      break;
    case 39:
    case 34:  // one column on
      c->nPos += c->nThumbY;
      break;
    case 37:
    case 33:
      c->nPos -= c->nThumbY;
      break;
    default:
      return key;
  }
  RedrawUI();
  return key;
}

int TVarnix2::BrowserWheel(TMControl* c, int rose) {
  if (c->nType != kFileList) return 0;
  c->nPos += rose != 0 ? 1 : -1;
  return 1;
}

int TVarnix2::BrowserPress(int x, int y, TMControl* c, int, int, int, int mouse) {
  if (c->nType != kFileList) return -1;
  if (mouse == 0) return 1;
  const int column = (x - c->nX - 3) / kColumnWidth;
  const int row = (y - c->nY - 1) / kRowHeight;
  Print(std::to_string(row) + " " + std::to_string(row * kRowHeight) + " " + std::to_string(c->nHeight - 1) + " " +
        std::to_string(float(c->nHeight - 1) / kRowHeight));
  c->nPos = c->nUser1 + row + column * ((c->nHeight - 1) / kRowHeight);
  ControlLive(c->nArrayPos);
  return 1;
}

int TVarnix2::BrowserFolderUp() { return 0; }
