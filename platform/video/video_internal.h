// Glue between the event queue, the windows and the window-system translation.
#pragma once

#include "platform/video/events.h"
#include "platform/video/video.h"

// True once the window system's events are being read.
bool WindowEventsActive();
void StartWindowEvents();
void StopWindowEvents();
// Translates every pending window-system event into the queue.
void TranslatePendingEvents();
// Blocks up to ms (-1: no limit) for one window-system event and translates
// it; false when none came.
bool WaitWindowEvent(int ms);
// Wakes a WaitWindowEvent on the main thread; safe from any thread.
void WakeWindowEvents();

TWindow* WindowFromSDL(unsigned sdlWindowId);
// Resizes the window's locked canvases to its present size.
void FollowWindowSize(TWindow* window);
// Posts the size event when the window's size differs from the one last
// reported, after fitting its canvases to it.
void ReportWindowSize(TWindow* window);
// Posts the move event when the window's place differs from the one last
// reported.
void ReportWindowMove(TWindow* window);
// Moves and sizes the native window to where SDL says the window is. A
// screen without a window manager never carries out SDL's full-screen
// request (it asks the manager), so the window is made to cover the screen
// (and brought back) by hand.
void PlaceNativeWindow(SDL_Window* sdl);
// Modifier bits of the keyboard now.
int CurrentModifiers();
// The pointer's last position relative to the canvas (0, 0 when it was
// last seen in another window).
void PointerIn(const TCanvas* canvas, int& x, int& y);
// Forgets the pointer's window when that window goes.
void ForgetPointerWindow(const TWindow* window);
// Posts the menu event of the window's item with this hotkey; false when none has it.
bool ActivateMenuHotkey(TWindow* window, int key, int mods);
