// Input state, named axes and per-step edge flags.
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/scene/Runtime.h"

namespace bk {
namespace {

constexpr float kMouseAxisScale = 0.1f;  // pixels to axis units, like the usual engine default
constexpr float kKeyRampPerSecond = 3.f;

// Indexed by the Key value in both directions, so the order must match the enum exactly. A key
// added to the enum without a name here leaves a null pointer at the end, which KeyFromName would
// turn into a string_view.
constexpr const char* kKeyNames[kKeyCount] = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Return", "Escape",
    "Tab", "Backspace", "Delete", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",
    "RightAlt", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "F1", "F2", "F3", "F4", "F5", "F6", "F7",
    "F8", "F9", "F10", "F11", "F12"};

// Returns 0 both for Key::None and for values outside the enum, so callers can test the result as
// a bool. The button and axis overloads return -1 instead, because 0 is a real entry there (Left,
// South, LeftX).
int Index(Key k) {
  const int i = static_cast<int>(k);
  return i > 0 && i < kKeyCount ? i : 0;
}
int Index(MouseButton b) {
  const int i = static_cast<int>(b);
  return i >= 0 && i < 3 ? i : -1;
}
int Index(GamepadButton b) {
  const int i = static_cast<int>(b);
  return i >= 0 && i < static_cast<int>(GamepadButton::Count) ? i : -1;
}
int Index(GamepadAxis a) {
  const int i = static_cast<int>(a);
  return i >= 0 && i < static_cast<int>(GamepadAxis::Count) ? i : -1;
}

float MoveTowards(float from, float to, float maxStep) {
  if (std::abs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}

}  // namespace

// Both hooks capture this, so the object has to stay alive and in place for as long as the runtime
// runs these phases.
Input::Input(Runtime& runtime) : runtime_(runtime) {
  runtime_.JoinPhase(FramePhase::Input, [this] { AdvanceSmoothing(); });
  runtime_.JoinPhase(FramePhase::EndOfFrame, [this] { EndFrame(); });
}

// Slot 0 is never consulted: None and out-of-range keys read as up in all three queries.
bool Input::GetKey(Key key) const { return Index(key) && held_[Index(key)]; }
bool Input::GetKeyDown(Key key) const { return Index(key) && pressed_[Index(key)]; }
bool Input::GetKeyUp(Key key) const { return Index(key) && released_[Index(key)]; }

// Covers keys and mouse buttons; gamepad buttons do not count here.
bool Input::anyKey() const {
  return std::any_of(held_.begin(), held_.end(), [](uint8_t v) { return v != 0; }) ||
         std::any_of(mouseHeld_.begin(), mouseHeld_.end(), [](uint8_t v) { return v != 0; });
}

bool Input::anyKeyDown() const {
  return std::any_of(pressed_.begin(), pressed_.end(), [](uint8_t v) { return v != 0; }) ||
         std::any_of(mousePressed_.begin(), mousePressed_.end(), [](uint8_t v) { return v != 0; });
}

// The range test must come first, since Index gives -1 for a bad button and that would index
// before the array.
bool Input::GetMouseButton(MouseButton b) const { return Index(b) >= 0 && mouseHeld_[Index(b)]; }
bool Input::GetMouseButtonDown(MouseButton b) const { return Index(b) >= 0 && mousePressed_[Index(b)]; }
bool Input::GetMouseButtonUp(MouseButton b) const { return Index(b) >= 0 && mouseReleased_[Index(b)]; }
bool Input::GetGamepadButton(GamepadButton b) const { return Index(b) >= 0 && padHeld_[Index(b)]; }
bool Input::GetGamepadButtonDown(GamepadButton b) const { return Index(b) >= 0 && padPressed_[Index(b)]; }
bool Input::anyGamepadButtonDown() const {
  return std::any_of(padPressed_.begin(), padPressed_.end(), [](uint8_t pressed) { return pressed != 0; });
}

float Input::GetGamepadAxis(GamepadAxis a) const {
  // Axis values can be stored while no pad is connected; they read 0 until one is.
  if (Index(a) < 0 || !gamepadConnected_) return 0.f;
  const float v = padAxis_[Index(a)];
  if (a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger) return v;
  // Rescale past the dead zone so the stick still reaches 1.
  const float dz = std::clamp(gamepadDeadZone, 0.f, 0.95f);
  const float mag = std::abs(v);
  // Has to precede the rescale. Inside the dead zone mag - dz is negative and copysign drops that
  // sign, so with a zone of 0.19 a stick at rest would read about 0.23.
  if (mag <= dz) return 0.f;
  // With a zone of 0.19, a raw 0.595 becomes 0.405 / 0.81 = 0.5. Capping the zone at 0.95 keeps
  // the divisor above zero.
  return std::copysign((mag - dz) / (1.f - dz), v);
}

// Two keys for the same side count once, and opposite sides cancel to 0.
float Input::KeyAxis(Key negA, Key negB, Key posA, Key posB) const {
  float v = 0;
  if (GetKey(negA) || GetKey(negB)) v -= 1;
  if (GetKey(posA) || GetKey(posB)) v += 1;
  return v;
}

float Input::StickAxis(GamepadAxis a) const { return GetGamepadAxis(a); }

// Runs once per step, so the ramp speed does not depend on how often GetAxis is called.
void Input::AdvanceSmoothing() {
  const float step = kKeyRampPerSecond * static_cast<float>(Time::kStep);
  auto advance = [step](float& current, float target) {
    // The move below still happens in the same step: at 0.6 with the opposite key now held, the
    // axis reads one step past zero on the new side. Releasing the keys gives target 0, which
    // skips the snap and ramps down.
    if (target != 0 && current != 0 && (target > 0) != (current > 0)) current = 0;  // snap on reversing
    current = MoveTowards(current, target, step);
  };
  advance(smoothHorizontal_, KeyAxis(Key::A, Key::LeftArrow, Key::D, Key::RightArrow));
  advance(smoothVertical_, KeyAxis(Key::S, Key::DownArrow, Key::W, Key::UpArrow));
}

float Input::GetAxis(std::string_view name) const {
  auto withStick = [](float keys, float stick) {
    // The stronger source wins rather than the sum, and a tie goes to the keys.
    return std::clamp(std::abs(stick) > std::abs(keys) ? stick : keys, -1.f, 1.f);
  };
  if (name == "Horizontal") return withStick(smoothHorizontal_, StickAxis(GamepadAxis::LeftX));
  if (name == "Vertical") return withStick(smoothVertical_, StickAxis(GamepadAxis::LeftY));
  if (name == "Mouse X") {
    const float mouse = pointerLocked_ ? mouseDelta_.x * kMouseAxisScale : 0.f;
    // The pointer lock gates only the mouse part. The sum is not clamped: 20 pixels while locked
    // plus a stick reading 0.5 gives 2 + 1.25 = 3.25 at the default look speed.
    return mouse + StickAxis(GamepadAxis::RightX) * gamepadLookSpeed;
  }
  if (name == "Mouse Y") {
    // Negated because the delta arrives with y down while the axis has up positive.
    const float mouse = pointerLocked_ ? -mouseDelta_.y * kMouseAxisScale : 0.f;
    return mouse + StickAxis(GamepadAxis::RightY) * gamepadLookSpeed;
  }
  if (name == "Mouse ScrollWheel") return scroll_;
  if (warnedAxes_.insert(std::string(name)).second)
    runtime_.log().Error("input axis '" + std::string(name) + "' is not defined; it reads 0");
  return 0.f;
}

float Input::GetAxisRaw(std::string_view name) const {
  auto withStick = [](float keys, float stick) { return std::abs(stick) > std::abs(keys) ? stick : keys; };
  if (name == "Horizontal")
    return withStick(KeyAxis(Key::A, Key::LeftArrow, Key::D, Key::RightArrow), StickAxis(GamepadAxis::LeftX));
  if (name == "Vertical")
    return withStick(KeyAxis(Key::S, Key::DownArrow, Key::W, Key::UpArrow), StickAxis(GamepadAxis::LeftY));
  // The mouse axes have no ramp, so they read the same through either call; unknown names share
  // the same once-only log.
  return GetAxis(name);
}

void Input::SetKey(Key key, bool down) {
  const int i = Index(key);
  if (!i || static_cast<bool>(held_[i]) == down) return;  // key repeat is not a new press
  // Pressed and released flags are independent, so a tap that goes down and up between two steps
  // still shows both edges, although the key is no longer held.
  held_[i] = down;
  (down ? pressed_ : released_)[i] = 1;
}

void Input::SetMouseButton(MouseButton b, bool down) {
  const int i = Index(b);
  if (i < 0 || static_cast<bool>(mouseHeld_[i]) == down) return;
  mouseHeld_[i] = down;
  (down ? mousePressed_ : mouseReleased_)[i] = 1;
}

void Input::AddMouseDelta(glm::vec2 pixels) {
  // Deltas add up until the end of the step, so a single NaN let in here would spoil the whole
  // sum.
  if (std::isfinite(pixels.x) && std::isfinite(pixels.y)) mouseDelta_ += pixels;
}

void Input::SetGamepadConnected(bool connected) {
  gamepadConnected_ = connected;
  // GetGamepadButton does not check the connection, so a button held when the pad vanished would
  // stay held without this.
  if (!connected) {
    padHeld_.fill(0);
    padAxis_.fill(0.f);
  }
}

void Input::SetGamepadButton(GamepadButton b, bool down) {
  const int i = Index(b);
  if (i < 0 || static_cast<bool>(padHeld_[i]) == down) return;
  padHeld_[i] = down;
  if (down) padPressed_[i] = 1;
}

void Input::SetGamepadAxis(GamepadAxis a, float value) {
  const int i = Index(a);
  if (i < 0 || !std::isfinite(value)) return;
  const bool trigger = a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
  padAxis_[i] = std::clamp(value, trigger ? 0.f : -1.f, 1.f);
}

void Input::ReleaseAll() {
  // Goes through SetKey so that each held key also raises its released flag. Pad buttons have no
  // such flag and are simply zeroed below.
  for (int i = 1; i < kKeyCount; ++i) SetKey(static_cast<Key>(i), false);
  for (int i = 0; i < 3; ++i) SetMouseButton(static_cast<MouseButton>(i), false);
  padHeld_.fill(0);
  padAxis_.fill(0.f);
}

// Only per-step state is cleared. Held arrays, the mouse position and the ramped axes carry over
// to the next step.
void Input::EndFrame() {
  pressed_.fill(0);
  released_.fill(0);
  mousePressed_.fill(0);
  mouseReleased_.fill(0);
  padPressed_.fill(0);
  mouseDelta_ = glm::vec2(0.f);
  scroll_ = 0;
}

const char* KeyName(Key key) { return kKeyNames[Index(key)]; }

Key KeyFromName(std::string_view name) {
  for (int i = 1; i < kKeyCount; ++i) {
    const std::string_view n = kKeyNames[i];
    // Comparing sizes first matters: std::equal takes its length from n alone and would read past
    // a shorter name.
    if (n.size() == name.size() &&
        std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          // tolower is undefined for negative values, which a plain char may hold, hence the
          // casts.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return static_cast<Key>(i);
  }
  return Key::None;
}

}  // namespace bk
