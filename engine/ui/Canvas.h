// The root of a UI tree: a screen-space overlay laid out in reference units (1920x1080 by
// default) and scaled to the real screen the way "scale with screen size" does.
//
// Canvas units: origin bottom-left, y up, the root rect covering the whole screen (screen size
// divided by the scale factor). Screen pixels: origin top-left, y down.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace bk {

class Runtime;

class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1920.f, 1080.f};
  // 0 matches the width, 1 the height; between, a logarithmic blend of the two scales.
  float matchWidthOrHeight = 0.5f;
  // Canvases draw in ascending order (and are hit-tested in reverse); ties go by creation.
  int sortingOrder = 0;

  // Pixels per canvas unit, from the safe area's size (so a screen with a cut-out lays out as a
  // slightly smaller screen). A canvas under another canvas uses its root's factor.
  float ScaleFactor() const;
  // The runtime's screen in pixels (a non-positive size falls back to the reference size).
  glm::vec2 ScreenSize() const;
  // The whole screen's size in canvas units.
  glm::vec2 CanvasSize() const;
  // The part of the screen clear of cut-outs and rounded corners, in canvas units: the root rect
  // that children lay out in. Backgrounds stretched over it reach on to the screen's edges.
  Rect SafeRect() const;
  // The runtime's safe area in screen pixels (origin top-left), the whole screen when the insets
  // are unusable (negative, or leaving less than half the screen).
  Rect SafePixels() const;
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
  glm::vec2 CanvasToScreen(glm::vec2 canvas) const;
  Rect CanvasToScreen(const Rect& canvas) const;

  // The top-most canvas at or above this one (the one that owns the screen).
  const Canvas& RootCanvas() const;
  bool IsRoot() const { return &RootCanvas() == this; }

  // Root canvases of the loaded scenes that are active and enabled, in draw order:
  // ascending sortingOrder, ties in creation order.
  static std::vector<Canvas*> InDrawOrder(Runtime& runtime);

  Canvas();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t creationSerial_;
  mutable bool warnedSize_ = false;
  mutable bool warnedInsets_ = false;
};

// Screen size of the runtime in pixels, or 1920x1080 when it is not a positive size.
glm::vec2 ScreenSizeOf(Runtime& runtime);
// The runtime's safe area in screen pixels; false (and the whole screen) when its insets are unusable.
bool SafePixelsOf(Runtime& runtime, Rect* safe);

}  // namespace bk
