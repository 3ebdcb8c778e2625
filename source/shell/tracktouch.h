// The trackpad handler: put in a canvas's chain right behind the canvas, it
// turns each gesture and scroll into one of the four gesture events, then
// passes the message on.
#pragma once

#include "platform/video/responder.h"

class TCanvas;

class CTrackpadHandler : public TResponder {
 public:
  // Follows the canvas in its chain: canvas, handler, the canvas's former next.
  explicit CTrackpadHandler(TCanvas* canvas);
  ~CTrackpadHandler() override;

  // Takes the handler out of its canvas's chain; a second call does nothing.
  void removeHandler();

  void Magnify(float magnification) override;
  void Rotate(float degrees) override;
  void Swipe(float dx, float dy) override;
  void ScrollWheel(int wheelY, float dx, float dy) override;
  // Posts the gesture start and stops the message here.
  void BeginGesture(float dx, float dy) override;

  static void emitEvent(int id, int data, int x, int y);

  TCanvas* context = nullptr;  // the canvas served; null once removed
};

// A handler on the canvas; null without a canvas.
CTrackpadHandler* CreateTrackpadHandler(TCanvas* canvas);
void DestroyTrackpadHandler(CTrackpadHandler* handler);
