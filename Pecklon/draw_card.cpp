// The card face, the one drawing of a card wherever the pages show one.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"
#include "source/gl/mglcamera.h"
#include "source/gl/mglglobals.h"

int TMLightMap::GLDrawCard(TMControl*, int ref, float x, float y, float z, float rot, float scale,
                           float alpha, int yaw) {
  // Every card on screen rocks in step: the angle comes from the clock alone.
  int w = Int(10 * Sin(MilliSecs() / 6) + yaw);
  draw->Model(gModelCard, x, y + 0.1f * scale, z, 0, float(w), rot, 0.6f * scale, 1, 1, 1, 1,
              0.8f * alpha);
  const TCardData* card = ref < cardCount ? CardAt(ref) : nullptr;
  if (!card) return 0;
  if (alpha > 0.5f)
    draw->Model(gModelStar, x - 0.02f * scale, y + 0.15f * scale, z, 0, float(w), rot, 0.4f * scale,
                1.5f, 1, 1, 1, 0.7f * alpha);
  draw->Model(card->model, x, y + 0.08f * scale, z, float(card->xrot), float(w + card->yrot), rot,
              0.15f * scale, card->scale, 1, 1, 1, alpha);
  float textScale = 0.05f * (Camera ? Camera->sizing : 1.0f) * scale;
  draw->Text(card->txt1, 0, 1, x, y - 0.05f * scale, z, 0, float(w), rot, -0.1f, 1.1f, textScale,
             0.8f, 0.1f, 0.1f, 0.3f, alpha);
  draw->Text(card->txt2, 0, 1, x, y - 0.1f * scale, z, 0, float(w), rot, -0.1f, 1.1f, textScale, 0.8f,
             0.1f, 0.1f, 0.3f, alpha);
  return 0;
}
