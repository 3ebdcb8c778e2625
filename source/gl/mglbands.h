// Row work spread over the cores the process may run on. The CPU passes of
// a software renderer's frame (composite, stretch) run while its rasterizer
// threads wait, so their rows can use every core.
#pragma once

#include <functional>

// The cores this process may run on (its affinity), at least 1.
int UsableCores();

// Runs work(first, end) over rows 0 to rows - 1 in `bands` bands of about
// equal height (rows in [first, end)), each on its own thread, the caller's
// taking the first; returns when all are done. No band is empty; bands <= 1
// runs the whole on the caller's thread.
void ForRowBands(int rows, int bands, const std::function<void(int, int)>& work);

// The bands for a picture of `pixels`: one a core, so that none has fewer
// than about 64K pixels, where a thread's start would outweigh its work.
int RowBandsFor(long pixels);
