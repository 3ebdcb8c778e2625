/*
 * Fills a card's fields in one call and clears its ownership, so adding it again drops the copies
 * held.
 */
#include "Pecklon/carddata.h"

int TCardData::Add(int reference_, const std::string& txt1_, const std::string& txt2_, const std::string& whatis_,
                   int model_, int xrot_, int yrot_, int cost_, float scale_) {
  reference = reference_;
  txt1 = txt1_;
  txt2 = txt2_;
  whatis = whatis_;
  model = model_;
  xrot = xrot_;
  yrot = yrot_;
  cost = cost_;
  scale = scale_;
  count = 0;
  isNew = 0;
  return 0;
}
