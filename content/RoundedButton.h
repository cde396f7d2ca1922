// The game's one button look: a rounded, nine-sliced plate in a colour with a bold dark label
// that lets presses through to the button. Every screen's buttons come from here.
#pragma once

#include <glm/glm.hpp>

#include "content/Palette.h"
#include "engine/render/SpriteArt.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace content {

inline bk::Button* RoundedButton(bk::Runtime& rt, const char* name, bk::GameObject* parent, glm::vec2 pos,
                                 glm::vec2 size, const char* label, glm::vec4 colour, float fontSize,
                                 bk::Anchors anchors = {}) {
  bk::Button* b = bk::MakeButton(rt, name, parent, pos, size, label, anchors);
  if (auto* img = b->gameObject().GetComponent<bk::Image>()) {
    img->sprite = bk::StandardSprite(rt, bk::sprites::kRounded);
    img->color = colour;
  }
  if (bk::GameObject* t = b->gameObject().Find("Text"))
    if (auto* text = t->GetComponent<bk::Text>()) {
      text->fontSize = fontSize;
      text->bold = true;
      text->color = palette::kNight;
      text->raycastTarget = false;
    }
  return b;
}

// A slider's knob is centred on its value, so at either end half of it would hang past the
// track: the track (and the fill from its left end) reaches half a knob beyond the value range.
inline void TrackUnderKnob(bk::Slider& s) {
  bk::GameObject* handle = s.gameObject().Find("Handle");
  if (!handle) return;
  const float half = handle->GetComponent<bk::RectTransform>()->sizeDelta.x * 0.5f;
  if (bk::GameObject* bg = s.gameObject().Find("Background")) bg->GetComponent<bk::RectTransform>()->Stretch(-half, 0, -half, 0);
  if (bk::GameObject* fill = s.gameObject().Find("Fill")) fill->GetComponent<bk::RectTransform>()->Stretch(-half, 0, 0, 0);
}

}  // namespace content
