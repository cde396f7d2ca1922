// Minimap drawing through the UI tree.
#include "services/minimap/MinimapView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteArt.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "kit/KitMath.h"
#include "services/minimap/Minimap.h"

namespace services {

// Turns the minimap's blips and wall lines into child images of the panel, scaled from map
// coordinates to canvas units. Awake creates the full pools and the centre arrow, so raising the
// limits afterwards adds no images. Each LateUpdate asks the Minimap service for what surrounds
// the viewer, fills the pools from the front and hides the rest. An image and its rectangle share
// one index in paired lists, which must therefore grow together.
void MinimapView::Awake() {
  // Created in drawing order: walls under blips under the player's arrow.
  for (int i = 0; i < maxWalls; ++i) {
    bk::Image* img = bk::MakeImage(runtime(), "wall" + std::to_string(i), &gameObject(), {0, 0}, {1, 1}, wallColor);
    img->raycastTarget = false;
    img->gameObject().SetActive(false);
    wallPool_.emplace_back(img);
    wallRects_.emplace_back(img->gameObject().GetComponent<bk::RectTransform>());
  }
  const bk::SpriteId dot = bk::StandardSprite(runtime(), bk::sprites::kCircle);
  for (int i = 0; i < maxBlips; ++i) {
    bk::Image* img = bk::MakeImage(runtime(), "blip" + std::to_string(i), &gameObject(), {0, 0},
                                   {blipSize, blipSize}, glm::vec4(1.f), dot);
    img->raycastTarget = false;
    img->gameObject().SetActive(false);
    pool_.emplace_back(img);
    rects_.emplace_back(img->gameObject().GetComponent<bk::RectTransform>());
  }
  bk::Image* arrow = bk::MakeImage(runtime(), "playerArrow", &gameObject(), {0, 0}, glm::vec2(arrowSize), arrowColor,
                                   bk::StandardSprite(runtime(), "icon/arrow_up"));
  arrow->raycastTarget = false;
  arrow_ = arrow;
}

void MinimapView::LateUpdate() {
  bk::Transform* v = viewer.Get();
  auto* rect = gameObject().GetComponent<bk::RectTransform>();
  // With no viewer or no panel rectangle the images stay as they were last drawn.
  if (!v || !rect) return;
  const float yaw = kit::math::YawPitchOf(v->rotation()).x;
  const auto blips = runtime().Service<Minimap>().BlipsAround(v->position(), yaw);
  // Map coordinates run from -1 to 1, so half the panel's size is the scale: on a panel 200 wide,
  // 0.5 lands 50 units right of the middle.
  const glm::vec2 half = rect->sizeDelta * 0.5f;

  wallsShown_ = 0;
  for (const MinimapWallLine& w : runtime().Service<Minimap>().WallsAround(v->position(), yaw)) {
    if (wallsShown_ >= static_cast<int>(wallPool_.size())) break;
    bk::Image* img = wallPool_[wallsShown_].Get();
    bk::RectTransform* r = wallRects_[wallsShown_].Get();
    if (!img || !r) continue;
    ++wallsShown_;
    const glm::vec2 a = w.a * half, b = w.b * half, d = b - a;
    r->anchoredPosition = (a + b) * 0.5f;
    // A line is a plain image stretched to the wall's length, centred between its ends and then
    // turned. The floor of 3 keeps thin walls visible: 0.5 units at range 40 on a 200-wide panel
    // would be only 1.25.
    r->sizeDelta = {glm::length(d), std::max(3.f, w.thickness * half.x)};
    img->rotation = glm::degrees(std::atan2(d.y, d.x));
    img->color = wallColor;
    img->gameObject().SetActive(true);
  }
  // Images left over from a busier frame still show their old walls and must be hidden: after 10
  // walls, a frame with 6 clears slots 6 to 9.
  for (int i = wallsShown_; i < static_cast<int>(wallPool_.size()); ++i)
    if (bk::Image* img = wallPool_[i].Get()) img->gameObject().SetActive(false);

  const bk::GameObject* self = &v->gameObject();
  shown_ = 0;
  for (const MinimapBlip& b : blips) {
    // Skipped before a pool slot is taken, so the viewer's own marker does not use up one of the
    // blips.
    if (b.object.Get() == self) continue;  // the arrow in the middle is the viewer
    if (shown_ >= static_cast<int>(pool_.size())) break;
    bk::Image* img = pool_[shown_].Get();
    bk::RectTransform* r = rects_[shown_].Get();
    if (!img || !r) continue;
    ++shown_;
    img->color = b.color;
    r->anchoredPosition = b.map * half;
    r->sizeDelta = glm::vec2(blipSize * b.size);
    img->gameObject().SetActive(true);
  }
  for (int i = shown_; i < static_cast<int>(pool_.size()); ++i)
    if (bk::Image* img = pool_[i].Get()) img->gameObject().SetActive(false);
}

}  // namespace services
