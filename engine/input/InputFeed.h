// The one way input from outside the game (the window's events, the monkey) reaches Input and
// the EventSystem, so it can be recorded as it arrives and fed again, frame for frame, on a
// replay. Each call applies at once; a recorder, when attached, receives the same call as an
// InputEvent stamped with the frame it arrived before.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace bk {

class Runtime;
enum class Key : uint8_t;
enum class MouseButton : uint8_t;
enum class GamepadButton : uint8_t;
enum class GamepadAxis : uint8_t;

struct InputEvent {
  enum class Type : uint8_t {
    Key, MouseButton, MousePosition, MouseDelta, Scroll,
    PadConnected, PadButton, PadAxis,
    PointerDown, PointerMove, PointerUp, PointerCancel,
    Text, Backspace, Submit, ReleaseAll,
  };
  Type type = Type::Key;
  int code = 0;       // key, button, axis or pointer id
  bool down = false;  // keys and buttons; PadConnected
  glm::vec2 at{0.f};  // positions, deltas; x alone for scroll and axes
  std::string text;   // Text

  // One line of text, and back (nullopt with a reason for a line that is not an event).
  std::string Format() const;
  static std::optional<InputEvent> Parse(const std::string& line, std::string* error);
};

// One word of text with spaces, backslashes and control bytes as \xNN, and back.
std::string EscapeWord(const std::string& s);
bool UnescapeWord(const std::string& s, std::string* out);

class InputFeed {
 public:
  explicit InputFeed(Runtime& runtime) : runtime_(runtime) {}

  void SetKey(Key key, bool down);
  void SetMouseButton(MouseButton b, bool down);
  void SetMousePosition(glm::vec2 screen);
  void AddMouseDelta(glm::vec2 pixels);
  void AddScroll(float notches);
  void SetGamepadConnected(bool connected);
  void SetGamepadButton(GamepadButton b, bool down);
  void SetGamepadAxis(GamepadAxis a, float value);
  void PointerDown(int id, glm::vec2 screen);
  void PointerMove(int id, glm::vec2 screen);
  void PointerUp(int id, glm::vec2 screen);
  void PointerCancel(int id);
  void TextInput(const std::string& utf8);
  void Backspace();
  void Submit();
  void ReleaseAll();

  // Applies a recorded event exactly as the call that made it (not recorded again).
  void Apply(const InputEvent& e);

  // Receives every event fed, with the frame count at the time (the event is seen by the step
  // that makes that count one higher). Empty to stop recording.
  std::function<void(int64_t frame, const InputEvent&)> recorder;

 private:
  void Feed(const InputEvent& e);
  Runtime& runtime_;
};

}  // namespace bk
