// A draggable control of the layout customizer.
#include "game/frontend/UIDrag.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/frontend/ControlLayout.h"
#include "game/frontend/UICustomizer.h"

namespace {

// Lower bound first: for a control wider than the screen (lo > hi) everything below lo goes
// to lo and everything else to hi.
float ClampLowFirst(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace

void UIDrag::Awake() {
  bk::GameObject& self = gameObject();
  canvasGroup = self.GetComponent<bk::CanvasGroup>();
  rect = self.GetComponent<bk::RectTransform>();
  uI = self.GetComponentInParent<UICustomizer>();
  if (!rect || !canvasGroup) {
    runtime().log().Error("UIDrag on " + self.name + " needs a RectTransform and a CanvasGroup on its own object");
    return;
  }
  defaultPos = rect->anchoredPosition;
  defaultSize = rect->sizeDelta;
}

void UIDrag::Start() {
  // Every object of the scene exists now; the saved layout goes on before the first frame.
  bk::RectTransform* r = rect.Get();
  if (!r || !canvasGroup) return;
  ControlLayout::Layout now{SizeFactor(), Alpha(), r->anchoredPosition};
  const ControlLayout::Layout saved = ControlLayout::Read(runtime(), gameObject().name, now);
  SetSizeAndTransparacny(saved.factor, saved.alpha);
  r->anchoredPosition = saved.position;
}

float UIDrag::SizeFactor() const {
  const bk::RectTransform* r = rect.Get();
  return r && defaultSize.x != 0.f ? r->sizeDelta.x / defaultSize.x : 1.f;
}

float UIDrag::Alpha() const {
  const bk::CanvasGroup* g = canvasGroup.Get();
  return g ? g->alpha : 1.f;
}

void UIDrag::SetSizeAndTransparacny(float size, float transparancy) {
  if (bk::RectTransform* r = rect.Get()) r->sizeDelta = defaultSize * size;
  if (bk::CanvasGroup* g = canvasGroup.Get()) g->alpha = std::fmin(std::fmax(transparancy, 0.f), 1.f);
}

void UIDrag::SaveData() {
  const bk::RectTransform* r = rect.Get();
  if (!r) return;
  ControlLayout::Write(runtime(), gameObject().name, {SizeFactor(), Alpha(), r->anchoredPosition});
}

void UIDrag::ResetUI() {
  SetSizeAndTransparacny(1.f, 1.f);
  if (bk::RectTransform* r = rect.Get()) r->anchoredPosition = defaultPos;
}

void UIDrag::OnPointerDown(bk::PointerEventData& data) {
  bk::Selectable::OnPointerDown(data);
  // The sliders speak for the control just pressed: a slider move then changes only what it
  // moves, never carrying the last control's other value over to this one.
  if (UICustomizer* c = uI.Get()) {
    c->iDrag = this;
    c->SetButtonData(SizeFactor(), Alpha());
  }
}

void UIDrag::OnDrag(bk::PointerEventData& data) {
  UICustomizer* c = uI.Get();
  // With several fingers down, the control being moved is the one the sliders speak for:
  // otherwise its values would land on whichever control was pressed last.
  if (c && c->iDrag.Get() != this) c->iDrag = this;
  MovePivotTo(data.position);
  if (c) c->SetButtonData(SizeFactor(), Alpha());
}

void UIDrag::OnPadMove(glm::vec2 delta) {
  // A drag step by the pad's push instead of to a finger; it stops at the edge at once, so
  // pushing back moves it away from there without first working off the overshoot.
  UICustomizer* c = uI.Get();
  if (c && c->iDrag.Get() != this) c->iDrag = this;
  MovePivotTo(PivotOnScreen() + delta);
  KeepOnScreen();
  if (c) c->SetButtonData(SizeFactor(), Alpha());
}

bk::Selectable* UIDrag::PadReleaseFocus() {
  const UICustomizer* c = uI.Get();
  return c ? c->buttonSizeSlider.Get() : nullptr;
}

glm::vec2 UIDrag::PivotOnScreen() const {
  const bk::UiFrame f = bk::FrameOf(gameObject());
  if (const bk::RectTransform* r = rect.Get())
    if (const bk::Canvas* canvas = r->GetCanvas()) return canvas->RootCanvas().CanvasToScreen(f.origin);
  return {f.origin.x, bk::ScreenSizeOf(runtime()).y - f.origin.y};
}

void UIDrag::MovePivotTo(glm::vec2 screen) {
  bk::RectTransform* r = rect.Get();
  if (!r || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return;
  const bk::Canvas* canvas = r->GetCanvas();
  const bk::Canvas* root = canvas ? &canvas->RootCanvas() : nullptr;
  const float h = bk::ScreenSizeOf(runtime()).y;
  auto toCanvas = [&](glm::vec2 p) { return root ? root->ScreenToCanvas(p) : glm::vec2(p.x, h - p.y); };
  const glm::vec2 delta = toCanvas(screen) - toCanvas(PivotOnScreen());
  glm::vec2 parentScale(1.f);
  if (const bk::GameObject* p = gameObject().parent()) parentScale = bk::FrameOf(*p).scale;
  if (parentScale.x == 0.f || parentScale.y == 0.f) return;
  r->anchoredPosition += delta / parentScale;
}

void UIDrag::Update() {
  if (!rect) return;
  KeepOnScreen();

  if (bk::GameObject* o = outline.Get()) {
    const UICustomizer* c = uI.Get();
    const bool selected = c && c->iDrag.Get() == this;
    if (o->activeSelf() != selected) o->SetActive(selected);
  }
}

void UIDrag::KeepOnScreen() {
  bk::RectTransform* r = rect.Get();
  if (!r) return;
  // The pivot at least half its drawn size from every edge, so a centred control stays fully
  // visible. Both sides of the comparison are screen pixels.
  const glm::vec2 p = PivotOnScreen();
  const glm::vec2 size = r->ScreenRect().size();
  const glm::vec2 screen = bk::ScreenSizeOf(runtime());
  currentPos = {ClampLowFirst(p.x, size.x * 0.5f, screen.x - size.x * 0.5f),
                ClampLowFirst(p.y, size.y * 0.5f, screen.y - size.y * 0.5f)};
  newPos = glm::vec3(currentPos, 0.f);
  if (currentPos != p) MovePivotTo(currentPos);
}
