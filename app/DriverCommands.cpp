// The built-in playscript commands: time, scenes, widgets, store, shared state, log, pictures.
#include <cmath>
#include <ostream>
#include <sstream>

#include "app/Driver.h"
#include "app/ObjectPath.h"
#include "engine/platform/FrameHost.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/state/CommonInfo.h"

namespace bk {
namespace {

using Args = std::vector<std::string>;
using Result = Driver::Result;

// Presses, moves and releases share this one pointer id, so the event system sees a press and its
// release as the same pointer.
constexpr int kScriptPointer = 0;  // the driver's pointer: the mouse
// Seconds that wait-scene and wait-for allow when the line gives no timeout.
constexpr double kDefaultTimeout = 10;

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string FormatNumber(double v) {
  std::ostringstream o;
  o.precision(9);
  o << v;
  return o.str();
}

// The tolerance scales with b, the expected value, but does not shrink below 1e-5: against 0 or 1
// a difference of 0.00001 is about the limit, against 1000 it is 0.01. The test is not symmetric,
// so callers pass the expected number second.
bool SameNumber(double a, double b) { return std::fabs(a - b) <= 1e-5 * std::max(1.0, std::fabs(b)); }

// Accepts these exact lowercase words; for anything else it returns false and leaves *v as it was.
bool ParseBool(const std::string& s, bool* v) {
  if (s == "true" || s == "on" || s == "1") {
    *v = true;
    return true;
  }
  if (s == "false" || s == "off" || s == "0") {
    *v = false;
    return true;
  }
  return false;
}

// Joins several argument checks into one validator that runs them in the order given and returns
// the first error. The list is captured by copy because the validator is stored in the command and
// outlives this call.
Driver::Validator Checks(std::vector<std::function<std::string(const Args&)>> checks) {
  return [checks](const Args& a) {
    for (auto& c : checks) {
      std::string e = c(a);
      if (!e.empty()) return e;
    }
    return std::string();
  };
}
// The ...At helpers and OneOf take an index into the full argument list, where 0 is the command
// itself. A missing argument passes: that is how optional ones are handled, while missing required
// ones have already been refused by the count check.
auto PathAt(size_t i) {
  return [i](const Args& a) { return i < a.size() ? Driver::CheckPath(a[i]) : std::string(); };
}
auto NumberAt(size_t i) {
  return [i](const Args& a) {
    return i < a.size() && !Driver::IsNumber(a[i]) ? "'" + a[i] + "' is not a number" : std::string();
  };
}
auto IntAt(size_t i) {
  return [i](const Args& a) {
    long long v = 0;
    // IsInt runs first and fills v, so the second test sees the parsed number; "-1" is a valid
    // integer and is refused by v < 0.
    return i < a.size() && (!Driver::IsInt(a[i], &v) || v < 0) ? "'" + a[i] + "' is not a count" : std::string();
  };
}
// Frame counts are bounded like wait's seconds, so no line can run for ever.
auto FramesAt(size_t i, int64_t least) {
  return [i, least](const Args& a) { return i < a.size() ? Driver::CheckFrames(a[i], least) : std::string(); };
}
auto OneOf(size_t i, std::vector<std::string> words) {
  return [i, words](const Args& a) {
    if (i >= a.size()) return std::string();
    for (auto& w : words)
      if (a[i] == w) return std::string();
    // Builds the list for the message, with a bar before each word but the first, as in
    // "active|inactive|absent".
    std::string all;
    for (auto& w : words) all += (all.empty() ? "" : "|") + w;
    return "'" + a[i] + "' is not one of " + all;
  };
}

// IsNumber writes v when it succeeds, so the fallback survives an omitted argument. Its result can
// be ignored because DurationAt has checked the same argument before the command runs.
double Seconds(const Args& a, size_t i, double fallback) {
  double v = fallback;
  if (i < a.size()) Driver::IsNumber(a[i], &v);
  return v;
}

auto DurationAt(size_t i) {
  return [i](const Args& a) { return i < a.size() ? Driver::CheckDuration(a[i]) : std::string(); };
}

// The screen point a player would touch to hit the object: the centre of its rectangle.
bool CentreOf(GameObject* o, glm::vec2* centre, std::string* why) {
  // Only the rectangle is looked at here, not whether the object is active or covered. A press at
  // its centre may therefore land on something else, and `type` tests for focus afterwards for
  // that reason.
  auto* rect = o->GetComponent<RectTransform>();
  if (!rect) {
    *why = "'" + o->name + "' is not a UI element (no RectTransform)";
    return false;
  }
  *centre = rect->ScreenRect().center();
  return true;
}

// Uses the state in the hierarchy, so an object that is switched on under an inactive parent reads
// as "inactive". wait-for compares this word directly with its argument.
std::string State(GameObject* o) { return o->activeInHierarchy() ? "active" : "inactive"; }

// Why a player could not operate this widget now, or empty when they could.
std::string Unusable(GameObject* o, const Selectable& widget, const char* what) {
  // set-slider and set-toggle change the widget directly instead of sending a press, so nothing in
  // the event system would stop them on a hidden or disabled one. This check makes them fail
  // there.
  if (o->activeInHierarchy() && widget.IsInteractable()) return {};
  return std::string(what) + " '" + o->name + "' cannot be used by a player (" +
         (o->activeInHierarchy() ? "not interactable" : "inactive") + ")";
}

}  // namespace

// Each entry lists name, usage, least and greatest argument count, validator and handler, in the
// order of Command's fields; a final `true` sets isCheck, so a pass is counted. Handlers run after
// Validate has accepted the line, which is why they ignore the results of IsNumber and IsInt for
// arguments the validator has covered.
void Driver::RegisterBuiltins() {
  Register({"echo", "echo TEXT...", 0, 64, nullptr, [](Driver& d, const Args& a) {
              std::string line;
              // The words are joined with single spaces; no text at all prints an empty line.
              for (size_t i = 1; i < a.size(); ++i) line += (i > 1 ? " " : "") + a[i];
              d.out() << line << "\n";
              return Result::Pass();
            }});

  Register({"wait", "wait SECONDS", 1, 1, Checks({DurationAt(1)}), [](Driver& d, const Args& a) {
              // `wait 0.5` runs 30 frames. RunFrames ends early when the game asks to quit, and
              // RunText then stops the script.
              d.RunFrames(Driver::FramesFor(Seconds(a, 1, 0)));
              return Result::Pass();
            }});

  Register({"frames", "frames N", 1, 1, Checks({FramesAt(1, 0)}), [](Driver& d, const Args& a) {
              long long n = 0;
              // FramesAt has limited the count to kMaxFrames, so n fits the int64_t that RunFrames
              // takes.
              IsInt(a[1], &n);
              d.RunFrames(n);
              return Result::Pass();
            }});

  Register({"load", "load SCENE", 1, 1, nullptr, [](Driver& d, const Args& a) {
              // Passes as soon as the load is requested, without running a frame. A script that
              // depends on the new scene needs a wait-scene after it.
              d.runtime().LoadSceneAsync(a[1]);  // unknown names are logged by the engine, as in the game
              return Result::Pass();
            }});

  Register({"wait-scene", "wait-scene SCENE [TIMEOUT]", 1, 2, Checks({DurationAt(2)}),
            [](Driver& d, const Args& a) {
              const double timeout = Seconds(a, 2, kDefaultTimeout);
              Runtime& rt = d.runtime();
              // The name is compared before the first frame, so this passes at once when the scene
              // is already active.
              if (d.RunUntil([&] { return rt.ActiveSceneName() == a[1]; }, timeout)) return Result::Pass();
              return Result::Fail("expected scene " + Quote(a[1]) + " within " + FormatNumber(timeout) +
                                  " s, still in " + Quote(rt.ActiveSceneName()));
            },
            true});

  Register({"wait-for", "wait-for PATH active|inactive|absent [TIMEOUT]", 2, 3,
            Checks({PathAt(1), OneOf(2, {"active", "inactive", "absent"}), DurationAt(3)}),
            [](Driver& d, const Args& a) {
              const double timeout = Seconds(a, 3, kDefaultTimeout);
              const std::string& want = a[2];
              std::string last;
              // Searches again on each test, because objects can appear or vanish between frames,
              // and stores what it saw in `last` so that a timeout can report the final state.
              auto holds = [&] {
                auto found = d.Find(a[1]);
                // "absent" means that nothing matches the path; an object that exists but is
                // inactive still counts as a match.
                if (want == "absent") {
                  last = std::to_string(found.size()) + " match(es)";
                  return found.empty();
                }
                // No match or several matches is not an immediate failure: the wait goes on until
                // exactly one object matches or time runs out.
                if (found.size() != 1) {
                  last = std::to_string(found.size()) + " matches";
                  return false;
                }
                last = State(found[0]);
                return last == want;
              };
              if (d.RunUntil(holds, timeout)) return Result::Pass();
              return Result::Fail("expected " + a[1] + " " + want + " within " + FormatNumber(timeout) +
                                  " s, found " + last);
            },
            true});

  Register({"expect-scene", "expect-scene SCENE", 1, 1, nullptr,
            [](Driver& d, const Args& a) {
              // Looks at the scene as it is now and runs no frame, unlike wait-scene.
              const std::string& now = d.runtime().ActiveSceneName();
              if (now == a[1]) return Result::Pass();
              return Result::Fail("expected scene " + Quote(a[1]) + ", found " + Quote(now));
            },
            true});

  Register({"click", "click PATH", 1, 1, Checks({PathAt(1)}), [](Driver& d, const Args& a) {
              std::string err;
              // Exactly one object must match, active or not; click-shown is the variant that sets
              // inactive matches aside.
              GameObject* o = d.FindOne(a[1], &err);
              if (!o) return Result::Fail(err);
              glm::vec2 at;
              if (!CentreOf(o, &at, &err)) return Result::Fail(err);
              // A real press and release: whatever is on top at that point receives it.
              d.runtime().events().PointerDown(kScriptPointer, at);
              // The release follows in the same frame as the press, and no frame runs afterwards,
              // so effects that need game time call for a wait in the script.
              d.runtime().events().PointerUp(kScriptPointer, at);
              return Result::Pass();
            }});

  // The same press on the one active object of those the path matches: the button of
  // whichever panel is up (`click-shown //Home` after a match that was won or lost).
  Register({"click-shown", "click-shown PATH", 1, 1, Checks({PathAt(1)}), [](Driver& d, const Args& a) {
              std::vector<GameObject*> shown;
              if (auto path = ObjectPath::Parse(a[1], nullptr))
                for (GameObject* o : path->Match(d.runtime()))
                  if (o->activeInHierarchy()) shown.push_back(o);
              // Inactive matches were dropped above, so two panels with a button of the same name
              // are fine as long as one of them is showing. None or several showing is a failure,
              // not a guess.
              if (shown.size() != 1)
                return Result::Fail("'" + a[1] + "' matches " + std::to_string(shown.size()) + " active objects, not one");
              glm::vec2 at;
              std::string err;
              if (!CentreOf(shown[0], &at, &err)) return Result::Fail(err);
              d.runtime().events().PointerDown(kScriptPointer, at);
              d.runtime().events().PointerUp(kScriptPointer, at);
              return Result::Pass();
            }});

  Register({"drag", "drag PATH DX DY [STEPS]", 3, 4, Checks({PathAt(1), NumberAt(2), NumberAt(3), FramesAt(4, 1)}),
            [](Driver& d, const Args& a) {
              std::string err;
              GameObject* o = d.FindOne(a[1], &err);
              if (!o) return Result::Fail(err);
              glm::vec2 at;
              if (!CentreOf(o, &at, &err)) return Result::Fail(err);
              double dx = 0, dy = 0;
              IsNumber(a[2], &dx);
              IsNumber(a[3], &dy);
              // Without STEPS the drag takes 10 frames, a sixth of a second of fixed steps.
              long long steps = 10;
              if (a.size() > 4) IsInt(a[4], &steps);
              // f divides by steps, so it must be at least 1; FramesAt refuses less on the script
              // line as well.
              steps = std::max(1LL, steps);
              EventSystem& ev = d.runtime().events();
              ev.PointerDown(kScriptPointer, at);
              // The pointer moves in equal parts with one frame after each, so the game sees a
              // motion rather than a jump: a DX of 100 in 4 steps goes to 25, 50, 75 and 100. The
              // last move reaches the full offset, where the release below then happens.
              for (long long i = 1; i <= steps; ++i) {
                const float f = static_cast<float>(i) / static_cast<float>(steps);
                ev.PointerMove(kScriptPointer, at + glm::vec2(dx * f, dy * f));
                d.RunFrames(1);
              }
              ev.PointerUp(kScriptPointer, at + glm::vec2(dx, dy));
              return Result::Pass();
            }});

  Register({"set-slider", "set-slider PATH VALUE", 2, 2, Checks({PathAt(1), NumberAt(2)}),
            [](Driver& d, const Args& a) {
              std::string err;
              GameObject* o = d.FindOne(a[1], &err);
              if (!o) return Result::Fail(err);
              auto* s = o->GetComponent<Slider>();
              if (!s) return Result::Fail("'" + o->name + "' has no slider");
              // Tested before the value is set, so a failed command leaves the slider untouched.
              if (std::string why = Unusable(o, *s, "slider"); !why.empty()) return Result::Fail(why);
              double v = 0;
              IsNumber(a[2], &v);
              s->SetValue(static_cast<float>(v));
              return Result::Pass();
            }});

  Register({"set-toggle", "set-toggle PATH on|off", 2, 2, Checks({PathAt(1), OneOf(2, {"on", "off"})}),
            [](Driver& d, const Args& a) {
              std::string err;
              GameObject* o = d.FindOne(a[1], &err);
              if (!o) return Result::Fail(err);
              auto* t = o->GetComponent<Toggle>();
              if (!t) return Result::Fail("'" + o->name + "' has no toggle");
              if (std::string why = Unusable(o, *t, "toggle"); !why.empty()) return Result::Fail(why);
              t->SetIsOn(a[2] == "on");
              return Result::Pass();
            }});

  Register({"type", "type PATH TEXT", 2, 2, Checks({PathAt(1)}), [](Driver& d, const Args& a) {
              std::string err;
              GameObject* o = d.FindOne(a[1], &err);
              if (!o) return Result::Fail(err);
              auto* field = o->GetComponent<InputField>();
              if (!field) return Result::Fail("'" + o->name + "' has no input field");
              glm::vec2 at;
              if (!CentreOf(o, &at, &err)) return Result::Fail(err);
              EventSystem& ev = d.runtime().events();
              // Tap the field, clear it, type, and confirm — as a player replaces a name.
              ev.PointerDown(kScriptPointer, at);
              ev.PointerUp(kScriptPointer, at);
              // Focus shows that the tap really reached this field. Without it the typed text
              // would go elsewhere or be lost, and the script would fail later with a less useful
              // message.
              if (!field->isFocused)
                return Result::Fail("input field '" + o->name + "' did not take focus (inactive, covered or not interactable)");
              // Deletes through the event system until the field is empty. The length is compared
              // after each key so that a field that does not shrink ends the loop instead of
              // hanging the script.
              while (!field->text.empty()) {
                const size_t before = field->text.size();
                ev.Backspace();
                if (field->text.size() >= before) break;
              }
              ev.TextInput(a[2]);
              ev.Submit();
              return Result::Pass();
            }});

  Register({"expect-active", "expect-active PATH true|false", 2, 2, Checks({PathAt(1), OneOf(2, {"true", "false"})}),
            [](Driver& d, const Args& a) {
              std::string err;
              GameObject* o = d.FindOne(a[1], &err);
              // The object must exist even when `false` is expected: a path with no match fails
              // here, and absence is tested with `expect-count PATH 0` or `wait-for PATH absent`.
              if (!o) return Result::Fail(err);
              const bool want = a[2] == "true";
              if (o->activeInHierarchy() == want) return Result::Pass();
              return Result::Fail("expected " + a[1] + " " + (want ? "active" : "inactive") + ", found " + State(o));
            },
            true});

  // The layout a player sees: the middle and size of a UI object on the screen, in pixels.
  Register({"expect-rect", "expect-rect PATH x|y|width|height <|> V", 4, 4,
            Checks({PathAt(1), OneOf(2, {"x", "y", "width", "height"}), OneOf(3, {"<", ">"}), NumberAt(4)}),
            [](Driver& d, const Args& a) {
              std::string err;
              GameObject* o = d.FindOne(a[1], &err);
              if (!o) return Result::Fail(err);
              auto* rect = o->GetComponent<RectTransform>();
              if (!rect) return Result::Fail("'" + o->name + "' is not a UI element (no RectTransform)");
              const Rect r = rect->ScreenRect();
              // x and y are the centre of the rectangle, not a corner, so moving an edge changes
              // the position as well as the size.
              const double at = a[2] == "x" ? r.center().x : a[2] == "y" ? r.center().y : a[2] == "width" ? r.width() : r.height();
              double want = 0;
              Driver::IsNumber(a[4], &want);
              if (a[3] == "<" ? at < want : at > want) return Result::Pass();
              return Result::Fail(a[1] + " " + a[2] + " " + a[3] + " " + a[4] + " expected, found " + FormatNumber(at));
            },
            true});

  // `expect-text PATH TEXT` exactly, or `expect-text PATH != TEXT`: anything but that text.
  Register({"expect-text", "expect-text PATH [!=] TEXT", 2, 3,
            Checks({PathAt(1),
                    [](const Args& a) { return a.size() == 4 && a[2] != "!=" ? "'" + a[2] + "' is not !=" : std::string(); }}),
            [](Driver& d, const Args& a) {
              std::string err;
              GameObject* o = d.FindOne(a[1], &err);
              if (!o) return Result::Fail(err);
              // An input field is looked for before a label, so an object that has both components
              // is judged by what has been typed into it.
              std::string found;
              if (auto* field = o->GetComponent<InputField>())
                found = field->text;
              else if (auto* text = o->GetComponent<Text>())
                found = text->text;
              else
                return Result::Fail("'" + o->name + "' has no text label or input field");
              // Four entries, counting the command, mean the `!=` form: in `expect-text P !=
              // Hello` the text is a[3]. With three entries a[2] is the text itself.
              if (a.size() == 4) {
                if (found != a[3]) return Result::Pass();
                return Result::Fail("expected a text other than " + Quote(a[3]) + ", found it");
              }
              if (found == a[2]) return Result::Pass();
              return Result::Fail("expected text " + Quote(a[2]) + ", found " + Quote(found));
            },
            true});

  Register({"expect-value", "expect-value PATH VALUE", 2, 2, Checks({PathAt(1)}),
            [](Driver& d, const Args& a) {
              std::string err;
              GameObject* o = d.FindOne(a[1], &err);
              if (!o) return Result::Fail(err);
              // How VALUE is read depends on the widget found, a number for a slider and on/off
              // for a toggle, so a value of the wrong sort is reported here at run time and not by
              // the validator.
              if (auto* s = o->GetComponent<Slider>()) {
                double want = 0;
                if (!IsNumber(a[2], &want)) return Result::Fail("'" + a[2] + "' is not a slider value");
                if (SameNumber(s->value, want)) return Result::Pass();
                return Result::Fail("expected slider value " + a[2] + ", found " + FormatNumber(s->value));
              }
              if (auto* t = o->GetComponent<Toggle>()) {
                bool want = false;
                if (!ParseBool(a[2], &want)) return Result::Fail("'" + a[2] + "' is not a toggle state (on/off)");
                if (t->isOn == want) return Result::Pass();
                return Result::Fail(std::string("expected toggle ") + (want ? "on" : "off") + ", found " +
                                    (t->isOn ? "on" : "off"));
              }
              return Result::Fail("'" + o->name + "' has no slider or toggle");
            },
            true});

  Register({"expect-count", "expect-count PATH N", 2, 2, Checks({PathAt(1), IntAt(2)}),
            [](Driver& d, const Args& a) {
              long long want = 0;
              IsInt(a[2], &want);
              // Counts every match, inactive objects included, and accepts 0 as an expected count.
              const auto found = static_cast<long long>(d.Find(a[1]).size());
              if (found == want) return Result::Pass();
              return Result::Fail("expected " + a[2] + " objects matching " + a[1] + ", found " + std::to_string(found));
            },
            true});

  // Checks the value against the type word. It is placed after OneOf in the list, so that word is
  // already known to be int, float or text.
  auto profileSetCheck = [](const Args& a) {
    if (a.size() < 4) return std::string();
    if (a[2] == "int" && !IsInt(a[3])) return "'" + a[3] + "' is not an integer";
    long long v = 0;
    // The comma first parses the text into v, then tests the range: 2147483648 reads well as a
    // long long but is one too large for the 32-bit integer the store takes.
    if (a[2] == "int" && (IsInt(a[3], &v), v < INT32_MIN || v > INT32_MAX))
      return "'" + a[3] + "' does not fit a 32-bit integer";
    if (a[2] == "float" && !IsNumber(a[3])) return "'" + a[3] + "' is not a number";
    return std::string();
  };
  Register({"profile-set", "profile-set KEY int|float|text VALUE", 3, 3,
            Checks({OneOf(2, {"int", "float", "text"}), profileSetCheck}), [](Driver& d, const Args& a) {
              ProfileStore* store = d.runtime().store();
              if (a[2] == "int") {
                long long v = 0;
                IsInt(a[3], &v);
                store->SetInt(a[1], static_cast<int32_t>(v));
              } else if (a[2] == "float") {
                double v = 0;
                IsNumber(a[3], &v);
                // Narrowing to float loses digits, so 0.1 is stored as about 0.1000000015;
                // expect-profile compares with a tolerance that covers this.
                store->SetFloat(a[1], static_cast<float>(v));
              } else {
                store->SetString(a[1], a[3]);
              }
              return Result::Pass();
            }});

  Register({"expect-profile", "expect-profile KEY VALUE|absent", 2, 2, nullptr,
            [](Driver& d, const Args& a) {
              auto v = d.runtime().store()->Find(a[1]);
              // "absent" is a reserved word here and asks for a missing key, so it cannot be used
              // to check for a stored text that reads "absent".
              if (a[2] == "absent") {
                if (!v) return Result::Pass();
                return Result::Fail("expected " + Quote(a[1]) + " absent, but it is stored");
              }
              if (!v) return Result::Fail("expected " + Quote(a[1]) + " = " + a[2] + ", but the key is absent");
              double want = 0;
              // The stored type decides the comparison: ints and floats compare as numbers within
              // SameNumber's tolerance, and fail when the expected value is not a number, while
              // text must match exactly, so "1" and "1.0" differ there.
              switch (v->kind) {
                case StoreValue::Kind::Int:
                  if (IsNumber(a[2], &want) && SameNumber(v->i, want)) return Result::Pass();
                  return Result::Fail("expected " + Quote(a[1]) + " = " + a[2] + ", found int " + std::to_string(v->i));
                case StoreValue::Kind::Float:
                  if (IsNumber(a[2], &want) && SameNumber(v->f, want)) return Result::Pass();
                  return Result::Fail("expected " + Quote(a[1]) + " = " + a[2] + ", found float " + FormatNumber(v->f));
                case StoreValue::Kind::Text:
                  if (v->s == a[2]) return Result::Pass();
                  return Result::Fail("expected " + Quote(a[1]) + " = " + Quote(a[2]) + ", found text " + Quote(v->s));
              }
              return Result::Fail("unreadable value");
            },
            true});

  Register({"print-profile", "print-profile KEY", 1, 1, nullptr, [](Driver& d, const Args& a) {
              // Prints the value and passes even when the key is absent; it is no check, so it
              // adds nothing to the passed count.
              auto v = d.runtime().store()->Find(a[1]);
              d.out() << "profile " << a[1] << " = ";
              if (!v)
                d.out() << "(absent)";
              else if (v->kind == StoreValue::Kind::Int)
                d.out() << v->i;
              else if (v->kind == StoreValue::Kind::Float)
                d.out() << FormatNumber(v->f);
              else
                d.out() << Quote(v->s);
              d.out() << "\n";
              return Result::Pass();
            }});

  Register({"expect-state", "expect-state FIELD VALUE", 2, 2,
            [](const Args& a) {
              // An unknown field name makes the script malformed, so it is refused before any
              // command runs, and the handler can dereference the result of FieldText without
              // testing it.
              return CommonInfo::FieldText(a[1]) ? std::string() : "no shared-state field named '" + a[1] + "'";
            },
            [](Driver&, const Args& a) {
              const std::string found = *CommonInfo::FieldText(a[1]);
              double x = 0, y = 0;
              // Numbers compare as numbers, everything else exactly; "none" matches an empty text.
              if (found == a[2] || (IsNumber(found, &x) && IsNumber(a[2], &y) && SameNumber(x, y)) ||
                  (found.empty() && a[2] == "none"))
                return Result::Pass();
              return Result::Fail("expected " + a[1] + " = " + Quote(a[2]) + ", found " + Quote(found));
            },
            true});

  Register({"expect-timescale", "expect-timescale VALUE", 1, 1, Checks({NumberAt(1)}),
            [](Driver& d, const Args& a) {
              double want = 0;
              IsNumber(a[1], &want);
              // A paused game has a time scale of 0, which SameNumber compares within 0.00001.
              const double found = d.runtime().time.timeScale;
              if (SameNumber(found, want)) return Result::Pass();
              return Result::Fail("expected time scale " + a[1] + ", found " + FormatNumber(found));
            },
            true});

  Register({"expect-log", "expect-log TEXT", 1, 1, nullptr,
            [](Driver& d, const Args& a) {
              if (d.runtime().log().Contains(a[1])) return Result::Pass();
              return Result::Fail("no log line since start contains " + Quote(a[1]));
            },
            true});

  Register({"screenshot", "screenshot FILE", 1, 1, nullptr, [](Driver& d, const Args& a) {
              // Without a renderer the command passes with a note, so one script serves both
              // windowed and headless runs. With a renderer, a picture that cannot be made is a
              // failure.
              if (!d.host().CanRender()) {
                d.out() << "screenshot " << a[1] << ": skipped (nothing is drawn in a headless run)\n";
                return Result::Pass();
              }
              std::string err;
              if (!d.host().Screenshot(a[1], &err)) return Result::Fail("screenshot " + a[1] + " failed: " + err);
              return Result::Pass();
            }});
}

}  // namespace bk
