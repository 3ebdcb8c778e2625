// The file browser's controls driven by keys, presses, double clicks and
// gestures: the file list, the places view, the parent-folder and favourite
// buttons, and a CMI disk image opened from the list like a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/system/runtime.h"
#include "source/sound/imdimport.h"
#include "tests/shell/shell_fixtures.h"
#include "tests/sound/fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

enum { kFileList = 7, kParent = 8, kPlacesView = 10, kAdd = 11, kRemove = 12 };

class Browser : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Init();
    app.AddPage(0);
    root = TestTempDir();
    for (const char* d : {"h/a/b", "h/a/c", "h/music", "other"}) std::filesystem::create_directories(root + d);
    std::ofstream(root + "h/a/notes.txt") << "x";
  }
  void TearDown() override { ResetIMDDisk(); }
  int Add(int type, int x, int y, int w, int h) {
    app.AddControl(1, type, 0, 0, 0, 80, 0, 1, 40, 0, 1, 0, 0, 1, 1, 1, 0, "", "", 0, 100, 0, 0, 0, "");
    TMControl* c = app.PageData[size_t(app.ControlCount)].get();
    c->nX = x, c->nY = y, c->nWidth = w, c->nHeight = h;
    c->nX1 = x + w, c->nY1 = y + h, c->nXMid = x + w / 2, c->nYMid = y + h / 2;
    c->nThumbX = w / 280, c->nThumbY = h / 22;
    return app.ControlCount;
  }
  TMControl& C(int i) { return *app.PageData[size_t(i)]; }
  // The browser as its views leave it: places under the fixture's home, the
  // listing on folder.
  TMFolder& Show(const std::string& folder) {
    app.Favorite = std::make_unique<TMFavorite>();
    TMFavorite& fav = *app.Favorite;
    fav.FavHome = root + "h/";
    fav.FavMusic = root + "h/music/";
    fav.FavPosition[1] = fav.FavHome;
    fav.FavPosition[2] = fav.FavMusic;
    fav.StartUser = fav.MaxUser = 3;
    app.Folder[0] = std::make_unique<TMFolder>();
    app.Folder[0]->SetDir(folder);
    return *app.Folder[0];
  }
  int Press(int i, int x, int y, int ctrl = 0) { return app.EventReturnPressed(x, y, &C(i), ctrl, 0, 0, 1); }

  RecordingApp app;
  RecordingDriver driver;
  std::string root;
};

TEST_F(Browser, NothingChangesBeforeAViewWasDrawn) {
  const int list = Add(kFileList, 0, 0, 560, 220);
  for (const int type : {kParent, kAdd, kRemove, kPlacesView}) {
    const int i = Add(type, 600, 0, 100, 200);
    EXPECT_EQ(Press(i, 610, 30), 1) << type;
  }
  app.PageActive[0] = list;
  app.EventKeyDown(0, 0, 8, 0, 0, 0, 0);
  app.EventKeyDown(0, 0, 13, 0, 0, 0, 0);
  app.EventMagnify(10, 10, 0, 0, 0, -0.05f);
  EXPECT_FALSE(app.Favorite);
  EXPECT_FALSE(app.Folder[0]);
}

TEST_F(Browser, ParentFolderButtonStopsAboveHome) {
  const int up = Add(kParent, 0, 0, 40, 40);
  TMFolder& f = Show(root + "h/a/b/");
  EXPECT_EQ(Press(up, 5, 5), 1);
  EXPECT_EQ(f.CurrDir, root + "h/a/");
  EXPECT_EQ(f.PrevDir, root + "h/a/b/");
  app.log.clear();
  app.EventMouseDown(5, 5, 0, 0, 0);  // refused: the hook sees the press
  EXPECT_EQ(f.CurrDir, root + "h/a/");
  EXPECT_EQ(app.log, std::vector<std::string>{"MMouseDown 5 5 0 0 0 #" + std::to_string(up)});
  // Without a home place it goes up to the root.
  app.Favorite->FavHome.clear();
  for (int i = 0; i < 40 && f.CurrDir != "/"; ++i) EXPECT_EQ(Press(up, 5, 5), 1);
  EXPECT_EQ(f.CurrDir, "/");
}

TEST_F(Browser, FileListKeysPressesAndWheel) {
  const int list = Add(kFileList, 0, 0, 560, 221);
  TMFolder& f = Show(root + "h/a/");
  app.PageActive[0] = list;
  TMControl& c = C(list);
  // A press in the second column, 5 pixels down, with the list scrolled to 40.
  c.nUser1 = 40;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Press(list, 283 + 10, 5), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "0 0 220 10.0000000\n");
  EXPECT_EQ(c.nPos, 50);
  struct Step {
    int key, pos;
  };
  for (const Step s : {Step{36, 0}, Step{40, 1}, Step{38, 0}, Step{38, -1}, Step{39, 9}, Step{34, 19}, Step{37, 9},
                       Step{33, -1}}) {
    app.EventKeyDown(0, 0, s.key, 0, 0, 0, 0);
    EXPECT_EQ(c.nPos, s.pos) << s.key;
  }
  c.nPos = 3;
  // Wheel totals run on from the one the application found.
  const int z = app.nOldMZ;
  app.EventMouseWheel(10, 10, z + 1, 0, 0, 0);
  EXPECT_EQ(c.nPos, 4);
  app.EventMouseWheel(10, 10, z, 0, 0, 0);
  EXPECT_EQ(c.nPos, 3);

  // Return opens the current entry; Control-Return and Backspace go up,
  // past the home place too.
  f.SetFile("b", "b", 0, 1);
  app.EventKeyDown(0, 0, 13, 0, 0, 0, 0);
  EXPECT_EQ(f.CurrDir, root + "h/a/b/");
  app.EventKeyDown(0, 0, 13, 2, 0, 0, 0);
  EXPECT_EQ(f.CurrDir, root + "h/a/");
  app.EventKeyDown(0, 0, 8, 0, 0, 0, 0);
  app.EventKeyDown(0, 0, 8, 0, 0, 0, 0);
  EXPECT_EQ(f.CurrDir, root);
  // Return on a plain file reaches the application's double-click hook.
  f.SetDir(root + "h/a/");
  f.SetFile("notes.txt", "notes.txt", 1, 25);
  app.log.clear();
  app.EventKeyDown(0, 0, 13, 0, 0, 0, 0);
  EXPECT_EQ(app.log.at(1), "MDoubleClick 0 0 0 0 0 #" + std::to_string(list));
}

TEST_F(Browser, DoubleClickAndGesturesOpenAndLeaveFolders) {
  FakeClock clock(1000);
  const int list = Add(kFileList, 0, 0, 560, 220);
  TMFolder& f = Show(root + "h/a/");
  app.SetUseDoubleClick(1);
  f.SetFile("c", "c", 0, 1);
  app.EventMouseDown(10, 10, 0, 0, 0);
  app.EventMouseUp(10, 10, 0, 0, 0);
  clock.Advance(249);
  app.log.clear();
  app.EventMouseDown(10, 10, 0, 0, 0);
  EXPECT_EQ(f.CurrDir, root + "h/a/c/");
  EXPECT_TRUE(app.log.empty());  // the opening took the click
  app.EventMouseUp(10, 10, 0, 0, 0);

  // A pinch goes up a folder; a spread opens the current entry.
  app.EventMagnify(10, 10, 0, 0, 0, -0.05f);
  EXPECT_EQ(f.CurrDir, root + "h/a/");
  app.EventMagnify(10, 10, 0, 0, 0, 0.0f);
  f.SetFile("b", "b", 0, 1);
  app.EventMagnify(10, 10, 0, 0, 0, 0.05f);
  EXPECT_EQ(f.CurrDir, root + "h/a/b/");
  EXPECT_EQ(app.log.back(), "MMagnify 64 0 0 0 #" + std::to_string(list));
}

TEST_F(Browser, PlacesViewRowsAndKeys) {
  const int places = Add(kPlacesView, 0, 0, 200, 300);
  const int add = Add(kAdd, 300, 0, 40, 40);
  const int remove = Add(kRemove, 300, 50, 40, 40);
  TMFolder& f = Show(root + "h/a/");
  TMFavorite& fav = *app.Favorite;
  EXPECT_EQ(Press(add, 305, 5), 1);
  ASSERT_EQ(fav.MaxUser, 4);
  EXPECT_EQ(fav.FavRoot[3] + fav.FavPosition[3], root + "h/a/");

  // Row 1: the first place. Row 3 (the favourites' header) collapses them;
  // row 4 opens the first favourite.
  EXPECT_EQ(Press(places, 5, 22 + 5), 1);
  EXPECT_EQ(f.CurrDir, root + "h/");
  Press(places, 5, 4 * 22 + 5);
  EXPECT_EQ(f.CurrDir, root + "h/a/");
  Press(places, 5, 3 * 22 + 5);
  EXPECT_EQ(fav.HideFavorites, 1);
  // Row 0 collapses the places: row 1 is now the favourites' header, row 2
  // the first favourite.
  f.SetDir(root + "other/");
  Press(places, 5, 5);
  EXPECT_EQ(fav.HidePlaces, 1);
  EXPECT_EQ(f.CurrDir, root + "other/");
  Press(places, 5, 22 + 5);
  EXPECT_EQ(fav.HideFavorites, 0);
  Press(places, 5, 2 * 22 + 5);
  EXPECT_EQ(f.CurrDir, root + "h/a/");

  // Up and Down step from the place marked, opening its section.
  app.PageActive[0] = places;
  fav.Selected = 1;
  app.EventKeyDown(0, 0, 40, 0, 0, 0, 0);
  EXPECT_EQ(f.CurrDir, root + "h/music/");
  EXPECT_EQ(fav.HidePlaces, 0);
  fav.Selected = 2;
  fav.HideFavorites = 1;
  app.EventKeyDown(0, 0, 40, 0, 0, 0, 0);
  EXPECT_EQ(f.CurrDir, root + "h/a/");
  EXPECT_EQ(fav.HideFavorites, 0);

  // The remove button takes the favourite the view marked.
  fav.FavSelected = 3;
  EXPECT_EQ(Press(remove, 305, 55), 1);
  EXPECT_EQ(fav.MaxUser, 3);
}

TEST_F(Browser, DiskImageOpensLikeAFolder) {
  const Bytes ram = CmiRamDisk(130, {Slot("PIANO", "VC", 26), Slot("BASS", "SY", 40), Slot("BIG DRUM", "VC", 70)});
  ASSERT_TRUE(WriteBytes(root + "h/a/disk.imd", ImdImage(ram)));
  FakeClock clock(1000);
  Add(kFileList, 0, 0, 560, 220);
  TMFolder& f = Show(root + "h/a/");
  app.SetUseDoubleClick(1);
  f.SetFile("disk.imd", "disk.imd", 1, 30);
  testing::internal::CaptureStdout();
  app.EventMouseDown(10, 10, 0, 0, 0);
  app.EventMouseUp(10, 10, 0, 0, 0);
  clock.Advance(100);
  app.EventMouseDown(10, 10, 0, 0, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "0 0 219 9.95454502\nimd ver 1.17\n");  // the first press's line
  EXPECT_EQ(f.CurrDir, root + "h/a/disk.imd/");
  EXPECT_EQ(CMIDisk, root + "h/a/disk.imd");
  ASSERT_EQ(f.FCount, 2);
  EXPECT_EQ(f.FName[0], "PIANO.VC");
  EXPECT_EQ(f.FAlias[1], "BIGDRUM");
  EXPECT_EQ(f.FExtension[1], "VC");
  EXPECT_EQ(f.FSize[1], 16384);
  EXPECT_EQ(f.FType[1], 8);
  // Leaving the image closes it.
  app.EventMagnify(10, 10, 0, 0, 0, -0.05f);
  EXPECT_EQ(CMIDisk, "");
  EXPECT_EQ(f.CurrDir, root + "h/a/");

  // A broken image leaves the listing as it was.
  ASSERT_TRUE(WriteBytes(root + "h/a/bad.imd", Text("IMD 9.99")));
  f.SetFile("bad.imd", "bad.imd", 8, 30);
  testing::internal::CaptureStdout();
  EXPECT_EQ(f.OpenDir(""), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(f.CurrDir, root + "h/a/");
}

}  // namespace
