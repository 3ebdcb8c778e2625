// Loading by file type: the extension, in any case, chooses the reader.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "source/models/models.h"
#include "support/temp_dir.h"
#include "tests/models/foreign_files.h"
#include "tests/models/model_files.h"
#include "tests/models/store_check.h"

namespace {

using LoadByType = ModelStoreTest;

// The temporary stream is closed at the end of the statement, so the file is complete before
// LoadModel opens it.
void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              std::streamsize(bytes.size()));
}

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

TEST_F(LoadByType, TheExtensionChoosesTheReader) {
  const std::string dir = TestTempDir();
  const std::vector<uint8_t> notAModel = Text("xof 0302txt 0032\n");
  const std::vector<uint8_t> modelFile = FileStart().Add(TriangleObject("tri")).data;
  // Only the last extension counts (tri.vox.3do), and an unknown or absent one goes to the .3do
  // reader, as the shared error shows. A result of 0 is no sign of failure for VOX, whose reader
  // builds models and still returns 0.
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
      {"mesh.x", notAModel, -1, "Error loading $: not a model file\n"},
      {"mesh.3ds", notAModel, -1, "Error loading $: not a model file\n"},
      {"mesh", notAModel, -1, "Error loading $: not a model file\n"},
      {"tri.3do", modelFile, -2, ""},
      {"tri.vox.3do", modelFile, -2, ""},
      {"missing.obj", {}, 0, ""},
      {"missing.fbx", {}, 0, ""},
      {"missing.b3d", {}, 0, "b3d loader file=$\n"},
      {"missing.3do", {}, -1, "Error loading $: no such file\n"},
  };
  // The store is not reset between rows, so models pile up and each row measures from where the
  // last one ended.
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
      // Needed beside the check above: if nothing was built, ModelPtr - 2 would be next - 1, and a
      // stale index could pass.
      EXPECT_GT(result, next - 1) << c.file;
    } else {
      EXPECT_EQ(result, c.result) << c.file;
    }
    std::string want = c.printedStart;
    if (size_t at = want.find('$'); at != std::string::npos) want.replace(at, 1, path);
    EXPECT_EQ(printed.substr(0, want.size()), want) << c.file;
    // An empty prefix matches any output, so silence needs its own check.
    if (want.empty()) {
      EXPECT_EQ(printed, "") << c.file;
    }
  }
  EXPECT_EQ(StoreProblems(6), "");
}

// A FIFO or a folder where a model file should be (a broken install) is
// never opened, whatever the reader: the load fails at once, and the .3do
// reader says so.
TEST_F(LoadByType, AFifoOrAFolderInAFilesPlaceIsNeverOpened) {
  const std::string dir = TestTempDir();
  for (const char* ext : {"3do", "vox", "obj", "b3d", "my3d", "fbx"}) {
    for (const bool fifo : {true, false}) {
      const std::string path = dir + (fifo ? "pipe." : "folder.") + ext;
      SCOPED_TRACE(path);
      if (fifo) {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      } else {
        ASSERT_TRUE(std::filesystem::create_directory(path));
      }
      const int next = ModelData.ModelPtr;
      ::testing::internal::CaptureStdout();
      // Opening a FIFO for reading blocks until a writer comes, so the load runs in its own thread
      // and gets ten seconds.
      auto load = std::async(std::launch::async, [&path] { return ModelData.LoadModel(path); });
      const bool ended = load.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
      // A reader that waits is let go, so that the run can end.
      if (!ended) close(open(path.c_str(), O_WRONLY | O_NONBLOCK));
      // get waits for the thread to finish, so it must follow the release above; until then the
      // thread may still change the store or print.
      const int result = load.get();
      const std::string printed = ::testing::internal::GetCapturedStdout();
      EXPECT_TRUE(ended) << "the load waits on the FIFO";
      // Readers signal failure by 0 or by -1, depending on the file type.
      EXPECT_LE(result, 0);
      EXPECT_EQ(ModelData.ModelPtr, next) << "no model made";
      // A readable .fbx prints this line and a missing one does not, so its absence shows that the
      // FBX reader did not get hold of the path.
      EXPECT_EQ(printed.find("loading FBX"), std::string::npos);
      if (std::string(ext) == "3do") {
        EXPECT_EQ(printed, "Error loading " + path + (fifo ? ": cannot be read (not a plain file)\n" : ": a folder\n"));
      }
    }
  }
}

}  // namespace
