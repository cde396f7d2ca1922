// SDL events into the engine: keys, mouse and gamepad into Input; the mouse (pointer id 0,
// the same id the playscript driver uses) and each finger (ids 1, 2, … in touch order, an id
// freed when its finger lifts) into the EventSystem as pointers; typed text and the editing
// keys into the focused input field.
#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

#include "engine/input/PointerFeed.h"

namespace bk {
class Runtime;
enum class Key : uint8_t;
}  // namespace bk

namespace bk::sdl {

inline constexpr int kMousePointerId = bk::kMousePointerId;

// SDL scancode (a key's place on the keyboard, so WASD stays put on any layout) to Key.
Key KeyFromScancode(SDL_Scancode code);

class SdlInput {
 public:
  explicit SdlInput(Runtime& runtime);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Who else wants this event: an ImGui window under the mouse or holding the keyboard.
  struct Capture {
    bool mouse = false;
    bool keyboard = false;
  };
  // `pixelsPerPoint`: drawable pixels per window coordinate (high-DPI screens); `drawable`:
  // the drawable size in pixels (fingers come normalised to the window).
  void Handle(const SDL_Event& event, Capture capture, glm::vec2 pixelsPerPoint, glm::vec2 drawable);
  // The window lost focus: held keys and buttons are released, held pointers cancelled (no
  // click comes of them).
  void ReleaseAll();
  // Opens the first game controller SDL knows of (also done when one is plugged in).
  void OpenFirstGamepad();

  int heldFingers() const;

 private:
  Runtime& runtime_;  // mouse and fingers go through its PointerFeed
  SDL_GameController* pad_ = nullptr;
  SDL_JoystickID padId_ = -1;
};

}  // namespace bk::sdl
