// The chain that trackpad gestures and scrolls run along: the canvas under
// the pointer first, then whatever was put behind it. Each link acts and, by
// default, passes the message on to the next one.
#pragma once

class TResponder {
 public:
  virtual ~TResponder() = default;
  // Change of scale of one pinch step.
  virtual void Magnify(float magnification) {
    if (nextResponder) nextResponder->Magnify(magnification);
  }
  // Angle of one rotation step in degrees, counter-clockwise positive.
  virtual void Rotate(float degrees) {
    if (nextResponder) nextResponder->Rotate(degrees);
  }
  // Whole swipe steps.
  virtual void Swipe(float dx, float dy) {
    if (nextResponder) nextResponder->Swipe(dx, dy);
  }
  // wheelY: the wheel's whole steps; dx, dy: the precise scroll amounts.
  virtual void ScrollWheel(int wheelY, float dx, float dy) {
    if (nextResponder) nextResponder->ScrollWheel(wheelY, dx, dy);
  }
  virtual void BeginGesture(float dx, float dy) {
    if (nextResponder) nextResponder->BeginGesture(dx, dy);
  }

  TResponder* nextResponder = nullptr;
};
