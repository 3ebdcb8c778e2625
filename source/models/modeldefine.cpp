/*
 * Defines the global model store and puts it into its starting state. InitModelDefine does so
 * once, through ResetModelStore, which can also be called later to throw every model away. The
 * pools have no slots until the first reset, so that must come before anything indexes them. A
 * reset restores the limits and counters, rebuilds the pools from those limits, clears the GUID
 * and palette indexes that refer to them, and finally resets the editor's globals.
 */
#include "source/models/modeldefine.h"

// TModel's shared_ptr fields name classes of other units; their deleters are
// captured where such a record is made, so the store needs no definitions.

std::vector<std::unique_ptr<TModel>> Models;
TPool<TVertexSel> Vertexes;
TPool<TVertex> TVertexes;
TPool<TVertex> RVertexes;
TPool<TVertex> AVertexes;
std::vector<float> BendVertexes;
TPool<TFaceVertex> FaceVerts;
TPool<TFaceVertex> FaceSelect;
TPool<TFaceColor> FaceCols;
TPool<TFaces> Faces;
std::vector<int> FaceListOpen;
std::vector<int> FaceVisible;
TPool<TRGBAColor> Colors;
TPool<TVertexSel> UVertexes;
TPool<TFaceColor> UFaceCols;
std::vector<int> SaveCol;
std::vector<int> SaveColRef;
std::array<std::shared_ptr<TStorm>, kStormPools> Storm;

int MAX_MODELS = 100;
int MAX_VERTEXES = 2000;
int MAX_FACES = 500;
int MAX_COLORS = 100;
int ColorCount = 0;
unsigned ModelStoreGeneration = 0;
int VertexCount = 0;
int FaceCount = 0;
int ObjectCount = 0;

TVertex VertexMin, VertexMax, VertexMid, RVertexMin, RVertexMax, RVertexMid, GLVertexMid;

// These globals have no initialisers and start at zero; values such as CurrentViewType 2 or the
// snap points' -1 arrive with the first reset.
int ShowVertexNumbers, CurrentPick, gSnapOn, gVoxelOn, CurrentGroupModifier, GroupModifierActive,
    VertexSelect, BackgroundCol;
int CurrentViewType;
int BackgroundGrid;
int gSnapX, gSnapY, gSnapZ, gSnapX1, gSnapY1, gSnapZ1, CurrentUndoModel, CurrentUndoColModel;
int TextureMapXRes, TextureMapYRes;
std::string TextureImageName, TextureMapFilename;
std::shared_ptr<TDrawImage> TextureMapImage;
double outxRot, outzrot;
float tempAxisX, tempAxisY, tempAxisZ, tempAxisX2, tempAxisY2, tempAxisZ2,
    surfaceNormalX, surfaceNormalY, surfaceNormalZ, vectorNormalX, vectorNormalY, vectorNormalZ,
    boneMoveDiffX, boneMoveDiffY, boneMoveDiffZ, boneFrontX, boneFrontY, boneSideX, boneSideY,
    boneTopX, boneTopY;

namespace {

void ResetEditorState() {
  ShowVertexNumbers = CurrentPick = gSnapOn = gVoxelOn = CurrentGroupModifier = 0;
  GroupModifierActive = VertexSelect = BackgroundCol = 0;
  CurrentViewType = 2;
  BackgroundGrid = 1;
  gSnapX = gSnapY = gSnapZ = gSnapX1 = gSnapY1 = gSnapZ1 = -1;
  CurrentUndoModel = CurrentUndoColModel = -1;
  TextureMapXRes = 42;
  TextureMapYRes = 27;
  TextureImageName.clear();
  TextureMapFilename.clear();
  TextureMapImage.reset();
  outxRot = outzrot = 0.0;
  for (float* f : {&tempAxisX, &tempAxisY, &tempAxisZ, &tempAxisX2, &tempAxisY2,
                   &tempAxisZ2, &surfaceNormalX, &surfaceNormalY, &surfaceNormalZ, &vectorNormalX,
                   &vectorNormalY, &vectorNormalZ, &boneMoveDiffX, &boneMoveDiffY, &boneMoveDiffZ,
                   &boneFrontX, &boneFrontY, &boneSideX, &boneSideY, &boneTopX, &boneTopY}) {
    *f = 0.0f;
  }
}

}  // namespace

void ResetModelStore() {
  // Counted up and not put back with the other counters, so a holder of copied faces can tell that
  // its copy predates the reset.
  ++ModelStoreGeneration;
  MAX_MODELS = 100;
  MAX_VERTEXES = 2000;
  MAX_FACES = 500;
  MAX_COLORS = 100;
  ColorCount = VertexCount = FaceCount = ObjectCount = 0;

  // A default TVertex is (1, 1, 1), so the boxes and centres restart there and not at the origin.
  for (TVertex* v : {&VertexMin, &VertexMax, &VertexMid, &RVertexMin, &RVertexMax, &RVertexMid,
                     &GLVertexMid}) {
    *v = TVertex();
  }
  // The limits above must be restored before this point, because they size the pools. Arrays
  // addressed by the same vertex or face slot get the same length, so one slot number is valid in
  // all of them.
  Colors.Reset(MAX_COLORS);
  Vertexes.Reset(MAX_VERTEXES);
  FaceListOpen.assign(size_t(MAX_FACES), 0);
  FaceVerts.Reset(MAX_FACES);
  FaceSelect.Reset(MAX_FACES);
  FaceVisible.assign(size_t(MAX_FACES), 0);
  FaceCols.Reset(MAX_FACES);
  // Clearing first destroys every model; resize alone would keep those in the first 100 slots. Raw
  // pointers from ModelAt are invalid afterwards.
  Models.clear();
  Models.resize(size_t(MAX_MODELS));
  TVertexes.Reset(MAX_VERTEXES);
  RVertexes.Reset(MAX_VERTEXES);
  AVertexes.Reset(MAX_VERTEXES);
  BendVertexes.assign(size_t(MAX_VERTEXES), 0.0f);
  Faces.Reset(MAX_FACES);
  UVertexes.Reset(MAX_VERTEXES);
  UFaceCols.Reset(MAX_FACES);
  SaveCol.assign(kSaveColSize, 0);
  SaveColRef.assign(kSaveColSize, 0);
  for (auto& pool : Storm) pool.reset();
  ClearGuidIndex();
  // The index must be emptied along with Colors, or it would still refer to palette entries that
  // are gone.
  ClearPaletteIndex();
  ResetEditorState();
}

int InitModelDefine() {
  static bool started = false;
  // Later calls return here, so starting the unit again does not wipe models already loaded.
  if (started) return 0;
  started = true;
  ResetModelStore();
  return 0;
}
