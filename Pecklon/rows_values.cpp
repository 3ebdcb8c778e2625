// The values a row draws once before its cell loop, and the row count.
#include "Pecklon/rows.h"
#include "platform/system/runtime.h"

namespace rows {

RowValues DrawRowValues(TVarnixData& w, int row) {
  RowValues v;
  v.row = row;
  if (w.mapZone & kZoneLanes) v.circuitRow = Rand(0, 100) < 20;
  v.rowSpeed = Rnd(0.03f, 0.09f);
  if (Rand(0, 100) < 50) v.rowSpeed = -v.rowSpeed;
  w.mapPosition++;
  if (Rand(0, 100) < 15) {
    v.spanStart = Rand(0, 8);
    v.spanEnd = Rand(v.spanStart + 1, 11);
  }
  return v;
}

}  // namespace rows
