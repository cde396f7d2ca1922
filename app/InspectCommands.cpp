// What a player sees, read the way the renderer and the game read it, and the scene settings
// a test may change (docs/playscript.md, "Looking closer").
#include "app/InspectCommands.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <typeinfo>

#include "app/Driver.h"
#include "app/ObjectPath.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/frontend/QuickMatchlevels.h"
#include "game/frontend/Splash.h"
#include "game/frontend/StoryModeLevels.h"
#include "game/frontend/WeaponManager.h"
#include "game/frontend/WeaponPreviewRotation.h"
#include "game/hud/bomb.h"
#include "game/modes/QuickMatchManager.h"
#include "game/modes/StoryModeManager.h"
#include "game/modes/TDMManager.h"
#include "game/modes/TDMSpawner.h"
#include "game/props/MovingThings.h"
#include "game/props/RPG.h"
#include "game/state/Enums.h"
#include "kit/npc/NpcAi.h"
#include "services/ads/AdFormat.h"
#include "services/ads/PlacementNetwork.h"

namespace bk {
namespace {

using Args = std::vector<std::string>;
using Result = Driver::Result;

// Reads a[i] as a number for code that runs after the command's validator. The result of IsNumber
// is dropped, so text that does not parse is not reported here; check the argument, and that i is
// in range, before calling.
double NumberAt(const Args& a, size_t i) {
  double v = 0;
  Driver::IsNumber(a[i], &v);
  return v;
}

// --- a number compared: `V [TOLERANCE]` or `<|> V`, starting at args[i] ---

std::string CheckComparison(const Args& a, size_t i) {
  // Arguments count from the command's own name at a[0], so a comparison at i = 2 follows a path
  // at 1. An empty return means the arguments are accepted, as in the other checks here.
  if (a.size() <= i) return "a value is missing";
  if (a[i] == "<" || a[i] == ">") {
    // A bound is exact and has no tolerance: with i = 2, `expect-fill PATH < 0.5` has size 4,
    // which is i + 2, and a further number is refused.
    if (a.size() != i + 2) return "'" + a[i] + "' takes one value after it";
    return Driver::IsNumber(a[i + 1]) ? std::string() : "'" + a[i + 1] + "' is not a number";
  }
  if (a.size() > i + 2) return "too many values";
  if (!Driver::IsNumber(a[i])) return "'" + a[i] + "' is not a number";
  double tolerance = 0;
  // A tolerance of 0 is allowed and asks for an exact match. A negative one is refused, since no
  // distance could be within it and the expectation would fail on every value.
  if (a.size() == i + 2 && (!Driver::IsNumber(a[i + 1], &tolerance) || tolerance < 0))
    return "'" + a[i + 1] + "' is not a tolerance";
  return {};
}

// Whether `found` holds the comparison at args[i]; `what` names the figure in the message.
Result Compare(const Args& a, size_t i, double found, double defaultTolerance, const std::string& what) {
  // Expects arguments that CheckComparison has accepted, so a[i + 1] exists after a sign. Both
  // bounds are strict: a figure equal to the bound fails.
  if (a[i] == "<" || a[i] == ">") {
    const double bound = NumberAt(a, i + 1);
    if (a[i] == "<" ? found < bound : found > bound) return Result::Pass();
    return Result::Fail("expected " + what + " " + a[i] + " " + a[i + 1] + ", found " + Driver::ShortNumber(found));
  }
  const double want = NumberAt(a, i);
  // The script's own tolerance replaces the default, it is not added to it. With a default of
  // 0.005, wanting 0.5 passes at 0.503 and fails at 0.51.
  const double tolerance = a.size() > i + 1 ? NumberAt(a, i + 1) : defaultTolerance;
  if (std::fabs(found - want) <= tolerance) return Result::Pass();
  return Result::Fail("expected " + what + " " + a[i] + " (within " + Driver::ShortNumber(tolerance) + "), found " + Driver::ShortNumber(found));
}

// Joins validators into one that runs them in the given order and returns the first message. A
// later check may therefore rely on what an earlier one has established. The list is captured by
// value, so the result does not depend on the caller's copy.
Driver::Validator Checks(std::vector<Driver::Validator> checks) {
  return [checks](const Args& a) {
    for (auto& c : checks)
      if (std::string e = c(a); !e.empty()) return e;
    return std::string();
  };
}
// A missing argument passes here, while ComparisonAt reports one. The position is fixed when the
// command is registered.
Driver::Validator PathAt(size_t i) {
  return [i](const Args& a) { return i < a.size() ? Driver::CheckPath(a[i]) : std::string(); };
}
// Use the index where the comparison starts: 2 after a path, 1 for a command such as expect-fov
// that has no path.
Driver::Validator ComparisonAt(size_t i) {
  return [i](const Args& a) { return CheckComparison(a, i); };
}

// --- what the renderer draws ---

const Graphic* GraphicOf(const GameObject& o) {
  // Takes the first Graphic in component order, of whatever derived class, and does not ask
  // whether it is enabled; NotDrawn answers that. The pointer belongs to the object, so use it
  // within the command and do not keep it.
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get())) return g;
  return nullptr;
}

// The colour a graphic is drawn with, as the UI renderer composes it: its own colour, times
// the state tint of a widget that targets it, its alpha times the canvas groups above it.
glm::vec4 DrawnColor(Runtime& rt, const Graphic& g) {
  // Works on a copy, so checking a colour does not change the graphic. The tint starts as white,
  // which leaves the colour as it is when no widget targets the graphic.
  glm::vec4 color = g.color;
  glm::vec4 tint(1.f);
  // The link runs from widget to graphic, so the widget can only be found by searching the objects
  // of all loaded scenes. If several enabled widgets target the same graphic, the last one visited
  // sets the tint; tints are not multiplied together.
  for (Scene* s : rt.LoadedScenes())
    for (const auto& o : s->Objects()) {
      // A widget that is inactive or about to be destroyed does not tint, even if it still points
      // at the graphic.
      if (o->pendingDestroy() || !o->activeInHierarchy()) continue;
      for (const auto& c : o->components())
        if (auto* sel = dynamic_cast<const Selectable*>(c.get()); sel && sel->enabled() && sel->targetGraphic.Get() == &g)
          tint = sel->TintColor();
    }
  // The tint scales alpha as well as the three colours. A graphic with alpha 0.8, a tint with
  // alpha 0.5 and canvas groups that come to 0.5 give 0.8 * 0.5 * 0.5 = 0.2.
  color *= tint;
  color.a *= EffectiveAlpha(g.gameObject());
  return color;
}

// Why nothing of the object is drawn, or empty when something is.
std::string NotDrawn(const GameObject& o, const Graphic* g) {
  // Inactivity is tested first, so it is the reason given when the graphic is disabled too. A null
  // graphic is allowed, and then only the object's state counts. Alpha is not looked at here: a
  // fully transparent graphic yields an empty reason.
  if (!o.activeInHierarchy()) return "'" + o.name + "' is not drawn (inactive)";
  if (g && !g->enabled()) return "'" + o.name + "' is not drawn (its " + std::string(dynamic_cast<const Text*>(g) ? "text" : "image") + " is disabled)";
  return {};
}

// Alpha is printed to help explain a failed colour check, although expect-color compares only the
// three channels.
std::string ColorText(const glm::vec4& c) {
  return Driver::ShortNumber(c.r) + " " + Driver::ShortNumber(c.g) + " " + Driver::ShortNumber(c.b) + " (alpha " + Driver::ShortNumber(c.a) + ")";
}

// --- components by name ---

// A component's class name without its namespaces: "NpcAi", "Image", "BoxCollider".
std::string ClassName(const Component& c) {
  // typeid on a reference to a polymorphic object gives its actual class, not Component. Names are
  // therefore exact: a derived component is not found under the name of its base.
  const char* raw = typeid(c).name();
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, so it has to be released with free and not
  // delete; the unique_ptr does this on every way out.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : raw;
  // Cuts after the last "::", so "bk::kit::NpcAi" becomes "NpcAi". Classes of the same name in
  // different namespaces become indistinguishable to a script.
  if (size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

// --- scene settings a test may change ---

// The scenes made for trying things out: any listed field may change there. In the game's own
// scenes only the settings kept for testing may (a manager's isTesting with its own level and
// mode, the splash's wait, the preview's speed, a spawner's quota and pace, a bomb's defuse
// time, a quick level's countdown, a moving prop's wait and speed, a rocket's speed).
bool IsPracticeScene(const std::string& scene) {
  // The match is exact and case-sensitive. The message set-field gives on refusal spells out the
  // same three names, so a change to this list belongs there too.
  return scene == "KitRange" || scene == "NpcArena" || scene == "HudRange";
}

// Selects which texts ParseValue accepts and how KindText words a refusal. Whatever the kind, the
// value then travels as a double: flags as 0 or 1, a team mode as the number of its enumerator.
enum class Kind { Flag, Int, Float, TeamMode };

// One row of the table of settable fields. The component text is compared with ClassName's result,
// and the setter does its own cast, so a row works only if the name and the class behind the
// setter fit the same object.
struct Field {
  const char* component;
  const char* field;  // "levelInfos[N].timmer": N is a level index
  Kind kind;
  bool forTesting;  // settable in every scene, not only the practice ones
  // Writes the value; false when the component is not of that class.
  std::function<bool(Component&, double value, int index)> set;
};

// Builds a setter from a pointer to member, so most rows need no code of their own. The index is
// ignored, as it matters only to fields inside a list.
template <class C, class T>
std::function<bool(Component&, double, int)> Member(T C::*member) {
  return [member](Component& c, double v, int) {
    // The caller has matched the component by name only. The cast checks the real type before the
    // write, and false tells ApplyField not to count this component.
    auto* t = dynamic_cast<C*>(&c);
    if (!t) return false;
    // A flag becomes true for any nonzero value. Other types are converted by static_cast, which
    // also turns a team mode's number back into its enumerator; ParseValue has limited the range
    // before this.
    if constexpr (std::is_same_v<T, bool>)
      t->*member = v != 0;
    else
      t->*member = static_cast<T>(v);
    return true;
  };
}

// Built once, on the first call, and constant from then on, so the pointers FindField hands out
// stay valid. To make another field settable, add a row: lookup, validation and the list in the
// error message all read this table. The two weapon rows differ in component name but write
// through the same WeaponPreviewRotation member.
const std::vector<Field>& Fields() {
  static const std::vector<Field> fields = {
      {"Splash", "waitTime", Kind::Float, true, Member(&Splash::waitTime)},
      {"WeaponRotatorZone", "rotattionSpeed", Kind::Float, true, Member(&WeaponPreviewRotation::rotattionSpeed)},
      {"WeaponRotater", "rotattionSpeed", Kind::Float, true, Member(&WeaponPreviewRotation::rotattionSpeed)},
      {"StoryModeManager", "isTesting", Kind::Flag, true, Member(&StoryModeManager::isTesting)},
      {"StoryModeManager", "chapterToLoad", Kind::Int, true, Member(&StoryModeManager::chapterToLoad)},
      {"StoryModeManager", "multiPlayer", Kind::Flag, true, Member(&StoryModeManager::multiPlayer)},
      {"QuickMatchManager", "isTesting", Kind::Flag, true, Member(&QuickMatchManager::isTesting)},
      {"QuickMatchManager", "levelToLoad", Kind::Int, true, Member(&QuickMatchManager::levelToLoad)},
      {"QuickMatchManager", "zombiemode", Kind::Flag, true, Member(&QuickMatchManager::zombiemode)},
      {"QuickMatchManager", "multiplayer", Kind::Flag, true, Member(&QuickMatchManager::multiplayer)},
      {"QuickMatchManager", "timmerLevel", Kind::Flag, true, Member(&QuickMatchManager::timmerLevel)},
      {"QuickMatchManager", "bomb", Kind::Flag, true, Member(&QuickMatchManager::bomb)},
      {"QuickMatchManager", "levelInfos[N].timmer", Kind::Float, true,
       [](Component& c, double v, int index) {
         // Needs its own setter because the value lies inside an element of a list, which a
         // pointer to member cannot name.
         auto* q = dynamic_cast<QuickMatchManager*>(&c);
         // The list's length is known only on the object itself, so the bound is checked here and
         // not by the validator. With three levels, index 2 is written and 3 is refused. An index
         // of -1 means the script gave no usable number.
         if (!q || index < 0 || index >= static_cast<int>(q->levelInfos.size())) return false;
         q->levelInfos[static_cast<size_t>(index)].timmer = static_cast<float>(v);
         return true;
       }},
      {"TDMManager", "isTesting", Kind::Flag, true, Member(&TDMManager::isTesting)},
      {"TDMManager", "tDM", Kind::TeamMode, true, Member(&TDMManager::tDM)},
      {"TDMManager", "numberOfEnemiesToKill", Kind::Int, true, Member(&TDMManager::numberOfEnemiesToKill)},
      {"TDMSpawner", "NpcsToSpawn", Kind::Int, true, Member(&TDMSpawner::NpcsToSpawn)},
      {"TDMSpawner", "unlimitedSpawning", Kind::Flag, true, Member(&TDMSpawner::unlimitedSpawning)},
      {"TDMSpawner", "spawnDelay", Kind::Float, true, Member(&TDMSpawner::spawnDelay)},
      {"TDMSpawner", "maxActiveNpcs", Kind::Int, true, Member(&TDMSpawner::maxActiveNpcs)},
      {"TDMSpawner", "pauseSpawning", Kind::Flag, false, Member(&TDMSpawner::pauseSpawning)},
      {"TDMSpawner", "firstWaypoint", Kind::Int, false, Member(&TDMSpawner::firstWaypoint)},
      {"bomb", "timeToDefuse", Kind::Float, true, Member(&bomb::timeToDefuse)},
      {"MovingThings", "wait", Kind::Float, true, Member(&MovingThings::wait)},
      {"MovingThings", "speed", Kind::Float, true, Member(&MovingThings::speed)},
      {"MovingThings", "canMove", Kind::Flag, true, Member(&MovingThings::canMove)},
      {"MovingThings", "canrotate", Kind::Flag, false, Member(&MovingThings::canrotate)},
      {"RPG", "speed", Kind::Float, true, Member(&RPG::speed)},
  };
  return fields;
}

// "levelInfos[3].timmer" → "levelInfos[N].timmer" and 3; any other name as it is, -1.
std::string FieldPattern(const std::string& name, int* index) {
  *index = -1;
  // In "levelInfos[3].timmer" the brackets are at 10 and 12, the smallest gap that leaves a digit
  // between them. "levelInfos[]" has them at 10 and 11, so it comes back unchanged and matches no
  // row.
  const size_t open = name.find('['), close = name.find(']');
  if (open == std::string::npos || close == std::string::npos || close < open + 2) return name;
  long long n = 0;
  // The upper limit keeps the later conversion to int in range. It says nothing of how many levels
  // exist; the setter checks that.
  if (!Driver::IsInt(name.substr(open + 1, close - open - 1), &n) || n < 0 || n > 1000000) return name;
  *index = static_cast<int>(n);
  // Both brackets are kept and only the digits give way to "N", so one table row serves every
  // index.
  return name.substr(0, open + 1) + "N" + name.substr(close);
}

// Sets *index even when no row is found, so it has to point at an int. Null means that the pair of
// component and field is not in the table; a field name alone is not enough, as several components
// share names such as isTesting.
const Field* FindField(const std::string& component, const std::string& name, int* index) {
  const std::string pattern = FieldPattern(name, index);
  for (const Field& f : Fields())
    if (component == f.component && pattern == f.field) return &f;
  return nullptr;
}

// False means the text does not fit the kind. Do not read *value then, since a number outside the
// Float limit has already been stored in it.
bool ParseValue(Kind kind, const std::string& text, double* value) {
  switch (kind) {
    case Kind::Flag:
      // The comma operator stores the value first and then returns true. The words are
      // case-sensitive, and 1 or 0 is not accepted for a flag.
      if (text == "true" || text == "on") return *value = 1, true;
      if (text == "false" || text == "off") return *value = 0, true;
      return false;
    case Kind::Int: {
      long long v = 0;
      // The range test comes before the value is narrowed to the field's type. A double holds
      // every 32-bit integer exactly, so nothing is lost on the way through it.
      if (!Driver::IsInt(text, &v) || v < INT32_MIN || v > INT32_MAX) return false;
      *value = static_cast<double>(v);
      return true;
    }
    case Kind::Float:
      // The limit also turns away infinities and NaN, because the comparison is false for both.
      return Driver::IsNumber(text, value) && std::fabs(*value) < 1e9;
    case Kind::TeamMode:
      // Takes either the mode's name, as ToString spells it, or its number written in plain
      // digits.
      for (TDM m : {TDM::FreeForAll, TDM::GunGame, TDM::TeamDeathMatch})
        if (text == ToString(m) || text == std::to_string(static_cast<int>(m))) return *value = static_cast<int>(m), true;
      return false;
  }
  return false;
}

// Completes the sentence "'x' is not ...", so the value "maybe" for a flag reads "'maybe' is not
// true or false".
const char* KindText(Kind kind) {
  switch (kind) {
    case Kind::Flag: return "true or false";
    case Kind::Int: return "a whole number";
    case Kind::Float: return "a number";
    case Kind::TeamMode: return "FreeForAll, GunGame or TeamDeathMatch";
  }
  return "a value";
}

// Accepting a line here is what lets ApplyField and the handlers use FindField's result without
// testing it for null. Whether the field may change in the current scene is left to them, because
// that depends on the scene at the time of the write.
std::string CheckSetField(const Args& a) {
  if (std::string e = Driver::CheckPath(a[1]); !e.empty()) return e;
  int index = -1;
  const Field* f = FindField(a[2], a[3], &index);
  // The message lists the fields the component does have, to help with a misspelt one. If the
  // component itself has no row, the list is left out.
  if (!f) {
    std::string known;
    for (const Field& k : Fields())
      if (a[2] == k.component) known += std::string(known.empty() ? "" : ", ") + k.field;
    return "no settable field " + a[2] + "." + a[3] + (known.empty() ? "" : " (" + a[2] + " has " + known + ")");
  }
  double v = 0;
  if (!ParseValue(f->kind, a[4], &v)) return "'" + a[4] + "' is not " + KindText(f->kind);
  // Size 6 is the command's name and five arguments, the last being the optional word.
  if (a.size() == 6 && a[5] != "on-load") return "'" + a[5] + "' is not on-load";
  return {};
}

// Writes the field on every matching object that carries the component; how many it changed.
int ApplyField(const std::vector<GameObject*>& objects, const Args& a, std::string* why) {
  int index = -1;
  // Expects a line that CheckSetField has accepted; the row and the value are then known to be
  // good.
  const Field* f = FindField(a[2], a[3], &index);
  double v = 0;
  ParseValue(f->kind, a[4], &v);
  // Counts components, not objects: an object with two matching components adds 2.
  int changed = 0;
  for (GameObject* o : objects)
    for (const auto& c : o->components())
      if (ClassName(*c) == a[2] && f->set(*c, v, index)) ++changed;
  // Only a complete miss gives a reason; one successful write among many objects is enough. The
  // reason separates a path that matched nothing from objects that lack the component, and names
  // the level when an index was given, as that may be what was refused.
  if (changed == 0 && why)
    *why = objects.empty() ? a[1] + " matches no object"
                           : a[1] + " has no " + a[2] + (index >= 0 ? " with a level " + std::to_string(index) : "");
  return changed;
}

// Operations the scenes wire to buttons and triggers, and no code calls: what pressing such a
// button does. `arg` is the operation's text argument, when it takes one.
struct Operation {
  const char* component;
  const char* name;
  bool takesText;
  // Returns whether the component was of the right class and the operation was called. It does not
  // tell whether the operation achieved anything.
  std::function<bool(Component&, const std::string& arg)> run;
};

// Wraps a member function without parameters. The text is ignored, so rows built with this have
// takesText false.
template <class C>
std::function<bool(Component&, const std::string&)> Call(void (C::*op)()) {
  return [op](Component& c, const std::string&) {
    auto* t = dynamic_cast<C*>(&c);
    if (t) (t->*op)();
    return t != nullptr;
  };
}
// The counterpart for operations with a text parameter, for rows with takesText true. The flag and
// the wrapper are set separately in a row and have to agree, since the validator sees only the
// flag.
template <class C>
std::function<bool(Component&, const std::string&)> CallWithText(void (C::*op)(std::string)) {
  return [op](Component& c, const std::string& arg) {
    auto* t = dynamic_cast<C*>(&c);
    if (t) (t->*op)(arg);
    return t != nullptr;
  };
}

// Constant after the first call, so pointers to its rows stay valid. The validator of invoke looks
// names up here and prints the whole table when one is unknown.
const std::vector<Operation>& Operations() {
  static const std::vector<Operation> ops = {
      {"MovingThings", "MoveObject", false, Call(&MovingThings::MoveObject)},
      {"MovingThings", "Stop", false, Call(&MovingThings::Stop)},
      {"WeaponManager", "UnlockAllWeapons", false, Call(&WeaponManager::UnlockAllWeapons)},
      {"StoryModeLevels", "LoadLevel", true, CallWithText(&StoryModeLevels::LoadLevel)},
      {"QuickMatchlevels", "LoadLevel", true, CallWithText(&QuickMatchlevels::LoadLevel)},
  };
  return ops;
}

// Component and operation have to match together, as LoadLevel exists for two components. Null
// means there is no such operation.
const Operation* FindOperation(const std::string& component, const std::string& name) {
  for (const Operation& op : Operations())
    if (component == op.component && name == op.name) return &op;
  return nullptr;
}

// Settings held for the next scene build (`set-field … on-load`).
struct HeldFields {
  // Whole argument lists, the command's name included, in the order the script gave them. They are
  // applied in that order, so of two lines for the same field the later one wins.
  std::vector<Args> lines;
};

}  // namespace

// Each Register call gives a name, a usage text, the least and greatest number of arguments, a
// validator and a handler. The counts leave out the command's name, so a command with 4 to 5
// arguments sees lists of size 5 or 6. Handlers index and parse without further checks, relying on
// the validator. The call also takes over the runtime's onSceneBuilt callback, replacing one set
// earlier.
void RegisterInspectCommands(Driver& driver) {
  driver.Register({"expect-color", "expect-color PATH R G B [TOLERANCE]", 4, 5,
                   Checks({PathAt(1),
                           [](const Args& a) {
                             // Arguments 2 to 4 are the channels and have to lie from 0 to 1.
                             // Argument 5 is the tolerance, which only has to be zero or more.
                             for (size_t i = 2; i < a.size(); ++i) {
                               double v = 0;
                               if (!Driver::IsNumber(a[i], &v) || v < 0 || (i < 5 && v > 1))
                                 return "'" + a[i] + "' is not a colour channel from 0 to 1";
                             }
                             return std::string();
                           }}),
                   [](Driver& d, const Args& a) {
                     std::string err;
                     GameObject* o = d.FindOne(a[1], &err);
                     if (!o) return Result::Fail(err);
                     const Graphic* g = GraphicOf(*o);
                     if (!g) return Result::Fail("'" + o->name + "' has no image or text");
                     // This comes before the colour is worked out, because DrawnColor does not
                     // look at whether the graphic itself is active and enabled.
                     if (std::string why = NotDrawn(*o, g); !why.empty()) return Result::Fail(why);
                     const glm::vec4 c = DrawnColor(d.runtime(), *g);
                     // At alpha 0 the channels could still match, and the check would pass for
                     // something the player cannot see. Any alpha above 0 is enough.
                     if (c.a <= 0.f) return Result::Fail("'" + o->name + "' is not drawn (alpha 0)");
                     const double tolerance = a.size() > 5 ? NumberAt(a, 5) : 0.02;
                     const glm::vec3 want(NumberAt(a, 2), NumberAt(a, 3), NumberAt(a, 4));
                     // Each channel is compared by itself. Wanting 0.5 0.5 0.5 within 0.02, a
                     // drawn 0.51 0.49 0.53 fails on blue alone. The wanted colour is the one
                     // after tinting.
                     for (int k = 0; k < 3; ++k)
                       if (std::fabs(c[k] - want[k]) > tolerance)
                         return Result::Fail("expected colour " + a[2] + " " + a[3] + " " + a[4] + " (within " +
                                             Driver::ShortNumber(tolerance) + "), drawn " + ColorText(c));
                     return Result::Pass();
                   },
                   true});

  driver.Register({"expect-fill", "expect-fill PATH [<|>] V [TOLERANCE]", 2, 4, Checks({PathAt(1), ComparisonAt(2)}),
                   [](Driver& d, const Args& a) {
                     std::string err;
                     GameObject* o = d.FindOne(a[1], &err);
                     if (!o) return Result::Fail(err);
                     // Reads the image's fill whether or not the image is active or enabled; pair
                     // it with another check if visibility matters.
                     auto* image = o->GetComponent<Image>();
                     if (!image) return Result::Fail("'" + o->name + "' has no image");
                     return Compare(a, 2, image->FillAmount(), 0.005, "fill amount");
                   },
                   true});

  driver.Register({"expect-alpha", "expect-alpha PATH [<|>] V [TOLERANCE]", 2, 4, Checks({PathAt(1), ComparisonAt(2)}),
                   [](Driver& d, const Args& a) {
                     std::string err;
                     GameObject* o = d.FindOne(a[1], &err);
                     if (!o) return Result::Fail(err);
                     const Graphic* g = GraphicOf(*o);
                     // An inactive object or a disabled graphic draws nothing: alpha 0.
                     double alpha = 0;
                     // With no graphic, the alpha of the canvas groups alone is used, so a plain
                     // container can be checked while it fades. A hidden object keeps the 0 from
                     // above, so expecting alpha 0 passes for it.
                     if (NotDrawn(*o, g).empty()) alpha = g ? DrawnColor(d.runtime(), *g).a : EffectiveAlpha(*o);
                     return Compare(a, 2, alpha, 0.005, "alpha of " + a[1]);
                   },
                   true});

  driver.Register({"expect-fov", "expect-fov [<|>] V [TOLERANCE]", 1, 3, ComparisonAt(1),
                   [](Driver& d, const Args& a) {
                     Camera* cam = Camera::Main(d.runtime());
                     if (!cam) return Result::Fail("no main camera (an enabled camera on an active object tagged MainCamera)");
                     return Compare(a, 1, cam->fieldOfView, 0.01, "field of view");
                   },
                   true});

  driver.Register({"expect-pointer", "expect-pointer locked|free", 1, 1,
                   [](const Args& a) { return a[1] == "locked" || a[1] == "free" ? std::string() : "'" + a[1] + "' is not locked or free"; },
                   [](Driver& d, const Args& a) {
                     const Input& in = d.runtime().Service<Input>();
                     // Locked is looked at first, whatever the cursor's visibility. A pointer that
                     // is free but hidden gets a text of its own, which equals neither allowed
                     // argument, so it fails both expectations and the message says why.
                     const std::string found = in.pointerLocked() ? "locked" : in.cursorVisible() ? "free" : "free but hidden";
                     if (found == a[1]) return Result::Pass();
                     return Result::Fail("expected the pointer " + a[1] + ", found it " + found);
                   },
                   true});

  driver.Register({"expect-component", "expect-component PATH NAME [enabled|disabled|absent]", 2, 3,
                   Checks({PathAt(1),
                           [](const Args& a) {
                             // The size test comes first, so a[3] is not read when the state is
                             // left out.
                             return a.size() < 4 || a[3] == "enabled" || a[3] == "disabled" || a[3] == "absent"
                                        ? std::string()
                                        : "'" + a[3] + "' is not enabled, disabled or absent";
                           }}),
                   [](Driver& d, const Args& a) {
                     std::string err;
                     GameObject* o = d.FindOne(a[1], &err);
                     if (!o) return Result::Fail(err);
                     const Component* found = nullptr;
                     // Ends on an enabled component if there is one, otherwise on the last match.
                     // So "disabled" passes only if every component of that name is disabled.
                     for (const auto& c : o->components())
                       if (ClassName(*c) == a[2]) {
                         found = c.get();
                         if (c->enabled()) break;  // of several, one enabled counts
                       }
                     // With no state given, being there is enough, enabled or not. "absent" is the
                     // opposite and fails even for a disabled component.
                     const std::string want = a.size() > 3 ? a[3] : "present";
                     if (want == "absent") {
                       if (!found) return Result::Pass();
                       return Result::Fail("expected no " + a[2] + " on '" + o->name + "', it has one");
                     }
                     if (!found) {
                       std::string has;
                       for (const auto& c : o->components()) has += (has.empty() ? "" : ", ") + ClassName(*c);
                       return Result::Fail("'" + o->name + "' has no " + a[2] + " (it has " + (has.empty() ? "none" : has) + ")");
                     }
                     // Both sides are booleans: for "enabled" the left is true, for "disabled" it
                     // is false, and the check passes when the component's state equals it.
                     if (want == "present" || (want == "enabled") == found->enabled()) return Result::Pass();
                     return Result::Fail("expected " + a[2] + " on '" + o->name + "' " + want + ", found it " +
                                         (found->enabled() ? "enabled" : "disabled"));
                   },
                   true});

  driver.Register({"expect-destination", "expect-destination PATH X Y Z|TARGET|none [TOLERANCE]", 2, 5,
                   Checks({PathAt(1),
                           [](const Args& a) {
                             // Size tells the forms apart: 3 is a path or none, 4 adds a tolerance
                             // to that, 5 is X Y Z and 6 adds a tolerance to those. Two bare
                             // coordinates also have size 4, but the first is not a path, so they
                             // fall through to the message below.
                             if (a.size() == 3 || (a.size() == 4 && Driver::CheckPath(a[2]).empty())) {
                               if (a.size() == 4 && (!Driver::IsNumber(a[3]) || NumberAt(a, 3) < 0))
                                 return "'" + a[3] + "' is not a tolerance";
                               return a[2] == "none" || Driver::CheckPath(a[2]).empty() ? std::string()
                                                                                          : "give X Y Z, a path or none";
                             }
                             if (a.size() < 5) return std::string("give X Y Z, a path or none");
                             for (size_t i = 2; i < a.size(); ++i)
                               if (!Driver::IsNumber(a[i])) return "'" + a[i] + "' is not a number";
                             if (a.size() == 6 && NumberAt(a, 5) < 0) return "'" + a[5] + "' is not a tolerance";
                             return std::string();
                           }}),
                   [](Driver& d, const Args& a) {
                     std::string err;
                     GameObject* o = d.FindOne(a[1], &err);
                     if (!o) return Result::Fail(err);
                     // The AI may sit on the object or on one above it, so the path can name a
                     // part of the NPC.
                     auto* ai = o->GetComponent<kit::NpcAi>();
                     if (!ai) ai = o->GetComponentInParent<kit::NpcAi>();
                     if (!ai) return Result::Fail("'" + o->name + "' is not an NPC");
                     // Handled before the general test for a destination, since here having none
                     // is the success and not the failure.
                     if (a[2] == "none") {
                       if (!ai->HasDestination()) return Result::Pass();
                       const glm::vec3 at = ai->destination();
                       return Result::Fail("expected no destination, '" + o->name + "' is going to " + Driver::ShortNumber(at.x) + " " +
                                           Driver::ShortNumber(at.y) + " " + Driver::ShortNumber(at.z));
                     }
                     if (!ai->HasDestination())
                       return Result::Fail("'" + o->name + "' has no destination (" + kit::NpcStateName(ai->state()) + ")");
                     // A target given by path is that object's position now.
                     const bool byPath = Driver::CheckPath(a[2]).empty();
                     glm::vec3 want(0.f);
                     if (byPath) {
                       GameObject* target = d.FindOne(a[2], &err);
                       if (!target) return Result::Fail(err);
                       want = target->transform().position();
                     } else {
                       want = glm::vec3(NumberAt(a, 2), NumberAt(a, 3), NumberAt(a, 4));
                     }
                     // The tolerance follows the target, so its place depends on the form: index 3
                     // after a path, 5 after three coordinates.
                     const size_t tolAt = byPath ? 3 : 5;
                     const double tolerance = a.size() > tolAt ? NumberAt(a, tolAt) : 0.5;
                     const glm::vec3 at = ai->destination();
                     // Straight-line distance, height included. With the default 0.5, a
                     // destination off by 0.3 in both x and z is about 0.42 away and passes; off
                     // by 0.4 in both it is about 0.57 away and fails.
                     if (glm::length(at - want) <= tolerance) return Result::Pass();
                     const std::string named = byPath ? a[2] + " (" + Driver::ShortNumber(want.x) + " " + Driver::ShortNumber(want.y) + " " + Driver::ShortNumber(want.z) + ")"
                                                      : a[2] + " " + a[3] + " " + a[4];
                     return Result::Fail("expected destination " + named + " (within " +
                                         Driver::ShortNumber(tolerance) + "), found " + Driver::ShortNumber(at.x) + " " + Driver::ShortNumber(at.y) + " " + Driver::ShortNumber(at.z));
                   },
                   true});

  // Held settings live as long as the driver's command table.
  auto held = std::make_shared<HeldFields>();
  Runtime& rt = driver.runtime();
  // Shares the held lines with the set-field handler through the shared_ptr. The next scene built
  // uses them up, whether or not they fit it.
  rt.onSceneBuilt = [held, &rt](Scene& scene) {
    if (held->lines.empty()) return;
    // The lines are taken out before they are applied, so they cannot be applied again to a later
    // scene. The clear is needed because a moved-from vector is not guaranteed to be empty.
    const std::vector<Args> lines = std::move(held->lines);
    held->lines.clear();
    for (const Args& a : lines) {
      int index = -1;
      // The scene's name is known only now, so the practice-scene rule is applied here and not
      // when the line was held. The command has already passed by then, so a refusal goes to the
      // log, and the remaining lines still run.
      if (!FindField(a[2], a[3], &index)->forTesting && !IsPracticeScene(scene.name())) {
        rt.log().Error("set-field " + a[2] + "." + a[3] + ": not a testing setting of \"" + scene.name() + "\"");
        continue;
      }
      std::vector<GameObject*> objects;
      // A path that does not parse leaves the list empty, and ApplyField then reports it as
      // matching no object.
      if (auto path = ObjectPath::Parse(a[1], nullptr)) objects = path->Match(rt);
      std::string why;
      if (ApplyField(objects, a, &why) == 0) rt.log().Error("set-field on \"" + scene.name() + "\": " + why);
    }
  };

  driver.Register({"set-field", "set-field PATH COMPONENT FIELD VALUE [on-load]", 4, 5, CheckSetField,
                   [held](Driver& d, const Args& a) {
                     if (a.size() == 6) {
                       // Scene data read when the objects are created: held for the next load.
                       held->lines.push_back(a);
                       return Result::Pass();
                     }
                     int index = -1;
                     // The rule goes by the active scene's name, not by the scene each matched
                     // object belongs to.
                     const std::string scene = d.runtime().ActiveSceneName();
                     if (!FindField(a[2], a[3], &index)->forTesting && !IsPracticeScene(scene))
                       return Result::Fail(a[2] + "." + a[3] + " may change only in a practice scene (KitRange, NpcArena, "
                                           "HudRange), not in \"" + scene + "\"");
                     std::string why;
                     // Unlike most commands here, this one takes all objects the path matches and
                     // passes if at least one component was changed.
                     if (ApplyField(d.Find(a[1]), a, &why) == 0) return Result::Fail(why);
                     return Result::Pass();
                   }});

  driver.Register({"invoke", "invoke PATH COMPONENT OPERATION [TEXT]", 3, 4,
                   [](const Args& a) {
                     if (std::string e = Driver::CheckPath(a[1]); !e.empty()) return e;
                     const Operation* op = FindOperation(a[2], a[3]);
                     if (!op) {
                       std::string known;
                       for (const Operation& o : Operations()) known += std::string(known.empty() ? "" : ", ") + o.component + "." + o.name;
                       return "no operation " + a[2] + "." + a[3] + " to invoke (there are " + known + ")";
                     }
                     // The two have to agree: size 5 means a text was given. Otherwise a needless
                     // text would be dropped silently, or an operation that needs one would get an
                     // empty string.
                     if (op->takesText != (a.size() == 5))
                       return a[2] + "." + a[3] + (op->takesText ? " takes a text" : " takes nothing");
                     return std::string();
                   },
                   [](Driver& d, const Args& a) {
                     std::string err;
                     GameObject* o = d.FindOne(a[1], &err);
                     if (!o) return Result::Fail(err);
                     const Operation* op = FindOperation(a[2], a[3]);
                     // The return inside the loop makes the operation run once, on the first
                     // component that accepts it, even if the object has several of that class.
                     for (const auto& c : o->components())
                       if (ClassName(*c) == a[2] && op->run(*c, a.size() > 4 ? a[4] : std::string())) return Result::Pass();
                     return Result::Fail("'" + o->name + "' has no " + a[2]);
                   }});

  driver.Register({"ad-earned", "ad-earned first|second", 1, 1,
                   [](const Args& a) { return a[1] == "first" || a[1] == "second" ? std::string() : "'" + a[1] + "' is not first or second"; },
                   [](Driver& d, const Args& a) {
                     AdManager* ads = AdManager::instance.Get();
                     if (!ads) return Result::Fail("no ad service: the game starts it in the \"Splash\" scene");
                     if (a[1] == "first") {
                       // The first network's rewarded ad reports "earned": its handler runs on
                       // the main thread from the next frame's queue, as from the network's thread.
                       if (!ads->rewardedAd || !ads->rewardedAd->OnUserEarnedReward)
                         return Result::Fail("the first network has no rewarded ad to report from");
                       ads->rewardedAd->OnUserEarnedReward(ads::Reward{"coins", 1});
                     } else {
                       // The second network has no event object to raise here, so the manager's
                       // own callback is called with its rewarded placement and a finished result.
                       ads->OnPlacementFinish(ads->videoRewardedID, ads::ShowResult::Finished);
                     }
                     // Lets one frame pass, so that what was queued for the main thread has had
                     // its turn before the script's next command looks at the result.
                     d.RunFrames(1);
                     return Result::Pass();
                   }});
}

}  // namespace bk
