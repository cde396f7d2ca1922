// The game's one button look: a rounded, nine-sliced plate in a colour with a bold dark label
// that lets presses through to the button. Every screen's buttons come from here.
#pragma once

#include <glm/glm.hpp>

#include "content/Palette.h"
#include "engine/render/SpriteArt.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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

}  // namespace content
