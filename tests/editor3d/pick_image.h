// What a pick leaves in the canvas, read back as ids: the tests' oracle
// for where faces and arrows lie on screen.
#pragma once

#include <utility>
#include <vector>

// Ids by the 3D pick's rule (red + 256 green + 65536 blue; with byDepth a
// pixel at depth 1.0 reads 0), indexed [row from the top][column], of the
// width x height rectangle at the window's lower-left corner.
using IdImage = std::vector<std::vector<int>>;
IdImage ReadIds(int width, int height, bool byDepth = true);

// A pixel holding id, the one nearest the middle of all that hold it (the
// middle of an arrow's pixels need not lie on the arrow), or (-1, -1).
std::pair<int, int> SpotOf(const IdImage& img, int id);

// How many pixels hold an id of at least first.
int CountIds(const IdImage& img, int first);
