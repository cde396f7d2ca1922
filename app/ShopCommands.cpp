// drag-hold / drag-release (a drag held mid-way, so a script can look at the screen while a
// finger is down), expect-yaw (which way the preview's model faces) and expect-carried (the
// weapon slots the player can switch through).
#include "app/ShopCommands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "kit/KitMath.h"
#include "kit/player/PlayerController.h"
#include "kit/weapons/WeaponSwitcher.h"

namespace bk {
namespace {

using Args = std::vector<std::string>;
using Result = Driver::Result;

constexpr int kHoldPointer = 0;  // the driver's pointer: the mouse

// The drag left open between the two commands. `at` is the point of the last move, kept so that
// the release lifts the pointer exactly there.
struct Hold {
  bool down = false;
  glm::vec2 at{0.f};
};
// Both drag handlers capture nothing, so the held drag lives in this one static, which lasts from
// one command to the next and is shared by the whole process.
Hold& Held() {
  static Hold hold;
  return hold;
}

// Takes the first match in the order of the loaded scenes and their objects. Inactive objects and
// those waiting to be destroyed are passed over, so a player on its way out is not picked. Null
// when none is left.
kit::PlayerController* FindPlayer(Runtime& rt) {
  for (Scene* s : rt.LoadedScenes())
    for (auto& o : s->Objects())
      if (o->activeInHierarchy() && !o->pendingDestroy())
        if (auto* p = o->GetComponent<kit::PlayerController>()) return p;
  return nullptr;
}

}  // namespace

// Each command pairs a check that sees only the words, without a Driver, with a handler that acts
// on the game. The handlers ignore what IsNumber and IsInt return, relying on the check having
// refused bad words first. Arguments begin at a[1], so an optional fourth one exists only when
// a.size() > 4.
void RegisterShopCommands(Driver& driver) {
  driver.Register({"drag-hold", "drag-hold PATH DX DY [STEPS]", 3, 4,
                   [](const Args& a) -> std::string {
                     if (std::string e = Driver::CheckPath(a[1]); !e.empty()) return e;
                     for (size_t i = 2; i < 4; ++i)
                       if (!Driver::IsNumber(a[i])) return "'" + a[i] + "' is not a number of pixels";
                     return a.size() > 4 ? Driver::CheckFrames(a[4], 1) : std::string();
                   },
                   [](Driver& d, const Args& a) {
                     Hold& hold = Held();
                     // Refused before anything is pressed: a second hold would overwrite the
                     // stored point, and the first drag's release position would be lost.
                     if (hold.down) return Result::Fail("a drag is already held; drag-release it first");
                     std::string err;
                     GameObject* o = d.FindOne(a[1], &err);
                     if (!o) return Result::Fail(err);
                     auto* rect = o->GetComponent<RectTransform>();
                     if (!rect) return Result::Fail("'" + o->name + "' is not a UI element (no RectTransform)");
                     double dx = 0, dy = 0;
                     Driver::IsNumber(a[2], &dx);
                     Driver::IsNumber(a[3], &dy);
                     long long steps = 10;
                     if (a.size() > 4) Driver::IsInt(a[4], &steps);
                     // Read once, before the press. Every move is measured from this point, so an
                     // element that follows the pointer or turns under it does not bend the path.
                     const glm::vec2 from = rect->ScreenRect().center();
                     EventSystem& ev = d.runtime().events();
                     ev.PointerDown(kHoldPointer, from);
                     // Counts from 1 to `steps`, so the last move has f = 1 and lands on the full
                     // offset. With DX 100 and the default 10 steps the pointer goes to 10, 20 and
                     // so on up to 100 pixels from the centre, one frame after each move.
                     for (long long i = 1; i <= steps; ++i) {
                       const float f = static_cast<float>(i) / static_cast<float>(steps);
                       ev.PointerMove(kHoldPointer, from + glm::vec2(dx * f, dy * f));
                       d.RunFrames(1);
                     }
                     // No PointerUp on this path: the pointer stays down when the command returns,
                     // and later commands run with the drag still held.
                     hold = {true, from + glm::vec2(dx, dy)};
                     return Result::Pass();
                   }});

  driver.Register({"drag-release", "drag-release", 0, 0, nullptr, [](Driver& d, const Args&) {
                     Hold& hold = Held();
                     if (!hold.down) return Result::Fail("no drag is held (drag-hold first)");
                     // Same pointer id and same point as the last move, so the release adds no
                     // movement of its own. The handler runs no frame itself.
                     d.runtime().events().PointerUp(kHoldPointer, hold.at);
                     hold.down = false;
                     return Result::Pass();
                   }});

  Driver::Command yaw{"expect-yaw", "expect-yaw PATH <|> DEGREES", 3, 3,
                      [](const Args& a) -> std::string {
                        if (std::string e = Driver::CheckPath(a[1]); !e.empty()) return e;
                        if (a[2] != "<" && a[2] != ">") return "'" + a[2] + "' is not < or >";
                        return Driver::IsNumber(a[3]) ? std::string() : "'" + a[3] + "' is not a number of degrees";
                      },
                      [](Driver& d, const Args& a) {
                        std::string err;
                        GameObject* o = d.FindOne(a[1], &err);
                        if (!o) return Result::Fail(err);
                        double want = 0;
                        Driver::IsNumber(a[3], &want);
                        const float at = kit::math::YawPitchOf(o->transform().rotation()).x;
                        // The choice between the two comparisons comes last, so this reads as (at
                        // < want) or (at > want). Both are strict: a yaw of exactly 90 fails `<
                        // 90` and `> 90` alike.
                        if (a[2] == "<" ? at < want : at > want) return Result::Pass();
                        return Result::Fail(a[1] + " yaw " + a[2] + " " + a[3] + " expected, found " + std::to_string(at));
                      }};
  yaw.isCheck = true;
  driver.Register(std::move(yaw));

  driver.Register({"expect-carried", "expect-carried SLOT...", 1, 64,
                   [](const Args& a) -> std::string {
                     for (size_t i = 1; i < a.size(); ++i) {
                       long long v = 0;
                       if (!Driver::IsInt(a[i], &v) || v < 0) return "'" + a[i] + "' is not a slot";
                     }
                     return {};
                   },
                   [](Driver& d, const Args& a) {
                     kit::PlayerController* p = FindPlayer(d.runtime());
                     if (!p) return Result::Fail("no player in the loaded scenes");
                     kit::WeaponSwitcher* s = p->weaponSwitcher.Get();
                     if (!s) return Result::Fail("the player has no weapon switcher");
                     std::vector<int> want;
                     for (size_t i = 1; i < a.size(); ++i) want.push_back(std::stoi(a[i]));
                     // Sorting has to come first, because unique drops only neighbouring repeats.
                     // `expect-carried 3 1 3` becomes 1, 3, so the script may name slots in any
                     // order and more than once.
                     std::sort(want.begin(), want.end());
                     want.erase(std::unique(want.begin(), want.end()), want.end());
                     const std::vector<int> held = s->HeldSlots();
                     // An exact match, element by element: an extra slot fails as much as a
                     // missing one, and HeldSlots must list its slots in ascending order to match.
                     if (held == want) return Result::Pass();
                     std::string found;
                     for (int slot : held) found += (found.empty() ? "" : " ") + std::to_string(slot);
                     return Result::Fail("the player carries slots " + found);
                   },
                   true});
}

}  // namespace bk
