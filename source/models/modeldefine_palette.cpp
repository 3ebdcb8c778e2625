// The shared palette: every colour of every model enters it here, once.
//
// A free entry is a slot below ColorCount that holds no record (the editor's
// colour clean-up empties it with Colors.Drop). It reads as (0, 0, 0, 0) but
// is told apart from that colour: a free entry never matches a request, and
// a request for (0, 0, 0, 0) gets an entry of its own that later colours do
// not take over.
//
// Every model file asks for each of its colours, and a colour that does not
// read back as given is never found again and takes a new entry each time:
// the palette grows with every load, and a walk of it per request made
// loading slow. An index from each entry's read-back components to the lowest
// entry that has them answers instead. An answer is checked against the
// palette before it is used; one that no longer holds (its entry was freed or
// refilled) falls back to the walk. A colour the index does not know is in no
// entry, since every entry is noted as it is made.
#include <unordered_map>

#include "platform/system/runtime.h"
#include "source/models/modeldefine.h"

namespace {

struct TColourKey {
  int r, g, b, a;
  bool operator==(const TColourKey&) const = default;
};

struct TColourHash {
  size_t operator()(const TColourKey& k) const {
    const uint64_t rg = uint64_t(uint32_t(k.r)) << 32 | uint32_t(k.g);
    const uint64_t ba = uint64_t(uint32_t(k.b)) << 32 | uint32_t(k.a);
    return size_t((rg * 0x9E3779B97F4A7C15ull) ^ (ba * 0xC2B2AE3D27D4EB4Full));
  }
};

std::unordered_map<TColourKey, int, TColourHash>& Index() {
  static std::unordered_map<TColourKey, int, TColourHash> index;
  return index;
}

// A stored component read back on the 0..255 scale, cut toward zero.
int ReadBack(float component) { return Int(double(component) * 255.0); }

// True when slot i is a live entry that reads back as key.
bool Holds(int i, const TColourKey& key) {
  if (i < 0 || i >= ColorCount || !Colors.Has(i)) return false;
  const TRGBAColor& c = Colors[i];
  return TColourKey{ReadBack(c.r), ReadBack(c.g), ReadBack(c.b), ReadBack(c.a)} == key;
}

// Notes slot as an entry of key unless a lower live one is noted already.
void Note(const TColourKey& key, int slot) {
  auto [at, added] = Index().try_emplace(key, slot);
  if (!added && (at->second > slot || !Holds(at->second, key))) at->second = slot;
}

}  // namespace

int AddColor(int r, int g, int b, int a) {
  const TColourKey key{r, g, b, a};
  const int count = ColorCount;
  auto known = Index().find(key);
  if (known != Index().end()) {
    if (Holds(known->second, key)) return known->second;
    // The lowest matching entry wins, even above a free one.
    for (int i = 0; i < count; i++) {
      if (Holds(i, key)) {
        Note(key, i);
        return i;
      }
    }
  }

  const int slot = Colors.FirstEmpty(count);
  while (slot >= MAX_COLORS) {
    MAX_COLORS += 100;
    Colors.Resize(MAX_COLORS);
  }
  TRGBAColor& c = Colors.Put(slot);
  c.SetCol(float(r / 255.0), float(g / 255.0), float(b / 255.0), float(a / 255.0));
  if (slot == count) ColorCount++;
  // Some components do not read back as given: the entry is noted under what
  // it reads back as, which is what a later request must ask for to find it.
  Note({ReadBack(c.r), ReadBack(c.g), ReadBack(c.b), ReadBack(c.a)}, slot);
  return slot;
}

void ClearPaletteIndex() { Index().clear(); }
