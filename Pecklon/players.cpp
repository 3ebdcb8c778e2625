/*
 * Hands out, frees and looks up the entity slots. Add asks GetNextFree for the lowest free slot,
 * resets its record and fills it; Remove resets the record again, and the model of -1 that Reset
 * writes is what makes the slot free. Records are not deleted here, so a pointer from Get outlives
 * Remove but may come to describe another entity.
 */
#include "Pecklon/players.h"

int TPlayerData::Reset() {
  model = -1;
  kind = -1;
  transition = 0;
  xpos = ypos = heightpos = 0;
  willKill = 1;
  dir = -90;
  speed = speedx = speedy = 0;
  DistanceToMe = 999.0f;
  scale = 0;
  red = green = blue = 1;
  input_wait = time = 0;
  splat = 1;
  fall = sink = 0;
  isBig = checkHeight = 0;
  return 0;
}

int TPlayerData::copy(const TPlayerData* src) {
  if (!src) return 0;
  // The whole-record assignment overwrites these five too, so they are set aside first and put
  // back after it.
  const float keep[] = {oldXpos, oldYpos, xposOld, yposOld, heightposOld};
  *this = *src;
  oldXpos = keep[0], oldYpos = keep[1], xposOld = keep[2], yposOld = keep[3], heightposOld = keep[4];
  return 0;
}

int TPlayerData::StorePos() {
  oldXpos = xpos;
  oldYpos = ypos;
  return 0;
}

int TPlayerData::CheckNewPos() const { return oldXpos != xpos || oldYpos != ypos ? 1 : 0; }

TPlayerData* TPlayers::Get(int i) const { return i >= 0 && i < kSlots ? Data[i].get() : nullptr; }

TPlayerData* TPlayers::Used(int i) const {
  TPlayerData* p = Get(i);
  return p && p->model != -1 ? p : nullptr;
}

int TPlayers::GetNextFree() const {
  for (int i = 0; i < kSlots; ++i)
    if (i != kept && (!Data[i] || Data[i]->model == -1)) return i;
  return -1;
}

int TPlayers::Remove(int i) {
  if (TPlayerData* p = Get(i)) p->Reset();
  return 0;
}

int TPlayers::Add(int kind, int model, float x, float y, float height, int dir, float speed, float scale) {
  int i = GetNextFree();
  if (i == -1) return -1;
  if (!Data[i]) Data[i] = std::make_unique<TPlayerData>();
  TPlayerData& p = *Data[i];
  p.Reset();
  p.kind = kind;
  p.model = model;
  p.xpos = x;
  p.ypos = y;
  p.heightpos = height;
  p.dir = dir;
  p.speed = speed;
  p.scale = scale;
  return i;
}

// For a mover entering at x = 14, a record on the same row at 12.5 blocks it (14 < 14.5), while
// one at 12 does not (14 < 14 fails).
int TPlayers::AddUnique(int kind, int model, float x, float y, float height, int dir, float speed, float scale) {
  // Freed records count too, at the (0, 0) that Reset gave them.
  for (const auto& p : Data)
    if (p && x > p->xpos - 2 && x < p->xpos + 2 && y > p->ypos - 1 && y < p->ypos + 1) return -1;
  return Add(kind, model, x, y, height, dir, speed, scale);
}
