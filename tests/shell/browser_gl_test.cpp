// The file browser on a real window for a person to judge: a page with the
// places, the file list over several columns, both path bars, the name, size
// and count panels and the previews, over a folder holding a file of every
// type (test-output/browser.png and browser.txt).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/draw/draw2d.h"
#include "platform/video/events.h"
#include "platform/video/video.h"
#include "source/draw2d/mimage.h"
#include "source/shell/varnix2.h"
#include "support/temp_dir.h"
#include "tests/shell/page_capture.h"

namespace {

// Keeps a copy of the finished picture. The tests read it after RedrawUI, so they depend on each
// redraw reaching RedrawStatus.
class CaptureApp : public TVarnix2 {
 public:
  std::vector<uint32_t> frame;
  int RedrawStatus(int unused) override {
    // The base draws first, so the status is already in the back buffer when it is read.
    TVarnix2::RedrawStatus(unused);
    frame = ReadBackBuffer(AppWidth, AppHeight);
    return 0;
  }
};

// One file of every type, a folder, a bundle, a name without extension and
// an unknown extension, then takes enough to fill a later column.
void MakeFixture(const std::string& dir) {
  const char* names[] = {"Piano C3.wav", "demo.mp3", "backup.zip", "manual.pdf", "strings.instr", "intro.song",
                         "run.bat", "readme.txt", "setup.ini", "voice.vcd", "dump.syx", "cmi disk.imd", "old.bak",
                         "voice.h", "voice.c", "voice.cpp", "voice.hpp", "index.htm", "view.m", "installer.dmg",
                         "disc.iso", "bank.p3k", "user.usr", "patch.x0a", "firmware.bin", "archive.rar",
                         "emulator.em1", "track.t01", "kit.ksf", "cover.psd", "chicken.3do", "grand.krz",
                         "strings.eb2", "sampler.exs", "choir.ebl", "game.ipa", "loop.8svx", "notes.xyz", "NOEXT"};
  // Names are appended straight to dir, so it must end in a separator. Each temporary stream
  // closes at the end of its statement, which lets the two bank files below be written again from
  // empty.
  for (const char* n : names) std::ofstream(dir + n) << std::string(1500, ' ');
  // Banks that carry their own display names.
  std::ofstream(dir + "emulator.em1") << std::string(467, ' ') + "Grand Piano ";
  std::string ebl(24, '\0');
  // The braces build a two-character string, the letter and a zero byte, so the name is stored as
  // 16-bit little-endian characters: 24 zero bytes, then 20 bytes for the ten letters.
  for (const char c : std::string("Choir Aahs")) ebl += std::string{c, '\0'};
  std::ofstream(dir + "choir.ebl") << ebl;
  std::filesystem::create_directories(dir + "Drums");
  std::filesystem::create_directories(dir + "Tools.app");
  TPixmap picture(64, 48, PixelFormat::RGBA8);
  // The upper 30 rows lose 2 from one colour byte per row, 0x5A down to 0x20 at row 29, so the
  // subtraction never borrows from the alpha byte. Below lie stripes four pixels wide. The unlike
  // halves make an upside-down preview easy to see.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      picture.WritePixel(x, y, y < 30 ? 0xFF5AA0E6u - uint32_t(y) * 0x20000u : 0xFF3C9A4Au + uint32_t(x % 8 < 4) * 0x101010u);
  SavePixmapPNG(picture, dir + "photo.png");
  // Adding 100 and dropping the first digit pads the number: 7 gives "107", then "07". Text order
  // therefore matches number order.
  for (int i = 1; i <= 45; ++i) std::ofstream(dir + "take" + std::to_string(100 + i).substr(1) + ".wav") << i;
}

}  // namespace

// Builds one page, redraws it in four states and saves the frames as a single sheet. The
// expectations cover only the selection, the loaded preview, the scroll and the saving; the look
// is left to the person viewing it.
TEST(BrowserGL, PageOfTheFileBrowser) {
  FlushEvents();
  // The skip returns here, before stdout is captured, so no capture is left open.
  if (!VideoInit()) GTEST_SKIP() << "no display";
  testing::internal::CaptureStdout();
  const std::string root = TestTempDir();
  const std::string shown = root + "Music/Sessions/";
  std::filesystem::create_directories(shown);
  std::filesystem::create_directories(root + "Music/Loops");
  MakeFixture(shown);

  CaptureApp app;
  app.SetBG(40, 44, 52);
  app.InitStatus(90, 90, 96);
  constexpr int kColumns = 128, kRows = 80;
  // Control positions and sizes below are given in cells of this grid; at 1280 x 800 a cell is 10
  // x 10 pixels.
  app.SetGrid(kColumns, kRows);
  app.AddPage(0);
  app.FontInit(3);
  app.SetWindowPos(0, 0);
  app.InitFileImages("fileicons.png", 28, "fileicons-mono.png", 28, "fileicons-big.png");
  // Returns the control just added, found through ControlCount. The list's pointer is used until
  // the end of the test, so it must outlive the later additions.
  auto add = [&](int drawType, int type, int id, float x, float w, float y, float h, const std::string& text = "") {
    app.AddControl(drawType, type, 0, 0x10, id, kColumns, x, w, kRows, y, h, 0, 0, 1, 1, 1, 0, text, "", 0, 100, 0, 0,
                   0, "");
    return app.Control(app.ControlCount);
  };
  add(70, 0, 0, 0, 1, 0, 1);
  add(9, 0, 0, 1, 63, 1, 3);
  add(41, 0, 0, 64, 63, 1, 3);
  add(10, 10, 0, 1, 21, 5, 56);
  TMControl* list = add(7, 7, 0, 23, 85, 5, 56);
  add(42, 0, 0, 109, 18, 5, 14);
  add(43, 0, 0, 109, 18, 19, 14);
  add(8, 8, 0, 1, 7, 63, 3, "Up");
  add(11, 11, 0, 8, 7, 63, 3, "Add");
  add(12, 12, 0, 15, 7, 63, 3, "Remove");
  add(13, 0, 0, 23, 40, 63, 3, "Name: ");
  add(15, 0, 0, 63, 45, 63, 3, "Size: ");
  add(21, 0, 0, 23, 40, 67, 3, "Entries: ");

  // Places under the fixture's home, and a user favourite.
  app.Favorite = std::make_unique<TMFavorite>();
  TMFavorite& fav = *app.Favorite;
  fav.FavHome = root;
  fav.FavDesktop = root + "Desktop/";
  fav.FavDocs = root + "Documents/";
  fav.FavDownloads = root + "Downloads/";
  fav.FavMusic = root + "Music/";
  fav.FavPictures = root + "Pictures/";
  fav.FavMovies = root + "Videos/";
  fav.FavApps = "/usr/share/applications/";
  // Slot 0 is left alone. Each place names a path member, read here through a member pointer, so
  // the Fav paths must be set before this loop. Afterwards n is the first slot past the places,
  // and both user bounds start there before any favourite is added.
  int n = 1;
  for (const TMFavorite::Place& p : TMFavorite::kPlaces) fav.FavPosition[size_t(n++)] = fav.*p.path;
  fav.StartUser = fav.MaxUser = n;
  fav.AddFavorite(root + "Music/Loops/");
  fav.AddFavorite(shown);
  app.Folder[0] = std::make_unique<TMFolder>();
  app.Folder[0]->SetDir(shown);

  app.SetGraphicsResize(1280, 800, -1, -1, -1, -1);
  SetDrawBlend(BlendMode::Alpha);
  app.AppActive = 1;
  app.AppRedrawingUI = 0;
  // Queues a motion event for the app's own window and handles it at once, so the hover is settled
  // before the next redraw.
  auto move = [&](int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(SDLWindowOf(app.AppWindow));
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    app.RunPendingEvents();
  };
  const TMFolder& f = *app.Folder[0];
  // An unknown name gives 0, the first entry; the CurrFile checks would then show the wrong
  // selection.
  auto at = [&](const std::string& name) {
    for (int i = 0; i < f.FCount; ++i)
      if (f.FName[size_t(i)] == name) return i;
    return 0;
  };
  std::vector<std::vector<uint32_t>> frames;
  std::string notes;
  // Plain: nothing live or hovered.
  app.PageActive[0] = -1;
  app.RedrawUI();
  frames.push_back(app.frame);
  notes += "top left, plain: nothing hovered or focused; the list's first entry is selected but not marked\n";
  // Hovered: the pointer over the list, the picture selected and previewed.
  list->nPos = at("photo.png");
  move(list->nX + 400, list->nY + 100);
  app.RedrawUI();
  frames.push_back(app.frame);
  EXPECT_EQ(f.CurrFile, "photo.png");
  EXPECT_TRUE(app.IconImage);
  notes += "top right, hovered: the pointer over the list (places show their Show/Hide hints only when hovered); "
           "the selected picture is framed and previewed, upright and mirrored\n";
  // Focused: the list live, a sound file selected: its big icon instead.
  move(5, 790);
  app.PageActive[0] = list->nArrayPos;
  list->nPos = at("Piano C3.wav");
  app.RedrawUI();
  frames.push_back(app.frame);
  EXPECT_EQ(f.CurrFile, "Piano C3.wav");
  notes += "bottom left, focused: the list is the live control, a sound file selected and filled; the previews "
           "fall back to the big icon of its type\n";
  // Scrolled: the last entry selected, the list a column further on.
  list->nPos = f.FCount - 1;
  app.RedrawUI();
  frames.push_back(app.frame);
  // nUser1 counts from zero, so 0 would mean the list had not moved; the note adds 1 for the
  // reader.
  EXPECT_GT(list->nUser1, 0);
  notes += "bottom right, scrolled: the last entry selected, the list moved on by a column (first entry " +
           std::to_string(list->nUser1 + 1) + ")\n";

  const std::string out = std::string(OUTPUT_DIR) + "/";
  std::filesystem::create_directories(out);
  // Two frames to a row: the order in which they were pushed must match the corners named in the
  // notes.
  EXPECT_TRUE(SaveFrames(frames, 1280, 800, 2, out + "browser.png"));
  std::ofstream(out + "browser.txt") << "browser.png: the file browser page in four states, each 1280 x 800.\n"
                                        "Path bars at the top (places crumb, then folders; right-aligned path), the "
                                        "places with two favourites on the left, the file list in columns of 280 "
                                        "pixels, the previews on the right, the Up/Add/Remove buttons and the name, "
                                        "size and count panels below.\n"
                                     << notes;
  // Ends the capture begun above and drops its text. The checks in between are all EXPECTs, so a
  // failed one still reaches this line.
  testing::internal::GetCapturedStdout();
  FlushEvents();
}
