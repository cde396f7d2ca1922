// Image fill amount, kept within 0..1.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk {

// Stores a clamped fill share and refuses NaN with a warning. Reading clamps again because
// fillAmount is public, and a NaN written there reads as 1.
void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) {
    runtime().log().Warning("image '" + gameObject().name + "': fill amount NaN ignored");
    return;
  }
  fillAmount = std::clamp(amount, 0.f, 1.f);
}

float Image::FillAmount() const { return std::isnan(fillAmount) ? 1.f : std::clamp(fillAmount, 0.f, 1.f); }

}  // namespace bk
