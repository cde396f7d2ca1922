// The spawn protection read-out.
#include "game/hud/SpawnProtectionBadge.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Text.h"
#include "kit/player/PlayerController.h"

void SpawnProtectionBadge::LateUpdate() {
  bk::Text* t = label.Get();
  if (!t) return;
  const kit::PlayerController* p = player.Get();
  const bool on = p && !p->isDead() && p->isProtected();
  if (on) {
    // Rounded up, so 2.3 seconds left reads 3 and the last fraction of a second reads 1, not 0.
    const int left = static_cast<int>(std::ceil(p->protectedUntil - runtime().time.scaledTimeExact));
    const std::string text = "SPAWN PROTECTION " + std::to_string(left);
    if (t->text != text) t->text = text;
  }
  // The text is set before the label is switched on, so it never appears with an old number.
  if (t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
}
