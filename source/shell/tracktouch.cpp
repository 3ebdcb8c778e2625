/*
 * Splices a responder in right behind a canvas and turns the gestures that reach it into posted
 * TEvents. Each override posts through emitEvent, and all but BeginGesture then call the base
 * method with the same arguments. The canvas must outlive the handler or be detached first, since
 * removal walks the chain from it.
 */
#include "source/shell/tracktouch.h"

#include <bit>

#include "platform/system/runtime.h"
#include "platform/video/events.h"
#include "platform/video/video.h"

CTrackpadHandler::CTrackpadHandler(TCanvas* canvas) : context(canvas) {
  nextResponder = canvas->nextResponder;
  canvas->nextResponder = this;
}

CTrackpadHandler::~CTrackpadHandler() { removeHandler(); }

void CTrackpadHandler::removeHandler() {
  if (!context) return;
  // Unlinked wherever it stands in the chain, so a handler put in after this
  // one stays attached, and a canvas with nothing behind it is left clean.
  for (TResponder* r = context; r; r = r->nextResponder) {
    // The walk starts at the canvas itself, so the usual match is its own link.
    if (r->nextResponder == this) {
      r->nextResponder = nextResponder;
      break;
    }
  }
  nextResponder = nullptr;
  context = nullptr;
}

void CTrackpadHandler::emitEvent(int id, int data, int x, int y) {
  TEvent e;
  e.id = id;
  e.data = data;
  e.x = x;
  e.y = y;
  PostEvent(e);
}

void CTrackpadHandler::Magnify(float magnification) {
  // The event carries an int, so the float's bits travel unchanged: 1.0f is posted as 1065353216,
  // and a receiver must bit_cast it back.
  emitEvent(EVENT_GESTUREMAGNIFY, std::bit_cast<int>(magnification), 0, 0);
  TResponder::Magnify(magnification);
}

void CTrackpadHandler::Rotate(float degrees) {
  emitEvent(EVENT_GESTUREROTATE, std::bit_cast<int>(degrees), 0, 0);
  TResponder::Rotate(degrees);
}

void CTrackpadHandler::Swipe(float dx, float dy) {
  emitEvent(EVENT_GESTURESWIPE, 0, Int(dx), Int(dy));
  TResponder::Swipe(dx, dy);
}

void CTrackpadHandler::ScrollWheel(int wheelY, float dx, float dy) {
  // Same event id as Swipe; wheelY goes only to the base call.
  emitEvent(EVENT_GESTURESWIPE, 0, Int(dx), Int(dy));
  TResponder::ScrollWheel(wheelY, dx, dy);
}

void CTrackpadHandler::BeginGesture(float dx, float dy) { emitEvent(EVENT_GESTURESTART, 0, Int(dx), Int(dy)); }

CTrackpadHandler* CreateTrackpadHandler(TCanvas* canvas) { return canvas ? new CTrackpadHandler(canvas) : nullptr; }

void DestroyTrackpadHandler(CTrackpadHandler* handler) {
  if (!handler) return;
  handler->removeHandler();
  delete handler;
}
