// Fairlight CMI voice files, CMI floppy images and E-mu images.
#include <unistd.h>

#include "source/sound/fairlightsoundio.h"
#include "source/sound/imdimport.h"
#include "tests/sound/loader_support.h"

namespace {

Bytes Be(const std::vector<int16_t>& v) { return Values16(v, true); }

// Consecutive values make a lost, repeated or shifted sample visible in a comparison. The cast
// keeps 16 bits, so a series must stay within -32768 to 32767 to remain ascending.
std::vector<int16_t> Series(int n, int from) {
  std::vector<int16_t> v;
  for (int i = 0; i < n; i++) v.push_back(int16_t(from + i));
  return v;
}

TEST(CmiVoice, SeriesOnePage) {
  TFairlightSoundIO io;
  // 8192 values of two bytes make 16384 bytes, the length by which a page is recognised. The
  // values run from -4000 to 4191, so both signs are covered.
  Bytes page = Be(Series(8192, -4000));
  const std::string path = Put(page, "page.vc");
  std::string out = Printed([&] { EXPECT_EQ(io.LoadFairlightTemp(path), 1); });
  EXPECT_EQ(out, "currload = 0 " + path + "\nCMI Series I/II/IIx instrument file (page 3)\n");
  EXPECT_EQ(io.CurrLoad, 3);
  EXPECT_EQ(io.CurrBits, 16);
  EXPECT_EQ(Values(io.TempSample), Series(8192, -4000));
  // The held path is not read again.
  EXPECT_EQ(Printed([&] { EXPECT_EQ(io.LoadFairlightTemp(path), 1); }), "");
  // Under 4 bytes: refused without a word; another extension goes to LoadTemp.
  EXPECT_EQ(Printed([&] { EXPECT_EQ(io.LoadFairlightTemp(Put(Bytes(3, 1), "tiny.vc")), 1); }), "");
  EXPECT_EQ(io.GotSound, 0);
  // One byte more than the refused file above is enough. This load leaves CurrLoad at 2, where the
  // page left 3, which shows that a different reader took it.
  EXPECT_EQ(io.LoadFairlightTemp(Put(Bytes(4, 1), "a.x0v")), 1);
  EXPECT_EQ(io.CurrLoad, 2);
}

// A sub-voice name as the block stores it, spaces and all.
std::string Name(std::string n) {
  // Pads with spaces to 16 characters and would cut a longer name, as CmiVoice does when it writes
  // the block.
  n.resize(16, ' ');
  return n;
}

TEST(CmiVoice, SeriesThreeMonoListing) {
  TFairlightSoundIO io;
  // Samples start 2304 bytes into a block: ONE at 512 + 2304 = 2816, ending at 3816, and TWO at
  // 3840 + 2304 = 6144, ending at 8144. BEHIND lies at 2048, before the end of ONE, so it is named
  // in the listing but gets no start line and adds nothing to the total of 3000 bytes.
  const Bytes file = CmiVoice(false, {{512, Be(Series(500, 0)), {}, 0, 0, "ONE"},
                                      {3840, Be(Series(1000, 1000)), {}, 0, 0, "TWO"},
                                      {2048, Be(Series(10, 0)), {}, 0, 0, "BEHIND"}});
  const std::string path = Put(file, "mono.vc");
  const std::string out = Printed([&] { EXPECT_EQ(io.LoadFairlightTemp(path), 1); });
  // The size is taken from the built file, so the expected text holds whatever padding CmiVoice
  // adds by default.
  const std::string size = std::to_string(file.size());
  EXPECT_EQ(out, "currload = 0 " + path +
                     "\nCMI Series III voice file\nCMI Series III voice file\nversion:  3 0\nmode:     MONO\n"
                     "funcs:    0\nfuncsmax: 0\n"
                     "subvoices: sv     start     sample     size        bit  rate      name\n" +
                     std::string(74, '-') + "\ntotalSize = " + size +
                     "\nname: " + Name("ONE") + " 0 1\nname: " + Name("ONE") + "  start: 2816 size: 1000 end: 3816\n" +
                     "name: " + Name("TWO") + " 0 2\nname: " + Name("TWO") + "  start: 6144 size: 2000 end: 8144\n" +
                     "name: " + Name("BEHIND") + " 0 3\n"
                     "Total bytes of all samples is: 3000\n\n");
  EXPECT_EQ(io.CurrLoad, 7);
  // The sub-voices are joined in index order into one sample of 1500 frames. The ten values of
  // BEHIND must be absent.
  std::vector<int16_t> want = Series(500, 0), two = Series(1000, 1000);
  want.insert(want.end(), two.begin(), two.end());
  EXPECT_EQ(Values(io.TempSample), want);
}

TEST(CmiVoice, SeriesThreeSides) {
  TFairlightSoundIO io;
  // Stereo: A in the first area, B in the second.
  TReadStream st(CmiVoice(true, {{512, Be(Series(500, 0)), Be(Series(500, -600)), 0, 0x80}}));
  Printed([&] { EXPECT_EQ(io.voice3_info(st, st.Size()), 1); });
  ASSERT_EQ(io.TempSample->format, SF_STEREO16);
  ASSERT_EQ(io.GetLength(), 500);
  // Frames are interleaved, A before B: value 0 is the first of A, value 1 the first of B, and
  // value 999 the last of B, -600 + 499 = -101.
  EXPECT_EQ(Values(io.TempSample)[0], 0);
  EXPECT_EQ(Values(io.TempSample)[1], -600);
  EXPECT_EQ(Values(io.TempSample)[999], -600 + 499);

  // A size of 0 takes the B size; data ending at the end of the file is
  // loaded and stops the listing.
  SubVoice first{512, Be(Series(200, 7)), Bytes(400, 0), 0, 0, "Z", 0}, last;
  last.block = 4096;
  last.a = Be(Series(20, 0));
  // With no padding the second sub-voice ends exactly at the end of the file: 4096 + 2304 + 40
  // bytes. Both are loaded, 200 + 20 = 220 frames.
  TReadStream zero(CmiVoice(false, {first, last}, 0));
  const std::string out = Printed([&] { EXPECT_EQ(io.voice3_info(zero, zero.Size()), 1); });
  EXPECT_NE(out.find("IGNORE REST"), std::string::npos);
  EXPECT_EQ(io.GetLength(), 220);
  EXPECT_EQ(Values(io.TempSample)[0], 7);

  // A stereo B side running past the end is refused like the A side.
  Bytes cut = CmiVoice(true, {{512, Be(Series(100, 0)), Be(Series(100, 0)), 0, 0x80}}, 0);
  // Dropping two bytes takes away only the last B value. The A side is still whole, so the empty
  // result can come only from the check of B.
  cut.resize(cut.size() - 2);
  TReadStream c(cut);
  Printed([&] { EXPECT_EQ(io.voice3_info(c, c.Size()), 1); });
  EXPECT_EQ(io.GetLength(), 0);
}

TEST(CmiVoice, RefusedHeaders) {
  TFairlightSoundIO io;
  // Each file must give -1 and end its output with the tail. An empty tail matches any output, so
  // the 255-byte case checks the result alone.
  struct Case {
    Bytes file;
    std::string tail;
  } cases[] = {
      {CmiVoice(false, {}, 16, 2), "version:  3 2\n"},
      {CmiVoice(false, {}, 16, 0, 0x400), "incompatible voice mpcmds size\n"},
      {Bytes(255, 3), ""},
  };
  for (const Case& c : cases) {
    TReadStream s(c.file);
    const std::string out = Printed([&] { EXPECT_EQ(io.voice3_info(s, s.Size()), -1); });
    // The size is compared first because subtracting a longer tail from a shorter output would
    // wrap around as an unsigned number and make compare throw.
    EXPECT_TRUE(out.size() >= c.tail.size() && out.compare(out.size() - c.tail.size(), c.tail.size(), c.tail) == 0)
        << out;
  }
  // The accepted counterpart: version 3 1 with a size of 0x800 passes, even with no sub-voices at
  // all.
  TReadStream ok(CmiVoice(false, {}, 16, 1, 0x800));
  Printed([&] { EXPECT_EQ(io.voice3_info(ok, ok.Size()), 1); });
}

TEST(CmiVoice, NameTables) {
  // The count includes the closing entry, whose id is -1.
  EXPECT_EQ(cmi3_mpcmdid_list().size(), 33u);
  EXPECT_EQ(cmi3_mpcmdid_list()[5].name, "name");
  EXPECT_EQ(cmi3_mpcmdid_list().back().id, -1);
  EXPECT_EQ(cmi3_mpcmdentity_list().size(), 17u);
  EXPECT_EQ(cmi3_mpcmdvceffect_list().size(), 28u);
  EXPECT_EQ(cmi3_mpcmdvceffect_list()[0].name, "vibrato rate         ");
  EXPECT_EQ(cmi3_mpcmdsveffect_list().size(), 24u);
  EXPECT_EQ(cmi3_mpcmdsveffect_list()[22].name, "alternate loop switch");
  EXPECT_EQ(cmi3_mpcmdpatch_list()[1].size, 3);
  // A controller with a name prints that name, and 7 falls back to CT and its number.
  EXPECT_EQ(Printed([] { cmi3_printcontroller(0x7D), cmi3_printcontroller(7); }), "TIME\nCT 7\n");
}

// A CMI disk of 130 sectors with the voices PIANO (sector 26) and BIG DRUM
// (sector 70) among slots the listing passes over.
Bytes Disk() {
  Bytes e5(16, 0xE5);
  Bytes ram = CmiRamDisk(130, {Slot("PIANO", "VC", 26), e5, Slot("BASS", "SY", 40), Slot("BIG DRUM", "VC", 70),
                               Bytes(16, 0), Slot("bass", "vc", 50), Slot("|", "", 0), Slot("LATE", "VC", 60)});
  // Writes the two loop bytes, the loop switch and the samples at fixed offsets from the voice's
  // first sector. Loop bytes count in units of 128 frames, so 3 and 40 mean 384 and 5120.
  auto voice = [&](int sector, uint8_t loopStart, uint8_t loopEnd, Bytes samples) {
    const size_t base = size_t(sector) * 128;
    ram[base + 5042] = loopStart;
    ram[base + 5043] = loopEnd;
    ram[base + 5050] = 1;
    std::copy(samples.begin(), samples.end(), ram.begin() + long(base + 5505));
  };
  // Gives the sectors from 100 on mixed contents, so that ImdImage stores them whole. It must run
  // before the voices are written: sector 70 starts at byte 8960, so its loop bytes at 14002 and
  // its sample at 14465 lie inside the filled range.
  for (size_t i = 100 * 128; i < ram.size(); i++) ram[i] = uint8_t(i * 13);
  voice(26, 3, 40, {0, 127, 128, 255, 1});
  voice(70, 1, 127, {200});
  return ram;
}

class CmiDisk : public testing::Test {
 protected:
  // The opened disk is global state, so without the reset its file list would reach the next test.
  void TearDown() override { ResetIMDDisk(); }
};

TEST_F(CmiDisk, ListsAndDecodes) {
  const Bytes ram = Disk();
  const std::string path = Put(ImdImage(ram), "disk.imd");
  EXPECT_EQ(Printed([&] { EXPECT_EQ(OpenIMD(path), 1); }), "imd ver 1.17\n");
  ASSERT_EQ(CMIFileCount, 2);
  EXPECT_EQ(CMIDisk, path);
  // The RAM disk has a fixed size of 4004 sectors of 128 bytes, though this image fills only 130
  // of them.
  EXPECT_EQ(CMIDiskSize, 512512);
  EXPECT_EQ(CMIFileStructure[0]->Name, "PIANO.VC");
  EXPECT_EQ(CMIFileStructure[1]->Name, "BIGDRUM.VC");
  EXPECT_EQ(CMIFileStructure[0]->LoopStart, 384);
  EXPECT_EQ(CMIFileStructure[0]->LoopEnd, 5120);
  EXPECT_EQ(CMIFileStructure[0]->LoopEnable, 1);
  EXPECT_EQ(CMIFileStructure[0]->vcStart, 26 * 128 + 5505);
  // Track 1 is stored 1, 14, 2, 15, ... and uniform sectors as fill records.
  EXPECT_TRUE(std::equal(ram.begin(), ram.end(), CMIRamDisk.begin()));

  TSoundIO io;
  // The voice is found by its file name, whatever the folder. The answer is 0 although a sound was
  // loaded, so GotSound has to be checked as well.
  EXPECT_EQ(io.LoadTemp("/elsewhere/PIANO.VC"), 0);
  EXPECT_EQ(io.TempSound, "PIANO.VC");
  EXPECT_EQ(io.GotSound, 1);
  EXPECT_EQ(io.GetLength(), 15939);
  const auto v = Values(io.TempSample);
  // Both 127 and 128 decode to zero, and each step away from them counts 127: byte 0 gives -127 *
  // 127 = -16129 and byte 1 gives -126 * 127 = -16002.
  EXPECT_EQ(std::vector<int16_t>(v.begin(), v.begin() + 5), (std::vector<int16_t>{-16129, 0, 0, 16129, -16002}));
  EXPECT_EQ(io.LpStart, 384);
  EXPECT_EQ(io.LpEnd, 5120);
  // Asked again through another folder: the loaded voice keeps its loop.
  EXPECT_EQ(io.LoadTemp("/other/PIANO.VC"), 0);
  EXPECT_EQ(io.LpStart, 384);
  EXPECT_EQ(io.LpEnd, 5120);
  // The first path is still the remembered one, so the request through the other folder did not
  // replace it.
  EXPECT_EQ(io.OldTempSound, "/elsewhere/PIANO.VC");
  EXPECT_EQ(io.LoadTemp("BIGDRUM.VC"), 0);
  EXPECT_EQ(io.LpStart, 128);
  // The loop end byte 127 means 127 * 128 = 16256, past the 15939 frames, so it is held at the
  // last frame, 15938.
  EXPECT_EQ(io.LpEnd, 15938);
  EXPECT_EQ(io.LoadTemp("NONE.VC"), 0);
  EXPECT_EQ(io.TempSound, "BIGDRUM.VC");

  // A second, shorter image leaves the first one's tail.
  Bytes small = CmiRamDisk(26, {Slot("ONE", "VC", 1)});
  EXPECT_EQ(Printed([&] { EXPECT_EQ(OpenIMD(Put(ImdImage(small), "small.imd")), 1); }), "imd ver 1.17\n");
  EXPECT_EQ(CMIFileCount, 1);
  EXPECT_TRUE(std::equal(small.begin(), small.end(), CMIRamDisk.begin()));
  EXPECT_TRUE(std::equal(ram.begin() + 26 * 128, ram.end(), CMIRamDisk.begin() + 26 * 128));
}

TEST_F(CmiDisk, RefusedImages) {
  const Bytes good = ImdImage(CmiRamDisk(26, {Slot("ONE", "VC", 1)}));
  // Track 0's numbering map stands before two whole sectors and 24 fill records.
  const size_t map = good.size() - 24 * 2 - 2 * 129 - 26;
  Bytes zeroSector = good, size256 = good, badType = good, cut = good;
  zeroSector[map] = 0;
  size256[map - 1] = 1;
  badType[map + 26] = 3;
  cut.resize(cut.size() - 1);
  // Sixteen tracks of 255 fill records pass the end of the RAM disk.
  Bytes outside = Text("IMD 1.17: many tracks\x1A");
  // 16 * 255 = 4080 sectors exceed the 4004 the RAM disk holds, while fifteen tracks, 3825
  // sectors, would still fit.
  for (int track = 0; track < 16; track++) {
    outside = Cat({outside, Bytes{0, uint8_t(track), 0, 255, 0}});
    for (int s = 1; s <= 255; s++) outside.push_back(uint8_t(s));
    for (int s = 1; s <= 255; s++) outside = Cat({outside, Bytes{2, 0}});
  }
  struct Case {
    const char* what;
    Bytes file;
    std::string printed;
  } cases[] = {
      {"1.18", ImdImage(CmiRamDisk(26, {}), 26, "1.18"), "imd ver not supported\n"},
      {"signature", Text("IMG 1.17"), ""},
      {"sector 0", zeroSector, "imd ver 1.17\n"},
      {"sector outside", outside, "imd ver 1.17\n"},
      {"256-byte sectors", size256, "imd ver 1.17\n"},
      {"record type 3", badType, "imd ver 1.17\n"},
      {"cut short", cut, "imd ver 1.17\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Put(c.file, "bad.imd");
    EXPECT_EQ(Printed([&] { EXPECT_EQ(OpenIMD(path), 0); }), c.printed);
    EXPECT_EQ(CMIDisk, "");
    EXPECT_EQ(CMIFileCount, 0);
  }
  EXPECT_EQ(OpenIMD(TestTempDir()), 0);
  // A good image past the disk images' ceiling of 64 MB (sparse) is never read.
  const std::string huge = Put(good, "huge.imd");
  // The front of the file is still a good image, so only its length can cause the refusal. Even
  // the version line must not be printed.
  ASSERT_EQ(truncate(huge.c_str(), off_t((64 << 20) + 1)), 0);
  EXPECT_EQ(Printed([&] { EXPECT_EQ(OpenIMD(huge), 0); }), "");
  EXPECT_EQ(ConvertIMDToBinary(huge), 0);
  EXPECT_EQ(CMIDisk, "");
}

TEST_F(CmiDisk, EmuRanges) {
  TSoundIO io;
  // With no zeros in the file, the data range is the whole file.
  std::string path = Put(Bytes(600000, 1), "long.em1");
  EXPECT_EQ(Printed([&] { EXPECT_EQ(io.LoadTemp(path), 1); }), "Open Em1=" + path + "\nLoadas 8bitlog\n");
  EXPECT_EQ(CMIDataStart, 0);
  EXPECT_EQ(CMIDataEnd, 600000);
  EXPECT_EQ(io.GetLength(), 600000);
  EXPECT_EQ(io.CurrBits, 8);
  path = Put(Bytes(200000, 1), "short.em1");
  // Here the range comes out as 0 to 0 and nothing is loaded. LoadTemp still answers 1, because
  // the earlier sample was removed.
  Printed([&] { EXPECT_EQ(io.LoadTemp(path), 1); });  // the shown sample went
  EXPECT_EQ(CMIDataStart, 0);
  EXPECT_EQ(CMIDataEnd, 0);
  EXPECT_EQ(io.GotSound, 0);

  // Data between runs of 48 zeros.
  Bytes image(700000, 5);
  // The zeros fill 1000 to 1099 and the first other byte is at 1100. The range starts one past it,
  // at 1101, and ends at 650101 by the same count.
  std::fill(image.begin() + 1000, image.begin() + 1100, 0);
  std::fill(image.begin() + 650000, image.begin() + 650100, 0);
  TReadStream s(image);
  Printed([&] { OpenEMU1(s, "x"); });
  EXPECT_EQ(CMIDataStart, 1101);
  EXPECT_EQ(CMIDataEnd, 650101);

  const Bytes runs = {5, 0, 0, 5, 0, 0, 0, 0, 9};
  TReadStream r(runs);
  // Four is the length of the longer run, not the six zeros in total.
  EXPECT_EQ(GetFileChrCount(r, 0, 0), 4);
  EXPECT_EQ(r.Pos(), 9);
}

}  // namespace
