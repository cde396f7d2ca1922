// Spatial gamepad navigation: candidates by hit test, the nearest one in a direction, the
// focus handed to a panel and back.
#include "engine/ui/PadNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PadKeyboard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiKinds.h"

namespace bk {
namespace {

constexpr char kRingSprite[] = "ui/pad_focus";
constexpr float kRingOutset = 7.f;   // canvas units the ring stands off the widget
constexpr size_t kMaxReturns = 8;    // panels over panels deeper than this forget the oldest
constexpr size_t kMaxPressPoints = 8;

// A rounded outline that nine-slices, so its corners match the rounded buttons at any size.
SpriteId RingSprite(Runtime& rt) {
  SpriteLibrary& lib = rt.Service<SpriteLibrary>();
  if (SpriteId id = lib.Find(kRingSprite)) return id;
  constexpr int kSize = 96;
  SpriteCanvas c(kSize, kSize);
  c.StrokeRect({3, 3}, {kSize - 3.f, kSize - 3.f}, 6.f, glm::vec4(1.f), 26.f);
  const SpriteId id = lib.Add(kRingSprite, kSize, kSize, c.Rgba());
  lib.SetBorder(id, 34);
  return id;
}

// The widget a press at this object reaches: the first enabled one at or above it.
Selectable* OwnerOf(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent())
    for (const auto& c : o->components())
      if (UiKindsOf(*c) & uikind::kPointerDown)
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

// Where a press could land on the widget: its centre, then the centres of the graphics that
// take presses inside it (a toggle's box, a slider's handle), short of any nested widget.
void PressPoints(const GameObject& o, bool top, std::vector<glm::vec2>& out) {
  if (out.size() >= kMaxPressPoints) return;
  bool target = top;
  for (const auto& c : o.components()) {
    const uint32_t kinds = UiKindsOf(*c);
    if (!top && (kinds & uikind::kPointerDown) && dynamic_cast<const Selectable*>(c.get())) return;
    if (kinds & uikind::kGraphic) {
      const auto* g = static_cast<const Graphic*>(c.get());
      target = target || (g->raycastTarget && g->isActiveAndEnabled());
    }
  }
  if (const auto* rect = o.GetComponent<RectTransform>(); rect && target) out.push_back(rect->ScreenRect().center());
  for (const GameObject* child : o.children())
    if (child->activeInHierarchy() && !child->pendingDestroy()) PressPoints(*child, false, out);
}

void CollectWidgets(GameObject& o, std::vector<Selectable*>& out) {
  if (!o.activeInHierarchy() || o.pendingDestroy()) return;
  for (const auto& c : o.components())
    if (UiKindsOf(*c) & uikind::kPointerDown)
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->IsInteractable()) out.push_back(s);
  for (GameObject* child : o.children()) CollectWidgets(*child, out);
}

glm::vec2 AxisOf(PadNavigator::Direction d) {
  switch (d) {
    case PadNavigator::Direction::Up: return {0.f, -1.f};  // screen y points down
    case PadNavigator::Direction::Down: return {0.f, 1.f};
    case PadNavigator::Direction::Left: return {-1.f, 0.f};
    case PadNavigator::Direction::Right: return {1.f, 0.f};
  }
  return {0.f, 0.f};
}

// The rect the focus goes by: the widget's own, or the part a carried widget names.
const RectTransform* FocusArea(const Selectable& w) {
  if (const auto* hold = dynamic_cast<const IPadHoldHandler*>(&w))
    if (const RectTransform* area = hold->PadFocusArea()) return area;
  return w.gameObject().GetComponent<RectTransform>();
}

// The gap between two spans on one axis; 0 when they overlap.
float Gap(float aMin, float aMax, float bMin, float bMax) { return std::max(0.f, std::max(bMin - aMax, aMin - bMax)); }

}  // namespace

void PadNavigator::Awake() {
  lastMouse_ = runtime().Service<Input>().mousePosition();
  lastPresses_ = runtime().events().PressCount();
}

void PadNavigator::OnDisable() {
  Rest();
  Behaviour::OnDisable();
}

void PadNavigator::OnDestroy() {
  // The ring may sit under a widget that outlives the navigator.
  if (Image* ring = ring_.Get(); ring && !ring->gameObject().pendingDestroy()) runtime().Destroy(&ring->gameObject());
  Behaviour::OnDestroy();
}

std::vector<PadNavigator::Candidate> PadNavigator::Resolve(const std::vector<Selectable*>& widgets) const {
  std::vector<Candidate> out;
  GameObject* r = root.Get();
  if (!r) return out;
  // Every widget's press points, hit-tested in one walk over the canvases.
  const glm::vec2 screen(static_cast<float>(runtime().screenWidth), static_cast<float>(runtime().screenHeight));
  std::vector<glm::vec2> points;
  std::vector<size_t> firstPoint;  // per widget, into points; its points run to the next one's
  std::vector<glm::vec2> own;
  for (Selectable* w : widgets) {
    firstPoint.push_back(points.size());
    if (!w || !w->IsInteractable()) continue;
    GameObject& o = w->gameObject();
    if ((&o != r && !o.IsDescendantOf(r)) || !o.GetComponent<RectTransform>()) continue;
    own.clear();
    const RectTransform* area = FocusArea(*w);
    if (area != o.GetComponent<RectTransform>()) own.push_back(area->ScreenRect().center());
    PressPoints(o, true, own);
    // A widget whose middle is under something else can still be reached at its quarters.
    const Rect wr = area->ScreenRect();
    for (glm::vec2 q : {glm::vec2(0.25f, 0.25f), glm::vec2(0.75f, 0.25f), glm::vec2(0.25f, 0.75f), glm::vec2(0.75f, 0.75f)})
      own.push_back(wr.min + wr.size() * q);
    for (glm::vec2 p : own)
      if (p.x >= 0 && p.y >= 0 && p.x < screen.x && p.y < screen.y) points.push_back(p);
  }
  firstPoint.push_back(points.size());
  const std::vector<GameObject*> hits = runtime().events().Raycast(points);
  for (size_t i = 0; i < widgets.size(); ++i)
    for (size_t k = firstPoint[i]; k < firstPoint[i + 1]; ++k)
      if (OwnerOf(hits[k]) == widgets[i]) {
        out.push_back({widgets[i], points[k], FocusArea(*widgets[i])->ScreenRect()});
        break;
      }
  return out;
}

std::optional<PadNavigator::Candidate> PadNavigator::CandidateFor(Selectable* widget) const {
  if (!widget) return std::nullopt;
  std::vector<Candidate> one = Resolve({widget});
  if (one.empty()) return std::nullopt;
  return one.front();
}

std::vector<PadNavigator::Candidate> PadNavigator::Candidates() const {
  GameObject* r = root.Get();
  if (!r) return {};
  std::vector<Selectable*> widgets;
  CollectWidgets(*r, widgets);
  return Resolve(widgets);
}

Selectable* PadNavigator::focused() const { return focus_.Get(); }

Selectable* PadNavigator::held() const { return held_.Get(); }

PadKeyboard* PadNavigator::keyboard() const {
  PadKeyboard* kb = keyboard_.Get();
  return kb && !kb->closing() ? kb : nullptr;
}

bool PadNavigator::engaged() const {
  return root.Get() && focus_.Get() && !pointerUsed_ && runtime().Service<Input>().gamepadConnected();
}

Selectable* PadNavigator::DefaultIn(const std::vector<Candidate>& all) const {
  for (const auto& h : preferred)
    for (const Candidate& c : all)
      if (c.widget == h.Get()) return c.widget;
  // Reading order: the highest row, then its leftmost widget; back buttons only when alone.
  auto firstOf = [&](bool backs) -> Selectable* {
    const Candidate* top = nullptr;
    for (const Candidate& c : all)
      if ((isBack && isBack(c.widget->gameObject())) == backs && (!top || c.rect.min.y < top->rect.min.y)) top = &c;
    if (!top) return nullptr;
    const float row = top->rect.min.y + top->rect.height() * 0.5f;
    const Candidate* best = nullptr;
    for (const Candidate& c : all)
      if ((isBack && isBack(c.widget->gameObject())) == backs && c.rect.min.y <= row &&
          (!best || c.rect.min.x < best->rect.min.x))
        best = &c;
    return best->widget;
  };
  if (Selectable* s = firstOf(false)) return s;
  return firstOf(true);
}

void PadNavigator::SetFocus(const Candidate& c) {
  focus_ = c.widget;
  hadFocus_ = true;
  lastCentre_ = c.rect.center();
}

void PadNavigator::EnsureFocus() {
  GameObject* r = root.Get();
  if (focusRoot_.Get() != r) {
    CloseKeyboard();
    held_.Reset();
    focus_.Reset();
    hadFocus_ = false;
    returnTo_.clear();
    focusRoot_ = r;
  }
  Selectable* lost = focus_.Get();
  // A carried widget stays in hand while it passes under another, as under a dragging finger.
  if (lost && lost == held_.Get() && lost->IsInteractable() && lost->gameObject().IsDescendantOf(r)) return;
  if (auto c = CandidateFor(lost)) {
    lastCentre_ = c->rect.center();
    return;
  }
  const bool wasSet = hadFocus_;
  focus_.Reset();
  hadFocus_ = false;
  const std::vector<Candidate> all = Candidates();
  if (all.empty() && !lost) return;

  // A panel closed: back to the focus it took over.
  for (size_t i = returnTo_.size(); i-- > 0;) {
    if (auto c = FindCandidate(all, returnTo_[i].Get())) {
      returnTo_.resize(i);
      SetFocus(*c);
      return;
    }
  }
  std::erase_if(returnTo_, [](const Handle<Selectable>& h) { return !h.Get(); });

  // The focus was covered by a panel, or went with the screen that held it: keep it to come
  // back to, and start the new one from its first widget. A widget that went on its own (a
  // buy button turned into a select button, a list rebuilt) hands over to its nearest one.
  bool sameScreen = wasSet && !lost;
  if (lost) {
    returnTo_.emplace_back(lost);
    if (returnTo_.size() > kMaxReturns) returnTo_.erase(returnTo_.begin());
    const GameObject* parent = lost->gameObject().parent();
    const bool covered = lost->IsInteractable();
    sameScreen = !covered && parent && parent->activeInHierarchy();
  }
  if (all.empty()) return;
  if (!sameScreen) {
    if (Selectable* s = DefaultIn(all)) SetFocus(*FindCandidate(all, s));
    return;
  }
  const Candidate* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const Candidate& c : all) {
    const float d = glm::length(c.rect.center() - lastCentre_);
    if (d < best) {
      best = d;
      nearest = &c;
    }
  }
  SetFocus(*nearest);
}

std::optional<PadNavigator::Candidate> PadNavigator::FindCandidate(const std::vector<Candidate>& all,
                                                                  const Selectable* widget) const {
  if (!widget) return std::nullopt;
  for (const Candidate& c : all)
    if (c.widget == widget) return c;
  return std::nullopt;
}

bool PadNavigator::Move(Direction direction) {
  EnsureFocus();
  const std::vector<Candidate> all = Candidates();
  const auto from = FindCandidate(all, focus_.Get());
  if (!from) {
    Selectable* s = DefaultIn(all);
    if (s) SetFocus(*FindCandidate(all, s));
    return s != nullptr;
  }
  const glm::vec2 axis = AxisOf(direction);
  const bool across = axis.x != 0.f;  // moving along x: the beam and the gaps are in y
  const Rect& f = from->rect;
  // How far past the focused widget's far edge a candidate's centre lies; failing that, past
  // its centre (a layout with nothing wholly that way still lets the focus through).
  const float edge = glm::dot(axis, across ? glm::vec2(axis.x > 0 ? f.max.x : f.min.x, 0.f)
                                           : glm::vec2(0.f, axis.y > 0 ? f.max.y : f.min.y));
  const Candidate* best = nullptr;
  for (const bool strict : {true, false}) {
    // A widget in the beam (overlapping the focus across the way it moves: the same row or
    // column) beats any outside it; inside, the nearest along the way wins; outside, a
    // sideways gap counts twice.
    float bestKey[3] = {0, 0, 0};
    for (const Candidate& c : all) {
      if (c.widget == from->widget) continue;
      const glm::vec2 delta = c.rect.center() - f.center();
      const float along = glm::dot(delta, axis);
      if (strict ? glm::dot(c.rect.center(), axis) <= edge : along < 1.f) continue;
      const float side = across ? Gap(f.min.y, f.max.y, c.rect.min.y, c.rect.max.y)
                                : Gap(f.min.x, f.max.x, c.rect.min.x, c.rect.max.x);
      const float key[3] = {side > 0.f ? 1.f : 0.f, along + 2.f * side, glm::length(delta)};
      if (!best || std::lexicographical_compare(key, key + 3, bestKey, bestKey + 3)) {
        best = &c;
        std::copy(key, key + 3, bestKey);
      }
    }
    if (best) break;
  }
  if (!best) return false;
  SetFocus(*best);
  return true;
}

bool PadNavigator::AdjustSlider(Direction direction) {
  auto* s = dynamic_cast<Slider*>(focus_.Get());
  if (!s) return false;
  using D = Slider::Direction;
  const bool horizontal = s->direction == D::LeftToRight || s->direction == D::RightToLeft;
  const bool sideways = direction == Direction::Left || direction == Direction::Right;
  if (horizontal != sideways) return false;
  float sign = direction == Direction::Right || direction == Direction::Up ? 1.f : -1.f;
  if (s->direction == D::RightToLeft || s->direction == D::TopToBottom) sign = -sign;
  float step = (s->maxValue - s->minValue) / std::max(1.f, sliderSteps);
  if (s->wholeNumbers) step = std::copysign(std::max(1.f, std::round(std::abs(step))), step);
  if (step == 0.f || !std::isfinite(step)) return true;
  // On the grid of steps from the minimum, so a value set by a finger snaps to it.
  const float at = (s->value - s->minValue) / step;
  const float next = sign > 0 ? std::floor(at + 1e-3f) + 1.f : std::ceil(at - 1e-3f) - 1.f;
  s->SetValue(s->minValue + next * step);
  return true;
}

void PadNavigator::Press(const Candidate& c) {
  EventSystem& events = runtime().events();
  if (events.IsPointerDown(pointerId)) return;
  events.PointerDown(pointerId, c.pressAt);
  events.PointerUp(pointerId, c.pressAt);
  lastPresses_ = events.PressCount();  // our own press is not the player's pointer
}

void PadNavigator::Submit() {
  EnsureFocus();
  Selectable* f = focus_.Get();
  // A slider takes left and right; a press would jump it to its middle.
  if (!f || dynamic_cast<Slider*>(f)) return;
  if (held_.Get() == f) {
    held_.Reset();  // put down where it is
    return;
  }
  auto c = CandidateFor(f);
  if (!c) return;
  if (auto* field = dynamic_cast<InputField*>(f); field && letterGrid) {
    OpenKeyboard(*field);
    return;
  }
  Press(*c);
  // Pressed as a tap would; now it goes where the stick pushes it.
  if (focus_.Get() == f && f->IsInteractable() && dynamic_cast<IPadHoldHandler*>(f)) held_ = f;
}

bool PadNavigator::Back() {
  if (Selectable* h = held_.Get()) {
    held_.Reset();
    if (Selectable* to = dynamic_cast<IPadHoldHandler*>(h)->PadReleaseFocus()) Focus(to);
    return true;
  }
  if (keyboard()) {
    CloseKeyboard(true);
    EnsureFocus();
    return true;
  }
  if (!isBack) return false;
  EnsureFocus();
  if (Selectable* f = focus_.Get(); f && isBack(f->gameObject()))
    if (auto c = CandidateFor(f)) {
      Press(*c);
      return true;
    }
  for (const Candidate& c : Candidates())
    if (isBack(c.widget->gameObject())) {
      Press(c);
      return true;
    }
  return false;
}

void PadNavigator::Focus(Selectable* widget) {
  EnsureFocus();
  if (auto c = CandidateFor(widget)) SetFocus(*c);
}

void PadNavigator::OpenKeyboard(InputField& field) {
  GameObject* r = root.Get();
  if (!r || keyboard()) return;
  // An edit the mouse started ends here: the grid types from now on.
  field.DeactivateInputField(true);
  PadKeyboard* kb = PadKeyboard::Open(runtime(), *r, field);
  keyboard_ = kb;
  // The field is covered now and kept to come back to when the grid goes.
  Focus(kb->FirstKey());
}

void PadNavigator::CloseKeyboard(bool endEdit) {
  if (PadKeyboard* kb = keyboard()) kb->Close(endEdit);
  keyboard_.Reset();
}

void PadNavigator::CarryHeld() {
  auto* handler = dynamic_cast<IPadHoldHandler*>(held_.Get());
  if (!handler) return;
  const Input& in = runtime().Service<Input>();
  using P = GamepadButton;
  glm::vec2 push(in.GetGamepadAxis(GamepadAxis::LeftX), -in.GetGamepadAxis(GamepadAxis::LeftY));  // y down
  // Slow near the middle of the stick's travel, for placing a control to the pixel.
  push *= glm::length(push);
  if (in.GetGamepadButton(P::DpadLeft)) push.x -= 1.f;
  if (in.GetGamepadButton(P::DpadRight)) push.x += 1.f;
  if (in.GetGamepadButton(P::DpadUp)) push.y -= 1.f;
  if (in.GetGamepadButton(P::DpadDown)) push.y += 1.f;
  const float length = glm::length(push);
  if (length <= 0.f) return;
  if (length > 1.f) push /= length;
  const float screenHeight = static_cast<float>(std::max(runtime().screenHeight, 1));
  handler->OnPadMove(push * holdSpeed * screenHeight * runtime().time.unscaledDeltaTime);
}

std::optional<PadNavigator::Direction> PadNavigator::StickDirection() {
  const Input& in = runtime().Service<Input>();
  const float x = in.GetGamepadAxis(GamepadAxis::LeftX), y = in.GetGamepadAxis(GamepadAxis::LeftY);
  std::optional<Direction> now;
  if (std::max(std::abs(x), std::abs(y)) >= 0.5f) {
    if (std::abs(x) > std::abs(y)) now = x > 0 ? Direction::Right : Direction::Left;
    else now = y > 0 ? Direction::Up : Direction::Down;  // +Y is up on the stick
  }
  if (!now) {
    stickHeld_.reset();
    return std::nullopt;
  }
  if (stickHeld_ != now) {
    stickHeld_ = now;
    stickWait_ = stickDelay;
    return now;
  }
  stickWait_ -= runtime().time.unscaledDeltaTime;
  if (stickWait_ > 0.f) return std::nullopt;
  stickWait_ += stickRepeat;
  return now;
}

void PadNavigator::ShowRing(bool show) {
  Image* ring = ring_.Get();
  // It went with the widget it sat on (a closing letter grid): a new one.
  if (ring && ring->gameObject().pendingDestroy()) ring = nullptr;
  Selectable* f = focus_.Get();
  if (!show || !f) {
    if (ring && ring->gameObject().activeSelf() && !ring->gameObject().pendingDestroy()) ring->gameObject().SetActive(false);
    return;
  }
  if (!ring) {
    ring = MakeImage(runtime(), "padFocus", &gameObject(), {0, 0}, {0, 0}, ringColor, RingSprite(runtime()),
                     Anchors::Stretch());
    ring->raycastTarget = false;
    ring_ = ring;
  }
  GameObject& o = ring->gameObject();
  if (o.parent() != &f->gameObject()) {
    o.SetParent(&f->gameObject());
    o.SetAsLastSibling();
    // A slider's handle stands half out past either end at its limits: ring it in too.
    glm::vec2 out(kRingOutset);
    if (auto* slider = dynamic_cast<Slider*>(f))
      if (RectTransform* handle = slider->handleRect.Get()) {
        const bool horizontal = slider->direction == Slider::Direction::LeftToRight ||
                                slider->direction == Slider::Direction::RightToLeft;
        const Rect h = handle->CanvasRect();
        if (horizontal) out.x += h.width() * 0.5f;
        else out.y += h.height() * 0.5f;
      }
    o.GetComponent<RectTransform>()->Stretch(-out.x, -out.y, -out.x, -out.y);
  }
  ring->color = held_.Get() ? heldRingColor : ringColor;
  if (!o.activeSelf()) o.SetActive(true);
}

void PadNavigator::Rest() {
  CloseKeyboard();
  held_.Reset();
  focus_.Reset();
  hadFocus_ = false;
  returnTo_.clear();
  focusRoot_ = root;
  stickHeld_.reset();
  ShowRing(false);
}

void PadNavigator::Update() {
  Input& in = runtime().Service<Input>();
  EventSystem& events = runtime().events();
  // The mouse or a finger in use: the ring hides until the pad is touched again.
  const glm::vec2 mouse = in.mousePosition();
  if (mouse != lastMouse_ || events.PressCount() != lastPresses_ || events.PointersDown() > 0) {
    pointerUsed_ = true;
    held_.Reset();  // a finger or the mouse takes over what the pad carried
  }
  lastMouse_ = mouse;
  lastPresses_ = events.PressCount();

  if (!root.Get()) {
    if (focus_.Get() || focusRoot_.Get()) Rest();
    return;
  }
  if (!in.gamepadConnected()) {
    held_.Reset();
    ShowRing(false);
    return;
  }
  using P = GamepadButton;
  bool padUsed = in.anyGamepadButtonDown();
  std::optional<Direction> dir;
  if (in.GetGamepadButtonDown(P::DpadUp)) dir = Direction::Up;
  else if (in.GetGamepadButtonDown(P::DpadDown)) dir = Direction::Down;
  else if (in.GetGamepadButtonDown(P::DpadLeft)) dir = Direction::Left;
  else if (in.GetGamepadButtonDown(P::DpadRight)) dir = Direction::Right;
  if (std::optional<Direction> stick = StickDirection(); stick && !dir) dir = stick;
  padUsed = padUsed || dir.has_value();

  if (pointerUsed_) {
    if (!padUsed) {
      ShowRing(false);
      return;
    }
    // Back from the mouse: this touch only shows where the focus is.
    pointerUsed_ = false;
    EnsureFocus();
    ShowRing(true);
    return;
  }
  EnsureFocus();
  if (held_.Get() && held_.Get() != focus_.Get()) held_.Reset();
  if (held_.Get()) {
    CarryHeld();
  } else if (dir && !AdjustSlider(*dir)) {
    Move(*dir);
  }
  if (in.GetGamepadButtonDown(P::South)) {
    Submit();
  } else if (in.GetGamepadButtonDown(P::East)) {
    Back();
  } else if (in.GetGamepadButtonDown(P::West)) {
    if (PadKeyboard* kb = keyboard()) kb->Press("Delete");  // X deletes, as on a console's grid
  }
  EnsureFocus();
  ShowRing(true);
}

}  // namespace bk
