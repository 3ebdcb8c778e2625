// Loading by file type: the extension, in any case, chooses the reader.
#include <gtest/gtest.h>

#include <fstream>

#include "source/models/models.h"
#include "support/temp_dir.h"
#include "tests/models/foreign_files.h"
#include "tests/models/model_files.h"
#include "tests/models/store_check.h"

namespace {

using LoadByType = ModelStoreTest;

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              std::streamsize(bytes.size()));
}

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

TEST_F(LoadByType, TheExtensionChoosesTheReader) {
  const std::string dir = TestTempDir();
  const std::vector<uint8_t> notAModel = Text("xof 0302txt 0032\n");
  const std::vector<uint8_t> modelFile = FileStart().Add(TriangleObject("tri")).data;
  struct Case {
    const char* file;
    std::vector<uint8_t> bytes;
    int result;
    std::string printedStart;  // "" prints nothing; $ stands for the path
  } cases[] = {
      {"house.VOX", SampleVox().data, 0, "loading VOX\nChunk=MAIN"},
      {"box.obj", Text(SampleObj()), -2, ""},
      {"robot.B3d", SampleB3d().data, -2, "b3d loader file=$\n"},
      {"pair.my3d", SampleMy3d().data, -2, "surfaces=2\n"},
      {"scene.FBX", notAModel, 0, "loading FBX\n"},
      {"mesh.x", notAModel, -1, "Error loading $\n"},
      {"mesh.3ds", notAModel, -1, "Error loading $\n"},
      {"mesh", notAModel, -1, "Error loading $\n"},
      {"tri.3do", modelFile, -2, ""},
      {"tri.vox.3do", modelFile, -2, ""},
      {"missing.obj", {}, 0, ""},
      {"missing.fbx", {}, 0, ""},
      {"missing.b3d", {}, 0, "b3d loader file=$\n"},
      {"missing.3do", {}, -1, "Error loading $\n"},
  };
  for (const Case& c : cases) {
    const std::string path = dir + c.file;
    if (std::string(c.file).rfind("missing", 0) != 0) Write(path, c.bytes);
    const int next = ModelData.ModelPtr - 1;
    ::testing::internal::CaptureStdout();
    const int result = ModelData.LoadModel(path);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    // -2: the reader built models, and the result is the last one's index.
    if (c.result == -2) {
      EXPECT_EQ(result, ModelData.ModelPtr - 2) << c.file;
      EXPECT_GT(result, next - 1) << c.file;
    } else {
      EXPECT_EQ(result, c.result) << c.file;
    }
    std::string want = c.printedStart;
    if (size_t at = want.find('$'); at != std::string::npos) want.replace(at, 1, path);
    EXPECT_EQ(printed.substr(0, want.size()), want) << c.file;
    if (want.empty()) {
      EXPECT_EQ(printed, "") << c.file;
    }
  }
  EXPECT_EQ(StoreProblems(6), "");
}

}  // namespace
