// SDL event translation.
#include "engine/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/PointerFeed.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"

namespace bk::sdl {
namespace {

// Turns one SDL event at a time into calls on the runtime's InputFeed and PointerFeed. Handle is
// the way in: it switches on the event type, drops presses the overlay claims through Capture,
// brings mouse and finger positions to drawable pixels, and maps codes with PadButton and
// KeyFromScancode. One controller is open at a time: OpenFirstGamepad sets pad_ and padId_
// together, removal resets both, and axis and button events from another id are dropped.
// ReleaseAll is the separate path that lets go of held keys, buttons and pointers at once.
GamepadButton PadButton(Uint8 b, bool* ok) {
  *ok = true;
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: *ok = false; return GamepadButton::South;
  }
}

}  // namespace

// The three ranges are mapped by offset, so Key must list A to Z, Alpha1 to Alpha9 and F1 to F12
// without gaps and in SDL's order. SDL_SCANCODE_C is 2 past SDL_SCANCODE_A and becomes Key::A + 2.
Key KeyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  // SDL numbers the digit row 1 to 9 and then 0, so 0 falls outside this range and has its own
  // case below.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return Key::Escape;  // a phone's back button acts as Escape
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    // Handle passes Key::None on to SetKey as well; it does not filter unmapped keys.
    default: return Key::None;
  }
}

SdlInput::SdlInput(Runtime& runtime) : runtime_(runtime) {}

// Closing needs SDL's controller subsystem still up, so this object has to go before SDL quits.
SdlInput::~SdlInput() {
  if (pad_) SDL_GameControllerClose(pad_);
}

void SdlInput::OpenFirstGamepad() {
  // With a pad already open this does nothing, so a second controller plugged in does not replace
  // the first.
  if (pad_ || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    pad_ = SDL_GameControllerOpen(i);
    // A failed open leaves pad_ null, and the next device gets its turn.
    if (!pad_) continue;
    // The index i is good for opening only, since it shifts as devices come and go. Later events
    // carry the instance id, so that is what is kept.
    padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
    runtime_.Service<InputFeed>().SetGamepadConnected(true);
    const char* name = SDL_GameControllerName(pad_);
    runtime_.log().Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
    return;
  }
}

void SdlInput::Handle(const SDL_Event& e, Capture capture, glm::vec2 ppp, glm::vec2 drawable) {
  // Every change goes through the feed, so a recorder hears it.
  InputFeed& feed = runtime_.Service<InputFeed>();
  InputFeed& events = feed;
  PointerFeed& pointers = runtime_.Service<PointerFeed>();  // the mouse and fingers, through the feed
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      if (capture.keyboard && down) break;  // typing into the overlay; releases still count
      // A held key repeats as SDL_KEYDOWN, so SetKey can be told "down" several times before one
      // "up".
      feed.SetKey(KeyFromScancode(e.key.keysym.scancode), down);
      if (down && !capture.keyboard) {
        const SDL_Scancode sc = e.key.keysym.scancode;
        if (sc == SDL_SCANCODE_BACKSPACE) events.Backspace();  // repeats too, as held backspace should
        // The repeat check makes a held Enter submit once.
        if ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && !e.key.repeat) events.Submit();
      }
      break;
    }
    case SDL_TEXTINPUT:
      if (!capture.keyboard) events.TextInput(e.text.text);
      break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as finger events
      // Window coordinates become drawable pixels: with ppp at 2, a move to (100, 50) arrives as
      // (200, 100), and the relative motion doubles too.
      pointers.MouseMove(glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * ppp,
                         glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)) * ppp);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also synthesises mouse buttons from touches; letting them in would press twice for one
      // tap.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const glm::vec2 at = glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * ppp;
      MouseButton b = MouseButton::Left;
      // Side buttons leave the case at the last branch of this chain.
      if (e.button.button == SDL_BUTTON_RIGHT) b = MouseButton::Right;
      else if (e.button.button == SDL_BUTTON_MIDDLE) b = MouseButton::Middle;
      else if (e.button.button != SDL_BUTTON_LEFT) break;
      // A release passes even over the overlay, so a button pressed in the game and let go there
      // does not stay held.
      if (capture.mouse && down) break;
      pointers.MouseButtonEvent(b, down, at);
      break;
    }
    case SDL_MOUSEWHEEL:
      // A flipped wheel reports the opposite sign; negating it gives one scroll direction for both
      // settings.
      if (!capture.mouse && e.wheel.which != SDL_TOUCH_MOUSEID)
        feed.AddScroll(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Fingers come as 0 to 1 across the window: x = 0.5 on a drawable 1920 wide is pixel 960.
      // Capture is not consulted for them.
      const glm::vec2 at(e.tfinger.x * drawable.x, e.tfinger.y * drawable.y);
      const auto finger = static_cast<int64_t>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN)
        pointers.FingerDown(finger, at);
      else if (e.type == SDL_FINGERMOTION)
        pointers.FingerMove(finger, at);  // a touch that began before we watched is ignored
      else
        pointers.FingerUp(finger, at);
      break;
    }
    // For this event SDL's "which" is a device index, not an instance id, so it is left unread and
    // the devices are scanned instead.
    case SDL_CONTROLLERDEVICEADDED: OpenFirstGamepad(); break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && e.cdevice.which == padId_) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        padId_ = -1;
        // This has to come before OpenFirstGamepad below, which may find another pad and report
        // "connected" again; the other way round the new pad would be marked as gone.
        feed.SetGamepadConnected(false);
        runtime_.log().Info("gamepad disconnected");
        OpenFirstGamepad();
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.which != padId_) break;
      // The raw range is -32768 to 32767, so the lowest value would divide to just under -1
      // without the clamp. Triggers start at 0 and give 0 to 1.
      const float v = std::max(-1.f, static_cast<float>(e.caxis.value) / 32767.f);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: feed.SetGamepadAxis(GamepadAxis::LeftX, v); break;
        case SDL_CONTROLLER_AXIS_LEFTY: feed.SetGamepadAxis(GamepadAxis::LeftY, -v); break;  // SDL's Y points down
        case SDL_CONTROLLER_AXIS_RIGHTX: feed.SetGamepadAxis(GamepadAxis::RightX, v); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: feed.SetGamepadAxis(GamepadAxis::RightY, -v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: feed.SetGamepadAxis(GamepadAxis::LeftTrigger, v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: feed.SetGamepadAxis(GamepadAxis::RightTrigger, v); break;
        default: break;
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (e.cbutton.which != padId_) break;
      bool ok = false;
      const GamepadButton b = PadButton(e.cbutton.button, &ok);
      // Buttons PadButton has no match for are dropped here; its South result is then only a
      // filler.
      if (ok) feed.SetGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    default: break;
  }
}

void SdlInput::ReleaseAll() {
  InputFeed& events = runtime_.Service<InputFeed>();
  events.ReleaseAll();
  // The system took the pointers away: their presses end without clicks.
  runtime_.Service<PointerFeed>().CancelAll();
}

int SdlInput::heldFingers() const { return runtime_.Service<PointerFeed>().heldFingers(); }

}  // namespace bk::sdl
