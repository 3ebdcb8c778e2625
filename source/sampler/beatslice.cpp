/*
 * Reduces 16-bit samples to one peak per block and marks a slice start where neighbouring blocks
 * differ sharply. FindBeatSlices runs the whole chain in a fixed order: clear, size the envelope,
 * fill it, smooth it in place, then derive the slice table. The other functions edit that table or
 * the selection flags. They share the globals below, and table positions count blocks rather than
 * samples, so the block size used for detection must equal BeatSliceRatio for BeatSliceAdd to
 * place its points on the same scale.
 */
#include "source/sampler/beatslice.h"

#include <algorithm>
#include <cstdlib>

int BeatSliceRatio = 12;
int BeatSliceMax = 1001;
std::vector<int> BeatSlice(1001, 0);
int BeatSliceCount = 0;
int BeatSlices[kBeatSliceTableSize] = {};
int BeatSlicesCount = 0;
int BeatSliceStart[kBeatSliceTableSize] = {};
int BeatSliceEnd[kBeatSliceTableSize] = {};
int BeatSliceEnable[kBeatSliceTableSize] = {};
int BeatSliceEditEnable = 0;
int BeatSliceVoice = 2;
int BeatSliceOver = -1;
int BeatSliceMove = -1;
int BeatSlicePlayhead = 0;

int BeatSliceArrayCheck(int block) {
  if (block < BeatSliceMax) return 0;
  while (block >= BeatSliceMax) BeatSliceMax += 1000;
  // The storage doubles so that a long sample's envelope is not copied at
  // every step of 1000.
  if (static_cast<size_t>(BeatSliceMax) > BeatSlice.capacity())
    BeatSlice.reserve(std::max<size_t>(BeatSliceMax, BeatSlice.capacity() * 2));
  // New entries are zero, and growing may move the storage, so a pointer from data() has to be
  // taken after this call.
  BeatSlice.resize(BeatSliceMax, 0);
  return 0;
}

int BeatSliceAt(int block) {
  if (block < 0) return 0;
  BeatSliceArrayCheck(block);
  return BeatSlice[block];
}

// Zeroes the envelope but keeps its length; the marker columns in BeatSliceStart and BeatSliceEnd
// stay as they were.
int BeatSliceClear() {
  std::fill(BeatSlice.begin(), BeatSlice.end(), 0);
  std::fill(std::begin(BeatSlices), std::end(BeatSlices), 0);
  std::fill(std::begin(BeatSliceEnable), std::end(BeatSliceEnable), 0);
  BeatSliceCount = 0;
  BeatSlicesCount = 0;
  return 0;
}

int FindBeatSlices(const int16_t* samples, int frames, int stereo, int blockSize) {
  if (blockSize < 1) return 0;
  BeatSliceClear();
  // 64-bit because doubling a large stereo frame count can overflow an int. Null or empty input
  // gives 0 blocks and a BeatSliceCount of -1, which the smoothing loops skip.
  const int64_t total = samples && frames > 0 ? (stereo == 1 ? 2 * int64_t{frames} : frames) : 0;
  const int64_t blocks = total / blockSize;
  BeatSliceArrayCheck(static_cast<int>(std::max<int64_t>(blocks - 1, 0)));
  int* env = BeatSlice.data();
  const int16_t* s = samples;
  for (int64_t b = 0; b < blocks; b++) {
    int peak = 0;
    // Widening to int first lets -32768 become 32768 without overflow.
    for (int i = 0; i < blockSize; i++) peak = std::max(peak, std::abs(int{s[i]}));
    s += blockSize;
    env[b] = peak;
  }
  BeatSliceCount = static_cast<int>(blocks) - 1;
  BeatSliceCollect2(blockSize);
  BeatSliceAverageFalling();
  BeatSliceCompute(2048, 128);
  return 0;
}

int BeatSliceCollect2(int width) {
  if (width < 1) return 0;
  int* env = BeatSlice.data();
  for (int i = width; i <= BeatSliceCount; i++) {
    int64_t sum = 0;
    int mn = env[i - width];
    for (int k = i - width; k <= i; k++) {
      sum += env[k];
      mn = std::min(mn, env[k]);
    }
    const int avg = static_cast<int>(sum / width);
    // The minimum wins when it is below an eighth of the average: with 8000, a minimum of 900 is
    // stored, but 1000 gives way to 8000. Writing the left edge is possible in place because the
    // next window starts one block later. The last `width` blocks stay unsmoothed.
    env[i - width] = 4.0 * mn < 0.5 * avg ? mn : avg;
  }
  return 0;
}

int BeatSliceAverageFalling() {
  int* env = BeatSlice.data();
  for (int i = 1; i <= BeatSliceCount; i++) {
    const int v = static_cast<int>((int64_t{env[i - 1]} + env[i]) / 2);
    // The left neighbour is already smoothed, so a fall decays step by step: 1000, 0, 0 becomes
    // 1000, 500, 250.
    if (env[i - 1] > v) env[i] = v;
  }
  return 0;
}

int BeatSliceAverage() {
  int* env = BeatSlice.data();
  for (int i = 1; i <= BeatSliceCount; i++) env[i] = static_cast<int>((int64_t{env[i - 1]} + env[i]) / 2);
  return 0;
}

int BeatSliceCollect() {
  int* env = BeatSlice.data();
  // Overwrites only the left entry, so the next step still reads an unchanged env[i]: 100, 400,
  // 350 becomes 300, 50, 350.
  for (int i = 1; i <= BeatSliceCount; i++) env[i - 1] = std::abs(env[i] - env[i - 1]);
  return 0;
}

int BeatSliceCompute(int jump, int minGap) {
  BeatSlicesCount = 1;
  BeatSlices[0] = 0;
  int last = 0;
  const int lastBlock = std::max(BeatSliceCount, 1);
  BeatSliceArrayCheck(lastBlock);
  const int* env = BeatSlice.data();
  for (int i = 1; i <= lastBlock; i++) {
    if (std::abs(int64_t{env[i]} - env[i - 1]) <= jump) continue;
    // Points past the table's capacity are dropped.
    if (i - last >= minGap && BeatSlicesCount < kBeatSliceCountLimit - 1) BeatSlices[++BeatSlicesCount] = i;
    // Dropped changes move `last` too, so a dense run yields only its first point. With a gap of
    // 128, changes at 200, 300 and 400 keep 200 alone.
    last = i;
  }
  BeatSlicesCount++;
  return 0;
}

// With entries 0, 0, 300, 0 and a count of 3, position 3000 at ratio 12 is block 250 and lands at
// entry 2, giving 0, 0, 250, 300, 0.
int BeatSliceAdd(int position) {
  if (BeatSlicesCount >= kBeatSliceCountLimit) return 0;
  const int p = position / std::max(BeatSliceRatio, 1);
  int j = -1;
  for (int i = 1; i <= BeatSlicesCount; i++)
    if (BeatSlices[i - 1] <= p && p <= BeatSlices[i]) j = i;
  if (j == -1 && p > BeatSlices[BeatSlicesCount])
    j = BeatSlicesCount == 0 ? 1 : BeatSlicesCount;
  else if (j < 1)
    j = 1;
  // Runs downwards so that no entry is overwritten before it is copied. The count is at most 253
  // here, so m starts at 255 at the highest, the last valid index.
  for (int m = BeatSlicesCount + 2; m >= j && m >= 1; m--) {
    BeatSlices[m] = BeatSlices[m - 1];
    BeatSliceStart[m] = BeatSliceStart[m - 1];
    BeatSliceEnd[m] = BeatSliceEnd[m - 1];
  }
  BeatSlices[j] = p;
  if (++BeatSlicesCount == 1) BeatSlicesCount = 2;
  return 0;
}

int BeatSliceRemove(int index) {
  if (index < 1 || index >= BeatSlicesCount) return 0;
  // Includes entry BeatSlicesCount, so the closing 0 moves down with the rest.
  for (int m = index + 1; m <= BeatSlicesCount; m++) {
    BeatSlices[m - 1] = BeatSlices[m];
    BeatSliceStart[m - 1] = BeatSliceStart[m];
    BeatSliceEnd[m - 1] = BeatSliceEnd[m];
  }
  BeatSlicesCount--;
  return 0;
}

namespace {
template <typename F>
int EditFlags(F f) {
  if (!BeatSliceEditEnable) return 0;
  for (int i = 0; i <= std::min(BeatSlicesCount, kBeatSliceTableSize - 1); i++) BeatSliceEnable[i] = f(BeatSliceEnable[i]);
  return 0;
}
}  // namespace

int BeatSliceEditInvert() { return EditFlags([](int v) { return v == 0 ? 1 : 0; }); }
int BeatSliceEditSelect() { return EditFlags([](int) { return 1; }); }
int BeatSliceEditClear() { return EditFlags([](int) { return 0; }); }

void BeatSliceResetGlobals() {
  BeatSliceRatio = 12;
  BeatSliceMax = 1001;
  BeatSlice.assign(1001, 0);
  // assign() alone keeps the old capacity.
  BeatSlice.shrink_to_fit();
  BeatSliceCount = 0;
  std::fill(std::begin(BeatSlices), std::end(BeatSlices), 0);
  std::fill(std::begin(BeatSliceStart), std::end(BeatSliceStart), 0);
  std::fill(std::begin(BeatSliceEnd), std::end(BeatSliceEnd), 0);
  std::fill(std::begin(BeatSliceEnable), std::end(BeatSliceEnable), 0);
  BeatSlicesCount = 0;
  BeatSliceEditEnable = 0;
  BeatSliceVoice = 2;
  BeatSliceOver = -1;
  BeatSliceMove = -1;
  BeatSlicePlayhead = 0;
}
