// Outside input, applied and recorded.
#include "engine/input/InputFeed.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"

namespace bk {
namespace {

using T = InputEvent::Type;

// Names on disk; recordings depend on them, so never rename one.
constexpr const char* kNames[] = {"key", "mouse-button", "mouse-at", "mouse-delta", "scroll",
                                  "pad-connected", "pad-button", "pad-axis",
                                  "pointer-down", "pointer-move", "pointer-up", "pointer-cancel",
                                  "text", "backspace", "submit", "release-all"};
// The position of a name is the numeric Type value: Format indexes the table with it and Parse
// casts the found position back, so the table must follow the enum's order.
constexpr int kTypeCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);

// Floats as their exact bits' shortest round trip, so a replay feeds the very same values.
std::string Num(float v) {
  char buf[32];
  // Nine significant digits are enough to restore any finite float exactly; 0.1f is written as
  // 0.100000001.
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

}  // namespace

// Makes the text a single word, because Parse reads it with a stream extraction that stops at
// whitespace. "a b" becomes a\x20b and a backslash becomes \x5c; bytes from 0x80 up, such as UTF-8
// sequences, pass unchanged.
std::string EscapeWord(const std::string& s) {
  std::string out;
  // Must be unsigned: as a negative char, a UTF-8 byte would pass the c < 0x20 test and be
  // escaped, with more than two hex digits.
  for (unsigned char c : s) {
    if (c == '\\' || c == ' ' || c < 0x20 || c == 0x7f) {
      // Four characters of escape plus the terminating null.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// On failure returns false and leaves in out whatever was decoded up to the bad escape.
bool UnescapeWord(const std::string& s, std::string* out) {
  out->clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      *out += s[i];
      continue;
    }
    // i + 3 is the second hex digit and must exist: a string that ends after \x4 is rejected here.
    // The digit checks that follow also keep stoi from throwing.
    if (i + 3 >= s.size()) return false;
    if (s[i + 1] != 'x' || !std::isxdigit(static_cast<unsigned char>(s[i + 2])) ||
        !std::isxdigit(static_cast<unsigned char>(s[i + 3])))
      return false;
    *out += static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16));
    // Skips three of the four characters; the loop's own increment takes the last.
    i += 3;
  }
  return true;
}

// The fields and their order for each type must mirror the reads in Parse. A press of key code 4
// gives "key 4 1".
std::string InputEvent::Format() const {
  std::string line = kNames[static_cast<int>(type)];
  switch (type) {
    case T::Key: case T::MouseButton: case T::PadButton:
      return line + " " + std::to_string(code) + " " + (down ? "1" : "0");
    case T::PadConnected: return line + " " + (down ? "1" : "0");
    case T::MousePosition: case T::MouseDelta: return line + " " + Num(at.x) + " " + Num(at.y);
    case T::Scroll: return line + " " + Num(at.x);
    case T::PadAxis: return line + " " + std::to_string(code) + " " + Num(at.x);
    case T::PointerDown: case T::PointerMove: case T::PointerUp:
      return line + " " + std::to_string(code) + " " + Num(at.x) + " " + Num(at.y);
    case T::PointerCancel: return line + " " + std::to_string(code);
    case T::Text: return line + " " + EscapeWord(text);
    case T::Backspace: case T::Submit: case T::ReleaseAll: return line;
  }
  return line;
}

std::optional<InputEvent> InputEvent::Parse(const std::string& line, std::string* error) {
  std::istringstream in(line);
  std::string name;
  in >> name;
  InputEvent e;
  int t = 0;
  while (t < kTypeCount && name != kNames[t]) ++t;
  // An empty line ends up here too, since the empty name matches no entry.
  if (t == kTypeCount) {
    if (error) *error = "unknown input event '" + name + "'";
    return std::nullopt;
  }
  e.type = static_cast<T>(t);
  // Read as a number, because a bool cannot be extracted from values other than 0 and 1; any
  // nonzero value means down. Types without a flag leave it 0.
  int flag = 0;
  bool ok = true;
  switch (e.type) {
    case T::Key: case T::MouseButton: case T::PadButton: ok = static_cast<bool>(in >> e.code >> flag); break;
    case T::PadConnected: ok = static_cast<bool>(in >> flag); break;
    case T::MousePosition: case T::MouseDelta: ok = static_cast<bool>(in >> e.at.x >> e.at.y); break;
    case T::Scroll: ok = static_cast<bool>(in >> e.at.x); break;
    case T::PadAxis: ok = static_cast<bool>(in >> e.code >> e.at.x); break;
    case T::PointerDown: case T::PointerMove: case T::PointerUp:
      ok = static_cast<bool>(in >> e.code >> e.at.x >> e.at.y);
      break;
    case T::PointerCancel: ok = static_cast<bool>(in >> e.code); break;
    case T::Text: {
      std::string raw;
      // The extraction must succeed before raw is unescaped; the && keeps that order.
      ok = static_cast<bool>(in >> raw) && UnescapeWord(raw, &e.text);
      break;
    }
    case T::Backspace: case T::Submit: case T::ReleaseAll: break;
  }
  e.down = flag != 0;
  // Codes index fixed tables in Input; anything outside them is not from us.
  const bool codeOk = e.code >= 0 && e.code < 256;
  // The code check is only a coarse common bound, pointer ids included. A key code of 200 passes
  // here and is then ignored by Apply, which knows the size of each table.
  if (!ok || !codeOk || !std::isfinite(e.at.x) || !std::isfinite(e.at.y)) {
    if (error) *error = "malformed input event: " + line;
    return std::nullopt;
  }
  return e;
}

void InputFeed::Feed(const InputEvent& e) {
  // Recorded before it is applied, so if handling this event feeds further ones, they are recorded
  // after their cause. Calling Apply directly has the same effect on the game without reaching the
  // recorder.
  if (recorder) recorder(runtime_.time.frameCount, e);
  Apply(e);
}

// Device state goes to Input, where game code polls it, while pointer and text events go straight
// to the event system during this call.
void InputFeed::Apply(const InputEvent& e) {
  Input& input = runtime_.Service<Input>();
  EventSystem& events = runtime_.events();
  switch (e.type) {
    case T::Key:
      // Compared as an int before the cast: Key is stored in a uint8_t, so 257 would wrap to 1 and
      // press A.
      if (e.code < kKeyCount) input.SetKey(static_cast<Key>(e.code), e.down);
      break;
    case T::MouseButton:
      if (e.code < static_cast<int>(MouseButton::Count)) input.SetMouseButton(static_cast<MouseButton>(e.code), e.down);
      break;
    case T::MousePosition: input.SetMousePosition(e.at); break;
    case T::MouseDelta: input.AddMouseDelta(e.at); break;
    // A single value travels in at.x, for scroll as for pad axes.
    case T::Scroll: input.AddScroll(e.at.x); break;
    case T::PadConnected: input.SetGamepadConnected(e.down); break;
    case T::PadButton:
      if (e.code < static_cast<int>(GamepadButton::Count))
        input.SetGamepadButton(static_cast<GamepadButton>(e.code), e.down);
      break;
    case T::PadAxis:
      if (e.code < static_cast<int>(GamepadAxis::Count)) input.SetGamepadAxis(static_cast<GamepadAxis>(e.code), e.at.x);
      break;
    // For pointer events the code is the pointer's id, not an index into a table, so no upper
    // limit is applied here.
    case T::PointerDown: events.PointerDown(e.code, e.at); break;
    case T::PointerMove: events.PointerMove(e.code, e.at); break;
    case T::PointerUp: events.PointerUp(e.code, e.at); break;
    case T::PointerCancel: events.PointerCancel(e.code); break;
    case T::Text: events.TextInput(e.text); break;
    case T::Backspace: events.Backspace(); break;
    case T::Submit: events.Submit(); break;
    case T::ReleaseAll: input.ReleaseAll(); break;
  }
}

// These wrappers fill InputEvent by position (type, code, down, at), so reordering its fields
// would change what they send.
void InputFeed::SetKey(Key key, bool down) { Feed({T::Key, static_cast<int>(key), down}); }
void InputFeed::SetMouseButton(MouseButton b, bool down) { Feed({T::MouseButton, static_cast<int>(b), down}); }
void InputFeed::SetMousePosition(glm::vec2 screen) { Feed({T::MousePosition, 0, false, screen}); }
void InputFeed::AddMouseDelta(glm::vec2 pixels) { Feed({T::MouseDelta, 0, false, pixels}); }
// Only x is used; y is a filler that neither Format nor Apply reads for this type.
void InputFeed::AddScroll(float notches) { Feed({T::Scroll, 0, false, {notches, 0.f}}); }
void InputFeed::SetGamepadConnected(bool connected) { Feed({T::PadConnected, 0, connected}); }
void InputFeed::SetGamepadButton(GamepadButton b, bool down) { Feed({T::PadButton, static_cast<int>(b), down}); }
void InputFeed::SetGamepadAxis(GamepadAxis a, float value) {
  Feed({T::PadAxis, static_cast<int>(a), false, {value, 0.f}});
}
void InputFeed::PointerDown(int id, glm::vec2 screen) { Feed({T::PointerDown, id, false, screen}); }
void InputFeed::PointerMove(int id, glm::vec2 screen) { Feed({T::PointerMove, id, false, screen}); }
void InputFeed::PointerUp(int id, glm::vec2 screen) { Feed({T::PointerUp, id, false, screen}); }
void InputFeed::PointerCancel(int id) { Feed({T::PointerCancel, id}); }
// The whole string travels as one event, however many characters it holds, and is kept raw here;
// escaping happens only in Format.
void InputFeed::TextInput(const std::string& utf8) {
  InputEvent e{T::Text};
  e.text = utf8;
  Feed(e);
}
void InputFeed::Backspace() { Feed({T::Backspace}); }
void InputFeed::Submit() { Feed({T::Submit}); }
// Recorded as one event. The releases it causes are made inside Input and do not pass through
// Feed, so they are not recorded a second time.
void InputFeed::ReleaseAll() { Feed({T::ReleaseAll}); }

}  // namespace bk
