// Nine-slice layout: a sprite with a border drawn into a rectangle keeps its four corners at
// their size, stretches its edges along one axis and its centre along both — rounded buttons
// and panels at any size without bulging corners. Pure geometry, for the renderer and tests.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace bk {

struct SliceQuad {
  Rect rect;                 // where it is drawn (the rect's own units)
  glm::vec2 uv0{0.f}, uv1{1.f};
};

// `border`: pixels of the sprite kept at each edge; `borderSize`: how big that border is drawn,
// in the rect's units. A rect too small for two borders shrinks them alike, so the corners
// still meet. Quads row by row from `rect.min`, the uvs following the same direction (v from
// 0 at min). Empty slices (no centre) come out with zero size. `rect` is in pixels: a centre
// drawn smaller than its texels samples a strip of the middle as wide as it is drawn.
std::array<SliceQuad, 9> NineSlice(Rect rect, glm::vec2 spritePixels, float border, float borderSize);

}  // namespace bk
