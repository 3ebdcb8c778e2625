// One death-cause card: its two words, its spell text, the cause it stands
// for, the model shown on it with its pose, its price and the copies owned.
#pragma once

#include <string>

class TCardData {
 public:
  std::string txt1, txt2;
  std::string whatis;  // spell text, " - ", and what the card does
  int reference = -1;  // the death cause
  int model = 0;
  int xrot = 0, yrot = 0;
  float scale = 0;  // vertical stretch of the model on the card
  int cost = 0;     // in eggs
  int isNew = 0;    // 1 once the collection has shown the card with a copy
  int count = 0;    // copies in the collection

  // Sets the card (cost comes before scale) with no copies and not yet shown.
  int Add(int reference, const std::string& txt1, const std::string& txt2, const std::string& whatis, int model,
          int xrot, int yrot, int cost, float scale);
};
