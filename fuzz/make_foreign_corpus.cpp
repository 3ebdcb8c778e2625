// Writes the seeds of one foreign reader's fuzz target (FOREIGN_KIND: "vox",
// "obj", "my3d" or "b3d") into the folder given.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/models/foreign_files.h"

namespace {

std::vector<uint8_t> Of(const std::string& text) { return {text.begin(), text.end()}; }

// Pairs each seed's file name with its bytes. A kind other than "vox", "obj" or "my3d" falls
// through to the B3D seeds.
std::vector<std::pair<std::string, std::vector<uint8_t>>> Seeds(const std::string& kind) {
  if (kind == "vox") {
    return {{"house.vox", SampleVox().data},
            {"palette.vox", VoxFile({VoxSize(40, 8, 8), VoxXyzi({{39, 7, 7, 2}, {1, 1, 1, 0}}),
                                     VoxChunk("nTRN", Bytes().Ints({0, 1})), VoxRgba()})
                                .data}};
  }
  if (kind == "obj") {
    return {{"box.obj", Of(SampleObj())},
            {"sphere.obj", Of(ObjText(ObjSphere(10, 6, 4, {1, 2, 3}), ObjCorners::NoTexture, false))}};
  }
  if (kind == "my3d") return {{"pair.my3d", SampleMy3d().data}};
  const Bytes flags3 = B3dMesh(Bytes()
                                   .Add(B3dVrts(3, 1, 2, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}))
                                   .Add(B3dTris(0, {{0, 1, 2}})));
  Bytes texs, brus;
  // B(0) ends the name, since B3D strings are zero-terminated.
  texs.Text("wood.png").B(0).Ints({1, 2}).Floats({0, 0, 1, 1, 0});
  // The leading 1 is the brush's texture count, so one texture index closes the record: the last
  // 0, which is wood.png in the list above.
  brus.I(1).Text("paint").B(0).Floats({1, 0.5f, 0.25f, 1, 0}).Ints({1, 0, 0});
  return {{"sample.b3d", SampleB3d().data},
          {"listed.b3d",
           B3dFile(1, Bytes().Add(B3dChunk("TEXS", texs)).Add(B3dChunk("BRUS", brus)).Add(flags3))
               .data}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_%s_reader_corpus <folder>\n", FOREIGN_KIND);
    return 2;
  }
  bool ok = true;
  for (const auto& [name, bytes] : Seeds(FOREIGN_KIND)) {
    std::FILE* f = std::fopen((std::string(argv[1]) + "/" + name).c_str(), "wb");
    // The write comes before "&& ok", so an earlier failure does not skip this file.
    ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && ok;
    // Closing also comes first, so the handle is released even when the write failed.
    if (f) ok = std::fclose(f) == 0 && ok;
  }
  return ok ? 0 : 1;
}
