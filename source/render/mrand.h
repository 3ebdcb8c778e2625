// Random numbers that repeat from run to run: a table of 1000 floats filled
// once from a seed text and read back through a cursor that walks around it.
// The tree drawers take every jitter from one such table (GLRand), so a tree
// looks the same on every run.
#pragma once

#include <array>
#include <string>

// The seed number of a text: the process-wide generator's current seed for
// "RANDOM", else a product over the character codes.
int GetSeed(const std::string& seedText);
// Prints "seed='<text>' seednum=<n>" and seeds the process-wide generator.
int SetSeed(const std::string& seedText);
// A whole number from a to b off the C library's generator (a when b < a).
int fastrand(int a, int b);

class TStaticRand {
 public:
  static constexpr int kSize = 1000;

  std::array<float, kSize> num{};
  int pos = 0;  // the cursor; random() steps it before it reads

  // Seeds the process-wide generator from the text, fills the table from it
  // and puts the cursor by the first entry.
  int Init(const std::string& seedText);
  int SetPos(int n);
  int reset();
  float random();
  // Steps the cursor like random() and reads k entries further on.
  float randomPos(int k);
};

// Unit start-up: seeds the process-wide generator from the clock (once).
int InitMRand();
