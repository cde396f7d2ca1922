// finger-down/-move/-slide/-up, key-down/-up/-tap, mouse-move/-down/-up and pad-down/-up/-tap/
// -axis: fed through the runtime's PointerFeed and InputFeed exactly as the window feeds SDL's
// events, so a script touching the screen exercises the real touch controls, several fingers
// at once, and a script holding a gamepad the real gamepad paths.
#include "app/InputCommands.h"

#include <cctype>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "app/Driver.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/PointerFeed.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PadNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace bk {
namespace {

using Args = std::vector<std::string>;
using Result = Driver::Result;

// Feeds input on a script's behalf. A recording keeps the script's commands and replays them,
// so the input they feed stays out of its event log (a replay would feed it twice).
template <class Fn>
void Unrecorded(Driver& d, Fn fn) {
  // The recorder is taken off the feed while fn runs and put back straight after, so fn should do
  // no more than feed input. Callers that need frames to pass run them between two calls of this,
  // never inside fn, so that whatever those frames feed still reaches the recorder.
  InputFeed& feed = d.runtime().Service<InputFeed>();
  auto saved = std::move(feed.recorder);
  // Moving out of an object does not in general leave it empty, so the recorder is cleared
  // explicitly before fn feeds anything.
  feed.recorder = nullptr;
  fn();
  feed.recorder = std::move(saved);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, and a plain char may be signed,
  // hence the cast to unsigned char first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// SDL's key names (SDL_GetKeyName) where they differ from ours; the rest are the same words.
Key KeyFromSdlName(std::string_view name) {
  // The left column must be lower case, because it is compared with the lowered name: "Left Shift"
  // becomes "left shift" and is looked up as "LeftShift". Both enter keys end up as Return.
  static const std::pair<const char*, const char*> kAliases[] = {
      {"left shift", "LeftShift"}, {"right shift", "RightShift"}, {"left ctrl", "LeftControl"},
      {"right ctrl", "RightControl"}, {"left alt", "LeftAlt"},     {"right alt", "RightAlt"},
      {"up", "UpArrow"},           {"down", "DownArrow"},          {"left", "LeftArrow"},
      {"right", "RightArrow"},     {"enter", "Return"},            {"keypad enter", "Return"},
      {"ac back", "Escape"}};
  const std::string lower = Lower(name);
  for (const auto& [sdl, ours] : kAliases)
    if (lower == sdl) return KeyFromName(ours);
  // Key::None doubles as the answer for a bad name, so KeyCheck refuses "none" in any case.
  if (lower == "none") return Key::None;
  // The name goes on as it was typed, not lowered.
  return KeyFromName(name);
}

// Like the other checks here, this returns an empty string when the arguments are fine and the
// message otherwise. a[0] is the command's own name, so the first argument is a[1]; when it is
// missing the check stays silent and leaves that to the argument counts given at registration.
std::string KeyCheck(const Args& a) {
  return a.size() > 1 && KeyFromSdlName(a[1]) == Key::None ? "'" + a[1] + "' is not a key name (SDL's names: W, Space, Left Shift, Return, F1…)"
                                                          : std::string();
}

// Shared by the finger commands, whose arguments sit in the same places: id in a[1], coordinates
// in a[2] and a[3], FRAMES in a[4]. finger-up stops after the id, and finger-down takes at most
// three arguments, so it never reaches a[4].
std::string FingerCheck(const Args& a) {
  long long id = 0;
  if (a.size() > 1 && (!Driver::IsInt(a[1], &id) || id < 0)) return "'" + a[1] + "' is not a finger id (0 or more)";
  for (size_t i = 2; i < a.size(); ++i)
    if (!Driver::IsNumber(a[i])) return "'" + a[i] + "' is not a number";
  if (a.size() > 4) return Driver::CheckFrames(a[4]);  // a slide's FRAMES
  return {};
}

std::string ButtonCheck(const Args& a) {
  // The match is exact, so "Left" is refused, unlike key and gamepad names, which have their case
  // folded.
  return a.size() > 1 && a[1] != "left" && a[1] != "right" ? "'" + a[1] + "' is not left|right" : std::string();
}

std::string NumbersCheck(const Args& a) {
  for (size_t i = 1; i < a.size(); ++i)
    if (!Driver::IsNumber(a[i])) return "'" + a[i] + "' is not a number";
  return {};
}

// Meant for text that a check has already accepted, since a failed parse is not reported from
// here.
double Num(const std::string& s) {
  double v = 0;
  Driver::IsNumber(s, &v);
  return v;
}

int64_t FingerId(const std::string& s) {
  long long v = 0;
  Driver::IsInt(s, &v);
  return v;
}

// Reads a[i] and a[i + 1] without a bounds test, so the command's minimum count or its own size
// test must guarantee both.
glm::vec2 At(const Args& a, size_t i) { return {static_cast<float>(Num(a[i])), static_cast<float>(Num(a[i + 1]))}; }

// Whatever is not "right" counts as left; ButtonCheck is what keeps other words out.
MouseButton ButtonOf(const std::string& s) { return s == "right" ? MouseButton::Right : MouseButton::Left; }

// Gamepad buttons and axes by SDL's controller names (SDL_GameControllerGetStringForButton)
// or ours, any case.
struct PadName {
  // Both spellings must be lower case, as PadButtonIndex compares them with a lowered name.
  const char* sdl;
  const char* ours;
};
// The position in this table is cast straight to GamepadButton, so the rows must keep the enum's
// order.
constexpr PadName kPadButtons[] = {
    {"a", "south"},          {"b", "east"},           {"x", "west"},         {"y", "north"},
    {"back", "back"},        {"guide", "guide"},      {"start", "start"},    {"leftstick", "leftstick"},
    {"rightstick", "rightstick"}, {"leftshoulder", "leftshoulder"}, {"rightshoulder", "rightshoulder"},
    {"dpup", "dpadup"},      {"dpdown", "dpaddown"},  {"dpleft", "dpadleft"}, {"dpright", "dpadright"}};
// Likewise cast by position to GamepadAxis. The triggers come last, which PadAxisCheck relies on
// to tell them from the sticks.
constexpr const char* kPadAxes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
// These catch a button or axis added on one side alone, but not two entries swapped: the order has
// to be kept by hand.
static_assert(std::size(kPadButtons) == static_cast<size_t>(GamepadButton::Count));
static_assert(std::size(kPadAxes) == static_cast<size_t>(GamepadAxis::Count));

// Gives the row of either spelling, or -1 for an unknown name: "DPUp" and "dpadup" both give 11.
// The pad commands cast the result without testing for -1, so they depend on PadButtonCheck having
// refused bad names.
int PadButtonIndex(const std::string& name) {
  const std::string lower = Lower(name);
  for (int i = 0; i < static_cast<int>(std::size(kPadButtons)); ++i)
    if (lower == kPadButtons[i].sdl || lower == kPadButtons[i].ours) return i;
  return -1;
}

int PadAxisIndex(const std::string& name) {
  const std::string lower = Lower(name);
  for (int i = 0; i < static_cast<int>(std::size(kPadAxes)); ++i)
    if (lower == kPadAxes[i]) return i;
  return -1;
}

std::string PadButtonCheck(const Args& a) {
  return a.size() > 1 && PadButtonIndex(a[1]) < 0
             ? "'" + a[1] + "' is not a gamepad button (a b x y, back guide start, leftstick rightstick, "
                            "leftshoulder rightshoulder, dpup dpdown dpleft dpright)"
             : std::string();
}

std::string PadAxisCheck(const Args& a) {
  // Name and value are judged together, so with either missing there is nothing to test yet.
  if (a.size() < 3) return {};
  const int axis = PadAxisIndex(a[1]);
  if (axis < 0) return "'" + a[1] + "' is not a gamepad axis (leftx lefty rightx righty lefttrigger righttrigger)";
  double v = 0;
  if (!Driver::IsNumber(a[2], &v)) return "'" + a[2] + "' is not a number";
  // Indices 4 and 5 are the triggers, which run from 0 to 1, while sticks run from -1 to 1: -0.5
  // passes for leftx and is refused for lefttrigger.
  const bool trigger = axis >= static_cast<int>(GamepadAxis::LeftTrigger);
  if (v < (trigger ? 0.0 : -1.0) || v > 1.0) return std::string("'") + a[2] + "' is outside " + (trigger ? "0..1" : "-1..1");
  return {};
}

// A pad that reports a button is plugged in: the first pad command connects it.
void PadFeed(Driver& d, const std::function<void(InputFeed&)>& fn) {
  InputFeed& feed = d.runtime().Service<InputFeed>();
  Unrecorded(d, [&] {
    // The connection is fed before fn, so the button or axis does not come from a pad that is
    // still absent. It also falls inside Unrecorded, so a replay gets it from the repeated
    // command.
    if (!d.runtime().Service<Input>().gamepadConnected()) feed.SetGamepadConnected(true);
    fn(feed);
  });
}

// The focus of every navigator that has one, in the loaded scenes.
std::vector<GameObject*> PadFocuses(Runtime& rt) {
  // A navigator counts if it has a focus and is active and enabled. Two navigators focused on one
  // object list it twice. The pointers are not owned, so use them before running frames that might
  // destroy the objects.
  std::vector<GameObject*> out;
  for (Scene* scene : rt.LoadedScenes())
    for (const auto& o : scene->Objects())
      for (PadNavigator* nav : o->GetComponents<PadNavigator>())
        if (Selectable* f = nav->focused(); f && nav->isActiveAndEnabled()) out.push_back(&f->gameObject());
  return out;
}

// Moves a held finger to X Y (or by DX DY): at once, or in FRAMES even steps of one move and
// one frame each, as a finger sliding over the glass gives them.
Result SlideFinger(Driver& d, const Args& a, bool relative) {
  PointerFeed& feed = d.runtime().Service<PointerFeed>();
  const int64_t id = FingerId(a[1]);
  if (!feed.FingerIsDown(id)) return Result::Fail("finger " + a[1] + " is not down");
  // The start is read once, and each step is worked out from it rather than from the previous
  // step, so rounding does not build up.
  const glm::vec2 from = feed.FingerPosition(id);
  const glm::vec2 to = relative ? from + At(a, 2) : At(a, 2);
  long long frames = 0;
  if (a.size() > 4) Driver::IsInt(a[4], &frames);
  // Without FRAMES, or with 0, the finger jumps in one move and no frame is run here; the script
  // decides when the next one passes.
  if (frames <= 0) {
    Unrecorded(d, [&] { feed.FingerMove(id, to); });
    return Result::Pass();
  }
  // Running a frame can end the touch, so the finger is tested again before each step. If it has
  // gone, the slide stops early and still passes.
  for (long long i = 1; i <= frames && feed.FingerIsDown(id); ++i) {
    // i starts at 1, so the first step already moves and the last lands on the target: from x =
    // 100, a slide of 30 over 3 frames gives 110, 120 and 130.
    const glm::vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
    Unrecorded(d, [&] { feed.FingerMove(id, at); });
    d.RunFrames(1);
  }
  return Result::Pass();
}

}  // namespace

// Each entry gives the name, the usage text, the least and most arguments (not counting the name),
// a check of the arguments' form and the action itself. The actions index and convert arguments
// without testing them again, so a looser check or count needs a matching change in the action.
void RegisterInputCommands(Driver& driver) {
  driver.Register({"finger-down", "finger-down ID X Y | finger-down ID PATH", 2, 3,
                   [](const Args& a) {
                     // Three entries mean the ID PATH form, so just the id goes through
                     // FingerCheck, which would refuse a path as not being a number. A forgotten
                     // Y, as in "finger-down 0 100", is therefore read as a path named 100.
                     if (a.size() == 3) {
                       std::string e = FingerCheck({a[0], a[1]});
                       return e.empty() ? Driver::CheckPath(a[2]) : e;
                     }
                     return FingerCheck(a);
                   },
                   [](Driver& d, const Args& a) {
                     PointerFeed& feed = d.runtime().Service<PointerFeed>();
                     const int64_t id = FingerId(a[1]);
                     if (feed.FingerIsDown(id)) return Result::Fail("finger " + a[1] + " is already down");
                     glm::vec2 at{0.f};
                     if (a.size() == 3) {
                       std::string err;
                       GameObject* o = d.FindOne(a[2], &err);
                       if (!o) return Result::Fail(err);
                       auto* rect = o->GetComponent<RectTransform>();
                       if (!rect) return Result::Fail("'" + o->name + "' is not a UI element (no RectTransform)");
                       // The centre is taken once, at the moment of touching; if the element moves
                       // later, the finger stays where it was put.
                       at = rect->ScreenRect().center();
                     } else {
                       at = At(a, 2);
                     }
                     Unrecorded(d, [&] { feed.FingerDown(id, at); });
                     return Result::Pass();
                   }});
  driver.Register({"finger-move", "finger-move ID X Y [FRAMES]", 3, 4, FingerCheck, [](Driver& d, const Args& a) {
                     return SlideFinger(d, a, false);
                   }});
  driver.Register({"finger-slide", "finger-slide ID DX DY [FRAMES]", 3, 4, FingerCheck, [](Driver& d, const Args& a) {
                     return SlideFinger(d, a, true);
                   }});
  driver.Register({"finger-up", "finger-up ID", 1, 1, FingerCheck, [](Driver& d, const Args& a) {
                     PointerFeed& feed = d.runtime().Service<PointerFeed>();
                     const int64_t id = FingerId(a[1]);
                     if (!feed.FingerIsDown(id)) return Result::Fail("finger " + a[1] + " is not down");
                     // The finger lifts where it last was, so a release elsewhere needs a
                     // finger-move first.
                     Unrecorded(d, [&] { feed.FingerUp(id, feed.FingerPosition(id)); });
                     return Result::Pass();
                   }});

  // Leaves the key held and runs no frame, so several keys can be pressed before the next frame.
  driver.Register({"key-down", "key-down NAME", 1, 1, KeyCheck, [](Driver& d, const Args& a) {
                     Unrecorded(d, [&] { d.runtime().Service<InputFeed>().SetKey(KeyFromSdlName(a[1]), true); });
                     return Result::Pass();
                   }});
  driver.Register({"key-up", "key-up NAME", 1, 1, KeyCheck, [](Driver& d, const Args& a) {
                     Unrecorded(d, [&] { d.runtime().Service<InputFeed>().SetKey(KeyFromSdlName(a[1]), false); });
                     return Result::Pass();
                   }});
  driver.Register({"key-tap", "key-tap NAME", 1, 1, KeyCheck, [](Driver& d, const Args& a) {
                     InputFeed& input = d.runtime().Service<InputFeed>();
                     const Key k = KeyFromSdlName(a[1]);
                     Unrecorded(d, [&] { input.SetKey(k, true); });
                     // The frame between press and release lets the game see the key held; without
                     // it both changes would arrive before the same frame.
                     d.RunFrames(1);
                     Unrecorded(d, [&] { input.SetKey(k, false); });
                     return Result::Pass();
                   }});

  driver.Register({"pad-down", "pad-down NAME", 1, 1, PadButtonCheck, [](Driver& d, const Args& a) {
                     PadFeed(d, [&](InputFeed& f) { f.SetGamepadButton(static_cast<GamepadButton>(PadButtonIndex(a[1])), true); });
                     return Result::Pass();
                   }});
  driver.Register({"pad-up", "pad-up NAME", 1, 1, PadButtonCheck, [](Driver& d, const Args& a) {
                     PadFeed(d, [&](InputFeed& f) { f.SetGamepadButton(static_cast<GamepadButton>(PadButtonIndex(a[1])), false); });
                     return Result::Pass();
                   }});
  driver.Register({"pad-tap", "pad-tap NAME", 1, 1, PadButtonCheck, [](Driver& d, const Args& a) {
                     const auto b = static_cast<GamepadButton>(PadButtonIndex(a[1]));
                     PadFeed(d, [&](InputFeed& f) { f.SetGamepadButton(b, true); });
                     // As with key-tap, one frame runs while the button is down, and it runs
                     // outside PadFeed so that recording is back on for it.
                     d.RunFrames(1);
                     PadFeed(d, [&](InputFeed& f) { f.SetGamepadButton(b, false); });
                     return Result::Pass();
                   }});
  driver.Register({"pad-axis", "pad-axis NAME VALUE", 2, 2, PadAxisCheck, [](Driver& d, const Args& a) {
                     const auto axis = static_cast<GamepadAxis>(PadAxisIndex(a[1]));
                     PadFeed(d, [&](InputFeed& f) { f.SetGamepadAxis(axis, static_cast<float>(Num(a[2]))); });
                     return Result::Pass();
                   }});
  // Built as a named object, unlike the other commands, because isCheck has to be set before it is
  // registered. "none" is a reserved word here and skips the path check.
  Driver::Command focus{"expect-pad-focus", "expect-pad-focus PATH|none", 1, 1,
                        [](const Args& a) { return a.size() > 1 && a[1] != "none" ? Driver::CheckPath(a[1]) : std::string(); },
                        [](Driver& d, const Args& a) {
                          const std::vector<GameObject*> focuses = PadFocuses(d.runtime());
                          // Lists the focused objects for the failure messages, as in 'Play',
                          // 'Quit', or the word none when there are none.
                          auto names = [&] {
                            std::string s;
                            for (GameObject* o : focuses) s += (s.empty() ? "'" : ", '") + o->name + "'";
                            return s.empty() ? std::string("none") : s;
                          };
                          if (a[1] == "none")
                            return focuses.empty() ? Result::Pass() : Result::Fail("the gamepad focus is on " + names());
                          std::string err;
                          // A path that finds no object fails with FindOne's own message, before
                          // any focus is compared.
                          GameObject* want = d.FindOne(a[1], &err);
                          if (!want) return Result::Fail(err);
                          // One match is enough: with several navigators active, the others may
                          // have their focus elsewhere.
                          for (GameObject* o : focuses)
                            if (o == want) return Result::Pass();
                          return Result::Fail("the gamepad focus is on " + names() + ", not '" + want->name + "'");
                        }};
  focus.isCheck = true;
  driver.Register(std::move(focus));

  driver.Register({"mouse-move", "mouse-move DX DY", 2, 2, NumbersCheck, [](Driver& d, const Args& a) {
                     PointerFeed& feed = d.runtime().Service<PointerFeed>();
                     const glm::vec2 delta = At(a, 1);
                     // The feed takes both the new position and the movement, and they must agree:
                     // from (100, 100), "mouse-move 5 -3" sends (105, 97) together with (5, -3).
                     Unrecorded(d, [&] { feed.MouseMove(feed.mousePosition() + delta, delta); });
                     return Result::Pass();
                   }});
  driver.Register({"mouse-down", "mouse-down left|right", 1, 1, ButtonCheck, [](Driver& d, const Args& a) {
                     PointerFeed& feed = d.runtime().Service<PointerFeed>();
                     // The press happens wherever the pointer is now, so a mouse-move before it
                     // chooses the spot.
                     Unrecorded(d, [&] { feed.MouseButtonEvent(ButtonOf(a[1]), true, feed.mousePosition()); });
                     return Result::Pass();
                   }});
  driver.Register({"mouse-up", "mouse-up left|right", 1, 1, ButtonCheck, [](Driver& d, const Args& a) {
                     PointerFeed& feed = d.runtime().Service<PointerFeed>();
                     Unrecorded(d, [&] { feed.MouseButtonEvent(ButtonOf(a[1]), false, feed.mousePosition()); });
                     return Result::Pass();
                   }});
}

}  // namespace bk
