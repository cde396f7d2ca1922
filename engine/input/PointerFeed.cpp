// Mouse and fingers into Input and the EventSystem.
#include "engine/input/PointerFeed.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"

namespace bk {

PointerFeed::PointerFeed(Runtime& runtime) : runtime_(runtime) {}

void PointerFeed::MouseMove(glm::vec2 at, glm::vec2 delta) {
  Input& input = runtime_.Service<Input>();
  mouseAt_ = at;
  input.SetMousePosition(at);
  input.AddMouseDelta(delta);
  if (!input.pointerLocked() || mouseDown_) runtime_.events().PointerMove(kMousePointerId, at);
}

void PointerFeed::MouseButtonEvent(MouseButton button, bool down, glm::vec2 at) {
  Input& input = runtime_.Service<Input>();
  mouseAt_ = at;
  input.SetMousePosition(at);
  input.SetMouseButton(button, down);
  if (button != MouseButton::Left) return;
  if (down && !input.pointerLocked()) {
    runtime_.events().PointerDown(kMousePointerId, at);
    mouseDown_ = true;
  } else if (!down && mouseDown_) {
    runtime_.events().PointerUp(kMousePointerId, at);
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
  int id = 1;
  while (taken(id)) ++id;
  fingers_[finger] = {id, at};
  runtime_.events().PointerDown(id, at);
}

void PointerFeed::FingerMove(int64_t finger, glm::vec2 at) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end() || !std::isfinite(at.x) || !std::isfinite(at.y)) return;
  it->second.at = at;
  runtime_.events().PointerMove(it->second.pointer, at);
}

void PointerFeed::FingerUp(int64_t finger, glm::vec2 at) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  const int id = it->second.pointer;
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) at = it->second.at;
  fingers_.erase(it);
  runtime_.events().PointerUp(id, at);
}

void PointerFeed::CancelAll() {
  EventSystem& events = runtime_.events();
  if (mouseDown_) {
    events.PointerCancel(kMousePointerId);
    mouseDown_ = false;
  }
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
  return it == fingers_.end() ? glm::vec2(0.f) : it->second.at;
}

}  // namespace bk
