// The game's application object: the world state with the game's set-up,
// pages, input, rules and drawing. The program makes exactly one.
//
// Pages (GamePage): 10 menu, 11 play, 12 death, 14 options, 16 card
// collection, 17 card shop.
#pragma once

#include <memory>
#include <string>

#include "Pecklon/draw_seam.h"
#include "Pecklon/varnixdata.h"
#include "source/geometry/mpointintriangle.h"

class TGLRenderFBO;
class TOverlayPen;
struct TTileDraw;

enum : int {
  PAGE_MENU = 10,
  PAGE_PLAY = 11,
  PAGE_DEATH = 12,
  PAGE_OPTIONS = 14,
  PAGE_CARDS = 16,
  PAGE_SHOP = 17,
};

class TMLightMap : public TVarnixData {
 public:
  TMLightMap();
  ~TMLightMap() override;

  // Sets up the world and starts the 30 Hz tick; in place of the control
  // store's own Init, whose page tables keep their construction values.
  int Init() override;
  // GamePage = menu, and the title animation starts again 1500 ms on.
  virtual int SetMenuPage();

  std::unique_ptr<TGLRenderFBO> renderer;  // made by the canvas resize
  std::string TextureMapName;
  std::unique_ptr<TPointInTriangleQuad> pntInTriQuad;
  std::unique_ptr<TPointInTriangle> pntInTri;
  float mapPos = 0.0f;  // scroll phase between two row shifts, 0 to below 1
  int me = 0;           // the chicken's slot in players

  // Pointer and keys
  // Page items under the pointer (GameMouseOver). A visible card carries its
  // position on the collection page, a get mark the card's index.
  enum : int {
    ITEM_NONE = -1,
    ITEM_PAUSE = 1,
    ITEM_SOUND = 2,
    ITEM_MUSIC = 3,
    ITEM_PLAY = 4,
    ITEM_OPTIONS = 5,
    ITEM_CARDS = 6,
    ITEM_BACK = 7,
    ITEM_BUY = 8,
    ITEM_VISIBLE_CARD = 100,  // to 106
    ITEM_SLOT1 = 108,
    ITEM_SLOT2 = 109,
    ITEM_GET_MARK = 110,  // + card index
    ITEM_CARD_SLIDER = 300,
    ITEM_JOY_LEFT = 540,
    ITEM_JOY_RIGHT = 541,
    ITEM_JOY_UP = 542,
    ITEM_JOY_DOWN = 543,
    ITEM_KEY_LEFT = 560,
    ITEM_KEY_RIGHT = 561,
    ITEM_KEY_UP = 562,
    ITEM_KEY_DOWN = 563,
  };
  int MMouseMove(int x, int y, int ctrl, int cmd, int shift, int held, TMControl* control) override;
  int MMouseCursor(int x, int y, int ctrl, int cmd, int shift, int held, TMControl* control) override;
  int MMouseDown(int x, int y, int ctrl, int cmd, int shift, TMControl* control) override;
  int MMouseUp(int x, int y, int ctrl, int cmd, int shift, TMControl* control) override;
  int MMouseClicked(int x, int y, int ctrl, int cmd, int shift, TMControl* control) override;
  int MMouseWheel(int direction, int x, int y, int total, TMControl* control) override;
  int MKeyDown(int x, int y, int key, int ctrl, int cmd, int shift, int repeat, TMControl* control) override;
  int MKeyUp(int x, int y, int key, int ctrl, int cmd, int shift, TMControl* control) override;
  int EventMenu(int eventId, int itemId, void* source) override;
  // The modifier key (Shift, Ctrl, Alt, Super) last pressed while no other
  // key was held, until it is released or another key or a menu hotkey
  // comes with it; -1 when none. Released alone it was no chord.
  int loneModifierKey = -1;
  bool ModifierKeyHeld() const;
  // True for a key that one of GameInput's key bindings reads.
  bool GivesInput(int key) const;
  // The tick's reading of the key table and pad port 0 into GameInput; sets
  // flags, never clears them.
  virtual int GetGameInput();
  // The first of the seven cards the collection page shows for cardSlider.
  int FirstVisibleCard() const;
  static bool IsGameCanvas(const TMControl* control);
  // The card at an index of AwardCard; null outside it or for an empty entry.
  TCardData* CardAt(int index);
  // The hand card goes back into its card's count.
  int ReturnHandCard();
  int OptionsItem(int x, int y, int held, const TMControl& canvas);
  int CardsItem(int x, int y, int held, const TMControl& canvas);
  int ShopItem(int x, int y, const TMControl& canvas);
  int CardsPress(int item);

  // Hub map, monsters, contact and deaths
  static constexpr int kDeathCauses = 30;  // causes 0 to 29, one card each
  // Lays the hub map, frees every entity but the chicken, adds three crabs
  // and puts the chicken back at its start.
  virtual int NewMap();
  // One tick of every entity but the chicken: the scroll shift, the move of
  // its kind, then its meeting with the chicken.
  virtual int MonsterUpdate();
  // 1 when the chicken dies of the cause; 0 when a play-slot card cancels
  // the death, a death already runs, or the cause has no card.
  virtual int AddDeathCard(int cause);
  // A splat burst of 20 particles of the model at the point.
  virtual int EmitBlock(int model, float x, float y, float z);
  // Frees every entity slot but the chicken's.
  virtual int RemoveMonsters();
  // The entity in slot i meets the chicken: it is eaten, or it kills or is
  // cancelled by a card.
  void MeetChicken(int i, TPlayerData& entity, TPlayerData& chicken);

  // Tick, hop, arrival and scrolling
  // One tick of timer 0 to 3: timer 0 runs the page's work and redraws;
  // every timer closes the input frame.
  int MTimer(int timer) override;
  // The tick draws the next frame within a thirtieth of a second; a frame
  // drawn between ticks would move what moves as it is drawn (falling
  // blocks, the sinking chicken, the weather), so an exposed window waits
  // for it. (A window shown again after being out of sight is drawn at once
  // by the shell, one frame more, as a change of focus draws one.)
  int MExposed() override;
  // One hop of the chicken by (dx, dy), then what the tile it lands on holds.
  virtual int CheckNewPos(float dx, float dy);
  // Every row one row down, traffic onto the lane rows, a new row 23.
  virtual int MapShift();
  // A bonus drop on row 22 once threshold trail pickups are eaten.
  virtual int CheckBlips(int threshold, int model);
  // The pieces of the tick, in the order it runs them.
  int ScrollStep();
  int StoreChickenPos();
  int CapturePadBinding();
  // lastTick: the clock of the tick before.
  int PlayTick(int lastTick);
  // A paused run's timed states keep what they had left: every deadline
  // still ahead at the last tick (waits, bloating, giant mode, power time,
  // a zone door's delay, the time bar's next step) moves on by the time
  // since it.
  int HoldDeadlines(int lastTick, int now);
  int TurnChicken();
  // died: set when a hop of this tick registers a death.
  int HopOnRelease(int& died);
  int ArrivalTile();
  int OpenGate(int fromRow);
  int OpenChest();
  int StandingTile(int& died);
  int StandOnHole(TMapData& tile, int& died);
  // A lane row that has arrived at row r may send a mover onto it.
  int SendTraffic(int r);

  // Zone level start and row generation
  // Makes row `row` (1 to 23) anew over its cleared object codes: path,
  // zone, cell contents, lanes, level options and pickups. Returns 0.
  int AddMapLine(int row);
  // Turns the map into the start of the zone level of mapZone.
  virtual int NewLevel();

  // Drawing
  // True while the frame may only draw: a paused run's world stands as it
  // is, and the steps that the frame takes on it (sinking, falling blocks,
  // parachutes, eggs, robot beams, giant mode, the eye, the weather, a zone
  // door's level) wait for the resume.
  bool WorldHeld() const { return GamePause != 0; }
  // Where the frame draws: the empty form until the program entry gives it
  // the GL form; tests put in the recording form.
  std::unique_ptr<TDrawSeam> draw = std::make_unique<TEmptyDrawSeam>();
  // The form of the frames nobody sees.
  std::unique_ptr<TDrawSeam> unseenDraw = std::make_unique<TEmptyDrawSeam>();
  // A new deferred renderer at the canvas size.
  int MGLResize(TMControl* control) override;
  // The page's frame: the map and the page's overlay.
  int MGLDraw(TMControl* control) override;
  // While nobody sees the window the tick's frame goes on through the empty
  // form: nothing is drawn, and what moves as it is drawn moves as before.
  int MGLDrawUnseen(TMControl* control) override;
  int MPreDraw(TMControl* control) override;
  int MCustomDraw(TMControl* control, int live) override;
  // One frame of the world into the G-buffer, composited onto the window.
  virtual int GLDrawMap(TMControl* control);
  // The page overlays drawn over the map.
  virtual int GLDrawHUD(TMControl* control);
  virtual int GLDrawOptions(TMControl* control);
  virtual int GLDrawScores(TMControl* control);
  virtual int GLDrawGet(TMControl* control);
  // Steps of the tile walk, for row r with its lift and depth.
  int SetRowHeights();
  float RowLift(int r) const;
  float RowDepth(int r);
  int DrawLaneMarkings(int r, float lift, float depth);
  // The floor of tile (c, r); returns the tile height handed to its object.
  float DrawFloor(int c, int r, float tileHeight, float depth);
  int DrawTileObject(int c, int r, float tileHeight, float depth);
  // The objects that move with the clock or change the world as drawn.
  int DrawLiveObject(const TTileDraw& tile);
  int DrawRobot(const TTileDraw& tile);

  // Drawing: chicken, entities and frame close
  // doorDelay: the ms left of an opening zone door (at most 2000), else 0.
  // The chicken's ground, eye settling, water and drowning, giant mode, its
  // model, shadow and fire breath, then StorePos; nothing for a chicken off
  // the map's sides or behind its back edge.
  void DrawChickenPass(float doorDelay);
  // Every visible entity but the chicken, drawn by its kind.
  void DrawEntityPass(float doorDelay);
  void DrawEntity(TPlayerData& e, int heading);
  // The weather's particles and bolt, then the walk of particle pool 2.
  virtual int GLDrawParticles();
  // The weather's random step, its easing and the lightning roll.
  void StepWeather();
  // The frame's end: particles, scene end, weather, composite, overlay
  // camera and the giant banner.
  void DrawFrameClose(const TMControl& control);
  // The drawn height stored this frame in a cell, the cell clamped onto the
  // map so that no drawing reads off it.
  float DrawnHeight(float x, float y) const;
  // Raised by MapShift; the particle pass moves pool 2 one row nearer once
  // for it and clears it.
  int particleRowShift = 0;

  // Drawing: card face and heads-up display
  // One card face at (x, y, z) in the overlay plane: the rocking frame, the
  // star above alpha 0.5, the card's picture and its two words. A negative
  // ref, or one past the card table, draws the frame alone.
  virtual int GLDrawCard(TMControl* control, int ref, float x, float y, float z, float rot,
                         float scale, float alpha, int yaw);
  // The display's parts, each drawn with the pen of the frame's overlay view;
  // now is the clock of the frame.
  void DrawHUDHeader(const TOverlayPen& pen);
  // Raises the top score to the score first.
  void DrawHUDTopScore(const TOverlayPen& pen);
  // Black at alpha 0.4 over the whole canvas, or the end of the frame's
  // dimming where the drawing form took the panel's place.
  void DrawHUDPanel(const TOverlayPen& pen);
  static constexpr float kPausePanelAlpha = 0.4f;
  // The paused play page's panel done by the drawing form from the
  // composite on (see TDrawSeam::Dim), for the rest of this frame's HUD
  // up to the panel.
  bool pauseDimmed = false;
  void DrawHUDMenu(TMControl* control, const TOverlayPen& pen, int now);
  void DrawHUDDeath(TMControl* control, const TOverlayPen& pen);
  void DrawHUDPlay(TMControl* control, const TOverlayPen& pen, int now);
  // A play slot at fx: its card, or the card last shown rising away and the
  // faint empty frame.
  void DrawPlaySlot(TMControl* control, const TOverlayPen& pen, float fx, int card, int& store,
                    float& ypos);
  void DrawZoneStrip(const TOverlayPen& pen);
};
