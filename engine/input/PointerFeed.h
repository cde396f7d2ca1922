// How the mouse and fingers become input, for the window and the playscript driver alike, all
// of it passed on through the runtime's InputFeed (so a recording hears it): the mouse feeds
// Input (position, movement, buttons) and is UI pointer 0 — a left press goes
// to the EventSystem unless the pointer is locked (then a click is the game's: fire), and a
// press that did reach the UI always gets its release; each finger becomes the lowest free
// pointer id from 1 for as long as it is down. One per runtime: rt.Service<PointerFeed>().
// Positions are screen pixels, origin top-left, y down.
#pragma once

#include <cstdint>
#include <map>

#include <glm/glm.hpp>

namespace bk {

class Runtime;
enum class MouseButton : uint8_t;

inline constexpr int kMousePointerId = 0;

class PointerFeed {
 public:
  explicit PointerFeed(Runtime& runtime);

  // The mouse moved to `at`, by `delta` (pixels, as the OS reports it).
  void MouseMove(glm::vec2 at, glm::vec2 delta);
  void MouseButtonEvent(MouseButton button, bool down, glm::vec2 at);

  // `finger` is the device's id for the touch (any number, unique while it is down). A move
  // or lift of a finger that never went down here is ignored; a second press of a held
  // finger counts as a move.
  void FingerDown(int64_t finger, glm::vec2 at);
  void FingerMove(int64_t finger, glm::vec2 at);
  void FingerUp(int64_t finger, glm::vec2 at);
  // The system took every pointer away (focus lost): presses end without clicks.
  void CancelAll();

  bool FingerIsDown(int64_t finger) const { return fingers_.count(finger) != 0; }
  // The UI pointer id of a held finger, or -1.
  int PointerOf(int64_t finger) const;
  glm::vec2 FingerPosition(int64_t finger) const;
  int heldFingers() const { return static_cast<int>(fingers_.size()); }
  glm::vec2 mousePosition() const { return mouseAt_; }

 private:
  struct Finger {
    int pointer = 0;
    glm::vec2 at{0.f};
  };
  Runtime& runtime_;
  std::map<int64_t, Finger> fingers_;
  bool mouseDown_ = false;  // a left press went to the EventSystem
  glm::vec2 mouseAt_{0.f};
};

}  // namespace bk
