// Deaths and the cards they award or use up, the splat burst, and clearing
// the entity table for a new map.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"
#include "source/render/modelgl_emit.h"

int TMLightMap::AddDeathCard(int cause) {
  // -1.1 is the idle value of the death-card animation: only then does a
  // death count. A cause without a card changes nothing.
  if (cause < 0 || cause >= kDeathCauses || mapDeathAward != -1.1f) return 0;
  if (cause == 10) {
    // The joker card is used up without cancelling its death: it costs the eggs.
    if (playedCard1 == 10) {
      playedCard1 = -1;
      meegg = 0;
    }
    if (playedCard2 == 10) {
      playedCard2 = -1;
      meegg = 0;
    }
  } else if (playedCard1 == cause) {
    playedCard1 = -1;
    return 0;
  } else if (playedCard2 == cause) {
    playedCard2 = -1;
    return 0;
  }
  mapDeath = cause;
  mapDeathAward = -1.9999f;
  TCardData* card = AwardCard[size_t(cause)].get();
  if (card && card->count < 3) {
    GameGotAward = 1;
    card->count++;
  }
  return 1;
}

int TMLightMap::EmitBlock(int model, float x, float y, float z) {
  if (model == -1) return 0;  // the burst's model did not load
  for (int n = 1; n <= 20; n++) {
    const float alpha = float(Rand(5, 10));
    const float wind = Rnd(0.01f, 0.02f);
    EmitGLParticle(model, x, y, z, wind, 3.0f, alpha, 1.0f, 1.0f, 1.0f);
  }
  return 0;
}

int TMLightMap::RemoveMonsters() {
  for (int i = 0; i < TPlayers::kSlots; i++)
    if (i != me) players.Remove(i);
  return 0;
}
