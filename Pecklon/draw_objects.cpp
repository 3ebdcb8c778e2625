// The tile objects: one drawing per object code, each the object's model
// and, for most, its flat copy 0.002 above the ground. Codes without a case
// (-1 a hole, 1 nothing, the chute pits, the floor-only lanes) draw nothing.
#include "Pecklon/draw_objects.h"

#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"

namespace {

constexpr float kLift = 0.002f;  // flat copies lie just above the ground

// The plain objects: fixed models placed by the tile's fields. False for a
// code that is not one of them.
bool DrawPlainObject(const TTileDraw& t) {
  const TMapData& cell = t.cell;
  const float h = t.h, up = t.h + kLift, turn = cell.scale, yaw = cell.data1;
  switch (cell.map) {
    // Ground scenery and food.
    case 2:
      t.Object(gModelFLower, h, 0, cell.scale, 1, cell.red, cell.green, cell.blue, 1);
      t.Flat(gModelFLower, up, 0, cell.scale);
      return true;
    case 3:
    case 7:
      t.Object(gModelLeafs, h, turn, 0.8f, 0.8f, cell.red, cell.green, cell.blue, 1);
      t.Flat(gModelLeafs, up, turn, 0.9f);
      return true;
    case 4:
      t.Object(gModelShrooms, h, 0, cell.scale, 1, cell.red, cell.green, cell.blue, 1);
      t.Flat(gModelShrooms, up, 0, cell.scale);
      return true;
    case 5: t.Object(gModelSandcastle, h, turn, 1, 1); return true;
    case 6: t.Object(gModelGold, h, 0, 1, 1); return true;
    case 8:
      t.Object(gModelCoin, h, 0, 1, 1);
      t.Flat(gModelCoin, up, 0, 1.1f);
      return true;
    case 9:
      t.Object(gModelShroom, h, 0, 0.6f, 1);
      t.Flat(gModelShroom, up, 0, 0.7f);
      return true;
    case 10:
    case 11:
      t.Object(gModelLeafs2, h, turn, 0.5f, 1.3f);
      t.Flat(gModelLeafs2, up, turn, 0.6f);
      return true;
    case 12:
      t.Object(gModelBucket, h, turn, 1, 1.1f);
      t.Flat(gModelBucket, up, turn, 1.1f);
      return true;
    case 13:
      t.Object(gModelDesert, h, 0, 0.9f, 0.9f);
      t.Flat(gModelDesert, up, 0, 1);
      return true;
    case 14: t.Object(gModelChest, h, turn, 1.7f, 1.2f); return true;
    case 1122:
      t.Object(gModelChestOpen, h, turn, 1.7f, 1.2f);
      t.Flat(gModelChestOpen, up, turn, 1.8f);
      return true;

    // Fences, gates, the key and the arrow sign.
    case 15:
      t.Object(gModelFence2Open, h, 90, 1, 1);
      t.Flat(gModelFence2Open, up, 90, 1.1f);
      return true;
    case 16:
    case 17:
    case 1123:
    case 1124: {
      // Gate halves stand half a tile off their tiles, toward each other.
      const float dx = cell.map == 16 || cell.map == 1123 ? -0.5f : 0.5f;
      const float rot = cell.map == 1123 ? 0.0f : cell.map == 1124 ? 180.0f : 90.0f;
      t.Object(gModelFence3, h, rot, 1.1f, 1.3f, 1, dx);
      t.Flat(gModelFence3, up, rot, 1.2f, 0, dx);
      return true;
    }
    case 18:
      t.Object(gModelGoldKey, h, 0, 0.6f, 1.3f);
      t.Flat(gModelGoldKey, up, 0, 0.7f);
      return true;
    case 19: t.Object(gModelArrow, h, 0, 1, 1, 0.4f); return true;
    case 1103:
    case 1106: {
      const float rot = cell.map == 1103 ? 90.0f : 0.0f;
      t.Object(gModelFence, h, rot, 1, 1);
      t.Flat(gModelFence, up, rot, 1.1f);
      return true;
    }
    case 1107: t.Object(gModelFence2, h, 90, 1, 1); return true;

    // Lanes: one piece per tile.
    case 30: t.Object(gModelRoad, h, 0, 1, 1); return true;
    case 31: t.Object(gModelRoadb, h, 0, 1, 1); return true;
    case 32: t.Object(gModelRails, h, 0, 1, 1); return true;

    // Pickups.
    case 50:
      t.Object(gModelEgg, h, 0, 0.75f, 1);
      t.Flat(gModelEgg, up, 0, 0.85f);
      return true;
    case 52: t.Object(gModelGrain, h, 0, 0.75f, 1); return true;
    case 54: t.Object(gModelPill, h, 0, 0.75f, 1); return true;
    case 55: t.Object(gModelBlip, h, 0, 0.75f, 1); return true;

    // Blocking scenery.
    case 1101:
      t.Object(gModelTree1, h, 0, cell.scale, 1, cell.red, cell.green, cell.blue, 1);
      t.Flat(gModelTree1, up, 0, cell.scale + 0.1f);
      return true;
    case 1102:
    case 1110: {
      const int model = cell.map == 1102 ? gModelPalm : gModelBadTree;
      t.Object(model, h, yaw, cell.scale, 1, cell.red, cell.green, cell.blue, 1);
      t.Flat(model, up, yaw, cell.scale + 0.1f);
      return true;
    }
    case 1104: t.Object(gModelRock, h, yaw, cell.scale, 1); return true;
    case 1118: t.Object(gModelRock2, h, yaw, cell.scale, 1); return true;
    case 1105:
      t.Object(gModelDeckChair, h, turn, 1, 1);
      t.Flat(gModelDeckChair, up, turn, 1.1f);
      return true;
    case 1109:
      t.Object(gModelSkull, h, turn, 0.6f, 1.1f);
      t.Flat(gModelSkull, up, turn, 0.7f);
      return true;
    case 1111:
    case 1112:
    case 1113: {
      // The tomb with a cross lies on the plain tomb's shadow.
      const int model = cell.map == 1111 ? gModelTomb : cell.map == 1112 ? gModelCross : gModelTC;
      t.Object(model, h, turn, 2, 1.1f);
      t.Flat(cell.map == 1112 ? gModelCross : gModelTomb, up, turn, 2.1f);
      return true;
    }
    case 1114:
      t.Object(gModelBamboo, h, turn, cell.data1, 1);
      t.Flat(gModelBamboo, up, turn, cell.data1 + 0.1f);
      return true;
    case 1115: t.Object(gModelPagoda, h, 0, 1.3f, 1); return true;
    case 1116:
      t.Object(gModelBlossom, h, turn, cell.data1, 1, cell.red, cell.green, cell.blue, 1);
      t.Flat(gModelBlossom, up, turn, cell.data1 + 0.1f, 0.05f);
      return true;
    case 1117:
      t.Object(gModelBambootree, h, turn, 2, 1.5f);
      t.Flat(gModelBambootree, h, turn, 2.1f, 0.1f);
      return true;
    case 1119:
    case 1120:
    case 1121: {
      const int model = cell.map == 1119 ? gModelCacti1 : cell.map == 1120 ? gModelCacti2 : gModelCacti3;
      t.Object(model, h, yaw, cell.scale, 1);
      t.Flat(model, h, yaw, cell.scale);
      return true;
    }
    case 1140:
    case 1141:
    case 1142:
    case 1143: {
      // Maze wall halves turn their +x side toward the partner tile.
      const float rot = cell.map == 1140 ? -90.0f : cell.map == 1141 ? 90.0f : cell.map == 1142 ? 0.0f : 180.0f;
      t.Object(gModelArcadeConnect, h, rot, 1, 1, 0, 0, 1, 1);
      t.Flat(gModelArcadeConnect, h, rot, 1);
      return true;
    }
    default: return false;
  }
}

}  // namespace

int TMLightMap::DrawTileObject(int c, int r, float tileHeight, float depth) {
  TMapData* cell = Cell(c, r);
  if (!cell) return 0;
  const TTileDraw t{*draw, *cell, c, r, tileHeight, -depth};
  if (!DrawPlainObject(t)) DrawLiveObject(t);
  return 0;
}
