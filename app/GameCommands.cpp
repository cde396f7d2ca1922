// Game-level playscript commands: the player and its weapons (the combat kit). Other layers
// (ads, HUD) register theirs here as they land.
#include "app/GameCommands.h"

#include <cmath>
#include <sstream>

#include "app/Driver.h"
#include "engine/platform/FrameHost.h"
#include "engine/scene/Runtime.h"
#include "kit/player/LookCamera.h"
#include "kit/player/PlayerController.h"
#include "kit/player/PlayerInput.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSwitcher.h"

namespace bk {
namespace {

using Args = std::vector<std::string>;
using Result = Driver::Result;

constexpr double kThrowTimeout = 5;  // seconds of unscaled time a grenade throw may take

// The tolerance is relative to `b`, the expected value, but never tighter than 1e-4: against 75 a
// difference of 0.0075 still matches, against 0.5 only 0.0001. The floor of 1.0 keeps a comparison
// with 0 from demanding exact equality.
bool Same(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b)); }

// Reports the first word from index `first` on that does not parse, or an empty string when all
// do, which is also the result when no words are left to look at.
std::string NumbersFrom(const Args& a, size_t first) {
  for (size_t i = first; i < a.size(); ++i)
    if (!Driver::IsNumber(a[i])) return "'" + a[i] + "' is not a number";
  return {};
}

// The checkers hand back only a message, so the actions parse the word again here. `i` must be
// inside `a`, as the index is not checked; `v` starts at 0 so that the result is defined even if
// nothing is stored in it.
double NumberAt(const Args& a, size_t i) {
  double v = 0;
  Driver::IsNumber(a[i], &v);
  return v;
}

// The player of the loaded scenes: the first active PlayerController, preferring "Player".
kit::PlayerController* FindPlayer(Runtime& rt) {
  // An object named "Player" that is inactive or lacks the controller does not end the search; it
  // falls through to the scan below.
  if (GameObject* o = rt.FindObject("Player"))
    if (auto* p = o->GetComponent<kit::PlayerController>(); p && o->activeInHierarchy()) return p;
  // Scenes and objects are taken in stored order, so the first match wins when several players are
  // active. Objects waiting to be destroyed are passed over.
  for (Scene* s : rt.LoadedScenes())
    for (auto& o : s->Objects())
      if (o->activeInHierarchy() && !o->pendingDestroy())
        if (auto* p = o->GetComponent<kit::PlayerController>()) return p;
  return nullptr;
}

const char* kNoPlayer = "no player in the loaded scenes (an active object with a PlayerController)";

// Runs `frames` frames with `feed` adding to the player's input before each.
void RunWithInput(Driver& d, int64_t frames, const std::function<void(kit::InputFrame&)>& feed) {
  for (int64_t i = 0; i < frames; ++i) {
    // Looked up afresh for each frame, because the frame just run may have destroyed the player or
    // changed the scene, which would leave a kept pointer dangling. Without a player or an input
    // the frame still runs, only unfed.
    if (kit::PlayerController* p = FindPlayer(d.runtime()))
      if (kit::PlayerInput* in = p->input.Get()) feed(in->frame);
    // One frame per feed: a single call for the whole count would apply the input just once, ahead
    // of the first frame.
    d.RunFrames(1);
  }
}

// Each entry gives a name, a usage line, the least and greatest number of arguments, a check of
// the words and the action. `a[0]` is the command itself, so `a.size()` is one more than the
// argument count. The checks see only the words; whatever depends on the scene, such as a missing
// player, is found out by the action.
void RegisterPlayerCommands(Driver& driver) {
  driver.Register({"player-teleport", "player-teleport PATH | player-teleport X Y Z", 1, 3,
                   [](const Args& a) -> std::string {
                     if (a.size() == 2) return Driver::CheckPath(a[1]);
                     if (a.size() == 4) return NumbersFrom(a, 1);
                     // The limits of 1 and 3 also let two arguments through, so `player-teleport 4
                     // 5` ends up here.
                     return "give a path or three numbers";
                   },
                   [](Driver& d, const Args& a) {
                     kit::PlayerController* p = FindPlayer(d.runtime());
                     if (!p) return Result::Fail(kNoPlayer);
                     glm::vec3 to;
                     if (a.size() == 2) {
                       std::string err;
                       // Only the object's position is used, not its rotation. A failed lookup
                       // passes on the text that `FindOne` left in `err`.
                       GameObject* o = d.FindOne(a[1], &err);
                       if (!o) return Result::Fail(err);
                       to = o->transform().position();
                     } else {
                       to = {NumberAt(a, 1), NumberAt(a, 2), NumberAt(a, 3)};
                     }
                     p->Teleport(to);
                     return Result::Pass();
                   }});

  driver.Register({"player-damage", "player-damage N [from X Y Z]", 1, 5,
                   [](const Args& a) -> std::string {
                     double v = 0;
                     // Zero is accepted; a negative amount is refused.
                     if (!Driver::IsNumber(a[1], &v) || v < 0) return "'" + a[1] + "' is not an amount of damage";
                     if (a.size() == 2) return {};
                     // The long form is exactly six words, command included, so a position with a
                     // coordinate missing is turned down here.
                     if (a.size() != 6 || a[2] != "from") return "give N, or N from X Y Z (the attacker's position)";
                     // Starts at 3 to step over the amount, already checked, and the word `from`.
                     return NumbersFrom(a, 3);
                   },
                   [](Driver& d, const Args& a) {
                     kit::PlayerController* p = FindPlayer(d.runtime());
                     if (!p) return Result::Fail(kNoPlayer);
                     if (a.size() == 2) {
                       p->Damage(static_cast<float>(NumberAt(a, 1)));
                       return Result::Pass();
                     }
                     // A shot from a position: it strikes the chest, travelling from there.
                     kit::DamageInfo info;
                     info.amount = static_cast<float>(NumberAt(a, 1));
                     info.attackerPosition = {NumberAt(a, 3), NumberAt(a, 4), NumberAt(a, 5)};
                     // The chest is taken as 1.2 units above the feet. With the feet at the origin
                     // and an attacker at (0, 1.2, 5), `travel` is (0, 0, -5) and the direction
                     // becomes (0, 0, -1).
                     info.point = p->FeetPosition() + glm::vec3(0, 1.2f, 0);
                     const glm::vec3 travel = info.point - info.attackerPosition;
                     // Normalizing a zero vector would give NaNs. When the attacker is within
                     // about 1e-4 units of the chest, `direction` keeps the value `DamageInfo`
                     // starts with.
                     if (glm::dot(travel, travel) > 1e-8f) info.direction = glm::normalize(travel);
                     p->ApplyDamage(info);
                     return Result::Pass();
                   }});

  // `expect-health V`, or `expect-health <|> V` for a bound (what is left after a hit of a
  // random size).
  driver.Register({"expect-health", "expect-health [<|>] V", 1, 2,
                   [](const Args& a) {
                     if (a.size() == 3 && a[1] != "<" && a[1] != ">") return "'" + a[1] + "' is not < or >";
                     // The value is the last word in both forms: index 1 in `expect-health 50`,
                     // index 2 in `expect-health < 50`.
                     return NumbersFrom(a, a.size() - 1);
                   },
                   [](Driver& d, const Args& a) {
                     kit::PlayerController* p = FindPlayer(d.runtime());
                     if (!p) return Result::Fail(kNoPlayer);
                     const double want = NumberAt(a, a.size() - 1);
                     const std::string op = a.size() == 3 ? a[1] : "=";
                     // The bounds are strict, so a health of exactly 50 fails `< 50`; the form
                     // without a sign allows the tolerance of `Same`.
                     const bool holds = op == "<" ? p->health < want : op == ">" ? p->health > want : Same(p->health, want);
                     if (holds) return Result::Pass();
                     return Result::Fail("expected health " + (op == "=" ? "" : op + " ") + a.back() + ", found " +
                                         Driver::ShortNumber(p->health));
                   },
                   true});

  driver.Register({"player-look", "player-look YAW PITCH", 2, 2, [](const Args& a) { return NumbersFrom(a, 1); },
                   [](Driver& d, const Args& a) {
                     kit::PlayerController* p = FindPlayer(d.runtime());
                     if (!p) return Result::Fail(kNoPlayer);
                     kit::LookCamera* look = p->look.Get();
                     if (!look) return Result::Fail("the player has no look camera");
                     look->SetLook(static_cast<float>(NumberAt(a, 1)), static_cast<float>(NumberAt(a, 2)));
                     return Result::Pass();
                   }});

  driver.Register({"expect-look", "expect-look YAW [PITCH]", 1, 2, [](const Args& a) { return NumbersFrom(a, 1); },
                   [](Driver& d, const Args& a) {
                     kit::PlayerController* p = FindPlayer(d.runtime());
                     if (!p) return Result::Fail(kNoPlayer);
                     kit::LookCamera* look = p->look.Get();
                     if (!look) return Result::Fail("the player has no look camera");
                     // Within half a degree, the yaw the same way round the circle.
                     const double yawOff = std::remainder(look->yaw() - NumberAt(a, 1), 360.0);
                     // The size test comes first so that `a[2]` is not read when the pitch was
                     // left out; any pitch is then accepted.
                     const bool pitchOk = a.size() < 3 || std::fabs(look->pitch() - NumberAt(a, 2)) <= 0.5;
                     // With a yaw of 359.8 and 0.1 expected, the plain difference is 359.7, but
                     // the remainder brings it to -0.3, which passes. Pitch does not wrap and is
                     // compared directly.
                     if (std::fabs(yawOff) <= 0.5 && pitchOk) return Result::Pass();
                     return Result::Fail("expected look " + a[1] + (a.size() > 2 ? " " + a[2] : std::string()) + ", found " +
                                         Driver::ShortNumber(look->yaw()) + " " + Driver::ShortNumber(look->pitch()));
                   },
                   true});

  driver.Register({"player-fire", "player-fire [SECONDS]", 0, 1,
                   [](const Args& a) -> std::string {
                     return a.size() > 1 ? Driver::CheckDuration(a[1]) : std::string();
                   },
                   [](Driver& d, const Args& a) {
                     // `RunWithInput` quietly skips a missing player, so without this test the
                     // command would pass having fired nothing.
                     if (!FindPlayer(d.runtime())) return Result::Fail(kNoPlayer);
                     const double seconds = a.size() > 1 ? NumberAt(a, 1) : 0.0;
                     // At least one frame is run, so that the form without a duration still
                     // presses the trigger once.
                     const int64_t frames = std::max<int64_t>(1, Driver::FramesFor(seconds));
                     // Set again before each frame, which holds the trigger for the whole
                     // duration.
                     RunWithInput(d, frames, [](kit::InputFrame& f) { f.fire = true; });
                     return Result::Pass();
                   }});

  driver.Register({"player-throw-grenade", "player-throw-grenade", 0, 0, nullptr, [](Driver& d, const Args&) {
                     kit::PlayerController* p = FindPlayer(d.runtime());
                     if (!p) return Result::Fail(kNoPlayer);
                     RunWithInput(d, 1, [](kit::InputFrame& f) { f.grenade = true; });
                     // A throw that started runs until the grenade is out and the weapon back up.
                     d.RunUntil(
                         [&] {
                           // The lookup is repeated at each test, as the player can go away while
                           // frames run. With no player or no switcher left the wait ends.
                           kit::PlayerController* now = FindPlayer(d.runtime());
                           kit::WeaponSwitcher* s = now ? now->weaponSwitcher.Get() : nullptr;
                           // Both flags must be down. If the throw never started, neither is set
                           // and the condition already holds; if one stayed up, `kThrowTimeout`
                           // bounds the wait.
                           return !s || (!s->isPullingGrenade && !s->grenadeThrown);
                         },
                         kThrowTimeout);
                     return Result::Pass();
                   }});

  driver.Register({"expect-weapon", "expect-weapon SLOT", 1, 1,
                   [](const Args& a) -> std::string {
                     long long v = 0;
                     // Slots run from -1 upwards, so -2 is refused. There is no upper limit here,
                     // since the check cannot see the player's switcher.
                     return Driver::IsInt(a[1], &v) && v >= -1 ? std::string() : "'" + a[1] + "' is not a slot";
                   },
                   [](Driver& d, const Args& a) {
                     kit::PlayerController* p = FindPlayer(d.runtime());
                     if (!p) return Result::Fail(kNoPlayer);
                     kit::WeaponSwitcher* s = p->weaponSwitcher.Get();
                     if (!s) return Result::Fail("the player has no weapon switcher");
                     long long want = 0;
                     Driver::IsInt(a[1], &want);
                     // Only `currentSlot` decides, even during a switch; the weapon's name and the
                     // switch state serve to explain a failure.
                     if (s->currentSlot == want) return Result::Pass();
                     std::string found = "slot " + std::to_string(s->currentSlot);
                     if (const kit::Weapon* w = s->CurrentWeapon()) found += " (" + w->weaponName + ")";
                     if (s->isSwitching()) found += ", a switch still under way";
                     return Result::Fail("expected weapon slot " + a[1] + ", found " + found);
                   },
                   true});

  driver.Register({"expect-sensitivity", "expect-sensitivity V", 1, 1,
                   [](const Args& a) { return NumbersFrom(a, 1); },
                   [](Driver& d, const Args& a) {
                     kit::PlayerController* p = FindPlayer(d.runtime());
                     if (!p) return Result::Fail(kNoPlayer);
                     const kit::LookCamera* look = p->look.Get();
                     if (!look) return Result::Fail("the player has no look camera");
                     // The test is on `sensitivity`; `workingSensitivity` is shown in the failure
                     // text but never compared.
                     if (Same(look->sensitivity, NumberAt(a, 1))) return Result::Pass();
                     return Result::Fail("expected look sensitivity " + a[1] + ", found " + Driver::ShortNumber(look->sensitivity) +
                                         " (working " + Driver::ShortNumber(look->workingSensitivity) + ")");
                   },
                   true});
}

}  // namespace

// The one function here visible to other files, the rest being in the unnamed namespace. A further
// group of commands needs its own call here to be registered.
void RegisterGameCommands(Driver& driver) { RegisterPlayerCommands(driver); }

}  // namespace bk
