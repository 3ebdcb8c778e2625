// The shared palette: every colour of every model enters it here, once.
//
// A free entry is a slot below ColorCount that holds no record (the editor's
// colour clean-up empties it with Colors.Drop). It reads as (0, 0, 0, 0) but
// is told apart from that colour: a free entry never matches a request, and
// a request for (0, 0, 0, 0) gets an entry of its own that later colours do
// not take over.
#include "platform/system/runtime.h"
#include "source/models/modeldefine.h"

namespace {

// A stored component read back on the 0..255 scale, cut toward zero.
int ReadBack(float component) { return Int(double(component) * 255.0); }

}  // namespace

int AddColor(int r, int g, int b, int a) {
  const int count = ColorCount;
  int freeSlot = -1;
  for (int i = 0; i < count; i++) {
    if (!Colors.Has(i)) {
      if (freeSlot < 0) freeSlot = i;
      continue;
    }
    const TRGBAColor& c = Colors[i];
    // The lowest matching entry wins, even above a free one.
    if (ReadBack(c.r) == r && ReadBack(c.g) == g && ReadBack(c.b) == b && ReadBack(c.a) == a) {
      return i;
    }
  }

  int slot = freeSlot >= 0 ? freeSlot : count;
  while (slot >= MAX_COLORS) {
    MAX_COLORS += 100;
    Colors.Resize(MAX_COLORS);
  }
  Colors.Put(slot).SetCol(float(r / 255.0), float(g / 255.0), float(b / 255.0), float(a / 255.0));
  if (freeSlot < 0) ColorCount++;
  return slot;
}
