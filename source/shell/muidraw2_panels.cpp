// TMUIDraw2: the file browser's panels, each a control of its own draw type:
// the folder slot, the two path bars, the selected file's name and size, the
// entry count and the preview of the selected file.
#include <string>

#include "platform/draw/draw2d.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mimage.h"
#include "source/draw2d/mtext.h"
#include "source/shell/muidraw2.h"

namespace {

constexpr int kIconW = 28, kIconH = 22;
constexpr int kFolderIcon = 1, kRootIcon = 6, kSeparatorIcon = 41;
constexpr int kFolderType = 1;

// The place crumb of the path bar tests the places in this order (the
// place a path lies in before the home that holds them all).
constexpr int kCrumbOrder[] = {0, 2, 3, 4, 5, 6, 7, 1};

void Icon(int x, int y, int frame) { MDrawImageNumFrame(x, y, kIconW, kIconH, AppFileImage, frame); }

void Text(const TMControl* c, const std::string& text) {
  MText(c->nX, c->nY, c->nWidth, c->nHeight, c->bTextStyle, c->bAlign, text);
}

std::string OneDecimal(double value) { return FloatToFixedPoint(float(value), 1); }

}  // namespace

// Sizes are first cut to whole KB, so 1536 bytes read as 1.0 KB, while 1572864 bytes are 1536 KB
// and read as 1.5 MB. Each unit is used up to 1023 whole units of it.
std::string FileSizeText(int64_t s) {
  const int64_t k = s / 1024;
  if (s < 1024) return std::to_string(s) + " Bytes";
  if (k < 1024) return OneDecimal(double(k)) + " KB";
  if (k / 1024 < 1024) return OneDecimal(double(k) / 1024) + " MB";
  return OneDecimal(double(k) / 1048576) + " GB";
}

// Type 70 comes before the listing is looked up because it creates the folder slot, and type 9
// because it runs SetupFolders first. The other panels draw nothing without a listing.
void TMUIDraw2::DrawBrowserPanel(TMControl* c, int drawType) {
  if (drawType == 70) {
    if (c->nID < 0 || c->nID >= kFolderSlots) return;
    // Drawing a slot makes it the current one, so the order of the controls on a page decides
    // which slot is current for those drawn later.
    CurrentFolder = c->nID;
    std::unique_ptr<TMFolder>& slot = Folder[size_t(CurrentFolder)];
    if (!slot) {
      // The slot is made on its first draw and opened at its own starting CurrDir; later draws
      // leave it alone.
      slot = std::make_unique<TMFolder>();
      slot->SetDir(slot->CurrDir);
    }
    return;
  }
  if (drawType == 9) return DrawPathWithPlaces(c);
  const TMFolder* f = CurrentListing();
  if (!f) return;
  switch (drawType) {
    case 41: DrawPathRightAligned(c); break;
    // For a folder the fixed word replaces the control's strText as the prefix.
    case 13: Text(c, f->CurrType != kFolderType ? c->strText + f->CurrAlias : "Folder: " + f->CurrAlias); break;
    case 14:
    case 15:
      if (f->CurrType != kFolderType) {
        std::string text = c->strText + FileSizeText(f->CurrSize);
        if (drawType == 15) text += "  ( " + std::to_string(f->CurrSize) + " bytes )";
        Text(c, text);
      }
      break;
    case 21: Text(c, c->strText + std::to_string(f->FCount)); break;
    case 42:
    case 43: DrawPreview(c, drawType == 43); break;
    default: break;
  }
}

// The path is drawn from left to right: first the place it lies in, or a root icon if none
// matches, then a separator, a folder icon and a name for each folder left over.
void TMUIDraw2::DrawPathWithPlaces(TMControl* c) {
  SetupFolders();
  const TMFolder* f = CurrentListing();
  if (!f) return;
  // The place is matched on this lower-case copy, and the names drawn below are cut from it too.
  std::string path = LowerCase(f->CurrDir);
  int x = c->nX;
  const int iconY = c->nY + (c->nHeight - 22) / 2 + 2;
  SetDrawColor(255, 255, 255);
  SetDrawAlpha(1);
  const TMFavorite::Place* place = nullptr;
  for (const int i : kCrumbOrder) {
    const std::string& p = (*Favorite).*TMFavorite::kPlaces[size_t(i)].path;
    if (!p.empty() && PathStartsWith(path, p)) {
      place = &TMFavorite::kPlaces[size_t(i)];
      // The last character of the place's path is kept, so that the rest starts with a slash as
      // the loop expects: "/home/x/docs/" in the place "/home/x/" leaves "/docs/".
      path = path.substr(p.size() - 1);
      break;
    }
  }
  if (place) {
    DrawFavorite(place->code, place->label, x, iconY - 1, 0, 0);
    x += int(TextWidth(place->label)) + 26;
  } else {
    Icon(x, iconY, kRootIcon);
    x += 16;
  }
  // Each round drops the leading slash and then one name: "/a/b/" becomes "/b/" and then "/",
  // which ends the loop. Even an empty name makes the path one character shorter, so the loop
  // cannot hang.
  while (path.size() > 1) {
    path.erase(0, 1);
    const std::string name = GetFirstDir(path);
    path.erase(0, name.size());
    if (name.empty()) continue;  // "//": no folder between the slashes
    Icon(x, iconY, kSeparatorIcon);
    x += 20;
    Icon(x, iconY, kFolderIcon);
    x += 28;
    const int w = int(TextWidth(name));
    MText(x, c->nY, w, c->nHeight, c->bTextStyle, c->bAlign, name);
    x += w - 6;
  }
}

// The path is walked from its last folder back to the root, with the right edge moving left.
// CurrentListing is used unchecked, as DrawBrowserPanel has already returned if there is none.
void TMUIDraw2::DrawPathRightAligned(TMControl* c) {
  std::string p = CurrentListing()->CurrDir;
  int right = c->nX1;
  const int iconY = c->nY + (c->nHeight - 22) / 2 + 2;
  while (p.size() > 1) {
    const std::string name = GetLastDir(p);
    const std::string parent = GetPreviousDir(p);
    // Without this test a parent no shorter than its path would keep the loop running for ever.
    if (parent.size() >= p.size()) break;  // a relative path ends without a root
    // The path moves on before the test for an empty name, so the continue below still makes
    // progress.
    p = parent;
    const int w = int(TextWidth(name));
    if (name.empty()) continue;
    MText(right - w, c->nY, w, c->nHeight, c->bTextStyle, c->bAlign, name);
    Icon(right - w - 28, iconY, kFolderIcon);
    Icon(right - w - 48, iconY, kSeparatorIcon);
    // With right at 500 and a name 60 wide, the name starts at 440, the folder icon at 412 and the
    // separator at 392; the next name ends at 398.
    right -= w + 42;
  }
}

// An image file, or the thumbnail of a .3do file, is shown as itself; whatever has no loadable
// image gets a large icon for its type. IconImage is shared by the upright and the mirrored
// preview, so the second one on a page can reuse the first one's load. A listing must exist.
void TMUIDraw2::DrawPreview(TMControl* c, bool mirrored) {
  const TMFolder& f = *CurrentListing();
  const std::string& file = f.CurrFile;
  // A name shorter than four characters is taken whole, since size() - 4 would wrap round to a
  // huge start position.
  const std::string e = file.size() >= 4 ? file.substr(file.size() - 4) : file;
  std::string path;
  if (e == ".3do") {
    // Three characters are cut and the dot stays: "cup.3do" becomes "cup.png".
    path = f.CurrDir + (mirrored ? "/thumbs/" : "thumbs/") + file.substr(0, file.size() - 3) + "png";
  } else if (e == ".bmp" || e == ".jpg" || e == ".png" || e == ".gif" || e == ".tga") {
    path = f.CurrDir + "/" + file;
  }
  // A failed load is tried again on the next draw; so is a path whose image
  // was replaced by a failed load since.
  if (path != IconImageFile || !IconImage) IconImage = path.empty() ? nullptr : LoadDrawImage(path);
  // The mirrored picture starts at the bottom edge with a negative height, which turns it upside
  // down.
  const float y = float(mirrored ? c->nY1 : c->nY), h = float(mirrored ? -c->nHeight : c->nHeight);
  if (IconImage) {
    // The name is stored only after a successful load, so it belongs to the last image that was
    // really loaded.
    IconImageFile = path;
    SetDrawColor(255, 255, 255);
    if (mirrored) SetDrawAlpha(0.3f);
    DrawImageRect(*IconImage, float(c->nX), y, float(c->nWidth), h);
    return;
  }
  if (AppBigFileImage < 0) return;
  SetDrawColor(255, 255, 255);
  if (mirrored) SetDrawAlpha(0.3f);
  int frame = kFolderIcon;
  if (f.CurrType != kFolderType) {
    const int t = GetFileType(file, 9);
    // Types from 1 up use the frame one below their number, so 5 gives frame 4; type 0 shares
    // frame 0 with type 1, and a negative result gives frame 30.
    frame = t >= 1 ? t - 1 : t == 0 ? 0 : 30;
  }
  MDrawImageNumFrame(c->nX, int(y), c->nWidth, int(h), AppBigFileImage, frame);
}
