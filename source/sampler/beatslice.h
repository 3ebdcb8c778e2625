// Beat slicing: cuts a sample into slices at its onsets. The shared state is
// a block envelope of the sample (one peak magnitude per block of
// `BeatSliceRatio` 16-bit samples, interleaved stereo counting singly), the
// slice table of block positions, the per-slice selection flags and the
// view state the bank's beat-slice views and slice transfer read.
//
// Slice table: entry 0 is always 0; entries 1 .. `BeatSlicesCount` - 1 are
// slice starts in ascending order; entry `BeatSlicesCount` is the closing 0
// (an empty table has a count of 0). Slice k runs from entry k to entry
// k + 1, the last to the sample's end. The table holds at most
// `kBeatSliceCountLimit` as its count. Every function returns 0.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kBeatSliceTableSize = 256;
// The largest `BeatSlicesCount`: detection keeps its first 252 points,
// an addition is refused from here on.
constexpr int kBeatSliceCountLimit = 254;

extern int BeatSliceRatio;            // samples per envelope block
extern int BeatSliceMax;              // current length of the envelope; grows by 1000
extern std::vector<int> BeatSlice;    // the envelope, `BeatSliceMax` entries
extern int BeatSliceCount;            // index of the envelope's last block, -1 for none
extern int BeatSlices[kBeatSliceTableSize];
extern int BeatSlicesCount;
extern int BeatSliceStart[kBeatSliceTableSize];  // marker's left column, as last drawn
extern int BeatSliceEnd[kBeatSliceTableSize];    // that column + 24
extern int BeatSliceEnable[kBeatSliceTableSize]; // flag k - 1 selects slice k
extern int BeatSliceEditEnable;       // selection mode
extern int BeatSliceVoice;            // first voice that receives slices
extern int BeatSliceOver;             // entry under the mouse, -1 for none
extern int BeatSliceMove;             // entry being moved, -1 for none
extern int BeatSlicePlayhead;         // block under the mouse while moving

// Builds the envelope of `frames` frames (stereo 1: twice as many samples,
// interleaved) in blocks of `blockSize` samples, smooths it and fills the
// slice table. A block size below 1 changes nothing.
int FindBeatSlices(const int16_t* samples, int frames, int stereo, int blockSize);
// Fills the slice table with envelope changes above `jump` lying at least
// `minGap` blocks after the previous change.
int BeatSliceCompute(int jump, int minGap);
// Smooths the envelope with a forward window of `width` + 1 blocks, keeping
// quiet stretches as dips. A width below 1 changes nothing.
int BeatSliceCollect2(int width);
// Halves each fall of the envelope block by block; rises stay sharp.
int BeatSliceAverageFalling();
// Running two-point mean of the envelope.
int BeatSliceAverage();
// The magnitude of the envelope's block-to-block change, one block earlier.
int BeatSliceCollect();
// Empties the envelope, the slice table and the selection flags.
int BeatSliceClear();
// Inserts the block of sample index `position` as a slice start.
int BeatSliceAdd(int position);
// Removes table entry `index` (1 .. count - 1).
int BeatSliceRemove(int index);
// Grows the envelope until `block` is a valid index.
int BeatSliceArrayCheck(int block);
int BeatSliceEditInvert();
int BeatSliceEditSelect();
int BeatSliceEditClear();

// The envelope value of `block`, growing the envelope first as the views do;
// 0 for a negative block.
int BeatSliceAt(int block);
// Puts every global back to its start-up value; for tests.
void BeatSliceResetGlobals();
