// Health read-out: shown value, label and the hook call.
#include "kit/player/HealthDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Text.h"
#include "kit/Hooks.h"
#include "kit/player/PlayerController.h"

namespace kit {

void HealthDisplay::Awake() {
  if (!player) player = gameObject().GetComponent<PlayerController>();
}

// After the frame's updates, so a hit taken this frame shows this frame.
void HealthDisplay::LateUpdate() {
  const PlayerController* p = player.Get();
  if (!p) return;
  // A dead player reads 0, whatever the last hit left in the counter.
  shownValue = p->isDead() ? 0.f : std::max(0.f, p->health);
  if (bk::Text* t = label.Get()) t->text = "+ " + std::to_string(static_cast<int>(std::ceil(shownValue)));
  Hooks& hooks = runtime().Service<Hooks>();
  if (hooks.healthShown) hooks.healthShown(*this);
}

}  // namespace kit
