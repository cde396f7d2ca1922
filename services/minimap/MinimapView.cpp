// Minimap drawing through the UI tree.
#include "services/minimap/MinimapView.h"

#include "engine/render/SpriteArt.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "kit/KitMath.h"
#include "services/minimap/Minimap.h"

namespace services {

// Draws the minimap by assigning a fixed pool of images to the blips around the viewer. Awake
// builds the pool hidden, so maxBlips and the base sprite are settled there; LateUpdate then
// moves, colours and shows one image per blip and hides the rest.
void MinimapView::Awake() {
  const bk::SpriteId dot = bk::StandardSprite(runtime(), bk::sprites::kCircle);
  for (int i = 0; i < maxBlips; ++i) {
    bk::Image* img = bk::MakeImage(runtime(), "blip" + std::to_string(i), &gameObject(), {0, 0},
                                   {blipSize, blipSize}, glm::vec4(1.f), dot);
    img->raycastTarget = false;
    img->gameObject().SetActive(false);
    pool_.emplace_back(img);
  }
}

void MinimapView::LateUpdate() {
  bk::Transform* v = viewer.Get();
  auto* rect = gameObject().GetComponent<bk::RectTransform>();
  if (!v || !rect) return;
  const float yaw = kit::math::YawPitchOf(v->rotation()).x;
  const auto blips = runtime().Service<Minimap>().BlipsAround(v->position(), yaw);
  // Map coordinates run from -1 to 1, so half the panel's size scales them: on a panel 200 wide,
  // 0.5 lands 50 from the middle.
  const glm::vec2 half = rect->sizeDelta * 0.5f;
  shown_ = 0;
  for (const MinimapBlip& b : blips) {
    // Blips beyond the pool are dropped in the order their markers joined, not by distance.
    if (shown_ >= static_cast<int>(pool_.size())) break;
    bk::Image* img = pool_[shown_].Get();
    if (!img) continue;
    ++shown_;
    img->color = b.color;
    auto* r = img->gameObject().GetComponent<bk::RectTransform>();
    r->anchoredPosition = b.map * half;
    r->sizeDelta = glm::vec2(blipSize * b.size);
    img->gameObject().SetActive(true);
  }
  for (int i = shown_; i < static_cast<int>(pool_.size()); ++i)
    if (bk::Image* img = pool_[i].Get()) img->gameObject().SetActive(false);
}

}  // namespace services
