// The per-slot cache of component kinds.
#include "engine/ui/UiKinds.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace bk {
namespace {

// Tells which UI kinds a component has from a table indexed by handle slot, so the dynamic_casts
// run once per component and later questions cost a lookup. A stored generation that differs from
// the component's means the slot was reused, and the entry is classified again. FindUiComponent
// asks through the same table.
struct Entry {
  uint32_t generation = 0;
  uint32_t kinds = 0;
  bool known = false;
};

// Indexed by slot; like the slot table itself, only touched from the main thread.
std::vector<Entry>& Cache() {
  static std::vector<Entry> cache;
  return cache;
}

// Bits add up: a Toggle gets kToggle and also kPointerClick, because it implements that handler.
uint32_t Classify(const Component& c) {
  const Component* p = &c;
  uint32_t k = 0;
  if (dynamic_cast<const RectTransform*>(p)) k |= uikind::kRectTransform;
  if (dynamic_cast<const CanvasGroup*>(p)) k |= uikind::kCanvasGroup;
  if (dynamic_cast<const Graphic*>(p)) k |= uikind::kGraphic;
  if (dynamic_cast<const Canvas*>(p)) k |= uikind::kCanvas;
  if (dynamic_cast<const IPointerDownHandler*>(p)) k |= uikind::kPointerDown;
  if (dynamic_cast<const IPointerUpHandler*>(p)) k |= uikind::kPointerUp;
  if (dynamic_cast<const IPointerClickHandler*>(p)) k |= uikind::kPointerClick;
  if (dynamic_cast<const IInitializePotentialDragHandler*>(p)) k |= uikind::kInitializePotentialDrag;
  if (dynamic_cast<const IBeginDragHandler*>(p)) k |= uikind::kBeginDrag;
  if (dynamic_cast<const IDragHandler*>(p)) k |= uikind::kDrag;
  if (dynamic_cast<const IEndDragHandler*>(p)) k |= uikind::kEndDrag;
  if (dynamic_cast<const Toggle*>(p)) k |= uikind::kToggle;
  return k;
}

}  // namespace

uint32_t UiKindsOf(const Component& c) {
  std::vector<Entry>& cache = Cache();
  const uint32_t slot = c.SlotIndex();
  // Grows past the slot with slack, so rising slots don't resize each time: slot 100 gives 214
  // entries, slot 0 gives 64. The reference below is taken after this, since a resize may move the
  // entries.
  if (slot >= cache.size()) cache.resize(slot + slot / 2 + 64);
  Entry& e = cache[slot];
  // `known` tells a blank entry from a component whose generation really is 0.
  if (!e.known || e.generation != c.Generation()) {
    e.known = true;
    e.generation = c.Generation();
    e.kinds = Classify(c);
  }
  return e.kinds;
}

Component* FindUiComponent(const GameObject& o, uint32_t kinds) {
  for (const auto& c : o.components())
    if (UiKindsOf(*c) & kinds) return c.get();
  return nullptr;
}

}  // namespace bk
