// The game as the program entry builds it, in its real window, and a player
// who works it only through the window system's events: pointer moves and
// presses, key downs and ups. The player waits on the game's own state
// (what its loop has dispatched, the page, the world), never on fixed
// delays, so a slow build plays the same game as a fast one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Pecklon/lightmap.h"
#include "tests/game/support/game_pictures.h"

class TPlayDriver {
 public:
  // Sets the game up from the program's folder as the program entry does,
  // seeds the generator and runs the loop's first turn.
  explicit TPlayDriver(unsigned seed);
  ~TPlayDriver();

  TMLightMap& game() { return *game_; }
  TPlayerData& chicken() { return *game_->players.Data[size_t(game_->me)]; }

  // Runs the event loop until done holds; false when it did not within
  // limitSeconds of wall-clock time (a limit, not a wait: a game that
  // works gets there long before).
  bool RunUntil(const std::function<bool()>& done, double limitSeconds = 90);
  // Runs the loop until n more ticks of the game's timer have run.
  bool RunTicks(int n);
  int Ticks() const { return ticks_; }

  // Sizes the window through the window system, as a tiling manager sizes
  // its tile: below the minimum the program asked for too. True once the
  // window has the new size and the game has seen it.
  bool ResizeAsATilingManager(int width, int height);

  // The pointer to (x, y) of the window, seen by the game.
  bool MoveTo(int x, int y);
  bool Press();
  bool Release();
  // Move, press and release at (x, y); the press lands on the item the
  // move found, and done must hold after it.
  bool Click(int x, int y, const std::function<bool()>& done);

  // A key goes down or up with the modifier keys held at that moment, as
  // the keyboard tells them (a modifier's own press counts it in), and the
  // loop turns until the game's key table shows it. A key the window takes
  // as a menu hotkey never reaches the table: done says when it was taken.
  bool KeyDown(int key, const std::function<bool()>& done = {});
  bool KeyUp(int key);
  // Down, held for at least a tick, up, and the tick that sees the release.
  bool Tap(int key);

  // The frame on the window after three more ticks, saved under
  // test-output/game/play-<name>.png.
  Picture Snapshot(const std::string& name);

 private:
  void Push(int type, int x, int y, int key);
  void Dispatch();

  std::unique_ptr<TMLightMap> game_;
  unsigned windowId_ = 0;
  int ticks_ = 0;
  int mouseX_ = -100, mouseY_ = -100;
  unsigned heldMods_ = 0;  // SDL's KMOD_ bits of the modifier keys held
};
