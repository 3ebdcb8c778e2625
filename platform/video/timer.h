// Timers that post the tick event (EVENT_TIMERTICK, source: the timer) at a
// steady rate. Ticks keep to the schedule set at creation, so they do not
// drift, and a timer never has more than one tick waiting in the queue: a
// tick that finds its predecessor still queued is dropped.
#pragma once

class TTimer;

// A running timer of hz ticks a second; null when hz is not above 0.
TTimer* CreateTimer(float hz);
// Stops the ticks and takes the timer's waiting tick out of the queue; the
// handle stays valid. Stopping twice does nothing more.
void StopTimer(TTimer* timer);
// Stops and frees the timer.
void FreeTimer(TTimer* timer);
float TimerRate(const TTimer* timer);
// Ticks posted so far.
int TimerTicks(const TTimer* timer);
