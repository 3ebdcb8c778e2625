// The file browser's views and panels, recorded at the 2D layer: the file
// list's scrolling and selection, the places view, the path bars, the size,
// name and count panels, and the preview.
#include <filesystem>
#include <fstream>

#include "source/draw2d/mimage.h"
#include "tests/shell/controls_fixture.h"

namespace {

class BrowserViews : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    root = dir_ = TestTempDir();
    app.InitFileImages("fileicons.png", 28, "fileicons-mono.png", 28, "fileicons-big.png");
    ASSERT_GE(AppFileImage, 0);
    ASSERT_GE(AppBigFileImage, 0);
  }
  void TearDown() override {
    AppFileImage = AppBigFileImage = AppMonoFileImage = -1;
    ControlsTest::TearDown();
  }
  // A folder of n files named e00.txt, e01.txt, ...
  std::string FolderOf(const std::string& name, int n) {
    const std::string dir = root + name + "/";
    std::filesystem::create_directories(dir);
    for (int i = 0; i < n; ++i) std::ofstream(dir + "e" + std::to_string(100 + i).substr(1) + ".txt") << i;
    return dir;
  }
  TMFolder& Listing(const std::string& dir) {
    app.Folder[0] = std::make_unique<TMFolder>();
    app.Folder[0]->SetDir(dir);
    return *app.Folder[0];
  }
  TMControl List(int w, int h) {
    TMControl c = Make(7, 10, 20, w, h);
    c.nThumbX = w / 280, c.nThumbY = h / 22;
    return c;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const DrawCall& c : rec.Of(DrawCall::Text)) out.push_back(c.text);
    return out;
  }
  std::string root;
};

TEST_F(BrowserViews, ListScrollsAColumnAtATime) {
  Listing(FolderOf("many", 25));
  TMControl c = List(560, 220);  // 2 columns of 10
  struct Case {
    int sel, user1, mouseDownX, top;
  };
  const Case cases[] = {{22, 0, 0, 10}, {5, 10, 0, 0}, {15, 10, 300, 10}, {15, 10, 100, 0}, {99, 0, 0, 10}};
  Draw(c);  // the new listing's first draw selects its first entry
  EXPECT_EQ(c.nPos, 0);
  for (const Case& k : cases) {
    c.nPos = k.sel, c.nUser1 = k.user1;
    app.MouseDownX = k.mouseDownX;
    Draw(c);
    EXPECT_EQ(c.nUser1, k.top) << k.sel << " " << k.mouseDownX;
  }
  EXPECT_EQ(c.nPos, 24);  // clamped into the listing
  EXPECT_EQ(c.nMax, 25);
  EXPECT_EQ(app.Folder[0]->Selected, 24);
  EXPECT_EQ(c.strText, root + "many/");
}

TEST_F(BrowserViews, ListDrawsRowsAndSetsTheCurrentFileWhenLive) {
  TMFolder& f = Listing(FolderOf("few", 3));
  TMControl c = List(560, 220);
  Draw(c);
  c.nPos = 1;
  Draw(c);
  EXPECT_EQ(f.CurrFile, "");  // neither live nor hovered
  app.PageActive[0] = c.nArrayPos;
  rec.calls.clear();
  Draw(c);
  EXPECT_EQ(f.CurrFile, "e01.txt");
  EXPECT_EQ(f.CurrAlias, "e01");
  EXPECT_EQ(f.CurrType, 25);
  const std::vector<std::string> want = {"1", "txt", "e00", "2", "txt", "e01", "3", "txt", "e02"};
  EXPECT_EQ(Texts(), want);
  // The live selection is filled in the highlight colour across its column.
  bool filled = false;
  for (const DrawCall& d : rec.Of(DrawCall::Rect))
    if (d.r == AppHL.r && d.g == AppHL.g && d.b == AppHL.b && d.xy[0] == 11 && d.xy[1] == 43) filled = true;
  EXPECT_TRUE(filled);
}

TEST_F(BrowserViews, GoingUpSelectsTheFolderJustLeft) {
  for (const char* d : {"up/a", "up/b", "up/c"}) std::filesystem::create_directories(root + d);
  TMFolder& f = Listing(root + "up/c/");
  TMControl c = List(560, 220);
  Draw(c);
  f.CurrDir = f.GetPrevDir(f.CurrDir);
  f.GetDir(f.CurrDir);
  Draw(c);
  EXPECT_EQ(c.nPos, 2);
  // A parent press that was refused leaves PrevDir on the folder shown:
  // nothing is selected by name.
  f.PrevDir = f.CurrDir;
  f.DirChange = 1;
  Draw(c);
  EXPECT_EQ(c.nPos, 0);
  EXPECT_EQ(f.PrevDir, "");
}

TEST_F(BrowserViews, EmptyAndTinyLists) {
  TMFolder& f = Listing(FolderOf("empty", 0));
  TMControl c = List(560, 220);
  app.PageActive[0] = c.nArrayPos;
  Draw(c);
  EXPECT_EQ(c.nPos, -1);
  EXPECT_EQ(f.CurrFile, "");
  EXPECT_TRUE(Texts().empty());
  // 20 pixels high: no whole row, drawn from the start.
  Listing(FolderOf("tiny", 30));
  TMControl tiny = List(560, 20);
  tiny.nPos = 29;
  Draw(tiny);
  EXPECT_EQ(tiny.nUser1, 0);
}

TEST_F(BrowserViews, PlacesViewSectionsAndHints) {
  app.Favorite = std::make_unique<TMFavorite>();
  TMFavorite& fav = *app.Favorite;
  fav.FavHome = root;
  fav.FavMusic = root + "m/";
  fav.FavPosition[1] = fav.FavHome, fav.FavPosition[2] = fav.FavMusic;
  fav.StartUser = 3;
  fav.FavRoot[3] = root, fav.FavPosition[3] = "fav/";
  fav.MaxUser = 4;
  std::filesystem::create_directories(root + "fav");
  Listing(root + "fav/");
  TMControl c = Make(10, 0, 100, 200, 300);
  Draw(c);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"PLACES", "Home", "Music", "FAVORITES", "fav/"}));
  EXPECT_EQ(fav.FavSelected, 3);
  EXPECT_EQ(fav.Locale, 4);
  EXPECT_EQ(fav.Selected, 1);  // home holds the favourite
  fav.HidePlaces = 1;
  c.bOver = 1;
  rec.calls.clear();
  Draw(c);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"PLACES", "Show", "FAVORITES", "Hide", "fav/"}));
  const std::vector<DrawCall> texts = rec.Of(DrawCall::Text);
  EXPECT_FLOAT_EQ(texts[2].xy[1] - texts[0].xy[1], 22);  // the favourites right below
  EXPECT_EQ(app.DrawFavorite(7, "x", 0, 40, 100, 0), 62);
}

TEST_F(BrowserViews, SizeNameAndCountPanels) {
  const std::pair<int64_t, std::string> sizes[] = {{1023, "1023 Bytes"},   {1536, "1.0 KB"},
                                                   {1572864, "1.5 MB"},    {1610612736, "1.5 GB"},
                                                   {int64_t(3) << 30, "3.0 GB"}};
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(FileSizeText(bytes), text);
  TMFolder& f = Listing(FolderOf("sizes", 2));
  f.SetFile("big.bin", "big.bin", 2048, 45);
  TMControl size = Make(14, 0, 0, 300, 20, "Size: ");
  TMControl exact = Make(15, 0, 0, 300, 20, "");
  TMControl name = Make(13, 0, 0, 300, 20, "Name: ");
  TMControl count = Make(21, 0, 0, 300, 20, "Entries: ");
  for (TMControl* c : {&size, &exact, &name, &count}) Draw(*c);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Size: 2.0 KB", "2.0 KB  ( 2048 bytes )", "Name: big", "Entries: 2"}));
  f.SetFile("sub", "sub", 0, 1);
  rec.calls.clear();
  for (TMControl* c : {&size, &exact, &name}) Draw(*c);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Folder: sub"}));
  // A slot control out of range changes nothing.
  TMControl slot = Make(70, 0, 0, 10, 10);
  slot.nID = 10;
  Draw(slot);
  EXPECT_EQ(app.CurrentFolder, 0);
  slot.nID = 3;
  Draw(slot);
  EXPECT_EQ(app.CurrentFolder, 3);
  ASSERT_TRUE(app.Folder[3]);
  EXPECT_EQ(app.Folder[3]->CurrDir, std::filesystem::current_path().string() + "/");
}

TEST_F(BrowserViews, PathBars) {
  app.Favorite = std::make_unique<TMFavorite>();
  TMFavorite& fav = *app.Favorite;
  fav.FavHome = root;
  fav.FavMusic = root + "Music/";
  std::filesystem::create_directories(root + "Music/Live Sets");
  TMFolder& f = Listing(root + "Music/Live Sets/");
  TMControl left = Make(9, 0, 0, 2000, 30);
  Draw(left);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Music", "live sets"}));
  // "//" makes no empty crumb and ends.
  f.CurrDir = "/tmp//x/";
  rec.calls.clear();
  Draw(left);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"tmp", "x"}));
  // Right-aligned: the deepest folder at the right edge, in its own case.
  f.CurrDir = "/Alpha/Beta/";
  rec.calls.clear();
  TMControl right = Make(41, 0, 0, 600, 30);
  Draw(right);
  const std::vector<DrawCall> texts = rec.Of(DrawCall::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Beta");
  EXPECT_NEAR(texts[0].xy[0] + W("Beta"), 600, 1);
  EXPECT_EQ(texts[1].text, "Alpha");
  f.CurrDir = "rel/dir/";  // a relative path ends too
  Draw(right);
}

TEST_F(BrowserViews, PreviewLoadsOnceAndFallsBackToTheIcon) {
  const std::string dir = FolderOf("pics", 0);
  std::filesystem::copy_file(Png("p.png", 4, 4), dir + "p.png");
  std::filesystem::copy_file(dir + "p.png", dir + "x.PNG");
  TMFolder& f = Listing(dir);
  f.SetFile("p.png", "p.png", 10, 40);
  TMControl preview = Make(42, 0, 0, 128, 128);
  Draw(preview);
  ASSERT_TRUE(app.IconImage);
  const TDrawImage* first = app.IconImage.get();
  EXPECT_EQ(app.IconImageFile, dir + "/p.png");
  Draw(preview);
  EXPECT_EQ(app.IconImage.get(), first);  // not loaded again
  f.SetFile("x.PNG", "x.PNG", 10, 40);
  rec.calls.clear();
  Draw(preview);
  EXPECT_FALSE(app.IconImage);
  const std::vector<DrawCall> images = rec.Of(DrawCall::Image);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_FLOAT_EQ(images[0].src[0], 39 * 128);  // the big icon of a picture, type 40
  // Back to the picture: loaded again after the failed one.
  f.SetFile("p.png", "p.png", 10, 40);
  Draw(preview);
  EXPECT_TRUE(app.IconImage);
  // Model files show their thumbnail, the two previews by different paths.
  f.SetFile("car.3do", "car.3do", 10, 52);
  Draw(preview);
  EXPECT_FALSE(app.IconImage);
  TMControl mirrored = Make(43, 0, 0, 128, 128);
  std::filesystem::create_directories(dir + "thumbs");
  std::filesystem::copy_file(dir + "p.png", dir + "thumbs/car.png");
  Draw(preview);
  EXPECT_EQ(app.IconImageFile, dir + "thumbs/car.png");
  Draw(mirrored);
  EXPECT_EQ(app.IconImageFile, dir + "/thumbs/car.png");
}

}  // namespace
