// The on-screen touch controls' shared state, one per runtime (rt.Service<touch::TouchControls>()):
// it feeds every live control into the player's input before each frame's updates, and holds
// the visibility of the touch pointer cursor (the markers under pressed fingers).
//
// Each control is its own widget and takes its own pointer, so a thumb on the stick, a finger
// on the look pad and one on fire work at once; the mouse is just another pointer.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

namespace bk {
class Behaviour;
class Runtime;
}  // namespace bk

namespace touch {

// A control that adds what it is pressed for to the player's input, once per frame.
class TouchFeeder {
 public:
  virtual ~TouchFeeder() = default;
  virtual void FeedInput() = 0;
};

class TouchControls {
 public:
  explicit TouchControls(bk::Runtime& runtime);

  // Markers under pressed pointers; a level's look start hides them.
  bool pointerCursorVisible = true;
  void SetPointerCursorVisible(bool visible) { pointerCursorVisible = visible; }

  // Controls register while enabled; `control` must also be a TouchFeeder.
  void Register(bk::Behaviour* control);
  void Unregister(bk::Behaviour* control);
  size_t RegisteredCount() const { return controls_.size(); }

 private:
  void Feed();

  std::vector<bk::Handle<bk::Behaviour>> controls_;
};

}  // namespace touch
