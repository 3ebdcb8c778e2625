// The six built-in models (the axis arrows, the three single-axis arrows, the
// centre axis and a small tree), kept as a compiled-in sequence of typed values that Init reads
// front to back.
#include <cstdint>

#include "platform/system/runtime.h"
#include "source/models/models.h"

namespace {

// Turns a flat array of tagged values into meshes through a small marker-driven parser. Marker
// integers divide the array into models and, inside them, colour, vertex and face blocks.
// TDataCursor hands out one value at a time, and Init decides from each marker what the following
// values mean. Init keeps the value last read in the member data, which its nested loops all test,
// so an end marker met deep inside also steers the loops around it. Within a model the colours
// must come before the faces, because a face looks its colour up in colpos.
struct TDataValue {
  enum Kind : uint8_t { kInt, kFloat, kString } kind;
  int i;
  float f;
  const char* s;
};

// These three build a table entry with the fields of the other kinds zeroed, so the cursor must
// look at kind before it takes a value.
constexpr TDataValue I(int v) { return {TDataValue::kInt, v, 0.0f, nullptr}; }
constexpr TDataValue F(float v) { return {TDataValue::kFloat, 0, v, nullptr}; }
constexpr TDataValue S(const char* v) { return {TDataValue::kString, 0, 0.0f, v}; }

// Init compares the markers as floats. That is exact because whole numbers of this size, below
// 2^24, convert to float without rounding. No coordinate, colour or vertex number in the table
// comes near them.
constexpr int kModelStart = -999999;
constexpr int kColourBlock = -999998;
constexpr int kVertexBlock = -999997;
constexpr int kFaceBlock = -999996;
constexpr int kModelEnd = -999995;
constexpr int kColourBlockEnd = -999994;
constexpr int kVertexBlockEnd = -999993;
constexpr int kFaceBlockEnd = -999992;
// This must stay the greatest of the markers, since IsRecord treats whatever lies above it as
// data. A new marker therefore belongs below -999999, not at -999990.
constexpr int kDataEnd = -999991;

// Colour records r, g, b, a; vertex records x, y, z; face records three
// vertex numbers (0 = the model's first vertex) and a colour number.
const TDataValue kBuiltinModelData[] = {
    // axis
    I(kModelStart), S("axis"),
    I(kColourBlock),
    F(1.0f), F(0.0f), F(0.0f), F(1.0f),
    F(0.0f), F(1.0f), F(0.0f), F(1.0f),
    F(0.0f), F(0.0f), F(1.0f), F(1.0f),
    I(kColourBlockEnd),
    I(kVertexBlock),
    F(0.02f), F(0.0f), F(0.0f),
    F(-0.02f), F(0.0f), F(0.0f),
    F(0.0f), F(1.0f), F(0.0f),
    F(0.12f), F(0.75f), F(0.0f),
    F(-0.12f), F(0.75f), F(0.0f),
    F(0.0f), F(0.02f), F(0.0f),
    F(0.0f), F(-0.02f), F(0.0f),
    F(1.0f), F(0.0f), F(0.0f),
    F(0.75f), F(0.12f), F(0.0f),
    F(0.75f), F(-0.12f), F(0.0f),
    F(0.0f), F(0.0f), F(0.02f),
    F(0.0f), F(0.0f), F(-0.02f),
    F(0.0f), F(1.0f), F(0.0f),
    F(0.0f), F(0.75f), F(0.12f),
    F(0.0f), F(0.75f), F(-0.12f),
    F(0.0f), F(0.0f), F(0.02f),
    F(0.0f), F(0.0f), F(-0.02f),
    F(1.0f), F(0.0f), F(0.0f),
    F(0.75f), F(0.0f), F(0.12f),
    F(0.75f), F(0.0f), F(-0.12f),
    F(0.02f), F(0.0f), F(0.0f),
    F(-0.02f), F(0.0f), F(0.0f),
    F(0.0f), F(0.0f), F(1.0f),
    F(0.12f), F(0.0f), F(0.75f),
    F(-0.12f), F(0.0f), F(0.75f),
    F(0.0f), F(0.02f), F(0.0f),
    F(0.0f), F(-0.02f), F(0.0f),
    F(0.0f), F(0.0f), F(1.0f),
    F(0.0f), F(0.12f), F(0.75f),
    F(0.0f), F(-0.12f), F(0.75f),
    I(kVertexBlockEnd),
    I(kFaceBlock),
    I(0), I(1), I(2), I(1),
    I(2), I(3), I(4), I(1),
    I(5), I(6), I(7), I(0),
    I(7), I(8), I(9), I(0),
    I(10), I(11), I(12), I(1),
    I(12), I(13), I(14), I(1),
    I(15), I(16), I(17), I(0),
    I(17), I(18), I(19), I(0),
    I(20), I(21), I(22), I(2),
    I(22), I(23), I(24), I(2),
    I(25), I(26), I(27), I(2),
    I(27), I(28), I(29), I(2),
    I(kFaceBlockEnd),
    I(kModelEnd),
    // z axis
    I(kModelStart), S("z axis"),
    I(kColourBlock),
    F(0.0f), F(0.0f), F(1.0f), F(1.0f),
    I(kColourBlockEnd),
    I(kVertexBlock),
    F(0.02f), F(0.0f), F(0.0f),
    F(-0.02f), F(0.0f), F(0.0f),
    F(0.0f), F(0.0f), F(1.0f),
    F(0.12f), F(0.0f), F(0.75f),
    F(-0.12f), F(0.0f), F(0.75f),
    F(0.0f), F(0.02f), F(0.0f),
    F(0.0f), F(-0.02f), F(0.0f),
    F(0.0f), F(0.0f), F(1.0f),
    F(0.0f), F(0.12f), F(0.75f),
    F(0.0f), F(-0.12f), F(0.75f),
    I(kVertexBlockEnd),
    I(kFaceBlock),
    I(0), I(1), I(2), I(0),
    I(2), I(3), I(4), I(0),
    I(5), I(6), I(7), I(0),
    I(7), I(8), I(9), I(0),
    I(0), I(2), I(1), I(0),
    I(2), I(4), I(3), I(0),
    I(5), I(7), I(6), I(0),
    I(7), I(9), I(8), I(0),
    I(kFaceBlockEnd),
    I(kModelEnd),
    // y axis
    I(kModelStart), S("y axis"),
    I(kColourBlock),
    F(0.0f), F(1.0f), F(0.0f), F(1.0f),
    I(kColourBlockEnd),
    I(kVertexBlock),
    F(0.02f), F(0.0f), F(0.0f),
    F(-0.02f), F(0.0f), F(0.0f),
    F(0.0f), F(1.0f), F(0.0f),
    F(0.12f), F(0.75f), F(0.0f),
    F(-0.12f), F(0.75f), F(0.0f),
    F(0.0f), F(0.0f), F(0.02f),
    F(0.0f), F(0.0f), F(-0.02f),
    F(0.0f), F(1.0f), F(0.0f),
    F(0.0f), F(0.75f), F(0.12f),
    F(0.0f), F(0.75f), F(-0.12f),
    I(kVertexBlockEnd),
    I(kFaceBlock),
    I(0), I(1), I(2), I(0),
    I(2), I(3), I(4), I(0),
    I(5), I(6), I(7), I(0),
    I(7), I(8), I(9), I(0),
    I(0), I(2), I(1), I(0),
    I(2), I(4), I(3), I(0),
    I(5), I(7), I(6), I(0),
    I(7), I(9), I(8), I(0),
    I(kFaceBlockEnd),
    I(kModelEnd),
    // x axis
    I(kModelStart), S("x axis"),
    I(kColourBlock),
    F(1.0f), F(0.0f), F(0.0f), F(1.0f),
    I(kColourBlockEnd),
    I(kVertexBlock),
    F(0.0f), F(0.02f), F(0.0f),
    F(0.0f), F(-0.02f), F(0.0f),
    F(1.0f), F(0.0f), F(0.0f),
    F(0.75f), F(0.12f), F(0.0f),
    F(0.75f), F(-0.12f), F(0.0f),
    F(0.0f), F(0.0f), F(0.02f),
    F(0.0f), F(0.0f), F(-0.02f),
    F(1.0f), F(0.0f), F(0.0f),
    F(0.75f), F(0.0f), F(0.12f),
    F(0.75f), F(0.0f), F(-0.12f),
    I(kVertexBlockEnd),
    I(kFaceBlock),
    I(0), I(1), I(2), I(0),
    I(2), I(3), I(4), I(0),
    I(5), I(6), I(7), I(0),
    I(7), I(8), I(9), I(0),
    I(0), I(2), I(1), I(0),
    I(2), I(4), I(3), I(0),
    I(5), I(7), I(6), I(0),
    I(7), I(9), I(8), I(0),
    I(kFaceBlockEnd),
    I(kModelEnd),
    // center axis
    I(kModelStart), S("center axis"),
    I(kColourBlock),
    F(0.8f), F(0.8f), F(0.5f), F(0.75f),
    F(0.8f), F(0.4f), F(0.4f), F(0.75f),
    F(0.4f), F(0.8f), F(0.4f), F(0.75f),
    F(0.4f), F(0.4f), F(0.8f), F(0.75f),
    I(kColourBlockEnd),
    I(kVertexBlock),
    F(0.2f), F(0.0f), F(0.0f),
    F(0.0f), F(0.2f), F(0.0f),
    F(0.0f), F(0.0f), F(0.2f),
    F(0.0f), F(0.0f), F(0.0f),
    F(0.16f), F(0.02f), F(0.0f),
    F(0.16f), F(-0.02f), F(0.0f),
    F(0.16f), F(0.0f), F(0.02f),
    F(0.16f), F(0.0f), F(-0.02f),
    F(0.0f), F(0.16f), F(0.02f),
    F(0.0f), F(0.16f), F(-0.02f),
    F(0.02f), F(0.16f), F(0.0f),
    F(-0.02f), F(0.16f), F(0.0f),
    F(0.02f), F(0.0f), F(0.16f),
    F(-0.02f), F(0.0f), F(0.16f),
    F(0.0f), F(0.02f), F(0.16f),
    F(0.0f), F(-0.02f), F(0.16f),
    I(kVertexBlockEnd),
    I(kFaceBlock),
    I(3), I(3), I(0), I(0),
    I(3), I(3), I(1), I(0),
    I(3), I(3), I(2), I(0),
    I(0), I(4), I(5), I(1),
    I(0), I(6), I(7), I(1),
    I(1), I(8), I(9), I(2),
    I(1), I(10), I(11), I(2),
    I(2), I(12), I(13), I(3),
    I(2), I(14), I(15), I(3),
    I(kFaceBlockEnd),
    I(kModelEnd),
    // tree
    I(kModelStart), S("tree"),
    I(kColourBlock),
    F(0.089854f), F(0.813333f), F(0.094044f), F(1.0f),
    F(0.389854f), F(0.213333f), F(0.194044f), F(1.0f),
    I(kColourBlockEnd),
    I(kVertexBlock),
    F(0.0f), F(0.0f), F(0.15f),
    F(0.07f), F(0.0f), F(0.01f),
    F(-0.08f), F(0.0f), F(0.0f),
    F(0.0f), F(0.9f), F(0.07f),
    F(-0.2f), F(0.4f), F(-0.15f),
    F(0.1f), F(0.4f), F(-0.2f),
    F(0.0f), F(0.501f), F(0.0f),
    I(kVertexBlockEnd),
    I(kFaceBlock),
    I(2), I(1), I(3), I(1),
    I(1), I(0), I(3), I(1),
    I(0), I(2), I(3), I(1),
    I(4), I(5), I(6), I(0),
    I(kFaceBlockEnd),
    I(kModelEnd),
    I(kDataEnd),
};

// Reads the data front to back, each value converted to the type asked for.
class TDataCursor {
 public:
  // Markers and vertex numbers are stored as integers but Init reads them through here, so an
  // integer is converted and not refused. A string gives 0.
  float ReadFloat() {
    const TDataValue& v = Next();
    return v.kind == TDataValue::kFloat ? v.f : v.kind == TDataValue::kInt ? float(v.i) : 0.0f;
  }
  // Used for the colour number that closes a face record. A string gives 0, which would select the
  // model's first colour.
  int ReadInt() {
    const TDataValue& v = Next();
    return v.kind == TDataValue::kInt ? v.i : v.kind == TDataValue::kFloat ? Int(v.f) : 0;
  }
  // Takes the next entry whatever its kind, so a number standing where a name is expected becomes
  // its text.
  std::string ReadString() {
    const TDataValue& v = Next();
    if (v.kind == TDataValue::kString) return v.s;
    return v.kind == TDataValue::kInt ? std::to_string(v.i) : FloatText(v.f);
  }

 private:
  // Past the last entry this returns the end marker again and again without moving pos_. A table
  // that lacks its closing kDataEnd therefore still ends each loop in Init.
  const TDataValue& Next() {
    static const TDataValue kEnd = I(kDataEnd);
    constexpr size_t kCount = sizeof kBuiltinModelData / sizeof kBuiltinModelData[0];
    return pos_ < kCount ? kBuiltinModelData[pos_++] : kEnd;
  }
  size_t pos_ = 0;
};

// A value starts a record only above the end-of-data marker; anything lower
// inside a block is skipped until the block's own end marker.
bool IsRecord(float value) { return value > float(kDataEnd); }

// A block runs to its end marker (or, should the data be cut, its end).
bool InBlock(float value, int endMarker) {
  // Both comparisons are needed: the first ends a complete block, and the second keeps a block
  // without its end marker from looping for ever on the repeated kDataEnd.
  return value != float(endMarker) && value != float(kDataEnd);
}

}  // namespace

// Each outer pass reads one value and, if it starts a model, consumes everything up to that
// model's end marker. The blocks are told apart by their opening marker.
int TmodelData::Init() {
  TDataCursor cursor;
  do {
    data = cursor.ReadFloat();
    if (data == float(kModelStart)) {
      // The name must directly follow the start marker, because the next value is taken as the
      // name without a check.
      txt = cursor.ReadString();
      ModelBegin(ModelPtr, txt, MODEL_MESH);
      // Reads one value per turn between blocks. After a block, data holds that block's end
      // marker, which matches none of the branches on the next test and lets the loop go on to the
      // next block.
      do {
        data = cursor.ReadFloat();
        if (data == float(kColourBlock)) {
          // Colour numbers restart with each model, so colour 0 in a face means the first record
          // of its own model. Entries of colpos beyond this model's colours keep what earlier
          // models stored.
          ColorPos = 0;
          // The condition itself reads the first number of each record, and the body reads the
          // rest. A record must be complete, or the following values shift into the wrong fields.
          while (InBlock(data = cursor.ReadFloat(), kColourBlockEnd)) {
            // For example, a stray kFaceBlock in here is -999996, not above -999991, so it is
            // passed over and no record is read from it.
            if (!IsRecord(data)) continue;
            r = data;
            g = cursor.ReadFloat();
            b = cursor.ReadFloat();
            a = cursor.ReadFloat();
            // The table holds components from 0 to 1 and AddColori takes them on a scale of 255,
            // so 1.0 becomes 255.
            int slot = AddColori(Int(r * 255.0), Int(g * 255.0), Int(b * 255.0), Int(a * 255.0));
            // colpos has a fixed size here: a colour past its end is still registered and counted,
            // but faces cannot refer to it.
            if (ColorPos < int(colpos.size())) colpos[size_t(ColorPos)] = slot;
            ColorPos++;
          }
        } else if (data == float(kVertexBlock)) {
          VertexBegin();
          while (InBlock(data = cursor.ReadFloat(), kVertexBlockEnd)) {
            if (!IsRecord(data)) continue;
            y = cursor.ReadFloat();
            z = cursor.ReadFloat();
            // data still holds the x that the loop condition read, so it must not be overwritten
            // before this call.
            AddVertex(VertexPos, data, y, z);
            IncVertex();
          }
          VertexEnd();
        } else if (data == float(kFaceBlock)) {
          FaceBegin();
          while (InBlock(data = cursor.ReadFloat(), kFaceBlockEnd)) {
            // Vertex number 0 passes this test, as every number above the markers does, so faces
            // may start at the model's first vertex.
            if (!IsRecord(data)) continue;
            v2 = cursor.ReadFloat();
            v3 = cursor.ReadFloat();
            col = cursor.ReadInt();
            // Translates the model's own colour number into the slot AddColori returned. The first
            // face of "axis" ends in 1, so it takes colpos[1], the slot of the record 0, 1, 0,
            // which is green. A number outside the table falls back to slot 0.
            int c = col >= 0 && col < int(colpos.size()) ? colpos[size_t(col)] : 0;
            // The corners count from VertexPtr, and the one colour is given to all three of them,
            // so each face is evenly coloured.
            AddFace(FacePos, VertexPtr, data, v2, v3, c, c, c);
            IncFace();
          }
          FaceEnd();
        }
      } while (data != float(kModelEnd) && data != float(kDataEnd));
    }
    ModelEnd();
  } while (data != float(kDataEnd));
  return 0;
}
