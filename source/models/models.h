// The model builder and loader: the one way models enter the model store.
//
// Building one model by hand, at the next free index as the readers do:
//
//   int m = ModelData.BeginNextModel("box", MODEL_MESH);
//   int red = ModelData.AddColori(255, 0, 0, 255);
//   ModelData.VertexBegin();
//   ModelData.AddVertex(ModelData.VertexPos, x, y, z); ModelData.IncVertex();  // per vertex
//   ModelData.VertexEnd();
//   ModelData.FaceBegin();
//   ModelData.AddFace(ModelData.FacePos, ModelData.VertexPtr, 0, 1, 2, red, red, red);
//   ModelData.IncFace();  // per face
//   ModelData.FaceEnd();
//   ModelData.EndNextModel();
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/system/runtime.h"
#include "source/models/modeldefine.h"

class TReadStream;

// One voxel record of a VOX file: coordinates and palette index.
struct TMagicaVoxelData {
  int x = 0, y = 0, z = 0, color = 0;
  // Four bytes; half (not 0) halves the coordinates, truncating.
  int ReadVoxelData(TReadStream& in, int half);
};

class TmodelData {
 public:
  int ModelPtr = 0;   // the current model; the readers begin at ModelPtr - 1
  int ColorPtr = 0;   // ColorPos when the current model was begun
  int VertexPtr = 0;  // the current model's first vertex slot
  int FacePtr = 0;    // the current model's first face slot
  int ModelPos = 0;   // number of ModelEnd calls
  int ColorPos = 0;   // next entry of colpos
  int VertexPos = 0;  // next free vertex slot
  int FacePos = 0;    // next free face slot
  // Scratch of Init while it reads the built-in model data.
  int col = 0;
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
  std::array<int, 50> colpos{};  // colour block number -> palette slot
  float y = 0.0f, z = 0.0f;
  float v2 = 0.0f, v3 = 0.0f;
  std::string txt;
  float data = 0.0f;
  std::string out;

  // Loads a model file of any kind; the lower-cased extension chooses the
  // reader: "vox", "obj", "b3d", "my3d", "fbx", and the model file reader
  // for every other. Returns what that reader returns.
  int LoadModel(const std::string& path);
  // The model file reader: the model index that the file yields, or -1
  // after printing "Error loading " and the path.
  int LoadModelFile(const std::string& path);
  // Reads a model file held in the stream; path names it in the models'
  // filename and in the failure line.
  int LoadModelFile(TReadStream& stream, const std::string& path);

  // ---- Foreign model files ----------------------------------------------------
  // Each Load* opens the file and hands it to its Read*, which reads from
  // memory; a file that cannot be opened gives 0. A bad file builds what it
  // holds before the fault and never leaves a model half-built.

  // MagicaVoxel: one voxel model (type 12) per voxel, merged into the voxel
  // models of the store. Always 0.
  int LoadVOXModel(const std::string& path);
  int ReadVOXModel(TReadStream& in);
  // Wavefront OBJ vertices and polygons: one mesh in two greys; its index,
  // or 0 for a file without faces.
  int LoadOBJModel(const std::string& path);
  int ReadOBJModel(TReadStream& in, const std::string& path);
  // The first field of text up to separator[0]; `out` takes the rest.
  std::string GetCommand(const std::string& text, const std::string& separator);
  // The simple mesh file: one mesh per surface; the last one's index, or 0.
  int LoadMy3dModel(const std::string& path);
  int ReadMy3dModel(TReadStream& in, const std::string& path);
  // FBX files are recognised and not read: 0.
  int LoadFBXModel(const std::string& path);
  // B3D: one mesh per triangle set; the last one's index, 0 when the file
  // builds nothing, -1 when a mesh is too large.
  int LoadB3DModel(const std::string& path);
  int ReadB3DModel(TReadStream& in, const std::string& path);

  // The B3D chunk walk: a stack of the open chunks' end positions.
  int b3dSetFile(TReadStream* stream);
  int b3dReadByte();
  int b3dReadInt();
  float b3dReadFloat();
  // Up to a zero byte or the end of the innermost open chunk.
  std::string b3dReadString();
  // Reads a chunk header and opens the chunk; returns its tag.
  std::string b3dReadChunk();
  // Moves to the innermost open chunk's end and closes it.
  int b3dExitChunk();
  // Bytes left in the innermost open chunk (negative once read past it).
  int64_t b3dChunkSize() const;
  // Reads the chunks of the innermost open chunk; that level's result.
  int b3dReadChunks(const std::string& path, const std::string& indent);
  static constexpr int kB3dStack = 100;
  std::array<int64_t, kB3dStack> b3d_stack{};  // entry 0 unused
  TReadStream* b3d_file = nullptr;
  int b3d_tos = 0;
  int b3d_trianglecount = 0;

  // Makes index the current model and puts a new model into Models[index].
  int ModelBegin(int index, const std::string& name, int nType);
  int ModelEnd();
  // The reader's convention: a model at the next free index, then closed
  // so that the next one follows it. Returns the model's index.
  int BeginNextModel(const std::string& name, int nType);
  int EndNextModel();

  // The highest vertex y of the model, at least 0.
  float GetHeightFrom0(int model) const;
  int AddColorf(float red, float green, float blue, float alpha);
  int AddColori(int red, int green, int blue, int alpha);
  int AddVertex(int index, float x, float y, float z);
  int IncVertex() {
    VertexPos++;
    VertexCount++;
    return 0;
  }
  int VertexBegin();
  int VertexEnd();
  // Face slot index with corners k + base (summed as floats, truncated).
  int AddFace(int index, int base, float k1, float k2, float k3, int c1, int c2, int c3);
  int AddFaceUV(int index, int base, float k1, float k2, float k3, int c1, int c2, int c3,
                float tx1, float ty1, float tx2, float ty2, float tx3, float ty3);
  int IncFace() {
    FacePos++;
    FaceCount++;
    return 0;
  }

  // A reader grows the pools to hold slot `last`, in the steps that AddVertex
  // and AddFace take, and then puts each record into its slot without a check.
  void GrowVertexPools(int last) {
    if (last >= MAX_VERTEXES) ResizeVertexPools(last);
  }
  void GrowFacePools(int last) {
    if (last >= MAX_FACES) ResizeFacePools(last);
  }
  void PutVertex(int index, float x, float y, float z) {
    TVertexSel& v = Vertexes.Put(index);
    v.x = x;
    v.y = y;
    v.z = z;
    TVertexes.Put(index);
    RVertexes.Put(index);
    AVertexes.Put(index);
  }
  // The face's texture coordinates keep their defaults; the caller sets them.
  TFaceVertex& PutFace(int index, int base, float k1, float k2, float k3, int c1, int c2, int c3) {
    TFaceVertex& f = FaceVerts.Put(index);
    FaceSelect.Put(index);
    TFaceColor& c = FaceCols.Put(index);
    FaceListOpen[size_t(index)] = 0;
    FaceVisible[size_t(index)] = 1;
    Faces.Put(index);
    const float fbase = float(base);
    f.v1 = Int(k1 + fbase);
    f.v2 = Int(k2 + fbase);
    f.v3 = Int(k3 + fbase);
    c.col1 = c1;
    c.col2 = c2;
    c.col3 = c3;
    return f;
  }
  // Makes room in the pools for that many more vertices and faces, so that a
  // reader that knows its sizes grows them once.
  void ReservePools(int vertices, int faces);
  int FaceBegin();
  int FaceEnd();
  // Builds the built-in models 0..5 from the built-in model data.
  int Init();

 private:
  TModel* Current() const { return ModelAt(ModelPtr); }
  void ResizeVertexPools(int last);
  void ResizeFacePools(int last);
};

extern TmodelData ModelData;

// Unit start-up: runs once; allocates the store and builds the built-in models.
int InitModels();
// A new builder holding the six built-in models; with ResetModelStore the
// store is back as the start-up left it.
void ResetModelData();
