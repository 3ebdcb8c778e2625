// The promises every load keeps, whatever the file held.
#pragma once

#include <string>

// Checks the models from index `first` up to the builder's next free slot:
// ModelPtr is one above that slot and the slot is empty, every model's
// ranges lie inside the pools, and every face's corners are vertices of its
// own model and its colours entries of the palette. "" when all hold, else
// the first problem.
std::string StoreProblems(int first);
