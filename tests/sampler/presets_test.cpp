// Modulation presets through the bank, and the preset lists with their
// files.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/sampler/sampler_fixture.h"
#include "tests/support/full_disk.h"

namespace {

// Checks the LFO, envelope and rotor preset lists, both through the bank's store, apply and remove
// calls and through their ini files. A list keeps folders of up to 50 presets and adds to the
// selected folder; Record finds a preset at folder x 50 + entry. Saving writes each folder's
// highest entry index and the presets' fields, and Init on a new bank reads them back. Tests with
// files of their own write them before that Init. ReadFile and WriteFile reach the files directly,
// past the lists.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  // A file that cannot be opened gives an empty string, the same as an empty file.
  return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST_F(SamplerTest, LFOCodesAndPresetOperations) {
  // An empty pair.
  EXPECT_EQ(bank->GetActiveLFO(2, 2), 0);
  EXPECT_EQ(bank->GetLFOWave(2, 2, 0), -1);
  EXPECT_EQ(bank->GetLFO(2, 2, 32, 0), 0.0f);

  TVoice* voice = Load(1, 1, 100);
  TSound& s = *voice->Sound;
  s.SetLFOWave(2, 6);
  bank->SetActiveLFO(1, 1, 2);
  // LFO 7 does not exist, so the active LFO 2 answers with its wave 6. The -1 on the next line
  // works the same way, and code 32 is the wave.
  EXPECT_EQ(bank->GetLFOWave(1, 1, 7), 6);
  EXPECT_EQ(bank->GetLFO(1, 1, 32, -1), 6.0f);
  EXPECT_EQ(voice->ControlModified, 0);
  bank->SetLFO(1, 1, 3, 500.0f);  // selects nothing, still marks
  EXPECT_EQ(voice->ControlModified, 1);
  // The offset is held to 999 at most.
  bank->SetLFO(1, 1, 4, 1234.9f);
  EXPECT_EQ(s.GetLFOOffset(2), 999);
  const std::pair<int, float> codes[] = {{1, 3000}, {13, -40}, {14, 500}, {2, 1}, {32, 4}};
  // SetLFO writes to the active LFO, which is 2, so each code is read back from LFO 2.
  for (auto [code, value] : codes) {
    bank->SetLFO(1, 1, code, value);
    EXPECT_EQ(bank->GetLFO(1, 1, code, 2), value) << code;
  }
  bank->SetActiveLFO(1, 1, 5);
  // With an active LFO outside 0 to 3 there is nothing to fall back on, and the answer is 0. The
  // write below must likewise not reach any of the four.
  EXPECT_EQ(bank->GetLFOWave(1, 1, -1), 0);
  bank->SetLFO(1, 1, 32, 3);  // there is no LFO 5
  for (int k = 0; k < 4; k++) EXPECT_NE(s.GetLFOWave(k), 3);

  // Applying: wave 9.99 -> 9, sync 0.5 -> 0, hertz -3.5 refused.
  bank->SetActiveLFO(1, 1, 1);
  // Known values to start from: the refused rate must leave 700 standing, and the sync must change
  // from 1 to 0.
  s.SetLFOHertzRate(1, 700);
  s.SetLFOTime(1, 1);
  bank->LFOList->AddToFolder("Wobble", 9.99f, -3.5f, 10, -20, 0.5f, 300);
  voice->ControlModified = 0;
  bank->LFOApply(1, 1);
  EXPECT_EQ(s.GetLFOWave(1), 9);
  EXPECT_EQ(s.GetLFOHertzRate(1), 700);
  EXPECT_EQ(s.GetLFOOffset(1), 10);
  EXPECT_EQ(s.GetLFOVertical(1), -20);
  EXPECT_EQ(s.GetLFOTime(1), 0);
  EXPECT_EQ(s.GetLFOScale(1), 300);
  // Applying a preset does not mark the voice as modified, unlike SetLFO.
  EXPECT_EQ(voice->ControlModified, 0);

  // A rotor preset whose count is refused still sets every level.
  const int levels[16] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  bank->RotorList->AddToFolder("Spin", 0, 120, 1, levels);
  bank->RotorApply(1, 1);
  // The preset's count of 1 is refused and the default of 4 stays, while time, active flag and all
  // sixteen levels are taken.
  EXPECT_EQ(s.GetRotorCount(), 4);
  EXPECT_EQ(s.GetRotorTime(), 120);
  EXPECT_EQ(s.GetRotorActive(), 0);
  EXPECT_EQ(s.GetRotorLevel(15), 20);

  // Storing the rotor keeps each step's level at its own step.
  for (int k = 0; k < 16; k++) s.SetRotorLevel(k, 10 * k);
  // Entry 1 is the next free one, after "Spin" at 0.
  bank->RotorList->CoreSubSelected[0] = 1;
  bank->RotorAddToFolder(1, 1);
  const TRotorListData* stored = bank->RotorList->Record(1);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Name, "ROTOR");
  for (int k = 0; k < 16; k++) EXPECT_EQ(stored->nRotor[k], 10 * k);

  // Envelope preset onto the active envelope.
  bank->EnvelopeList->AddToFolder("Pluck", 1, 2, 3, 4000, 5);
  bank->SetActiveEnvelope(1, 1, 3);
  bank->EnvelopeApply(1, 1);
  EXPECT_EQ(s.GetSustain(3), 4000);
  EXPECT_EQ(s.GetRelease(3), 5);
  // An active envelope outside the four stores nothing.
  bank->SetActiveEnvelope(1, 1, 7);
  bank->EnvelopeList->CoreSubSelected[0] = 1;
  bank->EnvelopeAddToFolder(1, 1);
  EXPECT_EQ(bank->EnvelopeList->SubSectionCount[0], 1);

  // Removing only while the list is not in the browser.
  TRotorList& rotors = *bank->RotorList;
  bank->RotorRemove(1, 1);
  // Still two: the list counts as in the browser until InBrowser is cleared below, and until then
  // the removal is refused.
  EXPECT_EQ(rotors.SubSectionCount[0], 2);
  rotors.InBrowser = 0;
  rotors.CoreSubSelected[0] = 0;
  bank->RotorRemove(1, 1);
  EXPECT_EQ(rotors.SubSectionCount[0], 1);
  // "Spin" was entry 0; with it gone, "ROTOR" moves up into its place.
  EXPECT_EQ(rotors.Record(0)->Name, "ROTOR");
}

TEST_F(SamplerTest, FirstStoredRotorPresetFile) {
  const std::string path = App_SupportDir + "Plinzor/Rotorstub.ini";
  EXPECT_EQ(ReadFile(path), "");  // made empty by the first start
  Load(1, 1, 100);
  // Storing a preset writes the file at once, with no call to SaveData.
  bank->RotorAddToFolder(1, 1);
  std::string expected = "[Main]\r\nM0C=\"0\"\r\n";
  // M<folder>C holds the highest entry index and not a count, so one preset gives 0 and an empty
  // folder -1.
  for (int f = 1; f <= 6; f++) expected += "M" + std::to_string(f) + "C=\"-1\"\r\n";
  expected += "\r\n[Sub]\r\nM0S0=\"ROTOR\"\r\nM0S0active=\"1\"\r\nM0S0count=\"4\"\r\n";
  // Keys are written in text order, so "10" to "15" come between "1" and "2".
  for (const char* k : {"0", "1", "10", "11", "12", "13", "14", "15", "2", "3", "4", "5", "6", "7", "8", "9"})
    expected += std::string("M0S0rotor") + k + "=\"100\"\r\n";
  expected += "M0S0time=\"250\"\r\n";
  EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(SamplerTest, PresetRoundTrip) {
  int n = 0;
  for (int f = 0; f <= 6; f++) {
    for (TMultiList* list : std::initializer_list<TMultiList*>{bank->LFOList.get(), bank->EnvelopeList.get(),
                                                              bank->RotorList.get()})
      list->CoreSelected = f;
    for (int j = 0; j < 2; j++, n++) {
      // The first name of each folder contains "=", the character that also parts key from value
      // in the file. The shortest, "a=0", just meets the minimum of three characters.
      const std::string name = j == 0 ? "a=" + std::to_string(n) : std::string("Q") + char('a' + f) + char('0' + j);
      bank->LFOList->CoreSubSelected[f] = j;
      bank->EnvelopeList->CoreSubSelected[f] = j;
      bank->RotorList->CoreSubSelected[f] = j;
      // Values such as 0.1f x n have no short exact decimal form, so they show whether the text in
      // the file keeps the float's precision.
      bank->LFOList->AddToFolder(name, 0.1f * float(n), 250, -999, 999.5f, 1, -0.25f);
      bank->EnvelopeList->AddToFolder(name, 1000, 0.1f, float(n), 4095, -3);
      int levels[16];
      for (int k = 0; k < 16; k++) levels[k] = n * 16 + k - 40;
      bank->RotorList->AddToFolder(name, 1, 250 + n, 2 + j, levels);
    }
  }
  bank->LFOList->SaveData();
  bank->EnvelopeList->SaveData();
  bank->RotorList->SaveData();
  const std::string files[] = {"lfostub.ini", "Envelopestub.ini", "Rotorstub.ini"};
  std::string first[3];
  for (int i = 0; i < 3; i++) first[i] = ReadFile(App_SupportDir + "Plinzor/" + files[i]);

  auto again = std::make_unique<TVoices>();
  again->Init();
  // 400 positions cover eight folders of 50. Past a folder's presets both banks must answer null
  // alike.
  for (int p = 0; p < 400; p++) {
    const auto* a = bank->LFOList->Record(p);
    const auto* b = again->LFOList->Record(p);
    ASSERT_EQ(a != nullptr, b != nullptr) << p;
    // All three lists were filled alike, so a null LFO record stands for the other two as well.
    if (!a) continue;
    EXPECT_EQ(a->Name, b->Name);
    EXPECT_EQ(std::tie(a->fWave, a->fHertz, a->fOffset, a->fVOffset, a->fSync, a->fScale),
              std::tie(b->fWave, b->fHertz, b->fOffset, b->fVOffset, b->fSync, b->fScale));
    const auto* e = bank->EnvelopeList->Record(p);
    const auto* e2 = again->EnvelopeList->Record(p);
    EXPECT_EQ(std::tie(e->Name, e->nDelay, e->nAttack, e->nDecay, e->nSustain, e->nRelease),
              std::tie(e2->Name, e2->nDelay, e2->nAttack, e2->nDecay, e2->nSustain, e2->nRelease));
    const auto* r = bank->RotorList->Record(p);
    const auto* r2 = again->RotorList->Record(p);
    EXPECT_EQ(std::tie(r->Name, r->nActive, r->nTime, r->nCount), std::tie(r2->Name, r2->nActive, r2->nTime, r2->nCount));
    EXPECT_EQ(std::memcmp(r->nRotor, r2->nRotor, sizeof r->nRotor), 0);
  }
  EXPECT_EQ(again->LFOList->Record(0)->fWave, 0.0f);
  // Position 51 is folder 1, entry 1, which was stored with n = 3.
  EXPECT_EQ(again->LFOList->Record(51)->fWave, 0.1f * 3.0f);
  EXPECT_EQ(again->RotorList->SubSectionCount[6], 2);
  // Marked as changed so that Shutdown has something to save; writing loaded presets back must
  // give the same bytes.
  again->LFOList->changed = again->EnvelopeList->changed = again->RotorList->changed = 1;
  again->Shutdown();
  for (int i = 0; i < 3; i++) EXPECT_EQ(ReadFile(App_SupportDir + "Plinzor/" + files[i]), first[i]) << files[i];

  // Left for a person to look at.
  const std::string keep = "test-output/sampler/presets/";
  std::filesystem::remove_all(keep);
  std::filesystem::create_directories(keep);
  for (const std::string& f : files) std::filesystem::copy_file(App_SupportDir + "Plinzor/" + f, keep + f);
}

TEST_F(SamplerTest, PresetFileEdgeCases) {
  const std::string plinzor = App_SupportDir + "Plinzor/";
  WriteFile(plinzor + "lfostub.ini",
            "[Main]\nM0C=\"2\"\nM1C=\"0\"\nM2C=\"1\"\nM3C=\"80\"\nM7C=\"0\"\n"
            "[Sub]\nM0S0=\"Slow\"\nM0S0wave=\"250.000000\"\nM0S0hertz=\"abc\"\n"
            "M0S2=\"Lost\"\n"
            "M1S0=\"ab\"\nM1S1=\"Never\"\n"
            "M2S0=\"x=y=z\"\nM2S1=u=v\n"
            "M3S0=\"P00\"\nM3S49=\"P49\"\n"
            "M7S0=\"Hidden\"\n");
  // Entries 1 to 48 fill the gap between P00 and P49, because a folder is read only up to its
  // first missing entry. They are appended, so they fall under [Sub], the last section.
  for (int j = 1; j < 49; j++) {
    std::ofstream(plinzor + "lfostub.ini", std::ios::app) << "M3S" << j << "=\"Pr" << j << "\"\n";
  }
  // Envelope presets use the LFO's key names: "wave" holds the delay and "sync" the release.
  WriteFile(plinzor + "Envelopestub.ini", "[Main]\nM0C=\"0\"\n[Sub]\nM0S0=\"Env\"\nM0S0wave=\"12.5\"\nM0S0sync=\"7\"\n");
  auto b = std::make_unique<TVoices>();
  b->Init();
  TLFOList& lfo = *b->LFOList;
  ASSERT_NE(lfo.Record(0), nullptr);
  EXPECT_EQ(lfo.Record(0)->fScale, 999.0f);  // missing "scale"
  EXPECT_EQ(lfo.Record(0)->fWave, 250.0f);
  EXPECT_EQ(lfo.Record(0)->fHertz, 0.0f);
  EXPECT_EQ(lfo.SubSectionCount[0], 1);       // M0C 2 without M0S1
  EXPECT_EQ(lfo.SubSectionCount[1], 0);       // a 2-character first name ends the folder
  EXPECT_EQ(lfo.SubSectionCount[2], 1);       // a quoted "=" is read, an unquoted one not
  EXPECT_EQ(lfo.Record(100)->Name, "x=y=z");
  EXPECT_EQ(lfo.SubSectionCount[3], 50);      // a count above 49 is held to the folder
  EXPECT_EQ(lfo.Record(3 * 50 + 49)->Name, "P49");
  EXPECT_EQ(lfo.Record(7 * 50)->Name, "Hidden");
  EXPECT_EQ(lfo.CoreEffect[0], "Defaults");
  EXPECT_EQ(lfo.CoreEffect[6], "User 6");
  EXPECT_EQ(lfo.CoreEffect[7], "");
  EXPECT_EQ(lfo.GetFlatPos(-1), 0);
  const TEnvelopeListData* env = b->EnvelopeList->Record(0);
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(env->nDelay, 12.5f);
  EXPECT_EQ(env->nRelease, 7.0f);

  // A full folder refuses; a short name is refused; a 3-character one taken.
  lfo.CoreSelected = 3;
  // With nothing selected the preset would be appended, but all 50 places are taken.
  lfo.CoreSubSelected[3] = -1;
  lfo.AddToFolder("More", 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(lfo.SubSectionCount[3], 50);
  lfo.CoreSelected = 4;
  lfo.CoreSubSelected[4] = 0;
  lfo.AddToFolder("ab", 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(lfo.SubSectionCount[4], 0);
  lfo.AddToFolder("abc", 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(lfo.SubSectionCount[4], 1);
  // Appending never renames the selected entry.
  lfo.CoreSubSelected[4] = 0;
  lfo.AddToFolder("def", 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(lfo.CoreSubEffect[4][0], "abc");
  EXPECT_EQ(lfo.CoreSubEffect[4][1], "def");
  // Entry 5 while entry 4 is empty.
  lfo.CoreSubSelected[4] = 5;
  lfo.AddToFolder("ghi", 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(lfo.SubSectionCount[4], 2);
  lfo.CoreSubSelected[4] = 3;
  // Entry 3 of folder 4 holds no preset, so there is no flat position for it.
  EXPECT_EQ(lfo.GetFlatPos(-1), -1);

  lfo.SaveData();
  const std::string saved = ReadFile(plinzor + "lfostub.ini");
  EXPECT_NE(saved.find("M7S0=\"Hidden\""), std::string::npos);  // kept, never written anew
  // The counts are written from what is loaded: folder 4 has two presets, so 1; folder 0 has one,
  // so its 2 becomes 0; folder 3 is full, so its 80 becomes 49.
  EXPECT_NE(saved.find("M4C=\"1\""), std::string::npos);
  EXPECT_NE(saved.find("M0C=\"0\""), std::string::npos);
  EXPECT_NE(saved.find("M3C=\"49\""), std::string::npos);
}

// A preset file that stands but cannot be read holds the user's presets
// behind it (or is a link, or a FIFO): loading and saving leave it exactly
// as it was, where an empty file used to take its place.
TEST_F(SamplerTest, UnreadablePresetFilesAreLeftAsTheyAre) {
  namespace fs = std::filesystem;
  const std::string plinzor = App_SupportDir + "Plinzor/";
  const std::string path = plinzor + "lfostub.ini";
  const std::string presets = "[Main]\nM0C=\"0\"\n[Sub]\nM0S0=\"Mine\"\n";
  struct Case {
    const char* name;
    // Puts the unreadable thing at the path. A failed assertion inside leaves only this function,
    // so the lstat after the call checks that something stands there.
    void (*make)(const std::string& path, const std::string& presets);
  };
  const Case cases[] = {
      {"fifo", [](const std::string& p, const std::string&) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"dangling link", [](const std::string& p, const std::string&) { fs::create_symlink("gone.ini", p); }},
      {"folder", [](const std::string& p, const std::string&) { fs::create_directory(p); }},
      {"no read permission",
       [](const std::string& p, const std::string& text) {
         WriteFile(p, text);
         fs::permissions(p, fs::perms::owner_write);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The superuser reads every file whatever its mode.
    if (std::string(c.name) == "no read permission" && geteuid() == 0) continue;
    // Each case starts from an empty folder, so nothing from the case before stands at the path.
    fs::remove_all(plinzor);
    fs::create_directories(plinzor);
    c.make(path, presets);
    struct stat before;
    // lstat describes a link itself; stat would follow the dangling one and fail.
    ASSERT_EQ(lstat(path.c_str(), &before), 0);

    testing::internal::CaptureStdout();
    auto b = std::make_unique<TVoices>();
    b->Init();
    TLFOList& lfo = *b->LFOList;
    // The unreadable file counts as no presets, and the list still takes new ones in memory.
    EXPECT_EQ(lfo.SubSectionCount[0], 0);
    lfo.AddToFolder("Added", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(lfo.SaveData(), -1);  // refused: it would replace what stands there
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("ini file cannot be read, left as it is: " + path + ": "), std::string::npos)
        << printed;

    struct stat after;
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // The same inode shows that the file was not replaced by a new one under the same name.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    if (S_ISLNK(after.st_mode)) {
      EXPECT_EQ(fs::read_symlink(path), "gone.ini");
    }
    // The refused save must not leave its temporary file behind either.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
  }
  fs::remove_all(plinzor);
}

// A preset file reached through a link is read through it, and saved into
// the file it names: the link stays a link.
TEST_F(SamplerTest, PresetFileThroughALinkStaysALink) {
  namespace fs = std::filesystem;
  const std::string plinzor = App_SupportDir + "Plinzor/";
  fs::remove_all(plinzor);
  WriteFile(App_SupportDir + "mine/lfo.ini", "[Main]\nM0C=\"0\"\n[Sub]\nM0S0=\"Mine\"\n");
  fs::create_directories(plinzor);
  fs::create_symlink("../mine/lfo.ini", plinzor + "lfostub.ini");
  auto b = std::make_unique<TVoices>();
  b->Init();
  TLFOList& lfo = *b->LFOList;
  ASSERT_NE(lfo.Record(0), nullptr);
  EXPECT_EQ(lfo.Record(0)->Name, "Mine");
  lfo.CoreSubSelected[0] = 1;
  lfo.AddToFolder("Added", 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(lfo.SaveData(), 1);
  // Replacing the path itself with a new file would have put a plain file where the link stood.
  EXPECT_TRUE(fs::is_symlink(plinzor + "lfostub.ini"));
  EXPECT_NE(ReadFile(App_SupportDir + "mine/lfo.ini").find("M0S1=\"Added\""), std::string::npos);
  fs::remove_all(plinzor);
}

TEST_F(SamplerTest, RemoveFromFolderMovesLaterPresetsUp) {
  TEnvelopeList& list = *bank->EnvelopeList;
  for (int j = 0; j < 3; j++) {
    list.CoreSubSelected[0] = j;
    // Delay j and release 10 x j tell the presets apart, so the checks show that the values move
    // together with the name.
    list.AddToFolder("Env" + std::to_string(j), float(j), 0, 0, 0, float(10 * j));
  }
  list.SaveData();
  list.CoreSubSelected[0] = 1;
  list.RemoveFromFolder();
  EXPECT_EQ(list.SubSectionCount[0], 2);
  // Removing clears the selection, so an entry has to be selected again before each further
  // removal.
  EXPECT_EQ(list.CoreSubSelected[0], -1);
  EXPECT_EQ(list.Record(1)->Name, "Env2");
  EXPECT_EQ(list.Record(1)->nRelease, 20.0f);
  EXPECT_EQ(list.CoreSubEffect[0][2], "");
  EXPECT_EQ(list.Record(2)->Name, "");
  // Removing saves by itself. Two presets are left, so the count key says 1.
  const std::string saved = ReadFile(App_SupportDir + "Plinzor/Envelopestub.ini");
  EXPECT_NE(saved.find("M0C=\"1\""), std::string::npos);
  // M0S2 lies beyond the 1 now in M0C.
  EXPECT_NE(saved.find("M0S2=\"Env2\""), std::string::npos);  // old keys stay
  list.CoreSubSelected[0] = 0;
  list.RemoveFromFolder();
  list.CoreSubSelected[0] = 0;
  list.RemoveFromFolder();
  EXPECT_EQ(list.SubSectionCount[0], 0);
  EXPECT_NE(ReadFile(App_SupportDir + "Plinzor/Envelopestub.ini").find("M0C=\"-1\""), std::string::npos);
}

TEST_F(SamplerTest, FailedPresetSaveKeepsTheMarkAndTheOldFile) {
  const std::string path = App_SupportDir + "Plinzor/Rotorstub.ini";
  const std::string before = ReadFile(path);
  const int levels[16] = {};
  TRotorList& rotors = *bank->RotorList;
  rotors.AddToFolder("Spin", 1, 2, 3, levels);
  {
    // The disk counts as full only while this object lives; the save after the block runs under
    // normal conditions.
    FullDisk full(16);
    EXPECT_EQ(rotors.SaveData(), -1);
  }
  // The list stays marked as changed after the failure, so a later save still knows that there is
  // something to write. Only the successful save clears the mark.
  EXPECT_EQ(rotors.changed, 1);
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(rotors.SaveData(), 1);
  EXPECT_EQ(rotors.changed, 0);
  EXPECT_NE(ReadFile(path).find("Spin"), std::string::npos);
}

}  // namespace
