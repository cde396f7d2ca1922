// Mouse and fingers into Input and the EventSystem.
#include "engine/input/PointerFeed.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/Runtime.h"

namespace bk {

// Translates raw mouse and touch events into InputFeed calls, fetching the feed from the runtime
// on every event. Two pieces of state pair presses with their ends: mouseDown_ for a left press
// sent as a pointer, and fingers_, which maps device touch ids to pointer ids and last good
// positions.
PointerFeed::PointerFeed(Runtime& runtime) : runtime_(runtime) {}

void PointerFeed::MouseMove(glm::vec2 at, glm::vec2 delta) {
  InputFeed& feed = runtime_.Service<InputFeed>();
  mouseAt_ = at;
  feed.SetMousePosition(at);
  feed.AddMouseDelta(delta);
  // A drag begun before the lock keeps moving, since mouseDown_ still holds.
  if (!runtime_.Service<Input>().pointerLocked() || mouseDown_) feed.PointerMove(kMousePointerId, at);
}

void PointerFeed::MouseButtonEvent(MouseButton button, bool down, glm::vec2 at) {
  InputFeed& feed = runtime_.Service<InputFeed>();
  mouseAt_ = at;
  feed.SetMousePosition(at);
  feed.SetMouseButton(button, down);
  if (button != MouseButton::Left) return;
  if (down && !runtime_.Service<Input>().pointerLocked()) {
    feed.PointerDown(kMousePointerId, at);
    mouseDown_ = true;
  } else if (!down && mouseDown_) {
    // Tests mouseDown_ rather than the lock, so locking mid-press cannot swallow the release.
    feed.PointerUp(kMousePointerId, at);
    mouseDown_ = false;
  }
}

void PointerFeed::FingerDown(int64_t finger, glm::vec2 at) {
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
  if (fingers_.count(finger)) {
    FingerMove(finger, at);
    return;
  }
  // Lowest free id from 1, so ids stay small and a new touch never reuses a held one.
  auto taken = [this](int id) {
    for (const auto& [f, held] : fingers_)
      if (held.pointer == id) return true;
    return false;
  };
  // With ids 1 and 3 held, the next finger gets 2; 0 stays the mouse's.
  int id = 1;
  while (taken(id)) ++id;
  fingers_[finger] = {id, at};
  runtime_.Service<InputFeed>().PointerDown(id, at);
}

void PointerFeed::FingerMove(int64_t finger, glm::vec2 at) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end() || !std::isfinite(at.x) || !std::isfinite(at.y)) return;
  it->second.at = at;
  runtime_.Service<InputFeed>().PointerMove(it->second.pointer, at);
}

void PointerFeed::FingerUp(int64_t finger, glm::vec2 at) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  const int id = it->second.pointer;
  // A lift with a bad position must still release the pointer, so the last good one stands in.
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) at = it->second.at;
  fingers_.erase(it);
  runtime_.Service<InputFeed>().PointerUp(id, at);
}

void PointerFeed::CancelAll() {
  InputFeed& events = runtime_.Service<InputFeed>();
  if (mouseDown_) {
    events.PointerCancel(kMousePointerId);
    mouseDown_ = false;
  }
  // Iterates a copy with fingers_ already empty, so code reached through a cancel sees no held
  // fingers and cannot disturb the loop.
  const auto held = fingers_;
  fingers_.clear();
  for (const auto& [finger, f] : held) events.PointerCancel(f.pointer);
}

int PointerFeed::PointerOf(int64_t finger) const {
  auto it = fingers_.find(finger);
  return it == fingers_.end() ? -1 : it->second.pointer;
}

glm::vec2 PointerFeed::FingerPosition(int64_t finger) const {
  auto it = fingers_.find(finger);
  // Zero is also a valid position; FingerIsDown tells the cases apart.
  return it == fingers_.end() ? glm::vec2(0.f) : it->second.at;
}

}  // namespace bk
