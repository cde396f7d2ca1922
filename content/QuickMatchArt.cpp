// Quick-match pictures: backdrop, figures, rule badge, coloured band.
#include "content/QuickMatchArt.h"

#include <cmath>
#include <string>

#include "engine/render/SpriteCanvas.h"
#include "engine/scene/Runtime.h"

namespace content {
namespace {

// Paints each picture on a 256 by 160 canvas whose y grows downwards, and hands out sprite ids for
// them. A request becomes a name built from its three choices; a known name gives back its
// existing id, and a new one registers a painting callback. The callback works from back to front:
// sky, ground, figures, badge, band, so the order of its calls decides what covers what. Nothing
// is remembered here between calls, since the sprite library holds the names and ids.
constexpr int kW = 256, kH = 160;

// A standing figure with its feet at `feet`, `h` pixels tall: a soldier with a helmet and a
// rifle, or a zombie hunched forward with its arms out.
void Figure(bk::SpriteCanvas& c, glm::vec2 feet, float h, bool zombie, glm::vec4 body, glm::vec4 head) {
  // All measures are multiples of a tenth of the height, so one set of proportions serves every
  // size. At h 82, u is 8.2, and with the feet at y 130 the hip lies at 93.1 and the neck at 60.3.
  const float u = h / 10.f;
  const float lean = zombie ? 1.2f * u : 0.f;  // zombies lurch forward
  const glm::vec2 hip = feet + glm::vec2(0, -4.5f * u);
  const glm::vec2 neck = hip + glm::vec2(lean, -4.f * u);
  c.Line(feet + glm::vec2(-1.2f * u, 0), hip, 1.3f * u, body);
  c.Line(feet + glm::vec2(1.2f * u, 0), hip, 1.3f * u, body);
  c.Line(hip, neck, 2.6f * u, body);
  // The head carries the lean 0.4 further, 1.68u ahead of the hip for a zombie; a soldier's lean
  // is 0, so it sits straight above the neck.
  c.FillCircle(neck + glm::vec2(lean * 0.4f, -1.3f * u), 1.2f * u, head);
  if (zombie) {
    // Both arms reaching ahead.
    c.Line(neck + glm::vec2(0, 0.5f * u), neck + glm::vec2(3.6f * u, 0.9f * u), 0.9f * u, head);
    c.Line(neck + glm::vec2(0, 1.2f * u), neck + glm::vec2(3.4f * u, 1.8f * u), 0.9f * u, head);
  } else {
    c.FillRect(neck + glm::vec2(-1.4f * u, -2.6f * u), neck + glm::vec2(1.4f * u, -1.6f * u), body, 0.6f * u);  // helmet
    c.Line(neck + glm::vec2(-0.5f * u, 1.f * u), neck + glm::vec2(3.8f * u, 0.4f * u), 0.8f * u, glm::vec4(0.1f, 0.1f, 0.1f, 1));
  }
}

// The dark disc is painted first with a radius 4 larger, so it stays visible as a rim round the
// coloured one. Marks may cross the coloured edge but keep within 34 of the centre, as the bomb's
// spark does at about 33.4.
void Badge(bk::SpriteCanvas& c, QuickRule rule, glm::vec4 colour) {
  const glm::vec2 o{206, 48};
  const glm::vec4 ink{0.08f, 0.08f, 0.09f, 1};
  c.FillCircle(o, 34, glm::vec4(0, 0, 0, 0.45f));
  c.FillCircle(o, 30, colour);
  switch (rule) {
    case QuickRule::Normal:
      c.StrokeCircle(o, 16, 4, ink);
      c.Line(o + glm::vec2(0, -24), o + glm::vec2(0, -8), 4, ink);
      c.Line(o + glm::vec2(0, 8), o + glm::vec2(0, 24), 4, ink);
      c.Line(o + glm::vec2(-24, 0), o + glm::vec2(-8, 0), 4, ink);
      c.Line(o + glm::vec2(8, 0), o + glm::vec2(24, 0), 4, ink);
      c.FillCircle(o, 3, ink);
      break;
    case QuickRule::Timer:
      c.StrokeCircle(o, 20, 4, ink);
      c.Line(o, o + glm::vec2(0, -14), 4, ink);
      c.Line(o, o + glm::vec2(10, 4), 4, ink);
      c.FillRect(o + glm::vec2(-5, -31), o + glm::vec2(5, -24), ink, 2);
      break;
    case QuickRule::Bomb:
      c.FillCircle(o + glm::vec2(-3, 4), 17, ink);
      c.Line(o + glm::vec2(8, -10), o + glm::vec2(16, -20), 4, ink);
      c.FillCircle(o + glm::vec2(18, -22), 5, glm::vec4(1, 0.85f, 0.2f, 1));
      c.FillCircle(o + glm::vec2(-9, -3), 4, glm::vec4(1, 1, 1, 0.5f));
      break;
  }
}

bk::SpriteId Draw(bk::SpriteLibrary& lib, bool zombies, bool multi, QuickRule rule) {
  // Zombies, multi and Bomb give "quick/zombies/multi/2". Each choice has to be in the name, or
  // two different pictures would share one id.
  const std::string name = std::string("quick/") + (zombies ? "zombies/" : "arcade/") + (multi ? "multi/" : "single/") +
                           std::to_string(static_cast<int>(rule));
  // A zero id means the name is new. The callback below copies its three inputs because it can run
  // after this call has returned.
  if (bk::SpriteId id = lib.Find(name)) return id;
  // Painted the first time it is shown.
  return lib.AddPainted(name, kW, kH, [zombies, multi, rule] {
    bk::SpriteCanvas c(kW, kH);
    // Backdrop: arcade is a hazy daylight range; zombies a green night under a red moon.
    if (zombies) {
      c.VerticalGradient({0.06f, 0.10f, 0.08f, 1}, {0.22f, 0.32f, 0.18f, 1});
      c.FillCircle({52, 38}, 20, glm::vec4(0.85f, 0.25f, 0.18f, 1));
      for (int i = 0; i < 6; ++i) {
        // Six trunks 44 apart, from x 8 to 228, with tops cycling through y 70, 80 and 90. They
        // start at 124, so the ground strip painted from 122 covers their feet.
        const float x = 8.f + i * 44.f;
        c.Line({x, 124}, {x + 4, 70.f + (i % 3) * 10.f}, 5, glm::vec4(0.05f, 0.07f, 0.05f, 1));  // dead trees
      }
    } else {
      c.VerticalGradient({0.36f, 0.58f, 0.82f, 1}, {0.86f, 0.80f, 0.62f, 1});
      c.FillCircle({52, 36}, 16, glm::vec4(1, 0.96f, 0.78f, 1));
      c.FillRect({0, 96}, {70, 124}, glm::vec4(0.55f, 0.47f, 0.36f, 1));
      c.FillRect({150, 88}, {256, 124}, glm::vec4(0.50f, 0.43f, 0.33f, 1));
    }
    const glm::vec4 ground = zombies ? glm::vec4(0.12f, 0.16f, 0.10f, 1) : glm::vec4(0.64f, 0.54f, 0.38f, 1);
    c.FillRect({0, 122}, {kW, 136}, ground);

    const glm::vec4 body = zombies ? glm::vec4(0.30f, 0.36f, 0.24f, 1) : glm::vec4(0.22f, 0.26f, 0.16f, 1);
    const glm::vec4 head = zombies ? glm::vec4(0.52f, 0.68f, 0.42f, 1) : glm::vec4(0.80f, 0.64f, 0.48f, 1);
    if (multi) {
      // A squad: two behind, smaller and darker, one in front.
      Figure(c, {58, 124}, 54, zombies, body * glm::vec4(0.7f, 0.7f, 0.7f, 1),
             head * glm::vec4(0.75f, 0.75f, 0.75f, 1));
      // Both rear figures must be painted before the front one, which overlaps them. The factor's
      // fourth part is 1 so that darkening leaves them opaque.
      Figure(c, {142, 124}, 54, zombies, body * glm::vec4(0.7f, 0.7f, 0.7f, 1),
             head * glm::vec4(0.75f, 0.75f, 0.75f, 1));
      Figure(c, {100, 130}, 74, zombies, body, head);
    } else {
      Figure(c, {100, 130}, 82, zombies, body, head);
    }

    // Indexed by the enum's number, so the order has to follow QuickRule: orange, blue, red. A new
    // rule needs an entry here as well as a case in Badge.
    const glm::vec4 ruleColour[] = {{0.96f, 0.55f, 0.18f, 1}, {0.30f, 0.66f, 0.98f, 1}, {0.92f, 0.24f, 0.20f, 1}};
    const glm::vec4 colour = ruleColour[static_cast<int>(rule)];
    Badge(c, rule, colour);
    c.FillRect({0, 136}, {kW, kH}, colour);
    return c.Rgba();
  });
}

}  // namespace

bk::SpriteId QuickMatchPicture(bk::Runtime& rt, bool zombies, bool multiplayer, QuickRule rule) {
  return Draw(rt.Service<bk::SpriteLibrary>(), zombies, multiplayer, rule);
}

}  // namespace content
