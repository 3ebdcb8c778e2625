// Presses and releases on the game canvas: the pages' buttons, the pause,
// the binding capture, the card collection's hand card and play slots, the
// card shop; and the pointer's shape.
//
// A copy of a card is in exactly one place: counted in the card's count, in
// a play slot, or in the hand (currentCard on the collection page).
#include "Pecklon/lightmap.h"
#include "platform/input/cursor.h"
#include "platform/system/runtime.h"
#include "source/shell/pointer.h"

namespace {

constexpr int kZeroCursorCode = -610;

}  // namespace

bool TMLightMap::IsGameCanvas(const TMControl* control) { return control && control->nDrawType == 48; }

TCardData* TMLightMap::CardAt(int index) { return index >= 0 && index < kCardSlots ? AwardCard[index].get() : nullptr; }

int TMLightMap::ReturnHandCard() {
  if (TCardData* card = CardAt(currentCard)) card->count += 1;
  currentCard = -1;
  return 0;
}

int TMLightMap::MMouseDown(int, int, int, int, int, TMControl* control) {
  GameMouseEdit = -1;  // every press ends a capture that still runs
  if (!IsGameCanvas(control)) return 0;
  const int item = GameMouseOver;
  switch (GamePage) {
    case PAGE_MENU:
      if (item == ITEM_PLAY) {
        // The run starts with the run start values over the hub map's.
        NewMap();
        ResetMapVars();
        mapDeath = -1;
        mapDeathAward = -1.1f;
        GamePage = PAGE_PLAY;
      } else if (item == ITEM_OPTIONS) {
        GamePage = PAGE_OPTIONS;
      } else if (item == ITEM_CARDS) {
        GamePage = PAGE_CARDS;
      }
      break;
    case PAGE_DEATH:
      if (item == ITEM_PLAY) {
        // The menu shows the hub map with the hub map's values.
        ResetMapVars();
        NewMap();
        SetMenuPage();
      }
      break;
    case PAGE_PLAY:
      if (GamePause != 0) {
        // Any press resumes.
        GamePause = 0;
      } else if (item == ITEM_PAUSE) {
        GamePause = 1;
      }
      break;
    case PAGE_OPTIONS:
      if ((item >= ITEM_JOY_LEFT && item <= ITEM_JOY_DOWN) || (item >= ITEM_KEY_LEFT && item <= ITEM_KEY_DOWN)) {
        GameMouseEdit = item;
      } else if (item == ITEM_SOUND) {
        GameSoundVol = GameSlider;
      } else if (item == ITEM_MUSIC) {
        GameMusicVol = GameSlider;
      } else if (item == ITEM_BACK) {
        SetMenuPage();
      }
      break;
    case PAGE_CARDS:
      CardsPress(item);
      break;
    case PAGE_SHOP:
      if (item == ITEM_BUY) {
        TCardData* card = CardAt(currentCard);
        if (card && meegg >= card->cost) {
          meegg -= card->cost;
          card->count += 1;
        }
      }
      if (item == ITEM_BACK || item == ITEM_BUY) {
        currentCard = -1;
        GamePage = PAGE_CARDS;
      }
      break;
    default:
      break;
  }
  return 0;
}

int TMLightMap::CardsPress(int item) {
  // A press with a card still in the hand (another button, or after a
  // release off the canvas) puts that copy back first, so none is lost.
  if (currentCard > -1) ReturnHandCard();
  if (item >= ITEM_GET_MARK && item < ITEM_CARD_SLIDER) {
    // The shop opens only for a card without copies.
    currentCard = item - ITEM_GET_MARK;
    TCardData* card = CardAt(currentCard);
    if (card && card->count == 0) {
      GamePage = PAGE_SHOP;
    } else {
      currentCard = -1;
    }
  } else if (item == ITEM_CARD_SLIDER) {
    cardSlider = GameSlider;
  } else if (item == ITEM_SLOT1) {
    currentCard = playedCard1;
    playedCard1 = -1;
  } else if (item == ITEM_SLOT2) {
    currentCard = playedCard2;
    playedCard2 = -1;
  } else if (item >= ITEM_VISIBLE_CARD && item < ITEM_VISIBLE_CARD + 7) {
    currentCard = FirstVisibleCard() + (item - ITEM_VISIBLE_CARD);
    TCardData* card = CardAt(currentCard);
    if (card && card->count > 0) {
      card->count -= 1;
    } else {
      currentCard = -1;
    }
  } else if (item == ITEM_BACK) {
    SetMenuPage();
  }
  return 0;
}

int TMLightMap::MMouseUp(int, int y, int, int, int, TMControl* control) {
  if (GamePage != PAGE_CARDS || currentCard <= -1) return 0;
  // Released off the canvas: the copy goes back rather than stay in a hand
  // that no page shows.
  if (!IsGameCanvas(control)) return ReturnHandCard();
  // Above the middle the hand card always goes back, slot rows included.
  if (y >= control->nYMid && (GameMouseOver == ITEM_SLOT1 || GameMouseOver == ITEM_SLOT2)) {
    int& slot = GameMouseOver == ITEM_SLOT1 ? playedCard1 : playedCard2;
    if (TCardData* held = CardAt(slot)) held->count += 1;
    slot = currentCard;
    currentCard = -1;
    return 0;
  }
  return ReturnHandCard();
}

int TMLightMap::MMouseCursor(int, int, int, int, int, int, TMControl*) {
  const int wanted = GamePage == PAGE_PLAY && AppFullScreen != 0 ? kZeroCursorCode : 0;
  if (wanted == CurrentCursor) return 0;
  if (wanted == kZeroCursorCode) {
    ZeroCursor.SetCursor();
  } else {
    ::SetCursor(0);  // the system's default pointer
    if (CurrentCursor < -600) SetExPointer(1);
  }
  CurrentCursor = wanted;
  return 0;
}

int TMLightMap::MMouseClicked(int, int, int, int, int, TMControl*) { return 0; }

int TMLightMap::MMouseWheel(int, int, int, int, TMControl*) { return 0; }
