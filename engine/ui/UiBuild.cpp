// The UI builder shorthands.
#include "engine/ui/UiBuild.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/ToggleGroup.h"

namespace bk {
namespace {

// Default look of the built widgets, dark like the game's menus; content recolours them.
constexpr glm::vec4 kPanel{0.18f, 0.2f, 0.23f, 1.f};
constexpr glm::vec4 kFill{0.95f, 0.65f, 0.15f, 1.f};
constexpr glm::vec4 kLight{0.92f, 0.92f, 0.92f, 1.f};
constexpr glm::vec4 kHint{0.6f, 0.6f, 0.6f, 1.f};

// Size depends on the anchors: where min and max meet, sizeDelta is the size itself; where they
// span the parent, it is added to the parent's extent. That is why the stretched children below
// pass a zero size and still fill their parent.
void Place(RectTransform* r, glm::vec2 pos, glm::vec2 size, const Anchors& a) {
  r->anchorMin = a.min;
  r->anchorMax = a.max;
  r->pivot = a.pivot;
  r->anchoredPosition = pos;
  r->sizeDelta = size;
}

}  // namespace

GameObject* MakeCanvas(Runtime& rt, std::string name, GameObject* parent, int sortingOrder) {
  Runtime::BuildScope scope(rt);
  GameObject* o = rt.CreateObject(std::move(name), parent);
  o->AddComponent<RectTransform>()->Stretch();
  o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return o;
}

// The common base of the widgets: images, texts, sliders and toggles call it directly, buttons and
// input fields reach it through MakeImage.
RectTransform* MakeRect(Runtime& rt, std::string name, GameObject* parent, glm::vec2 anchoredPos, glm::vec2 size,
                        Anchors anchors) {
  Runtime::BuildScope scope(rt);
  auto* r = rt.CreateObject(std::move(name), parent)->AddComponent<RectTransform>();
  Place(r, anchoredPos, size, anchors);
  return r;
}

RectTransform* MakeFullRect(Runtime& rt, std::string name, GameObject* parent) {
  Runtime::BuildScope scope(rt);
  auto* r = rt.CreateObject(std::move(name), parent)->AddComponent<RectTransform>();
  r->Stretch();
  return r;
}

Image* MakeImage(Runtime& rt, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size, glm::vec4 color,
                 SpriteId sprite, Anchors anchors) {
  // MakeRect opens and closes its own scope inside this one. The outer scope is still open when it
  // returns, so the image doesn't wake before its colour and sprite are set.
  Runtime::BuildScope scope(rt);
  RectTransform* r = MakeRect(rt, std::move(name), parent, pos, size, anchors);
  auto* img = r->gameObject().AddComponent<Image>();
  img->color = color;
  img->sprite = sprite;
  return img;
}

Text* MakeText(Runtime& rt, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size, std::string text,
               int fontSize, TextAnchor alignment, Anchors anchors) {
  Runtime::BuildScope scope(rt);
  RectTransform* r = MakeRect(rt, std::move(name), parent, pos, size, anchors);
  auto* t = r->gameObject().AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->alignment = alignment;
  // There is no colour parameter; a caller that wants another colour sets it on the returned Text,
  // as MakeInputField does for its hint.
  t->color = kLight;
  return t;
}

Button* MakeButton(Runtime& rt, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                   std::string label, Anchors anchors) {
  Runtime::BuildScope scope(rt);
  // `name` goes to the image's object, and the Button joins it there, so the button and its
  // targetGraphic share one object.
  Image* img = MakeImage(rt, std::move(name), parent, pos, size, kPanel, 0, anchors);
  GameObject* o = &img->gameObject();
  auto* b = o->AddComponent<Button>();
  b->targetGraphic = img;
  MakeText(rt, "Text", o, glm::vec2(0.f), glm::vec2(0.f), std::move(label), 36, TextAnchor::MiddleCenter,
           Anchors::Stretch());
  return b;
}

Slider* MakeSlider(Runtime& rt, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size, float minValue,
                   float maxValue, float value, Anchors anchors) {
  Runtime::BuildScope scope(rt);
  RectTransform* r = MakeRect(rt, std::move(name), parent, pos, size, anchors);
  GameObject* o = &r->gameObject();
  // Creation order is draw order among siblings: the fill covers the background and the handle
  // covers both.
  MakeImage(rt, "Background", o, glm::vec2(0.f), glm::vec2(0.f), kPanel, 0, Anchors::Stretch());
  Image* fill = MakeImage(rt, "Fill", o, glm::vec2(0.f), glm::vec2(0.f), kFill, 0, Anchors::Stretch());
  // A square knob as tall as the slider, centred on the value.
  Image* handle = MakeImage(rt, "Handle", o, glm::vec2(0.f), {size.y, 0.f}, kLight, 0,
                            {{0.f, 0.f}, {0.f, 1.f}, {0.5f, 0.5f}});
  auto* s = o->AddComponent<Slider>();
  s->targetGraphic = handle;
  s->fillRect = fill->gameObject().GetComponent<RectTransform>();
  s->handleRect = handle->gameObject().GetComponent<RectTransform>();
  // The limits go in before the value, so the value is applied against this slider's range and not
  // the default one.
  s->minValue = minValue;
  s->maxValue = maxValue;
  s->SetValueWithoutNotify(value);
  return s;
}

Toggle* MakeToggle(Runtime& rt, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                   std::string label, bool isOn, ToggleGroup* group, Anchors anchors) {
  Runtime::BuildScope scope(rt);
  RectTransform* r = MakeRect(rt, std::move(name), parent, pos, size, anchors);
  GameObject* o = &r->gameObject();
  // All parts scale from the height: a toggle 50 units tall gets a 50 by 50 box, a 30 by 30
  // checkmark and a label starting 62.5 units from the left.
  const float box = size.y;
  Image* bg = MakeImage(rt, "Background", o, glm::vec2(0.f), {box, box}, kPanel, 0,
                        Anchors::At({0.f, 0.5f}));
  // Parented to the box, not the toggle, so the default centre anchors keep it in the middle of
  // the box.
  Image* check = MakeImage(rt, "Checkmark", &bg->gameObject(), glm::vec2(0.f), {box * 0.6f, box * 0.6f}, kFill);
  Text* text = MakeText(rt, "Label", o, glm::vec2(0.f), glm::vec2(0.f), std::move(label), 36,
                        TextAnchor::MiddleLeft, Anchors::Stretch());
  // Replaces the plain stretch from MakeText; the left inset is the box width plus a quarter of it
  // as a gap.
  text->gameObject().GetComponent<RectTransform>()->Stretch(box * 1.25f, 0.f, 0.f, 0.f);
  auto* t = o->AddComponent<Toggle>();
  t->targetGraphic = bg;
  t->graphic = check;
  t->group = group;
  // A plain write, not SetIsOn, so building fires no callback and switches no other member off.
  t->isOn = isOn;  // the group settles its members when it starts
  return t;
}

InputField* MakeInputField(Runtime& rt, std::string name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                           std::string placeholderText, int characterLimit, Anchors anchors) {
  Runtime::BuildScope scope(rt);
  Image* img = MakeImage(rt, std::move(name), parent, pos, size, kPanel, 0, anchors);
  GameObject* o = &img->gameObject();
  const float pad = 10.f;
  Text* hint = MakeText(rt, "Placeholder", o, glm::vec2(0.f), glm::vec2(0.f), std::move(placeholderText), 36,
                        TextAnchor::MiddleLeft);
  // Replaces the centred, zero-size placement from MakeText with one that fills the field less a
  // margin: a 200 by 60 field leaves 180 by 40 for text.
  hint->gameObject().GetComponent<RectTransform>()->Stretch(pad, pad, pad, pad);
  hint->color = kHint;
  // Neither text takes raycasts, so a press over the words lands on the field's own image behind
  // them.
  hint->raycastTarget = false;
  Text* shown = MakeText(rt, "Text", o, glm::vec2(0.f), glm::vec2(0.f), "", 36, TextAnchor::MiddleLeft);
  shown->gameObject().GetComponent<RectTransform>()->Stretch(pad, pad, pad, pad);
  shown->raycastTarget = false;
  auto* f = o->AddComponent<InputField>();
  f->targetGraphic = img;
  f->textComponent = shown;
  f->placeholder = hint;
  f->characterLimit = characterLimit;
  return f;
}

}  // namespace bk
