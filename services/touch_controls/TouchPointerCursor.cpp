// Markers under pressed pointers.
#include "services/touch_controls/TouchPointerCursor.h"

#include <string>

#include "engine/render/SpriteArt.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/touch_controls/TouchControls.h"

namespace touch {

// Builds a fixed pool of ring images once, then each frame moves and shows the ring whose index
// equals an active pointer's id. The rings start hidden and are reused, so LateUpdate creates
// nothing; it relies on Awake having filled markers_ in id order.
void TouchPointerCursor::Awake() {
  bk::Runtime& rt = runtime();
  const bk::SpriteId ring = bk::StandardSprite(rt, bk::sprites::kRing);
  for (int i = 0; i < kMaxPointers; ++i) {
    bk::Runtime::BuildScope scope(rt);
    bk::GameObject* o = rt.CreateObject("pointer" + std::to_string(i), &gameObject());
    auto* r = o->AddComponent<bk::RectTransform>();
    r->anchorMin = r->anchorMax = glm::vec2(0.f);  // positions are canvas units from bottom-left
    r->sizeDelta = glm::vec2(markerSize);
    auto* img = o->AddComponent<bk::Image>();
    img->sprite = ring;
    img->color = color;
    // The ring lies right under the finger, so as a raycast target it could take touches meant for
    // the controls below.
    img->raycastTarget = false;
    o->SetActive(false);
    markers_.emplace_back(img);
  }
}

void TouchPointerCursor::LateUpdate() {
  bk::Runtime& rt = runtime();
  const bool visible = rt.Service<TouchControls>().pointerCursorVisible;
  auto* rect = gameObject().GetComponent<bk::RectTransform>();
  const bk::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  shown_ = 0;
  for (int i = 0; i < static_cast<int>(markers_.size()); ++i) {
    bk::Image* img = markers_[static_cast<size_t>(i)].Get();
    if (!img) continue;
    const bk::PointerEventData* p = rt.events().Pointer(i);
    const bool show = visible && canvas && p;
    if (show) {
      // Subtracting the rect's min turns canvas units into an offset from its bottom-left corner,
      // where the markers are anchored: (500, 300) with min (100, 50) gives (400, 250).
      const glm::vec2 at = canvas->RootCanvas().ScreenToCanvas(p->position) - rect->CanvasRect().min;
      img->gameObject().GetComponent<bk::RectTransform>()->anchoredPosition = at;
      ++shown_;
    }
    if (img->gameObject().activeSelf() != show) img->gameObject().SetActive(show);
  }
}

}  // namespace touch
