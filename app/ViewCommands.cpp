// set-active, player-face.
#include "app/ViewCommands.h"

#include <string>
#include <vector>

#include "app/Driver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/KitMath.h"
#include "kit/npc/NpcAi.h"
#include "kit/player/LookCamera.h"
#include "kit/player/PlayerController.h"

namespace bk {
namespace {

using Args = std::vector<std::string>;
using Result = Driver::Result;

// Looks the player up by object name. Null when there is no such object, when it is inactive, or
// when it has no PlayerController.
kit::PlayerController* FindPlayer(Runtime& rt) {
  GameObject* p = rt.FindObject("Player");
  return p && p->activeInHierarchy() ? p->GetComponent<kit::PlayerController>() : nullptr;
}

// What to look at on an object: an NPC's chest, else its position.
glm::vec3 LookPoint(GameObject& o) {
  if (auto* ai = o.GetComponent<kit::NpcAi>()) return ai->AimPoint();
  return o.transform().position();
}

}  // namespace

void RegisterViewCommands(Driver& driver) {
  driver.Register({"set-active", "set-active PATH true|false", 2, 2,
                   [](const Args& a) {
                     std::string e = Driver::CheckPath(a[1]);
                     // Tested only when the path passed, so the message names the first bad
                     // argument.
                     if (e.empty() && a[2] != "true" && a[2] != "false") e = "'" + a[2] + "' is not true or false";
                     return e;
                   },
                   [](Driver& d, const Args& a) {
                     std::string err;
                     GameObject* o = d.FindOne(a[1], &err);
                     if (!o) return Result::Fail(err);
                     // The check let through only `true` and `false`, so anything else here means
                     // false.
                     o->SetActive(a[2] == "true");
                     return Result::Pass();
                   }});

  driver.Register({"player-face", "player-face PATH [DISTANCE]", 1, 2,
                   [](const Args& a) {
                     std::string e = Driver::CheckPath(a[1]);
                     double v = 0;
                     // IsNumber must run first, since it fills v. Both ends are excluded, and
                     // writing the range as a negated test also refuses a NaN, for which every
                     // comparison is false.
                     if (e.empty() && a.size() > 2 && (!Driver::IsNumber(a[2], &v) || !(v > 0 && v < 1000)))
                       e = "'" + a[2] + "' is not a distance in units above 0";
                     return e;
                   },
                   [](Driver& d, const Args& a) {
                     std::string err;
                     GameObject* o = d.FindOne(a[1], &err);
                     if (!o) return Result::Fail(err);
                     kit::PlayerController* p = FindPlayer(d.runtime());
                     if (!p || !p->look) return Result::Fail("no player with a look camera in the loaded scenes");
                     // Taken before the player is moved; the distance below is measured from the
                     // object's position, not from this point.
                     const glm::vec3 target = LookPoint(*o);
                     if (a.size() > 2) {
                       // Stand that far off along the line from the object to where the player is.
                       double distance = 0;
                       Driver::IsNumber(a[2], &distance);
                       // Only the level direction counts, and the player keeps their own height.
                       // With the object at (10, 0, 5), feet at (10, 2, 1) and distance 6, `away`
                       // is (0, 0, -4) and the player lands at (10, 2, -1).
                       glm::vec3 away = p->FeetPosition() - o->transform().position();
                       away.y = 0;
                       // A player straight above or below the object leaves no level direction,
                       // and normalizing a zero vector gives NaN. The -Z side is used instead.
                       if (glm::length(away) < 1e-3f) away = {0, 0, -1};
                       const glm::vec3 at = o->transform().position() + glm::normalize(away) * static_cast<float>(distance);
                       p->Teleport({at.x, p->FeetPosition().y, at.z});
                     }
                     // Read after the teleport, because angles worked out from the old spot would
                     // miss the target. Without a camera transform the eye is taken as 1.6 above
                     // the feet.
                     const glm::vec3 eye =
                         p->cameraTransform ? p->cameraTransform->position() : p->FeetPosition() + glm::vec3(0, 1.6f, 0);
                     // The line from eye to target becomes a rotation, then yaw in x and pitch in
                     // y, the order in which SetLook is given them.
                     const glm::vec2 facing = kit::math::YawPitchOf(kit::math::LookRotation(target - eye));
                     p->look->SetLook(facing.x, facing.y);
                     return Result::Pass();
                   }});
}

}  // namespace bk
