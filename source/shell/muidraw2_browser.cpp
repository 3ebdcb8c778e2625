// TMUIDraw2: the file browser's two views, the places with the user's
// favourites and the file list, and the set-up they share.
#include <string>

#include "platform/draw/draw2d.h"
#include "source/draw2d/mgraphics.h"
#include "source/draw2d/mhighlight.h"
#include "source/draw2d/mimage.h"
#include "source/shell/muidraw2.h"

namespace {

constexpr int kRow = 22, kColumn = 280, kNameWidth = 223;
constexpr int kIconW = 28, kIconH = 22;
constexpr int kFolderType = 1, kGenericIcon = 8;

void Grey(int level) { SetDrawColor(level, level, level); }

// Type numbers and place codes serve directly as frame numbers in AppFileImage, so renumbering one
// changes its picture.
void Icon(int x, int y, int frame) { MDrawImageNumFrame(x, y, kIconW, kIconH, AppFileImage, frame); }

// "Show" or "Hide" at the right edge of a header row.
void HeaderHint(const TMControl* c, int y, int hidden) {
  const std::string hint = hidden != 0 ? "Show" : "Hide";
  Grey(120);
  DrawText(hint, float(c->nX1 - int(TextWidth(hint)) - 3), float(y + 2));
}

}  // namespace

TMFolder* TMUIDraw2::CurrentListing() const {
  if (CurrentFolder < 0 || CurrentFolder >= kFolderSlots) return nullptr;
  return Folder[size_t(CurrentFolder)].get();
}

int TMUIDraw2::SetupFolders() {
  if (!Favorite) {
    Favorite = std::make_unique<TMFavorite>();
    Favorite->Init();
  }
  if (CurrentFolder < 0 || CurrentFolder >= kFolderSlots) return 0;
  std::unique_ptr<TMFolder>& slot = Folder[size_t(CurrentFolder)];
  if (!slot) {
    slot = std::make_unique<TMFolder>();
    // A new slot has an empty CurrDir, which makes SetDir list the starting directory.
    slot->SetDir(slot->CurrDir);
  }
  Favorite->SetDir(slot->CurrDir);
  return 0;
}

int TMUIDraw2::DrawFavorite(int code, const std::string& text, int x, int y, int w, int selected) {
  // User favourites share one code, so the caller marks the shown one through selected; places are
  // matched by code.
  if (Favorite->GetSelected(code) == 1 || selected != 0) {
    Favorite->SetSelected(code);
    AppHL.SetFG();
    // MFileFavorites passes x as nX + 14, so x - 14 starts the bar at the control's left edge.
    if (w > 0) DrawRect(float(x - 14), float(y), float(w), float(kRow));
    Grey(230);
  }
  Icon(x, y, code);
  DrawText(text, float(x + 31), float(y + 2));
  return y + kRow;
}

int TMUIDraw2::MFileFavorites(TMControl* c) {
  int x = c->nX + 3, y = c->nY;
  const int w = c->nWidth;
  SetupFolders();
  TMFavorite& fav = *Favorite;
  Grey(200);
  DrawText("PLACES", float(x), float(y + 2));
  if (c->bOver != 0) HeaderHint(c, y, fav.HidePlaces);
  y += kRow;
  x += 11;
  if (fav.HidePlaces == 0) {
    Grey(230);
    for (const TMFavorite::Place& p : TMFavorite::kPlaces)
      if (!(fav.*p.path).empty()) y = DrawFavorite(p.code, p.label, x, y, w, 0);
  }
  if (fav.MaxUser > fav.StartUser) {
    Grey(200);
    DrawText("FAVORITES", float(x - 11), float(y + 2));
    if (c->bOver != 0) HeaderHint(c, y, fav.HideFavorites);
    y += kRow;
    Grey(230);
    // Worked out anew by comparing paths whenever this section is drawn; DelFavorite acts on the
    // result. While the favourites are hidden it stays -1.
    fav.FavSelected = -1;
    const TMFolder* listing = CurrentListing();
    if (fav.HideFavorites == 0) {
      // The first empty position ends the list, so favourites must be stored without gaps to be
      // shown.
      for (int i = fav.StartUser; i < fav.MaxUser && !fav.FavPosition[size_t(i)].empty(); ++i) {
        const bool shown = listing && fav.FavRoot[size_t(i)] + fav.FavPosition[size_t(i)] == listing->CurrDir;
        DrawFavorite(TMFavorite::kUserCode, fav.FavPosition[size_t(i)], x, y, w, shown ? 1 : 0);
        if (shown) fav.FavSelected = i;
        y += kRow;
      }
    }
  }
  return 0;
}

int TMUIDraw2::MFileBrowse(TMControl* c) {
  int x = c->nX, y = c->nY, w = c->nWidth, h = c->nHeight;
  const int right = c->nX1, bottom = c->nY1;
  const bool focused = ValidPage(c->bPage) && PageActive[size_t(c->bPage)] == c->nArrayPos;
  if (CurrentFolder < 0 || CurrentFolder >= kFolderSlots) return 0;
  std::unique_ptr<TMFolder>& slot = Folder[size_t(CurrentFolder)];
  if (!slot) slot = std::make_unique<TMFolder>();
  TMFolder& f = *slot;

  // The sub-folder just left, to select it again after going up. A parent
  // press that was refused leaves PrevDir equal to CurrDir: nothing to select.
  std::string back;
  if (!f.PrevDir.empty()) {
    // With PrevDir "/music/kits/" and CurrDir "/music/" this takes 12 - 7 - 1 = 4 characters from
    // position 7, "kits"; the 1 leaves out the trailing slash.
    if (f.PrevDir.size() > f.CurrDir.size() && f.PrevDir.compare(0, f.CurrDir.size(), f.CurrDir) == 0)
      back = f.PrevDir.substr(f.CurrDir.size(), f.PrevDir.size() - f.CurrDir.size() - 1);
    f.PrevDir.clear();
  }
  f.SetDir(f.CurrDir);
  // Must come before DirChanged: SetFile accepts an empty name only while DirChange is set, and
  // DirChanged clears it.
  f.SetFile("", "", 0, -1);
  c->strText = f.CurrDir;

  AppBGCol3.SetFG();
  MFrame(float(x), float(y), float(w), float(h));
  ++x, ++y, w -= 2, h -= 2;
  const int rows = c->nThumbY, visible = c->nThumbX * c->nThumbY;

  if (f.DirChanged() == 1) c->nPos = f.GetFolderPosition(back);
  if (c->nPos < 0) c->nPos = 0;
  // In this order an empty list ends at -1, so no entry is drawn or selected below.
  if (c->nPos > f.FCount - 1) c->nPos = f.FCount - 1;
  const int sel = c->nPos, last = f.FCount - 1;

  // The first entry drawn moves a whole column at a time until the selection
  // is in the last visible column. A list too small for one row or column
  // shows from the start.
  int top = 0;
  // With 10 rows and 3 columns, entry 29 gives top 0, entry 30 gives 10 and entry 40 gives 20.
  // Testing visible first also keeps rows from being a zero divisor.
  if (visible > 0 && sel >= visible) top = ((sel - visible) / rows + 1) * rows;
  // After a press right of the first column the old scroll position is kept if the selection is
  // still at or after it: with 10 rows, 3 columns, nUser1 20 and entry 35, top becomes 20 instead
  // of 10.
  if (top < c->nUser1 && sel >= c->nUser1 && MouseDownX / kColumn > 0) top = c->nUser1;
  if (top < 0) top = 0;

  AppBGCol1.SetFG();
  DrawRect(float(x), float(y), float(w), float(h));
  AppBGCol2.SetFG();
  for (int r = kRow; r < h; r += 2 * kRow)
    DrawRect(float(x), float(y + r), float(w), float(r + kRow > h ? h - r : kRow));

  int cw = kColumn, nw = kNameWidth, ix = x + 3, iy = y + 1;
  for (int i = top; i <= last; ++i) {
    const size_t k = size_t(i);
    // Columns past the right edge draw nothing; stop once the selection
    // has been passed.
    if (cw <= 0 && i > sel) break;
    if (cw > 0) SetViewport(ix - 3, iy - 1, cw, kRow);
    // The current file follows the selection only here, so without focus or hover it is not
    // updated. Focus fills the row, hover only frames it.
    if (i == sel && (focused || (c->bOver != 0 && c->bEnabled != 0))) {
      AppHL.SetFG();
      if (cw > 0 && focused) DrawRect(float(ix - 3), float(iy - 1), float(cw), float(kRow));
      if (cw > 0 && !focused) MFrame(float(ix - 3), float(iy - 1), float(cw), float(kRow));
      f.SetFile(f.FName[k], f.FAlias[k], f.FSize[k], f.FType[k]);
    }
    if (cw > 0) {
      Grey(230);
      if (f.FType[k] == -1) {
        SetDrawAlpha(0.3f);
        Icon(ix, iy, kGenericIcon);
        SetDrawAlpha(c->bEnabled != 0 ? 1.0f : 0.6f);
      } else {
        Icon(ix, iy, f.FType[k]);
      }
      DrawText(std::to_string(i + 1), float(ix + 31), float(iy + 2));
      Grey(190);
      if (f.FType[k] == kFolderType) {
        SetViewport(ix - 3, iy - 1, nw + 50, kRow);
        DrawText(f.FName[k], float(ix + 60), float(iy + 2));
      } else {
        SetViewport(ix - 3, iy - 1, nw + 57, kRow);
        DrawText(f.FExtension[k], float(ix + nw + 20), float(iy + 2));
        // Narrowed so that a long name stops before the extension: in a full column the clip ends
        // at ix + 240 and the extension starts at ix + 243.
        SetViewport(ix - 3, iy - 1, nw + 20, kRow);
        DrawText(f.FAlias[k], float(ix + 60), float(iy + 2));
      }
    }
    iy += kRow;
    if (iy > bottom - kRow) {
      iy = y + 1;
      ix += kColumn;
      if (ix + kColumn > right) {
        // The last column is cut to what is left: with right 600 and ix 400, cw is 212 and nw 143.
        // One column further cw is negative, which ends the loop unless the selection lies beyond.
        cw = right - ix + 12;
        nw = cw - 69;
      }
    }
  }
  f.Selected = sel;
  c->nMax = f.FCount;
  c->nMin = 0;
  // Kept in the control for the next draw's scroll test.
  c->nUser1 = top;
  MCheckOver(x, y, w, h, focused ? 1 : 0);
  return 0;
}
