// The game data unit's start-up: the model list loaded into its globals.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Pecklon/Pecklon_data.h"
#include "source/models/modeldefine.h"
#include "source/models/models.h"
#include "source/render/modelgl.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kGenerated = std::string(RESOURCE_DIR) + "/models/";

// Loads the list from folder into a fresh model store; returns what it printed.
std::string LoadFrom(const std::string& folder) {
  // The two resets empty the model store and its data, so loaded models are numbered straight
  // after the built-in ones and an earlier test's models cannot shift the indices the tests
  // expect.
  InitModels();
  ResetModelStore();
  ResetModelData();
  // LoadModelList takes no argument and reads the global ModelDir, so the old folder is put back
  // before returning. File names are appended directly, which means folder must end with a slash.
  const std::string saved = ModelDir;
  ModelDir = folder;
  testing::internal::CaptureStdout();
  LoadModelList();
  std::string printed = testing::internal::GetCapturedStdout();
  ModelDir = saved;
  return printed;
}

TEST(ModelList, TheGeneratedAssetsLoadInListOrder) {
  std::string printed = LoadFrom(kGenerated);
  EXPECT_EQ(printed.find("Error loading"), std::string::npos) << printed;
  int previous = 5;  // the last built-in model
  for (const TModelListEntry& entry : kModelList) {
    // Strictly greater than the previous index also rules out -1 and two entries sharing a model;
    // the first entry must get at least 6.
    EXPECT_GT(*entry.global, previous) << entry.file << ": indices rise in load order";
    EXPECT_NE(ModelAt(*entry.global), nullptr) << entry.file;
    previous = *entry.global;
  }
  EXPECT_EQ(kModelList[7].global, &gModelGrass);
  EXPECT_STREQ(kModelList[41].file, "z-chest open.3do");
  EXPECT_EQ(ModelAt(gParticleSplat)->nType, MODEL_STORM);
  EXPECT_EQ(ModelAt(gModelFont1)->nType, MODEL_FONT);
}

TEST(ModelList, AMissingFileLeavesMinusOneAndTheRestLoad) {
  const std::string dir = TestTempDir();
  for (const char* file : kModelFiles)
    if (std::string(file) != "z-grass.3do") std::filesystem::copy_file(kGenerated + file, dir + file);
  std::string printed = LoadFrom(dir);
  // Particle models print a line of their own; one load failed.
  EXPECT_NE(printed.find("Error loading " + dir + "z-grass.3do: no such file\n"), std::string::npos) << printed;
  // The first and the last match being the same place means the text occurs exactly once; the
  // check above has already ruled out no match at all.
  EXPECT_EQ(printed.find("Error loading"), printed.rfind("Error loading")) << printed;
  EXPECT_EQ(gModelGrass, -1);
  int previous = 5;
  for (const TModelListEntry& entry : kModelList) {
    if (entry.global == &gModelGrass) continue;
    EXPECT_GT(*entry.global, previous) << entry.file;
    previous = *entry.global;
  }
}

TEST(ModelList, AFolderWithoutModelsLeavesEveryGlobalMinusOne) {
  const std::string dir = TestTempDir();
  std::string printed = LoadFrom(dir);
  // A failed load prints one line, so the newline count equals the number of list entries.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), kModelListSize);
  for (const TModelListEntry& entry : kModelList) EXPECT_EQ(*entry.global, -1) << entry.file;
  // Built-in models end at 5, so the next successful load must get 6.
  EXPECT_EQ(ModelData.LoadModel(kGenerated + "p-fire.3do"), 6) << "failed loads used no index";
}

TEST(ModelList, TheStartUpRunsOnce) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(StartPecklonData(), 0);
  testing::internal::GetCapturedStdout();
  // 1234 is a marker: a second start-up that loaded again would overwrite it in the globals.
  for (const TModelListEntry& entry : kModelList) *entry.global = 1234;
  testing::internal::CaptureStdout();
  EXPECT_EQ(StartPecklonData(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  for (const TModelListEntry& entry : kModelList) EXPECT_EQ(*entry.global, 1234) << entry.file;
}

}  // namespace
