// A sprite (or a plain colour when there is none), optionally drawn partly filled: health
// bars, cooldown wheels, loading bars.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace bk {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  SpriteId sprite = 0;  // 0 = a plain rectangle of `color`
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left (clockwise).
  int fillOrigin = 0;
  // 0..1 share drawn when Filled. Written directly it may stray; the renderer reads FillAmount().
  float fillAmount = 1.f;
  bool preserveAspect = false;  // fit the sprite inside the rect at its own aspect ratio
  // Degrees counter-clockwise about the rect's centre, for markers that point somewhere (the
  // minimap arrow, a hit's direction). Drawing only: layout and hit tests use the upright rect,
  // and filled images ignore it.
  float rotation = 0;

  // Clamps to 0..1; NaN leaves the amount as it was.
  void SetFillAmount(float amount);
  float FillAmount() const;
};

}  // namespace bk
