// The entity table: 200 slots of entity records (the chicken, monsters,
// vehicles, fire beams, spiders, venom and egg pops). A slot's index is the
// entity's handle; a slot is free while it holds no record or its record's
// model is -1. Records are made at a slot's first use and reused after.
#pragma once

#include <array>
#include <memory>

class TPlayerData {
 public:
  int model = -1;  // -1 marks the slot free
  int kind = -1;
  int transition = 0;  // the chicken's giant-mode state
  float xpos = 0, ypos = 0;
  float oldXpos = 0, oldYpos = 0;  // as StorePos recorded them
  float heightpos = 0;
  float xposOld = 0, yposOld = 0;  // the chicken's place at the start of the tick
  float heightposOld = 0;
  int willKill = 1;  // 0: touching the chicken does nothing
  int dir = -90;     // turn about the vertical axis, degrees
  float speed = 0;
  float speedx = 0, speedy = 0;
  float DistanceToMe = 999.0f;
  float scale = 0;
  float red = 1, green = 1, blue = 1;
  int input_wait = 0;  // the chicken takes no hop before this time
  int time = 0;        // the end of the chicken's fall into a hole, 0 none
  int splat = 1;       // the chicken's vertical stretch: 1 normal, 2 falling, 0 flat
  float fall = 0;
  float sink = 0;  // depth sunk into sinking water, 0 to 1
  int isBig = 0;   // the chicken is bloated until this time
  int checkHeight = 0;  // touches only once its height is 1 or less

  // Back to a free record; the recorded old positions stay.
  int Reset();
  // Takes every field of src but the recorded old positions; no src, no change.
  int copy(const TPlayerData* src);
  int StorePos();
  // 1 when the position differs from the one StorePos recorded.
  int CheckNewPos() const;
};

class TPlayers {
 public:
  static constexpr int kSlots = 200;

  // The first free slot, or -1. The kept slot is never handed out, even
  // while its record's model is -1.
  int GetNextFree() const;
  // Frees the slot (its record stays); an empty slot or an index outside
  // the table is left alone.
  int Remove(int i);
  // A new entity in the first free slot; its index, or -1 when none is free.
  int Add(int kind, int model, float x, float y, float height, int dir, float speed, float scale);
  // As Add, unless some record, used or freed, lies within 2 columns and 1
  // row of (x, y) (bounds excluded): then -1 and nothing is added.
  int AddUnique(int kind, int model, float x, float y, float height, int dir, float speed, float scale);

  // The record of a slot, null for an empty slot or an index outside the table.
  TPlayerData* Get(int i) const;
  // The record of a slot in use (model not -1), else null.
  TPlayerData* Used(int i) const;

  std::array<std::unique_ptr<TPlayerData>, kSlots> Data;
  std::array<int, kSlots> reference{};
  // The chicken's slot once it is set: with its model missing (-1) the
  // slot would otherwise read as free and the next Add would take it.
  int kept = -1;
};
