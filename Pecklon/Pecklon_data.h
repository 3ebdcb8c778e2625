// The game data unit: the model-index globals of the model list, the unit's
// start-up that loads them, and the compiled-in control table with its read
// position.
#pragma once

#include <string>

#include "Pecklon/model_list.h"

// One int global a model file: its model index, -1 when the file did not load.
#define PECKLON_DECLARE_MODEL(global, file) extern int global;
PECKLON_MODEL_LIST(PECKLON_DECLARE_MODEL)
#undef PECKLON_DECLARE_MODEL

// The globals in load order, each paired with its file.
struct TModelListEntry {
  int* global;
  const char* file;
};
extern const TModelListEntry kModelList[kModelListSize];

// Unit start-up, once: puts the read position at the control table, starts
// the game base (which settles ModelDir), then loads the model list from
// ModelDir in order. A file that does not load leaves -1 (the loader prints
// its line) and the next one is loaded all the same. Returns 0.
int StartPecklonData();
// The loads of the start-up: every file of the list from ModelDir into its
// global, in order. Returns 0.
int LoadModelList();

// ---- Compiled-in data ---------------------------------------------------------
// A sequence of typed values with one read position. A read takes the value
// there, converted to the kind asked for, and moves on: an int read as a
// float is the nearest float, a float read as an int is truncated toward
// zero, a string read as a number is parsed, a number read as a string is
// written out. The control table is the unit's only data.

struct TDataValue {
  enum Kind { Int, Float, Double, String } kind;
  double number;
  const char* text;
};

class TDataReader {
 public:
  TDataReader(const TDataValue* values, int count) : values_(values), count_(count) {}
  void Restore() { pos_ = 0; }
  int ReadInt();
  float ReadFloat();
  std::string ReadString();
  int Position() const { return pos_; }
  bool AtEnd() const { return pos_ >= count_; }

 private:
  // The value at the read position, then the position moves on; past the
  // end, an int 0.
  TDataValue Next();
  const TDataValue* values_;
  int count_;
  int pos_ = 0;
};

// The unit's read position over its control table: records of nine values
// (type, id, left, width, top, height in grid units, inset, text, tip),
// ended by a record of type -100.
TDataReader& ControlTableData();
