// The UI as a player sees it, as screen rectangles, and what is wrong with its layout: a widget
// off the screen, two controls on top of each other, a label whose text spills out of its
// rect, a widget drawn over another that is not the plate it sits on.
//
// What counts: every active object under a canvas with a button, slider, toggle, input field,
// drag area or touch control (it takes presses), or with an image or a label that draws
// something (not faded out, a label with text). A full-screen layer that takes every press or
// all but hides what is under it (a modal's backdrop, a screen, a loading cover) ends what was
// drawn before it, except its own parents: that is out of sight and out of reach.
//
// The rules, for widgets A drawn before B and neither inside the other in the tree:
// - each lies on the screen, and clear of its cut-outs and rounded corners (the safe area)
//   unless it is a background, which reaches on to the screen's edges;
// - two that take presses do not overlap, unless A is a surface that draws (next to) nothing,
//   a look pad or a drag area, whose controls drawn over it take their own presses;
// - two that draw do not overlap, unless A is an image that holds B whole and takes no press
//   of its own (the plate B sits on), or B is a see-through veil that takes no press and
//   holds A whole (the shade over a locked entry);
// - a label's text, broken into lines as the renderer breaks it, fits its rect.
// The parts of one slider (its track, fill and handle) and of a picture the caller names (a
// map drawn from pieces, an ad network's creative) may overlap each other.
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKinds.h"
#include "engine/ui/UiTree.h"

namespace bk::test {

// The size a label's text takes in pixels, drawn at `pixelsPerUnit` into a rect `rectWidth`
// pixels wide (the renderer's own metrics where the build has them).
using MeasureText = std::function<glm::vec2(const Text& text, float pixelsPerUnit, float rectWidth)>;

struct UiWidget {
  GameObject* object = nullptr;
  Rect rect;           // screen pixels
  Rect drawn;          // what its graphic covers: rect, or past the safe area for a background
  float scale = 1.f;   // pixels per canvas unit: what labels are drawn at
  int order = 0;       // draw order over every canvas: later draws over earlier
  bool interactive = false;  // takes presses or drags
  bool shows = false;        // draws something a player can see
  float alpha = 0.f;         // of its graphic, canvas groups included
  const Text* text = nullptr;
  const Image* image = nullptr;
};

// "MainMenuCanvas/MenuManager/Settings/frame/volSlider".
inline std::string UiPath(const GameObject& o) {
  std::string path = o.name;
  for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

inline std::string Describe(const Rect& r) {
  char s[96];
  std::snprintf(s, sizeof s, "[%.0f,%.0f %.0fx%.0f]", static_cast<double>(r.min.x), static_cast<double>(r.min.y),
                static_cast<double>(r.width()), static_cast<double>(r.height()));
  return s;
}

namespace layout_detail {

// Pixels of slack for rounding: edges that touch, or a label a pixel over.
constexpr float kSlack = 1.f;
// Images fainter than this draw next to nothing (a touch surface's hint of a plate).
constexpr float kFaint = 0.1f;
// A full-screen layer at least this opaque hides what is under it, taking presses or not.
constexpr float kOpaque = 0.9f;

inline bool TakesPointer(const GameObject& o) {
  constexpr uint32_t kHandlers = uikind::kPointerDown | uikind::kPointerUp | uikind::kPointerClick |
                                 uikind::kInitializePotentialDrag | uikind::kBeginDrag | uikind::kDrag;
  for (const auto& c : o.components())
    if ((UiKindsOf(*c) & kHandlers) && c->enabled()) return true;
  return false;
}

inline bool Overlap(const Rect& a, const Rect& b) {
  return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
         std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

inline bool Holds(const Rect& outer, const Rect& inner) {
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

inline bool Related(const UiWidget& a, const UiWidget& b) {
  return a.object->IsDescendantOf(b.object) || b.object->IsDescendantOf(a.object);
}

// The nearest object that has both under it.
inline const GameObject* CommonAncestor(const GameObject* a, const GameObject* b) {
  for (const GameObject* p = a->parent(); p; p = p->parent())
    if (b->IsDescendantOf(p)) return p;
  return nullptr;
}

// Both are parts of one slider, or of one of the named pictures.
inline bool PartsOfOne(const UiWidget& a, const UiWidget& b, const std::vector<std::string>& pictures) {
  for (const GameObject* p = CommonAncestor(a.object, b.object); p; p = p->parent())
    if (p->GetComponent<Slider>() || std::find(pictures.begin(), pictures.end(), p->name) != pictures.end()) return true;
  return false;
}

}  // namespace layout_detail

// The widgets in sight, in draw order.
inline std::vector<UiWidget> VisibleUi(Runtime& rt) {
  using namespace layout_detail;
  const glm::vec2 screen = ScreenSizeOf(rt);
  const Rect whole{{0.f, 0.f}, screen};
  std::vector<UiWidget> out;
  std::vector<UiNode> nodes;
  int order = 0;
  for (Canvas* canvas : Canvas::InDrawOrder(rt)) {
    nodes.clear();
    CollectUiNodes(*canvas, nodes);
    for (const UiNode& node : nodes) {
      GameObject* o = node.object;
      UiWidget w;
      w.object = o;
      w.rect = canvas->CanvasToScreen(node.canvasRect).Normalized();
      w.drawn = canvas->CanvasToScreen(node.drawnRect).Normalized();
      w.scale = canvas->ScaleFactor();
      w.order = order++;
      const Graphic* graphic = nullptr;
      for (const auto& c : o->components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->isActiveAndEnabled()) {
          graphic = g;
          break;
        }
      const float alpha = graphic ? node.alpha * graphic->color.a : 0.f;
      w.text = dynamic_cast<const Text*>(graphic);
      w.image = dynamic_cast<const Image*>(graphic);
      w.alpha = alpha;
      w.shows = w.text ? alpha > 0.01f && !w.text->text.empty() : w.image && alpha >= kFaint;
      w.interactive = node.blocksRaycasts && TakesPointer(*o);
      if (!w.shows && !w.interactive) continue;
      const bool cover = w.image && Holds(w.drawn, whole) &&
                         ((node.raycastTarget && node.blocksRaycasts) || alpha >= kOpaque);
      if (cover)
        std::erase_if(out, [o](const UiWidget& before) { return !o->IsDescendantOf(before.object); });
      out.push_back(w);
    }
  }
  return out;
}

// Every fault of the layout in sight, one line each. `pictures` names objects whose parts
// make one picture.
inline std::vector<std::string> LayoutFaults(Runtime& rt, const MeasureText& measure,
                                             const std::vector<std::string>& pictures = {}) {
  using namespace layout_detail;
  const std::vector<UiWidget> ui = VisibleUi(rt);
  const glm::vec2 screen = ScreenSizeOf(rt);
  const Rect whole{{0.f, 0.f}, screen};
  Rect safe;
  SafePixelsOf(rt, &safe);
  std::vector<std::string> faults;
  for (const UiWidget& w : ui) {
    const std::string path = UiPath(*w.object);
    if (!Holds(whole, w.drawn))
      faults.push_back(path + " " + Describe(w.drawn) + " is not all on the screen");
    else if (!Holds(safe, w.rect))
      faults.push_back(path + " " + Describe(w.rect) + " reaches into the cut-out, outside " + Describe(safe));
    if (w.text && w.shows && measure) {
      const glm::vec2 size = measure(*w.text, w.scale, w.rect.width());
      if (size.x > w.rect.width() + kSlack || size.y > w.rect.height() + kSlack) {
        char s[64];
        std::snprintf(s, sizeof s, "%.0fx%.0f", static_cast<double>(size.x), static_cast<double>(size.y));
        faults.push_back(path + " \"" + w.text->text + "\" takes " + s + ", more than its rect " + Describe(w.rect));
      }
    }
  }
  for (size_t i = 0; i < ui.size(); ++i)
    for (size_t j = i + 1; j < ui.size(); ++j) {
      const UiWidget& a = ui[i];  // drawn first
      const UiWidget& b = ui[j];
      if (!Overlap(a.rect, b.rect) || Related(a, b) || PartsOfOne(a, b, pictures)) continue;
      const std::string what = UiPath(*b.object) + " " + Describe(b.rect) + " over " + UiPath(*a.object) + " " +
                               Describe(a.rect);
      if (a.interactive && b.interactive) {
        if (a.shows) faults.push_back("two controls overlap: " + what);
        continue;
      }
      const bool plate = a.image && !a.interactive && Holds(a.rect, b.rect);
      const bool veil = b.image && !b.interactive && b.alpha < kOpaque && Holds(b.rect, a.rect);
      if (a.shows && b.shows && !plate && !veil) faults.push_back("covered: " + what);
    }
  return faults;
}

}  // namespace bk::test
