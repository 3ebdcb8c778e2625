// Loading by file type: the extension chooses the reader.
#include <unistd.h>

#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "source/models/models.h"

int TmodelData::LoadModel(const std::string& path) {
  const std::string ext = Lower(ExtractExt(path));
  if (ext == "vox") return LoadVOXModel(path);
  if (ext == "obj") return LoadOBJModel(path);
  if (ext == "b3d") return LoadB3DModel(path);
  if (ext == "my3d") return LoadMy3dModel(path);
  if (ext == "fbx") return LoadFBXModel(path);
  return LoadModelFile(path);
}

int TmodelData::LoadFBXModel(const std::string& path) {
  // Only a file that could be read is announced; nothing of it is read.
  const int fd = OpenRegularFile(path);
  if (fd < 0) return 0;
  close(fd);
  Print("loading FBX");
  return 0;
}
