// The model store: the model records and the global pools that hold the
// geometry of every model, addressed by global slot number.
//
// A model (`TModel`, in `Models` at its model index) owns one inclusive range
// of vertex slots and one of face slots; its faces name their corners by
// global vertex slot and their colours by slot of the shared palette
// `Colors`. Nothing is ever freed during a run: the pools only grow.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "source/models/stormdefine.h"

class TDrawImage;
class TStorm;
class TBone;
class TPose;
class TAnimTimeline;

// Fixed table sizes of the records.
constexpr int kAnimChannels = 5;       // TAnim channels of a model or member
constexpr int kGroupSlots = 131;       // members of a group
constexpr int kTreeParts = 4;          // parts of a tree
constexpr int kMaxTreeInstances = 10000;  // instances of one tree part a file may ask for
constexpr int kTreeProfileRows = 3;
constexpr int kTreeProfileSamples = 100;
constexpr int kGlyphSlots = 96;        // character codes 32..127
constexpr int kSaveColSize = 2049;     // entries of SaveCol and SaveColRef
constexpr int kTempVertexPoints = 2124;
constexpr int kStormPools = 4;

// ---- Records ----------------------------------------------------------------

struct TVertex {
  float x = 1.0f, y = 1.0f, z = 1.0f;
  // Copies src; a null src changes nothing.
  void Copy(const TVertex* src);
};

struct TVertexSel {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  int sel = 0, sel2 = 0;  // the editor's selection marks
  float weight = 0.0f;    // weight of the editor's deformers
  float xtra = 0.0f;
};

struct TVertexCol {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  int col = 0;
};

struct TFaceVertex {
  int v1 = 0, v2 = 0, v3 = 0;  // global vertex slots
  float tx1 = 0.0f, ty1 = 0.0f, tx2 = 1.0f, ty2 = 0.0f, tx3 = 0.0f, ty3 = 1.0f;
  float v1nx = 0.0f, v1ny = 0.0f, v1nz = 0.0f;
};

struct TFaceColor {
  int col1 = 0, col2 = 0, col3 = 0;  // palette slots per corner
};

struct TRGBAColor {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;  // 0..1
  void SetCol(float red, float green, float blue, float alpha);
};

struct TFaces {
  int16_t triangle = 0;
};

// One anim channel of a model or group member.
struct TAnim {
  int speed = 0;  // the channel runs only while speed > 0
  float fSpeed = 0.0f;
  float scale = 1.0f;
  float offset = 0.0f;
  int wave = 0;
  int reverse = 0;
  int send = 0;
  int timeoffset = 0;
  // Copies every field of src; a null src changes nothing.
  void copy(const TAnim* src);
};

// The five anim channels of a model or group member, held in the record
// itself: loading a model made five allocations for them before. A channel
// is present or absent, and an absent one reads as null. ModelBegin makes
// all five of a model; a member has none until its table names them.
class TAnimChannels {
 public:
  // Channel k (0..4), or null while it is absent.
  TAnim* operator[](size_t k) { return Has(k) ? &anims_[k] : nullptr; }
  const TAnim* operator[](size_t k) const { return Has(k) ? &anims_[k] : nullptr; }
  // Makes channel k present with the defaults and returns it.
  TAnim& Make(size_t k) {
    anims_[k] = TAnim();
    present_ = uint8_t(present_ | 1u << k);
    return anims_[k];
  }
  void Drop(size_t k) { present_ = uint8_t(present_ & ~(1u << k)); }

 private:
  bool Has(size_t k) const { return (present_ >> k & 1u) != 0; }
  std::array<TAnim, kAnimChannels> anims_;
  uint8_t present_ = 0;  // bit k: channel k is present
};

// A de-duplicating point list.
struct TTempVertex {
  int count = -1;  // index of the last point
  float x[kTempVertexPoints] = {};
  float y[kTempVertexPoints] = {};
  float z[kTempVertexPoints] = {};
  // Index of the stored point equal to (x, y, z), else -1.
  int GetVertex(float px, float py, float pz) const;
  // Index of the point, appended when new; -1 when the list is full.
  int AddVertex(float px, float py, float pz);
};

struct TTreePart {
  int model = -1;  // model index of the part's mesh
  int visible = 1;
  int ysizetype = 0, ysizefrom = 10, ysizeto = 80;
  int xzsizetype = 0, xzsizefrom = 10, xzsizeto = 80;
  int xbend = 0, zbend = 0, ybendstart = 20, ybendend = 30;
  int twist = 0, count = 1, ystart = 0, yEnd = 0;
  float red = 0.0f, green = 0.0f, blue = 0.0f;
  float red3 = 1.0f, green3 = 1.0f, blue3 = 1.0f;
  int profile[5] = {};  // the five control values of the part's profile
  int rndFactor = 0;
  // profile[k] = pk truncated toward zero.
  void Set(float p0, float p1, float p2, float p3, float p4);
};

struct TTree {
  int seed = 0;
  int age = 0;
  std::array<std::unique_ptr<TTreePart>, kTreeParts> Part;
  float profile[kTreeProfileRows][kTreeProfileSamples] = {};
  // Fills row `row` (0..2) from five percentages in four ramps of 25
  // samples; other rows change nothing.
  void FillProfile(int row, float c0, float c1, float c2, float c3, float c4);
};

// The character table of a model font; index = character code - 32.
struct TFontDefine {
  int model[kGlyphSlots] = {};
  int boldModel[kGlyphSlots] = {};
  int selection[kGlyphSlots] = {};
  int fontAscender = 20;
  int fontCapsline = 5;
  int fontDescender = 15;
  int fontXHeight = 40;
  int fontCrossline1 = 10;
  int fontCrossline2 = 15;
  int fontCharWidth = 20;
  // Empties the table: no glyph models, nothing selected.
  void Init();
  // Copies the three tables of src (not the metrics); null changes nothing.
  void copy(const TFontDefine* src);
};

// One placed member of a group model, with its own material block.
struct TGroup {
  TGroup();
  int Model = 0;
  int AnimCount = -1;
  TAnimChannels AnimGroup;
  TVertex Scale, Rotate, BRotate, Move;
  int StormLastEmit = 0;  // the clock at creation
  int Visible = 1;
  int Deleted = 0;
  int isLight = 0, isFauxLight = 0, isGlass = 0;
  int image1x = 0, image1y = 0, image1width = 0, image1height = 0;
  int image2x = 99, image2y = 99, image2width = 0, image2height = 0;
  int is2Sided = 0;
  int castShadow = 1;
  float alpha = 1.0f;
  int alphaOn = 0;
  int material = 0, data1 = 0, data2 = 0, data3 = 0, data4 = 0, smooth = 0, Invert = 0, Raise = 0,
      SAlpha = 0, SSS = 0, SSScatter = 0, SSBounce = 0, bump = 0, fade = 0;
  int red2 = 255, green2 = 255, blue2 = 255;
  float red3 = 1.0f, green3 = 1.0f, blue3 = 1.0f;
  int reflect = 0, shine = 0, surface = 0;
  // Channels 0..2 take a, b, c and AnimCount takes count, unless any is null.
  void CopyAnim(int count, const TAnim* a, const TAnim* b, const TAnim* c);
};

// Model kinds (nType).
enum ModelKind {
  MODEL_MESH = 0,
  MODEL_GROUP = 1,
  MODEL_IMAGE = 2,
  MODEL_BONES = 4,
  MODEL_LIGHT = 7,
  MODEL_TREE = 8,
  MODEL_WIND = 9,
  MODEL_STORM = 10,
  MODEL_FONT = 11,
  MODEL_VOXEL = 12,
  MODEL_POSED = 13,
  MODEL_TIMELINE = 14,
};

class TModel {
 public:
  TModel();
  ~TModel();
  TModel(const TModel&) = delete;
  TModel& operator=(const TModel&) = delete;

  // A new GUID unless `locked`: local date, time and a clock number,
  // unique within the run. A model in the store takes its GUID through
  // SetModelGuid or StampModelGuid, so that FindModelByGuid sees it.
  void SetGuid();
  void CopyAnim(int count, const TAnim* a, const TAnim* b, const TAnim* c);

  std::string name;
  std::string GUIDin;  // the GUID that the reader gave the model
  std::string GUID;
  std::string filename;
  std::string date;
  std::string time;
  int modified = 0;
  int nType = 0;
  int AnimCount = -1;  // channels 0..AnimCount are applied
  TAnimChannels AnimModel;
  std::shared_ptr<TAnimTimeline> TimeLine;
  std::shared_ptr<TPose> Pose;
  TVertex Axis;  // pivot
  int FaceStart = 0;
  int FaceEnd = 0;
  int FacePointer = 0;
  int VertexStart = 0;
  int VertexEnd = 0;
  int LOD = 127;
  int alphaOn = 0;
  float bend = 0.0f;
  float bendjitter = 0.0f;
  float bendjitterspeed = 5.0f;
  std::shared_ptr<TBone> BoneSystem;
  std::shared_ptr<TBone> CurrentBone;
  int CurrentBoneRef = 0;
  std::array<std::unique_ptr<TGroup>, kGroupSlots> GroupObjects;
  int GroupObjectCount = -1;
  int GroupObjectSelect = -1;
  std::unique_ptr<TTree> TreeObject;
  std::unique_ptr<TStormDefine> StormDefs;
  std::unique_ptr<TFontDefine> FontDefs;
  int Visible = 0;
  int ListOpen = 0;
  int Deleted = 0;
  int Saved = 0;  // the writer's object number of the model
  int isLight = 0;
  int isFauxLight = 0;
  int isGlass = 0;
  int is2Sided = 0;
  int image1x = 0, image1y = 0, image1width = 0, image1height = 0;
  int image2x = 99, image2y = 99, image2width = 0, image2height = 0;
  int castShadow = 1;
  float alpha = 1.0f;
  int material = 0;
  int data1 = 0, data2 = 0, data3 = 0, data4 = 0;
  int smooth = 0;
  int Invert = 0;
  int raise = 0;
  int SAlpha = 0;
  int SSS = 0;
  int SSScatter = 0;
  int SSBounce = 0;
  int bump = 0;
  int fade = 0;
  int reflect = 0;
  int shine = 0;
  int surface = 0;
  int red2 = 255, green2 = 255, blue2 = 255;
  float boneLength = 1.0f;
  int locked = 0;  // 1: SetGuid leaves GUID alone
  float heightFrom0 = 0.0f;
};

// ---- Pools ------------------------------------------------------------------

// A pool of records kept by value and addressed by global slot. A slot is
// empty until a record is put into it; an empty slot reads as a record with
// the defaults. Growing keeps every slot and adds empty ones.
template <class T>
class TPool {
 public:
  int Size() const { return int(items_.size()); }
  bool Has(int i) const { return i >= 0 && i < Size() && filled_[size_t(i)]; }
  // The lowest empty slot below n, else n.
  int FirstEmpty(int n) const {
    const size_t below = size_t(std::clamp(n, 0, Size()));
    if (below == 0) return n;
    const void* empty = std::memchr(filled_.data(), 0, below);
    return empty ? int(static_cast<const uint8_t*>(empty) - filled_.data()) : n;
  }
  T& operator[](int i) { return items_[size_t(i)]; }
  const T& operator[](int i) const { return items_[size_t(i)]; }
  // Puts a new record into slot i and returns it.
  T& Put(int i) {
    items_[size_t(i)] = T();
    filled_[size_t(i)] = 1;
    return items_[size_t(i)];
  }
  // Empties slot i.
  void Drop(int i) {
    items_[size_t(i)] = T();
    filled_[size_t(i)] = 0;
  }
  void Resize(int n) {
    items_.resize(size_t(n));
    filled_.resize(size_t(n), 0);
  }
  // Room for n slots, so that growing up to n moves nothing.
  void Reserve(int n) {
    items_.reserve(size_t(n));
    filled_.reserve(size_t(n));
  }
  // n empty slots.
  void Reset(int n) {
    items_.assign(size_t(n), T());
    filled_.assign(size_t(n), 0);
  }

 private:
  std::vector<T> items_;
  std::vector<uint8_t> filled_;
};

extern std::vector<std::unique_ptr<TModel>> Models;
extern TPool<TVertexSel> Vertexes;   // model space
extern TPool<TVertex> TVertexes;     // per-draw transformed copy
extern TPool<TVertex> RVertexes;     // per-draw rotated copy
extern TPool<TVertex> AVertexes;     // animated or wind-bent copy
extern std::vector<float> BendVertexes;  // wind-bend weight per vertex
extern TPool<TFaceVertex> FaceVerts;
extern TPool<TFaceVertex> FaceSelect;
extern TPool<TFaceColor> FaceCols;
extern TPool<TFaces> Faces;
extern std::vector<int> FaceListOpen;
extern std::vector<int> FaceVisible;  // 1: the face is shown
extern TPool<TRGBAColor> Colors;      // the shared palette
extern TPool<TVertexSel> UVertexes;   // the editor's undo copies
extern TPool<TFaceColor> UFaceCols;
extern std::vector<int> SaveCol;      // the writer's and reader's colour maps
extern std::vector<int> SaveColRef;
extern std::array<std::shared_ptr<TStorm>, kStormPools> Storm;

extern int MAX_MODELS;
extern int MAX_VERTEXES;
extern int MAX_FACES;
extern int MAX_COLORS;
extern int ColorCount;
extern int VertexCount;
extern int FaceCount;
extern int ObjectCount;  // number of models defined

// Bounding boxes and selection centre kept by the editor.
extern TVertex VertexMin, VertexMax, VertexMid, RVertexMin, RVertexMax, RVertexMid, GLVertexMid;

// The model editor's state. CurrentPick holds a TPickMode.
enum TPickMode { kVertexPick = 0, kEdgePick = 1, kFacePick = 2, kModelPick = 3, kConnectedPick = 4 };
extern int ShowVertexNumbers, CurrentPick, gSnapOn, gVoxelOn, CurrentGroupModifier,
    GroupModifierActive, VertexSelect, BackgroundCol;
extern int CurrentViewType;
extern int BackgroundGrid;
extern int gSnapX, gSnapY, gSnapZ, gSnapX1, gSnapY1, gSnapZ1, CurrentUndoModel, CurrentUndoColModel;
extern int TextureMapXRes, TextureMapYRes;
extern std::string TextureImageName, TextureMapFilename;
// The models' texture atlas, an image of the 2D layer; the editor's plot loads it.
extern std::shared_ptr<TDrawImage> TextureMapImage;
extern double outxRot, outzrot;  // YRotate's results
extern float tempAxisX, tempAxisY, tempAxisZ, tempAxisX2, tempAxisY2, tempAxisZ2,
    surfaceNormalX, surfaceNormalY, surfaceNormalZ, vectorNormalX, vectorNormalY, vectorNormalZ,
    boneMoveDiffX, boneMoveDiffY, boneMoveDiffZ, boneFrontX, boneFrontY, boneSideX, boneSideY,
    boneTopX, boneTopY;

// The model at index, or null for an index outside `Models` or an empty slot.
inline TModel* ModelAt(int index) {
  return index >= 0 && index < int(Models.size()) ? Models[size_t(index)].get() : nullptr;
}

// Puts the colour (components 0..255) into the palette and returns its slot:
// the lowest entry that reads back the same, else the first free entry,
// else a new one. The palette keeps an index over its entries, so they
// change only through AddColor, Colors.Drop and ResetModelStore.
int AddColor(int r, int g, int b, int a);
// Forgets the palette's index: the palette is empty.
void ClearPaletteIndex();

// ---- Models by GUID -----------------------------------------------------------
// A file's "moid" names a model that an earlier load may hold; the store keeps
// its models' GUIDs in an index so that finding one costs no walk of the store.

// Sets the GUID of the model at index and enters it into the index.
void SetModelGuid(int index, const std::string& guid);
// TModel::SetGuid on the model at index (a locked model keeps its GUID), then
// enters the GUID into the index.
void StampModelGuid(int index);
// The first model from index 5 below ObjectCount, not deleted, whose GUID is
// guid; -1 when there is none. An empty GUID names no model.
int FindModelByGuid(std::string_view guid);
// Forgets every entry: the store has no models.
void ClearGuidIndex();

// Unit start-up: runs once, allocating the pools.
int InitModelDefine();
// Puts the pools, counters and editor state back to their start-up values:
// no models, empty pools at their first sizes, an empty palette.
void ResetModelStore();
// Counts the resets: what keeps a copy of a model's faces knows by it that
// the model it copied may be gone, even where a new one has its place and
// sizes.
extern unsigned ModelStoreGeneration;
