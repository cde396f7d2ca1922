// Keyboard, mouse and gamepad state for game code: held keys, presses and releases this
// frame, named axes, pointer lock. Headless and window runs alike: the window host feeds it
// from SDL, tests and scripts feed it directly. One per runtime: rt.Service<Input>().
//
// Frame timing: whatever is fed between two frames is what the next Runtime::Step sees; the
// "this frame" flags (GetKeyDown/Up, mouse delta, scroll) clear at the end of that step (an
// EndOfFrame hook), so a press fed once is seen by exactly one step, even when the window
// runs several steps for one batch of events or none at all.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace bk {

class Runtime;

enum class Key : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
constexpr int kKeyCount = static_cast<int>(Key::Count);

enum class MouseButton : uint8_t { Left, Right, Middle, Count };

enum class GamepadButton : uint8_t {
  South, East, West, North,  // A B X Y on an Xbox layout
  Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};

// Sticks: -1..1 with +X right and +Y up. Triggers: 0..1.
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Input {
 public:
  explicit Input(Runtime& runtime);

  // --- reading (game code) ---
  bool GetKey(Key key) const;      // held now
  bool GetKeyDown(Key key) const;  // went down since the last step
  bool GetKeyUp(Key key) const;    // went up since the last step
  bool anyKey() const;
  bool anyKeyDown() const;
  bool GetMouseButton(MouseButton b) const;
  bool GetMouseButtonDown(MouseButton b) const;
  bool GetMouseButtonUp(MouseButton b) const;
  glm::vec2 mousePosition() const { return mousePosition_; }  // screen pixels, origin top-left
  bool GetGamepadButton(GamepadButton b) const;
  bool GetGamepadButtonDown(GamepadButton b) const;
  bool anyGamepadButtonDown() const;  // any button pressed this step
  float GetGamepadAxis(GamepadAxis a) const;  // with the dead zone applied
  bool gamepadConnected() const { return gamepadConnected_; }

  // Named axes:
  //   "Horizontal", "Vertical": A/D or arrows, W/S or arrows, and the left stick; -1..1. The
  //     keys ramp at 3 units/s towards the target and snap to 0 on reversing.
  //   "Mouse X", "Mouse Y": this step's mouse movement in pixels times 0.1 (+Y = mouse moved
  //     up), plus the right stick; 0 while the pointer is not locked. Not scaled by time.
  //   "Mouse ScrollWheel": wheel notches this step (+ = away from the player).
  // An unknown name reads 0 and is logged once.
  float GetAxis(std::string_view name) const;
  // The same without the key ramp: -1, 0 or 1 from keys (the stick as it is).
  float GetAxisRaw(std::string_view name) const;

  // Pointer lock (mouse look): the cursor is hidden and held in place and "Mouse X/Y" report
  // movement. The window applies these; losing window focus suspends the lock, regaining
  // it restores what was asked for.
  void SetPointerLocked(bool locked) { pointerLocked_ = locked; }
  bool pointerLocked() const { return pointerLocked_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool cursorVisible() const { return cursorVisible_ && !pointerLocked_; }

  // Right-stick look speed for "Mouse X/Y": axis units per step at full deflection.
  float gamepadLookSpeed = 2.5f;
  float gamepadDeadZone = 0.19f;

  // --- feeding (window host, tests, scripts) ---
  void SetKey(Key key, bool down);
  void SetMouseButton(MouseButton b, bool down);
  void SetMousePosition(glm::vec2 screen) { mousePosition_ = screen; }
  void AddMouseDelta(glm::vec2 pixels);  // y down, as the OS reports it
  void AddScroll(float notches) { scroll_ += notches; }
  void SetGamepadConnected(bool connected);
  void SetGamepadButton(GamepadButton b, bool down);
  void SetGamepadAxis(GamepadAxis a, float value);  // sticks -1..1 (+Y up), triggers 0..1
  // Everything released (the window lost focus: keys held then never report their release).
  void ReleaseAll();

  // Clears the per-step flags; runs as an EndOfFrame hook.
  void EndFrame();

 private:
  float KeyAxis(Key negA, Key negB, Key posA, Key posB) const;
  float StickAxis(GamepadAxis a) const;
  void AdvanceSmoothing();

  Runtime& runtime_;
  std::array<uint8_t, kKeyCount> held_{};
  std::array<uint8_t, kKeyCount> pressed_{};
  std::array<uint8_t, kKeyCount> released_{};
  std::array<uint8_t, 3> mouseHeld_{};
  std::array<uint8_t, 3> mousePressed_{};
  std::array<uint8_t, 3> mouseReleased_{};
  std::array<uint8_t, static_cast<int>(GamepadButton::Count)> padHeld_{};
  std::array<uint8_t, static_cast<int>(GamepadButton::Count)> padPressed_{};
  std::array<float, static_cast<int>(GamepadAxis::Count)> padAxis_{};
  bool gamepadConnected_ = false;
  glm::vec2 mousePosition_{0.f};
  glm::vec2 mouseDelta_{0.f};
  float scroll_ = 0;
  bool pointerLocked_ = false;
  bool cursorVisible_ = true;
  float smoothHorizontal_ = 0;  // the ramped key axes, advanced once per step
  float smoothVertical_ = 0;
  mutable std::set<std::string, std::less<>> warnedAxes_;
};

// "W", "Space", "F1"… for logs and the developer overlay; KeyFromName reads them back
// (case-insensitive), Key::None for an unknown name.
const char* KeyName(Key key);
Key KeyFromName(std::string_view name);

}  // namespace bk
