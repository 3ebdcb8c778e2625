// Writes the model reader's seed corpus into the folder given: one file of
// each model kind from the writer, and one of the older chunks by hand.
#include <cstdio>
#include <string>

#include "platform/system/stream.h"
#include "source/models/models.h"
#include "source/models/models_writer.h"
#include "tests/models/sample_models.h"

namespace {

void Chunk(TWriteStream& out, const char* id, const TWriteStream& payload) {
  out.WriteString(id);
  out.WriteInt(int32_t(payload.Bytes().size()));
  out.WriteBytes(payload.Bytes().data(), payload.Bytes().size());
}

// An object of "vert", "face", "mat6" and "anim", placed by a "grp8" and a
// "tree" table.
bool WriteOlderChunks(const std::string& path) {
  TWriteStream out;
  out.WriteString("RIFF");
  out.WriteInt(-1);
  out.WriteString("RAMO");
  out.WriteInt(-1);
  TWriteStream form, cols, name, anim, mat6, vert, face, group, tree;
  for (int v : {1, 2, 1, 0, 0, 0, 0, 0}) form.WriteShort(v);
  cols.WriteInt(2);
  for (int v : {200, 100, 50, 255, 20, 40, 60, 255}) cols.WriteByte(v);
  name.WriteString("old");
  for (int k = 0; k < 5; k++) {
    anim.WriteInt(k);
    anim.WriteFloat(0.5f);
    for (int v : {1, 0, 2}) anim.WriteInt(v);
  }
  for (int k = 0; k < 31; k++) k == 13 ? mat6.WriteFloat(0.5f) : mat6.WriteInt(k);
  for (float v : {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}) vert.WriteFloat(v);
  for (int v : {0, 1, 2, 0, 1, 0}) face.WriteInt(v);
  group.WriteInt(3);
  group.WriteString("grp");
  group.WriteInt(1);
  group.WriteInt(0);  // object 0
  group.WriteInt(1);
  for (int k = 0; k < 25; k++) group.WriteInt(k);  // five short channels
  for (int k = 0; k < 31; k++) k == 13 ? group.WriteFloat(1.0f) : group.WriteInt(k);
  for (int k = 0; k < 12; k++) group.WriteFloat(1.0f);
  tree.WriteInt(4);
  tree.WriteString("tree");
  tree.WriteInt(0);  // no part: "face" objects do not enter the tree list
  tree.WriteInt(7);
  tree.WriteInt(3);
  Chunk(out, "form", form);
  Chunk(out, "cols", cols);
  Chunk(out, "name", name);
  Chunk(out, "anim", anim);
  Chunk(out, "mat6", mat6);
  Chunk(out, "vert", vert);
  Chunk(out, "face", face);
  Chunk(out, "grp8", group);
  Chunk(out, "tree", tree);
  auto file = TWriteStream::Create(path);
  if (!file) return false;
  file->WriteBytes(out.Bytes().data(), out.Bytes().size());
  return file->Close();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_model_corpus <folder>\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  InitModels();
  struct Seed {
    const char* file;
    int (*build)(const std::string&);
  };
  const Seed seeds[] = {{"mesh.3do", BuildSampleMesh},   {"group.3do", BuildSampleGroup},
                        {"tree.3do", BuildSampleTree},   {"font.3do", BuildSampleFont},
                        {"storm.3do", BuildSampleStorm}};
  bool ok = true;
  for (const Seed& s : seeds) ok = SaveModel(s.build(s.file), dir + s.file) == 0 && ok;
  ok = WriteOlderChunks(dir + "older.3do") && ok;
  return ok ? 0 : 1;
}
