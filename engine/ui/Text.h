// A text label. Text is a raycast target by default, as images are: a label over a button
// bubbles its presses up to that button, and a label over something else blocks it; turn
// raycastTarget off for labels that float over other widgets.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace bk {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  std::string text;  // UTF-8
  int fontSize = 36;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
};

}  // namespace bk
