// npc-kill, expect-npc, expect-npcs-alive, npc-spawn.
#include "app/NpcCommands.h"

#include <cmath>
#include <sstream>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/Driver.h"
#include "content/NpcTemplates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/combat/HitLocation.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "kit/npc/NpcRegistry.h"
#include "kit/npc/NpcSpawner.h"

namespace bk {
namespace {

using Args = std::vector<std::string>;
using Result = Driver::Result;

constexpr float kDefaultKillDistance = 5.f;  // units between the player and the hit

// npc-kill's options after PATH: "headshot", "explosion", "distance D", in any order.
struct KillOptions {
  bool headshot = false;
  bool explosion = false;
  float distance = kDefaultKillDistance;
};

// Used twice: as the command's check, with a null `out`, and by Kill to get the values. Returns an
// error text, or an empty string when all is well. It fills a copy of its own, so `out` is
// untouched on an error. Options start at a[2], after the path, and a repeated distance replaces
// the earlier one.
std::string ParseKill(const Args& a, KillOptions* out) {
  KillOptions k;
  for (size_t i = 2; i < a.size(); ++i) {
    if (a[i] == "headshot") {
      k.headshot = true;
    } else if (a[i] == "explosion") {
      k.explosion = true;
    } else if (a[i] == "distance") {
      double d = 0;
      // The bound comes first, so that `distance` as the last word is refused before a[i + 1] is
      // read. Infinity would pass the test for less than 0, hence isfinite.
      if (i + 1 >= a.size() || !Driver::IsNumber(a[i + 1], &d) || d < 0 || !std::isfinite(d))
        return "distance needs a number of units of 0 or more";
      k.distance = static_cast<float>(d);
      // Steps over the number so that it is not read as an option. In `npc-kill PATH distance 12
      // headshot` the word at 2 takes the 12 at 3, and the loop goes on with headshot at 4.
      ++i;
    } else {
      return "'" + a[i] + "' is not headshot, explosion or distance D";
    }
  }
  if (out) *out = k;
  return {};
}

// Looks from the object upwards first, then below it, so PATH may name a part of an NPC, such as
// one of its bones, or an object that holds the NPC.
kit::NpcDamage* NpcOf(GameObject* o) {
  if (auto* d = o->GetComponentInParent<kit::NpcDamage>()) return d;
  return o->GetComponentInChildren<kit::NpcDamage>(true);
}

// Walks the whole tree, an object before its children, without asking whether objects are active.
// PickLocation takes the first match, so this order decides between equals.
void CollectLocations(GameObject& o, std::vector<kit::HitLocation*>& out) {
  for (auto* loc : o.GetComponents<kit::HitLocation>()) out.push_back(loc);
  for (GameObject* c : o.children()) CollectLocations(*c, out);
}

// The head for a head shot; otherwise the torso (the plain x1 location), else any body part.
kit::HitLocation* PickLocation(kit::NpcDamage& npc, bool head) {
  std::vector<kit::HitLocation*> all;
  CollectLocations(npc.gameObject(), all);
  kit::HitLocation* fallback = nullptr;
  for (auto* loc : all) {
    // A location counts as a head when it has a head shot sound; its name and multiplier play no
    // part.
    const bool isHead = !loc->headShotSound.empty();
    if (head && isHead) return loc;
    if (!head && !isHead) {
      // With an arm at 0.5 listed before a torso at 1, the arm is only remembered as the fallback
      // and the torso is returned. When a head is asked for, no fallback is ever set, so an NPC
      // without one gives null and Kill reports it.
      if (loc->multiplier == 1.f) return loc;
      if (!fallback) fallback = loc;
    }
  }
  return fallback;
}

// Finds the NPC and a location on it, builds one hit strong enough to kill, and sends it through
// that location. Then it reads the hit points back to see whether the hit worked.
Result Kill(Driver& d, const Args& a) {
  KillOptions opt;
  ParseKill(a, &opt);
  std::string err;
  GameObject* o = d.FindOne(a[1], &err);
  if (!o) return Result::Fail(err);
  kit::NpcDamage* npc = NpcOf(o);
  if (!npc) return Result::Fail("'" + a[1] + "' is not an NPC (no NpcDamage)");
  kit::HitLocation* loc = PickLocation(*npc, opt.headshot);
  if (!loc) return Result::Fail("'" + a[1] + "' has no " + std::string(opt.headshot ? "head" : "body") + " hit location");

  Runtime& rt = d.runtime();
  GameObject* player = rt.Service<kit::NpcRegistry>().Player();
  const glm::vec3 at = loc->transform().position();
  // The player stands `distance` units away, on its side of the NPC (in front without a player).
  glm::vec3 away = player ? player->transform().position() - at : npc->transform().forward();
  // Flattened so that a difference in height between player and hit point does not tilt the shot.
  away.y = 0.f;
  // A player straight above or below leaves almost nothing after flattening, and normalizing a
  // zero vector gives no usable direction. The way the NPC faces stands in.
  if (glm::length(away) < 1e-4f) away = npc->transform().forward();
  // Flattened once more because the facing put in above may have a height of its own.
  away = glm::normalize(glm::vec3(away.x, 0.f, away.z));

  // The amount is worked out backwards from the multiplier. An NPC with 100 hit points hit where
  // bullets count 4 times gets 100 / 4 + 1 = 26, which the hit box makes 104. An explosion is not
  // scaled and gets 101. The extra 1 keeps rounding from leaving a sliver of life.
  kit::DamageInfo info;
  // Hit boxes scale the player's bullets only.
  const float mult = !opt.explosion && loc->multiplier > 0.f ? loc->multiplier : 1.f;
  // One hit that takes the NPC from where it is to below 0 (a token hit on a dead one).
  info.amount = npc->hitPoints > 0.f ? npc->hitPoints / mult + 1.f : 100.f;
  info.cause = opt.explosion ? kit::DamageCause::Explosion : kit::DamageCause::Bullet;
  info.point = at;
  // `away` points from the NPC to the shooter, so the hit travels the opposite way.
  info.direction = -away;
  // Only the reported position follows the distance; the player is not moved. With the hit at (0,
  // 1, 0) and the player at (3, 1, 4), `away` is (0.6, 0, 0.8), and distance 10 puts the attacker
  // at (6, 1, 8).
  info.attackerPosition = at + away * opt.distance;
  info.attacker = player;
  loc->ApplyDamage(info);
  // An NPC that takes less than was sent is reported as a failure. One that was already dead
  // passes, as its hit points are at or below 0 anyway.
  if (npc->hitPoints > 0.f)
    return Result::Fail("'" + a[1] + "' survived the hit with " + Driver::ShortNumber(npc->hitPoints) + " hit points");
  return Result::Pass();
}

}  // namespace

// The checks look at the form of the words only. Whether the object exists, is an NPC or has the
// location asked for can be told only against the running scene, so those failures come from the
// actions.
void RegisterNpcCommands(Driver& driver) {
  driver.Register({"npc-kill", "npc-kill PATH [headshot] [distance D] [explosion]", 1, 5,
                   [](const Args& a) {
                     std::string e = Driver::CheckPath(a[1]);
                     return e.empty() ? ParseKill(a, nullptr) : e;
                   },
                   Kill});

  driver.Register({"expect-npc", "expect-npc PATH alive|dead", 2, 2,
                   [](const Args& a) {
                     std::string e = Driver::CheckPath(a[1]);
                     if (e.empty() && a[2] != "alive" && a[2] != "dead") e = "'" + a[2] + "' is not alive or dead";
                     return e;
                   },
                   [](Driver& d, const Args& a) {
                     std::string err;
                     GameObject* o = d.FindOne(a[1], &err);
                     if (!o) return Result::Fail(err);
                     kit::NpcDamage* npc = NpcOf(o);
                     if (!npc) return Result::Fail("'" + a[1] + "' is not an NPC (no NpcDamage)");
                     // Judged by isAlive, not by the hit points. The message prints both, which
                     // shows when the two disagree.
                     const std::string now = npc->isAlive ? "alive" : "dead";
                     if (now == a[2]) return Result::Pass();
                     return Result::Fail("expected " + a[1] + " " + a[2] + ", found " + now + " with " +
                                         Driver::ShortNumber(npc->hitPoints) + " hit points");
                   },
                   true});

  driver.Register({"expect-npcs-alive", "expect-npcs-alive FACTION N", 2, 2,
                   [](const Args& a) {
                     long long v = 0;
                     // The same variable serves both tests, since nothing is kept from the check;
                     // the action reads the numbers again.
                     if (!Driver::IsInt(a[1], &v) || v < 0) return "'" + a[1] + "' is not a faction number";
                     if (!Driver::IsInt(a[2], &v) || v < 0) return "'" + a[2] + "' is not a count";
                     return std::string();
                   },
                   [](Driver& d, const Args& a) {
                     long long faction = 0, want = 0;
                     Driver::IsInt(a[1], &faction);
                     Driver::IsInt(a[2], &want);
                     const int n = d.runtime().Service<kit::NpcRegistry>().CountAlive(static_cast<int>(faction));
                     if (n == want) return Result::Pass();
                     return Result::Fail("expected " + a[2] + " NPC(s) of faction " + a[1] + " alive, found " +
                                         std::to_string(n));
                   },
                   true});

  driver.Register({"npc-spawn", "npc-spawn TEMPLATE X Y Z", 4, 4,
                   [](const Args& a) {
                     // Covers X, Y and Z only. The template's name is looked up by the action,
                     // which can then list the names that exist.
                     for (size_t i = 2; i <= 4; ++i)
                       if (!Driver::IsNumber(a[i])) return "'" + a[i] + "' is not a number";
                     return std::string();
                   },
                   [](Driver& d, const Args& a) {
                     Runtime& rt = d.runtime();
                     // Found by this exact name. Both a scene without the object and an object
                     // without an NpcSpawner end in the failure below.
                     GameObject* host = rt.FindObject("NpcTestSpawner");
                     auto* spawner = host ? host->GetComponent<kit::NpcSpawner>() : nullptr;
                     if (!spawner)
                       return Result::Fail("npc-spawn works in test scenes only (with an NpcTestSpawner, as in "
                                           "NpcArena); scene " + rt.ActiveSceneName() + " has none");
                     const Prefab prefab = content::NpcTemplate(a[1]);
                     if (!prefab) {
                       std::string names;
                       // The comma goes before each name but the first, so the list has none at
                       // its end.
                       for (auto& n : content::NpcTemplateNames()) names += (names.empty() ? "" : ", ") + n;
                       return Result::Fail("no NPC template '" + a[1] + "'; templates: " + names);
                     }
                     double x = 0, y = 0, z = 0;
                     Driver::IsNumber(a[2], &x);
                     Driver::IsNumber(a[3], &y);
                     Driver::IsNumber(a[4], &z);
                     // glm::quat takes w first, so (1, 0, 0, 0) is no rotation: the NPC is asked
                     // for unturned.
                     kit::NpcAi* ai = spawner->Spawn(prefab, glm::vec3(x, y, z), glm::quat(1, 0, 0, 0));
                     if (!ai) return Result::Fail("spawning '" + a[1] + "' failed (see the log)");
                     // The name comes from the object that was made, not from the template.
                     d.out() << "spawned " << ai->gameObject().name << "\n";
                     return Result::Pass();
                   }});

  // The faction an NPC fights for (test scenes: what colour the crosshair shows for it).
  driver.Register({"npc-faction", "npc-faction PATH N", 2, 2,
                   [](const Args& a) {
                     std::string e = Driver::CheckPath(a[1]);
                     long long v = 0;
                     if (e.empty() && (!Driver::IsInt(a[2], &v) || v < 0)) e = "'" + a[2] + "' is not a faction number";
                     return e;
                   },
                   [](Driver& d, const Args& a) {
                     std::string err;
                     GameObject* o = d.FindOne(a[1], &err);
                     if (!o) return Result::Fail(err);
                     // Searches downwards first and then upwards, the other way round from NpcOf,
                     // so a path to an object that holds several NPCs changes one found below it.
                     auto* ai = o->GetComponentInChildren<kit::NpcAi>(true);
                     if (!ai) ai = o->GetComponentInParent<kit::NpcAi>();
                     if (!ai) return Result::Fail("'" + a[1] + "' is not an NPC (no NpcAi)");
                     long long v = 0;
                     Driver::IsInt(a[2], &v);
                     // Sets the field on this one NPC and nothing else; the template it came from
                     // keeps its faction.
                     ai->faction = static_cast<int>(v);
                     return Result::Pass();
                   }});
}

}  // namespace bk
