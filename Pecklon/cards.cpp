// The 30 death-cause cards: the card of cause i stands at AwardCard[i].
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/varnixdata.h"

namespace {

// A row holds only what differs between cards. The cause comes from the row's place in the table
// and the price from kCardCost.
struct CardRow {
  const char* txt1;
  const char* txt2;
  const char* whatis;
  // A pointer, because the table is built while the handles are still 0; a plain int here would
  // keep that 0 after the models load.
  const int* model;  // the handle, read when the cards are made
  int xrot, yrot;
  float scale;
};

// Row order is the death cause number, counted from 0: the third row, "glubs revenge", is cause 2,
// the one the chicken pass passes to AddDeathCard for drowning. Inserting or moving a row
// renumbers every cause it shifts, so new rows belong at the end.
const CardRow kCards[] = {
    {"frying", "tonight", "warmina secunda mortu - prevent instant heatrash", &gModelRoastchicken, 0, 0, 1.0f},
    {"unsprung", "hero", "windus alchemechi undercrankenhofen - automatic rewind", &gModelchickenDead, -10, 90, 1.0f},
    {"glubs", "revenge", "distilation creepen peepen - seamonster repellant", &gModelWater, 20, 0, 1.0f},
    {"beachy", "head", "preventius plumitus - ignore gravity", &gModelchickenFall, 0, 0, 1.7f},
    {"fishy", "fright", "jawsen clampus shtampun - render all fish harmless", &gModelShark, 0, 0, 3.0f},
    {"rusty", "krab", "knacken klacken snapen - remove crustacian claws", &gModelKrab, 0, 180, 1.0f},
    {"system", "shock", "tesla garganti sparkofski - reverse field generator", &gModelchickenLeccy, -10, 120, 1.0f},
    {"the", "beast", "garganti munchos - dental hygenist not required", &gModelArcade3, -10, 270, 1.5f},
    {"gummy", "delight", "arcardipacus engorgus - voxel tooth repellant", &gModelArcade2, -10, 0, 1.7f},
    {"blue", "danube", "philipina irreleventia - flatened tooth repellant", &gModelArcade1, -10, 0, 1.7f},
    {"dumb", "cluck", "ignorami mortuga plumitus - avoid this wild joker", &gModelchickenFall, 0, 0, 1.7f},
    {"hefty", "hideaway", "digestivus glutanati - anti-bloating recipe", &gModelGrain, 20, 0, 1.0f},
    {"sparked", "out", "circenda electio mortuga - power zapper recharge", &gModelSpark, 20, 0, 1.7f},
    {"slicey", "dicey", "separati vindictus - rusty metal deflector", &gModelSaw, 20, 0, 1.7f},
    {"fright", "night", "incantati specterhurgen - apparition detergent", &gModelGhost, 20, 0, 1.7f},
    {"freeky", "creepy", "arachnidaus plumitus - kills all known dangle droppers", &gModelSpiderdrop, 20, 0, 1.7f},
    {"the", "horror", "arachnidaus hexus creepen - eradictes creepy crawlers", &gModelSpider, 20, 0, 1.2f},
    {"slow", "devotion", "tortuga mortuga cristo - hardened reptile deflector", &gModelTortuga, 20, 0, 1.2f},
    {"tian", "tian", "pandarus plumitus - monochrome bamboo dropper repellant", &gModelPandaJump, 20, 0, 1.2f},
    {"wilder", "west", "rotatarium fartus enliftenhurgen - prevents all known wind gusts", &gModelnado, 20, 0, 1.7f},
    {"hiss", "off", "longus snapper nacker strapper - 2 tongued fun depriver", &gModelSnake, 20, 0, 1.7f},
    {"vicious", "venom", "longus spitter nacker stripper - anti snake venom", &gModelSnake, 20, 0, 1.7f},
    {"Kopy", "Kat", "bustenhalter crunchus munchos - instant mimic spray", &gModelChestMimic, 20, 0, 1.7f},
    {"mein", "Kart", "deepen klanken karten - minecart rail deterrent", &gModelMineCart, 20, 0, 1.7f},
    {"bike", "bash", "dos orbis mortia - prevent 2 wheeled calamity", &gModelCar5, 20, -10, 1.2f},
    {"covered", "terror", "tighten whiten frighten - remember the alamo", &gModelCart2, 20, 40, 1.7f},
    {"motor", "groan", "morta brmm - instant rubber repellant", &gModelCar11, 20, 60, 1.2f},
    {"hell", "packed", "morta brmm laiden - package inverse rubber repellant", &gModelCar10, 20, 60, 1.2f},
    {"hate", "board", "revoltis quad perambilis - teenage mutant deterrent", &gModelCar8, 20, 0, 1.7f},
    {"mr", "sux", "felatini mortuga - stops wind related accidents", &gModelVax, 20, 90, 0.9f},
};

constexpr int kCardCost = 60;

}  // namespace

// Needs the model list loaded first, since each card copies its handle here and does not follow a
// later change. While the loop runs, cardCount is the index of the last card placed, not a count.
int TVarnixData::CreateCards() {
  int reference = 0;
  for (const CardRow& row : kCards) {
    // A second call would run the table on behind the first; it stops at
    // the end of the table.
    if (cardCount + 1 >= kCardSlots) break;
    // Stepped before the store: starting from -1, the first card lands in slot 0 and the thirtieth
    // in slot 29.
    ++cardCount;
    auto card = std::make_unique<TCardData>();
    // The reference restarts at 0 on each call and grows by one a row, whatever slot the card
    // lands in.
    card->Add(reference++, row.txt1, row.txt2, row.whatis, *row.model, row.xrot, row.yrot, kCardCost, row.scale);
    AwardCard[cardCount] = std::move(card);
  }
  // Turns the last index back into a count, 29 into 30 in that case. The test keeps it from
  // passing kCardSlots when the table is already full.
  if (cardCount < kCardSlots) ++cardCount;
  return 0;
}

// Returns the slot index, not the card, or -1 when no card has this cause. With duplicate
// references the lowest slot wins.
int TVarnixData::GetCardFromRef(int ref) {
  // The scan relies on cardCount being a count, so it is complete only after CreateCards has
  // finished; empty slots are passed over.
  for (int i = 0; i < cardCount && i < kCardSlots; ++i)
    if (AwardCard[i] && AwardCard[i]->reference == ref) return i;
  return -1;
}
