// Pointer routing: hit test, handler lookup by bubbling, per-pointer press and drag state.
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiKinds.h"

namespace bk {
namespace {

bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Maps a handler interface to the bit tested against UiKindsOf. The primary template has no
// definition, so using an interface without a specialisation fails to compile instead of matching
// nothing.
template <class I>
struct HandlerKind;
template <> struct HandlerKind<IPointerDownHandler> { static constexpr uint32_t value = uikind::kPointerDown; };
template <> struct HandlerKind<IPointerUpHandler> { static constexpr uint32_t value = uikind::kPointerUp; };
template <> struct HandlerKind<IPointerClickHandler> { static constexpr uint32_t value = uikind::kPointerClick; };
template <> struct HandlerKind<IInitializePotentialDragHandler> {
  static constexpr uint32_t value = uikind::kInitializePotentialDrag;
};
template <> struct HandlerKind<IBeginDragHandler> { static constexpr uint32_t value = uikind::kBeginDrag; };
template <> struct HandlerKind<IDragHandler> { static constexpr uint32_t value = uikind::kDrag; };
template <> struct HandlerKind<IEndDragHandler> { static constexpr uint32_t value = uikind::kEndDrag; };

// The first object at or above `from` with an active, enabled component implementing I.
template <class I>
GameObject* FindHandler(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent()) {
    // An object awaiting destruction ends the walk with null rather than being skipped, so its
    // ancestors don't receive events meant for it.
    if (o->pendingDestroy()) return nullptr;
    for (const auto& c : o->components())
      if ((UiKindsOf(*c) & HandlerKind<I>::value) && c->isActiveAndEnabled()) return o;
  }
  return nullptr;
}

// Calls every active, enabled component of the object that implements I. Targets are taken
// first and re-checked before each call, since a handler may disable or destroy the others.
template <class I, class Fn>
void Execute(GameObject* o, Fn&& fn) {
  if (!o || o->pendingDestroy()) return;
  std::vector<Handle<Component>> targets;
  for (const auto& c : o->components())
    if (UiKindsOf(*c) & HandlerKind<I>::value) targets.emplace_back(c.get());
  for (const auto& h : targets) {
    Component* c = h.Get();
    if (!c || !c->isActiveAndEnabled() || c->gameObject().pendingDestroy()) continue;
    // The kind bit has already selected components implementing I. The cast has to be dynamic
    // because it goes from Component across to an interface that isn't derived from it.
    fn(*dynamic_cast<I*>(c));
  }
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {}
EventSystem::~EventSystem() = default;

GameObject* EventSystem::Raycast(glm::vec2 screen) const { return Raycast(std::vector<glm::vec2>{screen})[0]; }

std::vector<GameObject*> EventSystem::Raycast(const std::vector<glm::vec2>& screen) const {
  std::vector<GameObject*> hits(screen.size(), nullptr);
  // Counts down as points find a target and ends the canvas walk at zero. Three points with one
  // NaN start it at 2, and the NaN point's entry stays null.
  size_t open = 0;  // points still looking for their target
  for (glm::vec2 p : screen) open += Finite(p);
  const std::vector<Canvas*> canvases = open ? Canvas::InDrawOrder(runtime_) : std::vector<Canvas*>{};
  // Draw order is back to front, so both canvases and the nodes within each are walked in reverse:
  // the first match is the one the player sees on top.
  for (auto c = canvases.rbegin(); c != canvases.rend() && open; ++c) {
    scratch_.clear();
    CollectUiNodes(**c, scratch_);
    for (size_t i = 0; i < screen.size(); ++i) {
      if (hits[i] || !Finite(screen[i])) continue;
      const glm::vec2 p = (*c)->ScreenToCanvas(screen[i]);
      for (auto n = scratch_.rbegin(); n != scratch_.rend(); ++n)
        if (n->raycastTarget && n->blocksRaycasts && n->drawnRect.Contains(p)) {
          hits[i] = n->object;
          --open;
          break;
        }
    }
  }
  return hits;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

// Handlers work on a local copy of the pointer data, and this stores their changes afterwards. If
// press 5 was released and the id pressed again as 6 during the handler, the serials differ and
// the old copy is dropped.
void EventSystem::WriteBack(int pointerId, uint64_t serial, const PointerEventData& data) {
  // A handler may have released this pointer (or pressed it again) meanwhile.
  auto it = pointers_.find(pointerId);
  if (it != pointers_.end() && it->second.serial == serial) it->second.data = data;
}

void EventSystem::PointerDown(int pointerId, glm::vec2 screen) {
  if (!Finite(screen)) {
    runtime_.log().Warning("pointer " + std::to_string(pointerId) + " pressed at a non-finite position; ignored");
    return;
  }
  if (auto it = pointers_.find(pointerId); it != pointers_.end()) {
    // A lost release (the platform dropped it): finish that press where it was last seen.
    runtime_.log().Warning("pointer " + std::to_string(pointerId) + " pressed again without a release");
    // This runs as an ordinary release with clicks allowed, so the lost press can still produce
    // its click. It removes the old entry before the new press is built.
    Release(pointerId, it->second.data.position, true);
  }
  GameObject* hit = Raycast(screen);

  // A press anywhere but the field being edited ends the edit, before the press is delivered.
  if (InputField* field = focusedField()) {
    GameObject& f = field->gameObject();
    // A hit on a child of the field, such as its text, counts as inside and keeps the edit going;
    // hitting nothing at all ends it.
    if (!hit || (hit != &f && !hit->IsDescendantOf(&f))) ClearFocus(field, true);
  }

  PointerState st;
  st.serial = ++serial_;
  PointerEventData& d = st.data;
  d.pointerId = pointerId;
  d.position = d.pressPosition = screen;
  d.pointerHit = hit;
  GameObject* click = FindHandler<IPointerClickHandler>(hit);
  GameObject* press = FindHandler<IPointerDownHandler>(hit);
  if (!press) press = click;  // a click-only handler still owns the press
  // Looked up separately from the press, so the two may differ: a button inside a scrolling list
  // gives the button as press and the list as drag.
  GameObject* drag = FindHandler<IDragHandler>(hit);
  d.pointerPress = press;
  d.pointerDrag = drag;
  st.clickHandler = click;
  st.eligibleForClick = click != nullptr;
  // Stored before any handler runs, so a handler that queries or releases this pointer finds the
  // new press in the map.
  pointers_[pointerId] = st;

  PointerEventData data = st.data;
  Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
    h.OnInitializePotentialDrag(data);
  });
  // Keeps what the handlers changed in the data, such as useDragThreshold, which the next
  // PointerMove reads.
  WriteBack(pointerId, st.serial, data);
}

void EventSystem::PointerMove(int pointerId, glm::vec2 screen) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;  // hovering: nothing to deliver
  if (!Finite(screen)) {
    runtime_.log().Warning("pointer " + std::to_string(pointerId) + " moved to a non-finite position; ignored");
    return;
  }
  const uint64_t serial = it->second.serial;
  PointerEventData data = it->second.data;
  // Movement since the last recorded position, so it must be taken before position is overwritten.
  // From (100, 50) to (104, 47) gives (4, -3).
  data.delta = screen - data.position;
  data.position = screen;
  GameObject* drag = data.pointerDrag.Get();

  if (!data.dragging && drag) {
    // Measured from the press point, not from the previous move, so slow movement adds up. With a
    // threshold of 10, an offset of (6, 8) is exactly 10 and does not start a drag; (6, 9) does.
    const float moved = glm::length(screen - data.pressPosition);
    if (!data.useDragThreshold || moved > static_cast<float>(dragThresholdPixels)) {
      data.dragging = true;
      GameObject* press = data.pointerPress.Get();
      if (press != drag) {
        // Another object took the drag: the press is over, and no click will follow.
        it->second.eligibleForClick = false;
        data.pointerPress.Reset();
      }
      // Saved ahead of the handlers, so a release from inside OnBeginDrag sees dragging set and
      // still sends end-drag, and sees no press that would get a second pointer-up.
      it->second.data = data;
      Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      if (press && press != drag) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
  }
  // The move that starts a drag also delivers its first OnDrag. The target is resolved from its
  // handle again because OnBeginDrag may have destroyed it.
  if (data.dragging) Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
  WriteBack(pointerId, serial, data);
}

void EventSystem::PointerUp(int pointerId, glm::vec2 screen) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  if (!Finite(screen)) {
    // Still release: a press that never ends would hold its widget down for good.
    runtime_.log().Warning("pointer " + std::to_string(pointerId) + " released at a non-finite position");
    screen = it->second.data.position;
  }
  Release(pointerId, screen, true);
}

void EventSystem::PointerCancel(int pointerId) {
  auto it = pointers_.find(pointerId);
  // Cancelling brings no position of its own, so the last known one is used and the delta comes
  // out zero.
  if (it != pointers_.end()) Release(pointerId, it->second.data.position, false);
}

// Takes the first entry afresh each round, since releasing erases it and the handlers may change
// the map, which would invalidate a held iterator.
void EventSystem::CancelAllPointers() {
  while (!pointers_.empty()) PointerCancel(pointers_.begin()->first);
}

// Shared end of every press: pointer-up, then click, then end-drag. A cancel passes allowClick as
// false, which skips both the hit test and the click.
void EventSystem::Release(int pointerId, glm::vec2 screen, bool allowClick) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  PointerState st = std::move(it->second);
  pointers_.erase(it);  // before any handler runs, so one may press the same id again

  PointerEventData data = st.data;
  data.delta = screen - data.position;
  data.position = screen;
  // Hit-tested before pointer-up is delivered, so a handler that moves or hides widgets can't
  // change which object the release landed on.
  GameObject* hit = allowClick ? Raycast(screen) : nullptr;
  data.pointerHit = hit;

  Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (allowClick && st.eligibleForClick) {
    GameObject* click = st.clickHandler.Get();
    // Compares handlers rather than hit objects: pressing a button's label and releasing on its
    // background both bubble up to the same button, so the click fires.
    if (click && click == FindHandler<IPointerClickHandler>(hit))
      Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging) Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

// --- text entry ---

InputField* EventSystem::focusedField() const {
  // The handle and the field's own flag must agree; a field whose isFocused was cleared no longer
  // counts as being edited, even if the handle still points to it.
  InputField* f = focused_.Get();
  return f && f->isFocused ? f : nullptr;
}

GameObject* EventSystem::focused() const {
  InputField* f = focusedField();
  return f ? &f->gameObject() : nullptr;
}

void EventSystem::SetFocus(InputField* field) {
  if (InputField* old = focusedField(); old && old != field) ClearFocus(old, true);
  // The old field's onEndEdit may have focused something else; this request wins.
  if (InputField* other = focusedField(); other && other != field) ClearFocus(other, false);
  if (!field || field->isFocused || !field->IsInteractable()) return;
  focused_ = field;
  field->isFocused = true;
}

// Both the handle and the flag are cleared before onEndEdit fires, so a listener sees the edit as
// finished and may focus another field. A repeated call returns at the flag check, so one edit
// isn't reported twice.
void EventSystem::ClearFocus(InputField* field, bool notify) {
  if (!field) return;
  if (focused_.Get() == field) focused_.Reset();
  if (!field->isFocused) return;
  field->isFocused = false;
  if (notify) field->onEndEdit.Invoke(field->text);
}

void EventSystem::TextInput(const std::string& utf8) {
  InputField* field = focusedField();
  if (field && field->IsInteractable()) field->InsertText(utf8);
}

void EventSystem::Backspace() {
  InputField* field = focusedField();
  if (field && field->IsInteractable()) field->Backspace();
}

// Unlike typing and deleting, this doesn't require the field to be interactable, so an edit can
// still be ended after the field was switched off.
void EventSystem::Submit() {
  if (InputField* field = focusedField()) field->Submit();
}

}  // namespace bk
