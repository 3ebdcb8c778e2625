// The generator's files, as the game reads them: every model of the game's
// model list loads through LoadModel in the game's order and gives the kind
// of model the game uses it as; the textures and the sound open; and two
// runs write the same bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/pixmap.h"
#include "platform/system/files.h"
#include "source/models/models.h"

namespace {

// The game's model list, in its load order, names exactly as it asks.
const char* const kModelFiles[] = {
    "p-splat.3do", "p-fire.3do", "p-splash.3do", "p-rain.3do", "p-rainStorm.3do", "p-lightning.3do",
    "z-lightning.3do", "z-grass.3do", "z-dirt.3do", "z-sand.3do", "z-sand2.3do", "z-water.3do",
    "z-arcade.3do", "z-cobbles.3do", "z-fire.3do", "z-lectric.3do", "z-groove.3do", "z-bonus.3do",
    "z-road.3do", "z-roadb.3do", "z-sandcastle.3do", "z-flower.3do", "z-leafs.3do", "z-leafs2.3do",
    "z-mushrooms.3do", "z-grain.3do", "z-gold.3do", "z-chute.3do", "z-star.3do", "z-mine.3do",
    "z-tree1.3do", "z-palm.3do", "z-badTree.3do", "z-rock.3do", "z-block.3do", "z-deckchair.3do",
    "z-cacti1.3do", "z-cacti2.3do", "z-cacti3.3do", "z-rock2.3do", "z-chest.3do", "z-chest open.3do",
    "m-mimic.3do", "m-mimicopen.3do", "z-fence.3do", "z-fence3.3do", "z-fence3Open.3do", "z-fence4.3do",
    "z-goldKey.3do", "z-vax.3do", "z-Bamboo.3do", "z-Pagoda.3do", "z-Blossom.3do", "z-BambooTree.3do",
    "m-panda.3do", "m-pandaJump.3do", "m-tortuga.3do", "e-carBase.3do", "e-carz.3do", "e-car2.3do",
    "e-car3.3do", "e-car4.3do", "e-car5.3do", "e-car6.3do", "e-motorbike.3do", "e-skateboard.3do",
    "e-car7.3do", "e-car8.3do", "e-car9.3do", "e-car10.3do", "e-car11.3do", "e-cart.3do",
    "e-cartcovered.3do", "z-arrow.3do", "e-Minecart.3do", "z-Minecart grain.3do", "e-Mine thing.3do",
    "e-Mine cargo.3do", "z-Minecart man.3do", "z-rails.3do", "m-Key.3do", "m-Shark.3do", "m-Sharkeat.3do",
    "m-Krab.3do", "m-roastchicken.3do", "m-snake.3do", "m-chklook.3do", "m-chckeat.3do", "m-chckfall.3do",
    "m-chkdead.3do", "m-chckLeccy.3do", "m-duckling.3do", "m-pedebody.3do", "m-pedehead.3do",
    "m-Arcade4.3do", "m-Arcade2.3do", "m-Beast.3do", "m-star.3do", "z-saw.3do", "m-ghost.3do",
    "m-spider.3do", "m-spiderdrop.3do", "m-nado.3do", "z-cowskull.3do", "z-tomb.3do", "z-cross.3do",
    "z-tomb cross.3do", "z-cobweb.3do", "m-Robot.3do", "m-Fire.3do", "m-Fire2.3do", "m-eyes.3do",
    "z-arcadeconnect.3do", "z-egg.3do", "z-card.3do", "f-sushi2.3do", "f-lolly.3do", "f-icecream.3do",
    "f-cherry.3do", "f-ring.3do", "f-present.3do", "f-pill.3do", "f-blip.3do", "f-coffee.3do",
    "f-coin.3do", "f-mushroom.3do", "f-bucket.3do", "f-desert.3do", "f-Burger.3do", "m-chkHead.3do",
    "font2.3do",
};

// A resource folder made by the generator, removed again at exit.
struct Generated {
  // The process id in the folder name keeps test processes that run at the same time out of each
  // other's files.
  explicit Generated(const std::string& name)
      : dir(testing::TempDir() + "assets-" + name + "-" + std::to_string(::getpid())) {
    // Both paths are quoted so that the shell keeps a path with spaces in one piece.
    std::string command = std::string("\"") + MAKEASSETS_EXE + "\" \"" + dir + "\"";
    // A fatal ASSERT cannot be used in a constructor, so a failed run is only recorded here and
    // the test goes on with whatever was written.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
  // Deletes the whole tree, so dir must stay a folder that belongs to this object alone.
  ~Generated() { std::filesystem::remove_all(dir); }
  std::string dir;
};

// One generation shared by the tests of this file.
const std::string& Resources() {
  // The generator runs at the first call, in whichever test comes first, and the folder lasts
  // until the static is destroyed at exit. Tests must therefore only read from it.
  static const Generated generated("a");
  return generated.dir;
}

std::vector<char> Bytes(const std::string& path) {
  // Binary mode keeps line ends untouched. A file that cannot be opened gives an empty vector, not
  // an error, so callers have to check the size.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Loads the list in order into the shared model store, then checks each model by its name: "p-"
// files as storms, font2.3do as the font, the rest as meshes.
TEST(AssetFiles, EveryModelLoadsAsTheKindTheGameUses) {
  InitModels();
  ResetModelStore();
  ResetModelData();
  const std::string folder = Resources() + "/models/";
  // With the counts equal and every listed name loading below, the folder can hold no file that
  // the list lacks.
  ASSERT_EQ(ReadDir(folder).size(), std::size(kModelFiles));
  int expected = 6;  // the first index after the built-in models
  for (const char* file : kModelFiles) {
    std::string name = file;
    // A load error is looked for in the printed text, so standard output is captured around this
    // one call.
    testing::internal::CaptureStdout();
    int index = ModelData.LoadModel(folder + name);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("Error loading"), std::string::npos) << name;
    // Indices must rise from file to file but may skip, since a file can take more than one slot.
    // If one file returns 10, the next must return 11 or more.
    ASSERT_GE(index, expected) << name;
    expected = index + 1;
    const TModel* m = ModelAt(index);
    ASSERT_NE(m, nullptr) << name;
    if (name.rfind("p-", 0) == 0) {
      EXPECT_EQ(m->nType, MODEL_STORM) << name;
      ASSERT_NE(m->StormDefs, nullptr) << name;
      EXPECT_EQ(m->StormDefs->FlatFacing, 2) << name;
      EXPECT_GT(m->StormDefs->life, 0) << name;
    } else if (name == "font2.3do") {
      EXPECT_EQ(m->nType, MODEL_FONT);
      ASSERT_NE(m->FontDefs, nullptr);
      EXPECT_EQ(m->FontDefs->fontCharWidth, 40);
      // The glyph tables start at the space, code 32, so 'A' (65) is looked up at 33.
      for (char c : std::string("AZ09>-_%@\"")) {
        int regular = m->FontDefs->model[c - 32], bold = m->FontDefs->boldModel[c - 32];
        const TModel* r = ModelAt(regular);
        const TModel* b = ModelAt(bold);
        ASSERT_TRUE(r && b) << c;
        EXPECT_GT(r->FaceEnd, r->FaceStart) << c;
        // The bold twin must have as many vertices as the regular glyph.
        EXPECT_EQ(b->VertexEnd - b->VertexStart, r->VertexEnd - r->VertexStart) << c;
      }
      EXPECT_EQ(m->FontDefs->model['a' - 32], -1);  // lower case falls back to capitals
    } else {
      EXPECT_EQ(m->nType, MODEL_MESH) << name;
      EXPECT_GT(m->FaceEnd, m->FaceStart) << name;
      EXPECT_GE(m->AnimCount, -1) << name;
      EXPECT_LE(m->AnimCount, 4) << name;
    }
  }
  // The store is global, so it is emptied for whatever test runs next. A failed ASSERT returns
  // before this point, which the resets at the top make up for.
  ResetModelStore();
  ResetModelData();
}

TEST(AssetFiles, TexturesAndSoundOpen) {
  PixmapPtr cursor = LoadPixmap(Resources() + "/textures/zero.png");
  ASSERT_NE(cursor, nullptr);
  // The hot spot 2,2 is the arrow's tip: opaque there, nothing above or left of it.
  EXPECT_EQ(cursor->ReadPixel(2, 2) >> 24, 255u);
  // Alpha is the top byte of a pixel, hence the shift by 24. Only the first two columns and rows
  // have to be clear.
  for (int i = 0; i < cursor->width; ++i)
    for (int j = 0; j < cursor->height; ++j)
      if (i < 2 || j < 2) {
        EXPECT_EQ(cursor->ReadPixel(i, j) >> 24, 0u) << i << "," << j;
      }

  PixmapPtr atlas = LoadPixmap(Resources() + "/textures/sprites.png");
  ASSERT_NE(atlas, nullptr);
  // The sides must be the same whole multiple of 42 and 27: 1344 by 864 gives 32 both ways. The
  // remainders are checked separately because integer division would hide a leftover, as 1350 / 42
  // is also 32.
  EXPECT_EQ(atlas->width % 42, 0);
  EXPECT_EQ(atlas->height % 27, 0);
  EXPECT_EQ(atlas->width / 42, atlas->height / 27);
  PixmapPtr sheet = LoadPixmap(Resources() + "/textures/particles.jpg");
  ASSERT_NE(sheet, nullptr);
  EXPECT_GT(sheet->width, 0);

  std::vector<char> wav = Bytes(Resources() + "/sounds/woosh.wav");
  // Fatal, because the fixed offsets below and the unsigned size() - 44 rely on a file longer than
  // its 44-byte header.
  ASSERT_GT(wav.size(), 44u);
  // Joins four bytes, lowest first: 0x44, 0xAC, 0, 0 give 44100. Each goes through uint8_t first,
  // since a signed char of 0x80 or more would spread its sign over the upper bits.
  auto u32 = [&](size_t at) {
    return uint32_t(uint8_t(wav[at])) | uint32_t(uint8_t(wav[at + 1])) << 8 | uint32_t(uint8_t(wav[at + 2])) << 16 |
           uint32_t(uint8_t(wav[at + 3])) << 24;
  };
  EXPECT_EQ(std::string(wav.data(), 4), "RIFF");
  EXPECT_EQ(std::string(wav.data() + 8, 8), "WAVEfmt ");
  EXPECT_EQ(u32(4), wav.size() - 8);
  EXPECT_EQ(u32(24), 44100u);
  // The data size sits at byte 40 and must reach to the end of the file, so no other chunk may
  // stand before or after the samples.
  EXPECT_EQ(u32(40), wav.size() - 44);
  // Counts two bytes per frame, that is 16-bit mono: 88200 bytes last one second.
  double seconds = double(wav.size() - 44) / (2 * 44100);
  EXPECT_GT(seconds, 0.2);
  EXPECT_LT(seconds, 1.5);
  int peak = 0;
  // The cast to int16_t restores the sign before abs. It is widened to int so that -32768 becomes
  // 32768 and fails the clipping check. The i + 1 test keeps an odd last byte from being read as
  // half a sample.
  for (size_t i = 44; i + 1 < wav.size(); i += 2) peak = std::max(peak, std::abs(int(int16_t(uint8_t(wav[i]) | uint8_t(wav[i + 1]) << 8))));
  EXPECT_GT(peak, 8000);  // audible
  EXPECT_LT(peak, 32767);  // not clipped
}

TEST(AssetFiles, TwoRunsWriteTheSameBytes) {
  // The name must differ from the "a" of the shared folder, or this run would write into that one
  // and delete it when the test ends.
  const Generated second("b");
  const std::string& again = second.dir;
  for (const char* sub : {"/models/", "/textures/", "/sounds/"}) {
    std::vector<std::string> names = ReadDir(Resources() + sub);
    ASSERT_FALSE(names.empty()) << sub;
    // Comparing the whole lists also catches a file that only one run wrote, which the byte
    // comparison of the first run's names could miss.
    EXPECT_EQ(ReadDir(again + sub), names) << sub;
    for (const std::string& name : names)
      EXPECT_TRUE(Bytes(Resources() + sub + name) == Bytes(again + sub + name)) << sub << name;
  }
}

}  // namespace
