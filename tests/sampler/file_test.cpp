// The voice-bank file and the WAV export. The bank file is read back by a
// reader of this test, made from the file's layout.
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

#include "platform/system/files.h"
#include "tests/sampler/sampler_fixture.h"
#include "tests/support/full_disk.h"

namespace {

// A file that can't be opened gives an empty vector, not an error, so the size and content checks
// are what catch a missing file.
std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// ---- A reader of ".voices" files -----------------------------------------------------------

struct Reader {
  const std::vector<uint8_t>& b;
  size_t at = 0;
  // A read past the end clears this and nothing sets it again, so a caller can read a whole record
  // and check once.
  bool ok = true;
  int32_t Int() {
    if (at + 4 > b.size()) return ok = false, 0;
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    at += 4;
    return v;
  }
  float Float() {
    const int32_t i = Int();
    float f;
    std::memcpy(&f, &i, 4);
    return f;
  }
  std::string Tag() {
    if (at + 8 > b.size()) return ok = false, "";
    std::string s(reinterpret_cast<const char*>(b.data() + at), 8);
    at += 8;
    return s;
  }
  // A length and then that many bytes: "xy" takes 4 + 2. A negative length is refused before the
  // cast to size_t would make it huge.
  std::string Text() {
    const int32_t n = Int();
    if (n < 0 || at + size_t(n) > b.size()) return ok = false, "";
    std::string s(reinterpret_cast<const char*>(b.data() + at), size_t(n));
    at += size_t(n);
    return s;
  }
};

struct Group {
  int env[5];
  float lfo[6];
};
// One record takes 1476 bytes: 8 for v and sv, 176 for the groups, 76 for the rotor, 1200 for the
// 15 matrix rows and 16 for type, table and loop. Type 2004 adds 1024 for mode1.
struct Control {
  int v, sv;
  Group groups[4];
  int rotor[16], rotorActive, rotorTime, rotorCount;
  int level[15], level2[15], matrix[15][18];
  int type, table, loopStart, loopEnd;
  int mode1[128][2];
};
struct BankFile {
  int n = 0;
  struct Sample {
    int v, sv;
    std::string alias, path;
  };
  std::vector<Sample> samples;
  float directVolume[33];
  std::string directName[33];
  std::vector<Control> controls;
};

// Reads in strict file order, with no offsets to jump by: a field added to or dropped from the
// format shifts what follows and shows up as a wrong tag, a failed read or leftover bytes. Failed
// expectations don't stop the parse, so the caller still gets what was read.
BankFile ReadBank(const std::vector<uint8_t>& bytes) {
  BankFile f;
  Reader r{bytes};
  EXPECT_EQ(r.Tag(), "WAVEVOIC");
  EXPECT_EQ(r.Tag(), "VOICHEAD");
  f.n = r.Int();
  EXPECT_EQ(r.Tag(), "VOICDAT2");
  for (int i = 0; i < f.n && r.ok; i++) {
    BankFile::Sample s;
    s.v = r.Int();
    s.sv = r.Int();
    s.alias = r.Text();
    s.path = r.Text();
    f.samples.push_back(s);
  }
  for (int v = 1; v <= 32; v++) {
    f.directVolume[v] = r.Float();
    f.directName[v - 1] = r.Text();
  }
  EXPECT_EQ(r.Tag(), "VOICCTR3");
  EXPECT_EQ(r.Int(), f.n);
  for (int i = 0; i < f.n && r.ok; i++) {
    Control c{};
    c.v = r.Int();
    c.sv = r.Int();
    for (Group& g : c.groups) {
      for (int& e : g.env) e = r.Int();
      for (float& l : g.lfo) l = r.Float();
    }
    for (int& l : c.rotor) l = r.Int();
    c.rotorActive = r.Int();
    c.rotorTime = r.Int();
    c.rotorCount = r.Int();
    for (int row = 0; row < 15; row++) {
      c.level[row] = r.Int();
      c.level2[row] = r.Int();
      for (int& m : c.matrix[row]) m = r.Int();
    }
    c.type = r.Int();
    c.table = r.Int();
    c.loopStart = r.Int();
    c.loopEnd = r.Int();
    // The step pairs exist for this type alone, so the type decides where the next record begins.
    if (c.type == 2004)
      for (auto& step : c.mode1) step[0] = r.Int(), step[1] = r.Int();
    f.controls.push_back(c);
  }
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.at, bytes.size());
  return f;
}

// Rebuilds a bank from a file: samples loaded from the files it names,
// every control set through the bank.
void Rebuild(TVoices& bank, const BankFile& f) {
  for (int v = 1; v <= 32; v++) {
    voiceDirectVolume[v] = f.directVolume[v];
    voiceDirectName[v - 1] = f.directName[v - 1];
  }
  for (size_t i = 0; i < f.samples.size(); i++) {
    const auto& s = f.samples[i];
    const Control& c = f.controls[i];
    // Splits "ab/c.wav" into "ab/" and "c.wav". Without a slash, npos + 1 wraps to 0 and the
    // folder comes out empty.
    const size_t slash = s.path.rfind('/');
    auto record = LoadAudioSample(s.path);
    ASSERT_NE(record, nullptr) << s.path;
    bank.TransferToVoice(s.v, s.sv, record, s.path.substr(0, slash + 1), s.path.substr(slash + 1), s.alias, 0, 0, 0);
    const int v = c.v, sv = c.sv;
    for (int k = 0; k < 4; k++) {
      for (int stage = 1; stage <= 5; stage++) bank.SetEnvelope(v, sv, k, stage, c.groups[k].env[stage - 1]);
      // SetLFO takes no group and writes to the active one, so the group is selected first; GetLFO
      // is given its group.
      bank.SetActiveLFO(v, sv, k);
      const int codes[6] = {32, 1, 4, 13, 2, 14};
      // A new sound's scale (1000) lies outside what a setter takes: set
      // only what differs.
      for (int j = 0; j < 6; j++) {
        if (bank.GetLFO(v, sv, codes[j], k) != c.groups[k].lfo[j]) bank.SetLFO(v, sv, codes[j], c.groups[k].lfo[j]);
      }
    }
    bank.SetActiveLFO(v, sv, 0);
    for (int k = 0; k < 16; k++) bank.SetRotor(v, sv, 1, c.rotor[k], k);
    bank.SetRotor(v, sv, 4, c.rotorActive, 0);
    bank.SetRotor(v, sv, 2, c.rotorTime, 0);
    bank.SetRotor(v, sv, 3, c.rotorCount, 0);
    for (int row = 0; row < 15; row++) {
      // level2 is read but not set here, so the round trip also needs a new bank to write the
      // level2 values the saved one did.
      bank.SetMatrixLevel(v, sv, row, c.level[row]);
      for (int col = 0; col < 18; col++) bank.SetMatrix(v, sv, row, col, c.matrix[row][col]);
    }
    bank.SetLoop(v, sv, c.loopStart, 0);
    bank.SetLoop(v, sv, c.loopEnd, 1);
    bank.SetVolume(v, sv, 9, float(c.table));
    bank.SetVolume(v, sv, 7, float(c.type));
    if (c.type == 2004) {
      for (int step = 0; step < 128; step++) {
        bank.SetMode1(v, sv, 1, step, c.mode1[step][0]);
        bank.SetMode1(v, sv, 2, step, c.mode1[step][1]);
      }
    }
  }
}

// The sizes follow from the layout. An empty bank has 28 bytes of head, 32 direct entries of 10
// (volume, length, "()") and 12 bytes ahead of the controls: 28 + 320 + 12 = 360. One sound adds
// 26 for its sample entry and 1476 for its controls: 1862.
TEST_F(SamplerTest, BankFileSizes) {
  EXPECT_EQ(bank->Save(dir + "anything", "empty"), 0);
  EXPECT_EQ(Bytes(dir + "empty.voices").size(), 360u);
  bank->TransferToVoice(1, 1, Record(100), "ab/", "c.wav", "xy", 0, 0, 0);
  // The path gives the folder and loses its last part; the name loses its own folder and
  // extension, so this writes "one.voices" into dir.
  bank->Save(dir + "sub", "folder/one.aiff");
  const auto one = Bytes(dir + "one.voices");
  EXPECT_EQ(one.size(), 1862u);
  const BankFile f = ReadBank(one);
  ASSERT_EQ(f.n, 1);
  EXPECT_EQ(f.samples[0].path, "ab/c.wav");
  EXPECT_EQ(f.samples[0].alias, "xy");
  EXPECT_EQ(f.directName[0], "()");
  EXPECT_EQ(f.directVolume[32], 1.0f);
  EXPECT_EQ(f.controls[0].groups[0].env[3], 4095);
  EXPECT_EQ(f.controls[0].rotorTime, 250);
  EXPECT_EQ(f.controls[0].level[3], 100);
  // A failed load is neither counted nor written.
  bank->TransferToVoice(1, 2, std::make_shared<TAudioSample>(), "", "bad", "bad", 0, 0, 0);
  bank->Save(dir + "x", "one");
  EXPECT_EQ(Bytes(dir + "one.voices").size(), 1862u);
  // Locked, or without a name: nothing.
  CurrentSongLocked = 1;
  // A refused save also answers 0, so the missing file is the real evidence.
  EXPECT_EQ(bank->Save(dir + "x", "locked"), 0);
  CurrentSongLocked = 0;
  EXPECT_EQ(bank->Save(dir + "x", ""), 0);
  EXPECT_EQ(FileType(dir + "locked.voices"), FILETYPE_NONE);
  // A path without a folder saves into the working folder.
  const std::string here = CurrentDir();
  ASSERT_TRUE(ChangeDir(dir));
  bank->Save("nofolder", "here");
  ChangeDir(here);
  EXPECT_EQ(FileType(dir + "here.voices"), FILETYPE_FILE);
}

// Saves a bank, rebuilds a second one from what the reader finds and saves that too; equal bytes
// mean the settings survived both ways. The expectations on f in between catch a value that is
// lost alike in both files.
TEST_F(SamplerTest, BankFileRoundTrip) {
  // All four voice types, mono and stereo, with controls off their defaults.
  Load(1, 1, 4000, 1, "Kick");
  Load(1, 2, 3000, 2, "Pad");
  Load(2, 5, 128 * 40, 1, "Table");
  Load(32, 32, 32 * 30, 2, "Seq");
  bank->SetLoop(1, 2, 200, 0);
  bank->SetLoop(1, 2, 2500, 1);
  bank->SetVolume(1, 2, 7, 2002);
  bank->SetVolume(2, 5, 7, 2003);
  bank->SetVolume(32, 32, 9, 2000);
  bank->SetVolume(32, 32, 7, 2004);
  for (int s = 0; s < 40; s++) {
    // Step 5 gets 35 % 32 = 3 and 1 + 5 % 3 = 3. Steps 40 to 127 stay as the bank made them.
    bank->SetMode1(32, 32, 1, s, (s * 7) % 32);
    bank->SetMode1(32, 32, 2, s, 1 + s % 3);
  }
  bank->SetEnvelope(1, 1, 2, 3, 77);
  bank->SetActiveLFO(1, 2, 3);
  bank->SetLFO(1, 2, 1, 1500);
  bank->SetLFO(1, 2, 14, -250);
  bank->SetMatrix(2, 5, 0, 14, 1);
  bank->SetMatrixLevel(2, 5, 6, 35);
  bank->SetRotor(2, 5, 3, 9, 0);
  bank->SetRotor(2, 5, 1, 12, 4);
  voiceDirectName[0] = "Drums";
  voiceDirectVolume[2] = 0.5f;
  const std::string out = std::filesystem::absolute("test-output/sampler/bank").string() + "/";
  // An export refuses to write over an existing file and leaves the sub-voice pointing at its old
  // one, so WAV files of an earlier run have to go first.
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  bank->CollectForExport(out);
  EXPECT_EQ(bank->Pair(1, 1)->ControlModified, 1);
  ASSERT_EQ(bank->Save(out + "bank", "bank"), 0);
  EXPECT_EQ(voiceChanged, 0);
  EXPECT_EQ(bank->Pair(1, 1)->ControlModified, 0);
  const auto first = Bytes(out + "bank.voices");
  const BankFile f = ReadBank(first);
  ASSERT_EQ(f.n, 4);
  EXPECT_EQ(f.samples[0].path, out + "v1:1-Kick.wav");
  // Records come in order of voice, then sub-voice: 1:1, 1:2, 2:5, 32:32.
  EXPECT_EQ(f.controls[3].type, 2004);
  EXPECT_EQ(f.controls[1].loopStart, 200);
  EXPECT_EQ(f.controls[1].loopEnd, 2500);
  EXPECT_EQ(f.controls[2].matrix[0][14], 1);

  auto fresh = std::make_unique<TVoices>();
  fresh->Init();
  // Direct names and volumes live in globals shared by both banks; after this reset Rebuild has to
  // bring them back from the file.
  SamplerResetGlobals();
  Rebuild(*fresh, f);
  const std::string again = dir + "again/";
  std::filesystem::create_directories(again);
  ASSERT_EQ(fresh->Save(again + "x", "bank"), 0);
  const auto second = Bytes(again + "bank.voices");
  size_t differ = 0;
  while (differ < std::min(first.size(), second.size()) && first[differ] == second[differ]) differ++;
  EXPECT_EQ(second.size(), first.size());
  EXPECT_EQ(differ, first.size()) << "first difference at byte " << differ;
}

// The envelope edit changes a value but not the file's length, so a disk with room for half the
// old size fails partway through the new file. The old file, the folder's listing and both change
// marks must come out as they were.
TEST_F(SamplerTest, FailedBankSaveKeepsTheOldFile) {
  Load(1, 1, 100);
  bank->Save(dir + "x", "kept");
  const auto before = Bytes(dir + "kept.voices");
  bank->SetEnvelope(1, 1, 0, 1, 5);
  voiceChanged = 1;
  const std::vector<std::string> files = ReadDir(dir);
  testing::internal::CaptureStdout();
  {
    FullDisk full(before.size() / 2);
    EXPECT_EQ(bank->Save(dir + "x", "kept"), -1);
  }
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Voice Save failed: " + dir + "kept.voices"),
            std::string::npos);
  EXPECT_EQ(Bytes(dir + "kept.voices"), before);
  EXPECT_EQ(ReadDir(dir), files) << "no temporary file is left";
  EXPECT_EQ(voiceChanged, 1);
  EXPECT_EQ(bank->Pair(1, 1)->ControlModified, 1);
  EXPECT_EQ(bank->Save(dir + "x", "kept"), 0);
  EXPECT_NE(Bytes(dir + "kept.voices"), before);
}

// ---- WAV export ----------------------------------------------------------------------------

struct Chunks {
  std::map<std::string, std::vector<uint8_t>> data;
};

// Steps through the chunks after the 12-byte RIFF header. A chunk has an 8-byte head, and an odd
// length is padded: 3 bytes at 12 put the next chunk at 12 + 8 + 3 + 1 = 24. A length running past
// the end fails the test and the copy is cut there.
Chunks Walk(const std::vector<uint8_t>& b) {
  Chunks c;
  EXPECT_GE(b.size(), 12u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t n;
    std::memcpy(&n, b.data() + at + 4, 4);
    const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
    EXPECT_LE(at + 8 + n, b.size()) << id;
    c.data[id] = std::vector<uint8_t>(b.begin() + long(at) + 8, b.begin() + long(std::min<size_t>(at + 8 + n, b.size())));
    at += 8 + n + (n & 1);
  }
  return c;
}

int32_t IntAt(const std::vector<uint8_t>& b, size_t at) {
  int32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// Loads the exported files back and compares length, format and sample bytes with the bank's own
// data. File names are built from voice, sub-voice and alias, so an empty alias leaves
// "v12:3-.wav".
TEST_F(SamplerTest, ExportedWavFiles) {
  TVoice* mono = Load(12, 3, 500, 1, "");
  TVoice* looped = Load(12, 4, 800, 2, "A very long alias name");
  bank->SetLoop(12, 4, 100, 0);
  bank->SetLoop(12, 4, 700, 1);
  bank->SetVolume(12, 4, 7, 2002);
  bank->CollectForExport(dir);
  EXPECT_EQ(mono->Name, "v12:3-.wav");
  EXPECT_EQ(mono->dir, dir);
  EXPECT_EQ(voiceChanged, 0);

  auto back = LoadAudioSample(dir + "v12:3-.wav");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->length, 500);
  EXPECT_EQ(back->format, SF_MONO16);
  EXPECT_EQ(std::memcmp(back->data(), mono->SamplePtr, 1000), 0);
  EXPECT_EQ(Walk(Bytes(dir + "v12:3-.wav")).data.count("RLND"), 0u);

  const std::string loopedFile = dir + "v12:4-A very long alias name.wav";
  back = LoadAudioSample(loopedFile);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->length, 800);
  EXPECT_EQ(back->format, SF_STEREO16);
  EXPECT_EQ(std::memcmp(back->data(), looped->SamplePtr, 800 * 4), 0);
  const Chunks c = Walk(Bytes(loopedFile));
  ASSERT_EQ(c.data.count("RLND"), 1u);
  const auto& rlnd = c.data.at("RLND");
  EXPECT_EQ(std::string(rlnd.begin() + 11, rlnd.begin() + 27), "A very long alia");
  // Loop points are stored times 256: 100 becomes 25600 and 700 becomes 179200.
  EXPECT_EQ(IntAt(rlnd, 31), 100 * 256);
  EXPECT_EQ(IntAt(rlnd, 39), 700 * 256);
  EXPECT_EQ(c.data.at("data").size(), 800u * 4);

  // A refused write leaves the sub-voice where it pointed: the file exists.
  mono->Name = "before.wav";
  mono->dir = "somewhere/";
  bank->CollectForExport(dir);
  EXPECT_EQ(mono->Name, "before.wav");
  EXPECT_EQ(mono->dir, "somewhere/");
}

TEST_F(SamplerTest, ExportNames) {
  // SaveWav: the direct name, "No Name" for "()".
  Load(1, 1, 100, 1, "Solo");
  bank->SaveWav(1, 1, dir);
  EXPECT_EQ(bank->GetName(1, 1), "No Name.wav");
  EXPECT_EQ(voiceChanged, 1);
  voiceDirectName[1] = "Strings 2";
  Load(2, 1, 100);
  Load(2, 10, 100);
  bank->InitSubVoice(2, 7);
  // One call exports the voice's sub-voices that hold a sound; the file name ends in the sub-voice
  // number.
  bank->SaveWavVoiceGroup(2, 1, dir);
  EXPECT_EQ(FileType(dir + "Strings/Strings 2-1.wav"), FILETYPE_FILE);
  EXPECT_EQ(FileType(dir + "Strings/Strings 2-10.wav"), FILETYPE_FILE);
  EXPECT_EQ(bank->GetFolder(2, 10), dir + "Strings/");

  // A slash in the name becomes an underscore in the file name, and the folder is taken from the
  // part after it, without trailing digits or extension: "a/b" gives "b/a_b-1.wav". "2024 " and
  // ".." yield no folder, so their files go straight into dir.
  const struct {
    std::string name, file;
  } groups[] = {
      {"Piano 01.wav", "Piano/Piano 01.wav-1.wav"},
      {"2024 ", "2024 -1.wav"},
      {"../x", "x/.._x-1.wav"},
      {"a/b", "b/a_b-1.wav"},
      {"..", "..-1.wav"},
  };
  // Each case gets its own voice, 3 to 7, so a group holds one sub-voice; the code after the loop
  // goes on with 8 and 9.
  int v = 3;
  for (const auto& g : groups) {
    voiceDirectName[v - 1] = g.name;
    TVoice* voice = Load(v, 1, 50);
    bank->SaveWavVoiceGroup(v, 1, dir);
    EXPECT_EQ(FileType(dir + g.file), FILETYPE_FILE) << g.name;
    EXPECT_EQ(voice->dir + voice->Name, dir + g.file) << g.name;
    v++;
  }
  // Nothing was written outside the folder given.
  EXPECT_EQ(FileType(dir + "../x-1.wav"), FILETYPE_NONE);
  // No group name: the alias, then the name.
  voiceDirectName[v - 1] = "()";
  Load(v, 2, 50, 1, "");
  // With no direct name and an empty alias, Name decides: "Flute 3" and sub-voice 2 give "Flute
  // 3-2.wav".
  bank->Pair(v, 2)->Name = "Flute 3";
  bank->SaveWavVoiceGroup(v, 2, dir);
  EXPECT_EQ(FileType(dir + "Flute/Flute 3-2.wav"), FILETYPE_FILE);
  // A sub-voice without a sound is passed over and keeps GotSound 0.
  bank->TransferToVoice(v + 1, 1, std::make_shared<TAudioSample>(), "", "bad", "bad", 0, 0, 0);
  bank->SaveWavVoiceGroup(v + 1, 1, dir);
  EXPECT_EQ(bank->Pair(v + 1, 1)->GotSound, 0);
  EXPECT_EQ(bank->GetName(v + 1, 1), "bad");
}

}  // namespace
