// What a monster touching the chicken does: it feeds the chicken in giant
// mode or power time, and otherwise kills it by the cause its model stands for.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

namespace {

// What the killer leaves behind once the chicken dies.
enum class Aftermath { None, Flatten, Electrocute, PandaJump, SharkBite };

struct Killer {
  const int* model;  // a model handle, read when the touch happens
  int cause;
  Aftermath after;
};

// First match wins. Only the model counts, never the entity kind.
constexpr Killer kKillers[] = {
    {&gModelMineCart, 23, Aftermath::Flatten},
    {&gModelMineCartGold, 23, Aftermath::Flatten},
    {&gModelMineCartThing, 23, Aftermath::Flatten},
    {&gModelMineCargo, 23, Aftermath::Flatten},
    {&gModelMineCartMan, 23, Aftermath::Flatten},
    {&gModelRails, 23, Aftermath::Flatten},
    {&gModelCar8, 28, Aftermath::Flatten},
    {&gModelCar3, 27, Aftermath::Flatten},
    {&gModelCar4, 27, Aftermath::Flatten},
    {&gModelCar9, 27, Aftermath::Flatten},
    {&gModelCar10, 27, Aftermath::Flatten},
    {&gModelCar, 26, Aftermath::Flatten},
    {&gModelCar2, 26, Aftermath::Flatten},
    {&gModelCar6, 26, Aftermath::Flatten},
    {&gModelCar11, 26, Aftermath::Flatten},
    {&gModelCar12, 26, Aftermath::Flatten},
    {&gModelCar13, 26, Aftermath::Flatten},
    {&gModelCar7, 24, Aftermath::Flatten},
    {&gModelCar5, 24, Aftermath::Flatten},
    {&gModelVax, 29, Aftermath::Electrocute},
    {&gModelPanda, 18, Aftermath::PandaJump},
    {&gModelnado, 19, Aftermath::None},
    {&gModelSnake, 20, Aftermath::None},
    {&gModelRay2, 21, Aftermath::None},
    {&gModelTortuga, 17, Aftermath::None},
    {&gModelSpider, 16, Aftermath::None},
    {&gModelSpiderdrop, 15, Aftermath::Flatten},
    {&gModelArcade1, 9, Aftermath::None},
    {&gModelArcade2, 8, Aftermath::None},
    {&gModelArcade3, 7, Aftermath::None},
    {&gModelMimicOpen, 22, Aftermath::None},
    {&gModelRay, 6, Aftermath::Electrocute},
    {&gModelKrab, 5, Aftermath::Flatten},
    {&gModelSaw, 13, Aftermath::None},
    {&gModelGhost, 14, Aftermath::None},
    {&gModelSpark, 12, Aftermath::Electrocute},
    {&gModelShark, 4, Aftermath::SharkBite},
    // The cart and the covered wagon would otherwise kill without a card;
    // the covered wagon's card is theirs.
    {&gModelCart1, 25, Aftermath::None},
    {&gModelCart2, 25, Aftermath::None},
};

const Killer* KillerOf(int model) {
  for (const Killer& k : kKillers)
    if (*k.model == model) return &k;
  return nullptr;
}

// The window reaches 1 column left and 0.2 right of the entity, 1 row below
// and 0.5 above it.
bool Touches(const TPlayerData& e, const TPlayerData& c) {
  if (!(c.ypos < e.ypos + 0.5f && c.ypos + 1.0f > e.ypos && c.xpos < e.xpos + 0.2f &&
        c.xpos > e.xpos - 1.0f))
    return false;
  return e.checkHeight == 0 || e.heightpos <= 1.0f;  // a dropping spider high up misses
}

}  // namespace

void TMLightMap::MeetChicken(int i, TPlayerData& e, TPlayerData& c) {
  if (!Touches(e, c) || e.willKill == 0) return;
  if (c.transition != 0 || MilliSecs() < mapGhostTime) {
    meegg++;
    // The egg pop's row holds the chicken's row negated; the map pass draws it there.
    players.AddUnique(60, gModelEgg, c.xpos, -c.ypos, 0.0f, 0, 0.0f, 1.0f);
    if (e.model == gModelArcade1 || e.model == gModelArcade2) {
      e.willKill = 0;
      e.model = gModelEyes;
    } else {
      players.Remove(i);
      EmitBlock(gParticleSplat, c.xpos, 0.0f, -c.ypos);
    }
    return;
  }
  int dies = 1;
  if (const Killer* k = KillerOf(e.model)) {
    dies = AddDeathCard(k->cause);
    if (dies) {
      switch (k->after) {
        case Aftermath::None: break;
        case Aftermath::Flatten: c.splat = 0; break;
        case Aftermath::Electrocute:
          e.model = gModelchickenLeccy;
          e.speed = 0.0f;
          e.scale = 1.0f;
          break;
        case Aftermath::PandaJump:
          e.model = gModelPandaJump;
          e.heightpos = 0.0f;
          c.splat = 0;
          break;
        case Aftermath::SharkBite: e.model = gModelSharkeat; break;
      }
    }
  }
  if (dies) {
    if (c.splat != 0) {
      EmitBlock(gParticleSplat, c.xpos, 0.0f, -c.ypos);
      c.xpos = 0.0f;
      c.ypos = -10.0f;
    }
    GamePage = PAGE_DEATH;
  } else {
    // Saved by a card, or a death already runs: the toucher goes instead.
    players.Remove(i);
    EmitBlock(gParticleSplat, c.xpos, 0.0f, -c.ypos);
  }
}
