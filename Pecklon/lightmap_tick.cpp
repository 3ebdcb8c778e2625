// The game tick: what each page does 30 times a second, and the play page's
// rules in their order.
#include "Pecklon/Pecklon_data.h"
#include "Pecklon/lightmap.h"
#include "platform/system/runtime.h"

int TMLightMap::MExposed() { return 0; }

int TMLightMap::MTimer(int timer) {
  const int lastTick = GameTime;
  GameTime = MilliSecs();
  if (timer == 0) {
    // The page at the start of the tick decides its work, even when the
    // work itself changes the page.
    switch (GamePage) {
      case PAGE_CARDS:
        ScrollStep();
        MonsterUpdate();
        StoreChickenPos();
        break;
      case PAGE_OPTIONS:
        ScrollStep();
        MonsterUpdate();
        CapturePadBinding();
        StoreChickenPos();
        break;
      case PAGE_DEATH:
        if (GamePause == 0) {
          ScrollStep();
          MonsterUpdate();
          currentCard = playedCard1 = playedCard2 = -1;
          StoreChickenPos();
        }
        break;
      case PAGE_MENU:
        if (GamePause == 0) {
          ScrollStep();
          MonsterUpdate();
          GetGameInput();  // read, not acted on
          StoreChickenPos();
        }
        break;
      case PAGE_PLAY:
        PlayTick(lastTick);
        break;
      default:  // the card shop: the world stands still
        break;
    }
    // Only a run is paused: whatever ended the play page (a death, the
    // menu) leaves no pause for the next page or the next run.
    if (GamePage != PAGE_PLAY) GamePause = 0;
    RedrawGL();
  }
  GameInput.StoreOld();
  GameInput.Reset();
  return 0;
}

int TMLightMap::ScrollStep() {
  mapPos += mapSpeed;
  if (mapPos >= 1.0f) {
    if (TPlayerData* chicken = players.Get(me)) chicken->ypos -= 1.0f;
    mapPos = 0.0f;  // the part beyond 1 is dropped: the entity update knows a shift by exactly 0
    MapShift();
  }
  return 0;
}

int TMLightMap::StoreChickenPos() {
  if (TPlayerData* chicken = players.Get(me)) {
    chicken->xposOld = chicken->xpos;
    chicken->yposOld = chicken->ypos;
  }
  return 0;
}

int TMLightMap::CapturePadBinding() {
  int* binding = nullptr;
  switch (GameMouseEdit) {
    case 540: binding = &GameInput._joy_left; break;
    case 541: binding = &GameInput._joy_right; break;
    case 542: binding = &GameInput._joy_up; break;
    case 543: binding = &GameInput._joy_down; break;
    default: return 0;
  }
  // The old button stands until a new one is pressed, so a capture that
  // ends otherwise (a key, a click) loses nothing.
  const int button = GetButton(0);
  if (button >= 0) {
    *binding = button;
    GameMouseEdit = -1;
  }
  return 0;
}

int TMLightMap::HoldDeadlines(int lastTick, int now) {
  const int held = now - lastTick;
  if (held <= 0) return 0;
  auto hold = [&](int& deadline) {
    if (deadline > lastTick) deadline += held;
  };
  for (int i = 0; i < TPlayers::kSlots; ++i) {
    if (TPlayerData* e = players.Get(i)) {
      hold(e->input_wait);
      hold(e->time);
      hold(e->isBig);
    }
  }
  // Giant mode: minus its start time while pending, its end time after.
  if (TPlayerData* chicken = players.Get(me)) {
    if (chicken->transition > lastTick)
      chicken->transition += held;
    else if (chicken->transition < -lastTick)
      chicken->transition -= held;
  }
  hold(mapGhostTime);
  hold(mapEnterLevel);
  // The time bar's next step: a pause costs it nothing, and the resume goes
  // on with the part of a second that was left.
  hold(MapNextTime);
  return 0;
}

int TMLightMap::PlayTick(int lastTick) {
  const int now = MilliSecs();
  if (AppActive == 0) GamePause = 1;
  if (GamePause != 0) HoldDeadlines(lastTick, now);
  if (GamePause != 0 || now < mapEnterLevel) {
    // Paused or behind a zone door: only an input that lifts the pause. A
    // held modifier key may be the start of one of the window's key chords
    // (Ctrl+Super+F), so nothing lifts it then; a fire key on a modifier
    // lifts it when released alone (MKeyUp).
    GetGameInput();
    if (GameInput.aInput == 1 && !ModifierKeyHeld()) GamePause = 0;
    return 0;
  }
  TPlayerData* chicken = players.Get(me);
  if (!chicken) return 0;

  int died = 0;
  ScrollStep();
  MonsterUpdate();
  GetGameInput();
  StoreChickenPos();

  if (GameInput.aInput == 1)
    TurnChicken();
  else if (GameInput.aOldInput != 0 && now > chicken->input_wait)
    HopOnRelease(died);
  // A chicken that died this tick, here or by an entity, neither moves on
  // nor takes what lies under it; it may stand off the map.
  if (died == 0 && GamePage != PAGE_DEATH) StandingTile(died);

  // The back edge.
  if (died != 0 || chicken->ypos < -9) {
    GamePage = PAGE_DEATH;
  } else if (chicken->ypos < 1) {
    if (AddDeathCard(10) == 1)
      GamePage = PAGE_DEATH;
    else
      chicken->ypos = 8;
  }

  // Scores of 99 modulo 100 never stand: one bump per hundred, and the
  // slowest scroll creeps up.
  if (GameScore % 100 == 99) {
    GameScore += 1;
    minSpeed += 0.0005f;
  }
  if (mapmazeratio > 10 && GameScore == mapmazenextpos) {
    mapmazenextpos += 5;
    mapmazeratio -= 2;
  }
  // One step of the time bar a tick at most, so time owed from the door
  // delay drains a second per tick.
  if (now > MapNextTime) {
    MapNextTime += 1000;
    MapTime -= 0.01f;
    if (MapTime < -0.35f && AddDeathCard(1) == 1) {
      chicken->model = gModelchickenDead;
      GamePage = PAGE_DEATH;
    }
  }
  return 0;
}
