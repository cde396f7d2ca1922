// The locked button's shake.
#include "game/frontend/LockedButtonShake.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/RectTransform.h"

// Shake() notes the button's resting x and starts a countdown; Update() runs it down and offsets
// the button around that x. The rest position is taken only when no shake is running, since a
// press mid-shake would otherwise record a displaced x and leave the button there.
void LockedButtonShake::Shake() {
  auto* rect = gameObject().GetComponent<bk::RectTransform>();
  if (!rect) return;
  if (left_ <= 0.f) restX_ = rect->anchoredPosition.x;
  left_ = seconds;
  runtime().log().Debug("locked button '" + gameObject().name + "' pressed");
  auto* source = gameObject().GetComponent<bk::AudioSource>();
  if (!source) source = gameObject().AddComponent<bk::AudioSource>();
  source->PlayOneShot(clip);
}

void LockedButtonShake::Update() {
  if (left_ <= 0.f) return;
  auto* rect = gameObject().GetComponent<bk::RectTransform>();
  left_ = std::max(0.f, left_ - runtime().time.unscaledDeltaTime);
  if (!rect) return;
  // A fading wobble, back at rest when it ends.
  const float t = seconds - left_;
  // With 0.35 seconds set and 0.175 left, fade is 0.5, so the swing peaks at 7 of 14 units.
  const float fade = seconds > 0.f ? left_ / seconds : 0.f;
  rect->anchoredPosition.x = restX_ + (left_ > 0.f ? std::sin(t * 2.f * 3.14159265f * 9.f) * amplitude * fade : 0.f);
}
