// TVarnix2: the behaviour of the file browser's controls: the file list, the
// places view, and the parent-folder and favourite buttons. They act on the
// listing and the places that the browser's views make when first drawn;
// before that they change nothing. The file list's selection moves here
// without bounds; its view clamps it when it draws.
#include <string>

#include "platform/system/runtime.h"
#include "source/shell/varnix2.h"

namespace {

enum BrowserType { kFileList = 7, kParentFolder = 8, kPlaces = 10, kAddFavorite = 11, kRemoveFavorite = 12 };
enum Key { kBackspace = 8, kPageUp = 33, kPageDown = 34, kHome = 36, kLeft = 37, kUp = 38, kRight = 39, kDown = 40 };
constexpr int kRowHeight = 22;
constexpr int kColumnWidth = 280;

// The listing shows its parent folder, without limit.
void GoUp(TMFolder* f) {
  if (!f) return;
  f->CurrDir = f->GetPrevDir(f->CurrDir);
  f->GetDir(f->CurrDir);
}

// The listing shows place or favourite i of the places view.
void ShowPosition(TMFolder* f, TMFavorite& fav, int i) {
  if (f) f->SetDir(fav.FavRoot[size_t(i)] + fav.FavPosition[size_t(i)]);
}

}  // namespace

int TVarnix2::BrowserKeyBehaviour(TMControl* c, int key) {
  if (c->nType == kPlaces) {
    if ((key != kUp && key != kDown) || !Favorite) return key;
    TMFavorite& fav = *Favorite;
    const int i = fav.Selected + (key == kDown ? 1 : -1);
    if (i < 0 || i >= TMFavorite::kPositions) return key;
    if (i < fav.StartUser) {
      if (TMFolder* f = CurrentListing()) f->SetDir(fav.FavPosition[size_t(i)]);
      fav.HidePlaces = 0;
    } else {
      ShowPosition(CurrentListing(), fav, i);
      fav.HideFavorites = 0;
    }
    RedrawUI();
    return key;
  }
  if (c->nType != kFileList) return key;
  switch (key) {
    case kBackspace: GoUp(CurrentListing()); break;
    case kHome:
      c->nPos = 0;
      c->nMin = 0;
      break;
    case kDown: ++c->nPos; break;
    case kUp: --c->nPos; break;
    case kRight:
    case kPageDown: c->nPos += c->nThumbY; break;
    case kLeft:
    case kPageUp: c->nPos -= c->nThumbY; break;
    default: return key;
  }
  RedrawUI();
  return key;
}

int TVarnix2::BrowserWheel(TMControl* c, int rose) {
  if (c->nType != kFileList) return 0;
  c->nPos += rose != 0 ? 1 : -1;
  return 1;
}

int TVarnix2::BrowserPress(int x, int y, TMControl* c, int ctrl, int cmd, int shift, int mouse) {
  TMFolder* f = CurrentListing();
  switch (c->nType) {
    case kParentFolder: {
      if (!f) return 1;
      const std::string parent = LowerCase(f->GetPrevDir(f->CurrDir));
      // Never up to the home place or above it, nor to the root.
      if (Favorite && !Favorite->FavHome.empty() &&
          (parent.size() < 3 || PathStartsWith(Favorite->FavHome, parent) || SamePath(parent, Favorite->FavHome)))
        return 0;
      GoUp(f);
      return 1;
    }
    case kFileList:
      if (mouse == 0) {
        if (ctrl == 0)
          EventMouseDoubleClick(0, 0, 0, cmd, shift, c);
        else
          GoUp(f);
        return 1;
      } else {
        const int column = (x - c->nX - 3) / kColumnWidth;
        const int row = (y - c->nY - 1) / kRowHeight;
        Print(std::to_string(row) + " " + std::to_string(row * kRowHeight) + " " + std::to_string(c->nHeight - 1) +
              " " + FloatText(float(c->nHeight - 1) / kRowHeight));
        c->nPos = c->nUser1 + row + column * ((c->nHeight - 1) / kRowHeight);
        ControlLive(c->nArrayPos);
        return 1;
      }
    case kAddFavorite:
      if (Favorite && f) Favorite->AddFavorite(f->CurrDir);
      return 1;
    case kRemoveFavorite:
      if (Favorite) Favorite->DelFavorite(Favorite->Selected);
      return 1;
    case kPlaces: {
      if (!Favorite) return 1;
      TMFavorite& fav = *Favorite;
      int r = (y - c->nY) / kRowHeight;
      const int header = fav.HidePlaces != 0 ? 1 : fav.StartUser;
      if (r == 0)
        fav.HidePlaces = fav.HidePlaces == 0 ? 1 : 0;
      else if (r == header)
        fav.HideFavorites = fav.HideFavorites == 0 ? 1 : 0;
      if (fav.HidePlaces != 0) r += fav.StartUser - 1;
      if (r > 0 && r < fav.StartUser && fav.HidePlaces == 0) {
        if (f) f->SetDir(fav.FavPosition[size_t(r)]);
      } else if (fav.StartUser < r && r <= fav.MaxUser) {
        ShowPosition(f, fav, r - 1);
      }
      return 1;
    }
    default: return -1;
  }
}

int TVarnix2::BrowserDoubleClick(TMControl* c) {
  if (c->nType != kFileList) return 0;
  TMFolder* f = CurrentListing();
  if (!f || f->OpenDir(f->CurrFile) != 1) return 0;
  RedrawUI();
  return 1;
}

int TVarnix2::BrowserFolderUp() {
  GoUp(CurrentListing());
  return 0;
}
