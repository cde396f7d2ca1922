// The standard sprite set, drawn with SpriteCanvas on a 128-unit grid.
#include "engine/render/SpriteArt.h"

#include <string_view>

#include <cmath>
#include <functional>
#include <utility>

#include "engine/render/SpriteCanvas.h"
#include "engine/scene/Runtime.h"

namespace bk {
namespace {

using V = glm::vec2;
const glm::vec4 kW{1.f};

// `name` is a borrowed pointer, so its text must outlive the Art and its copies. The catalogue
// uses string literals and constants, which last for the whole program.
struct Art {
  const char* name;
  int size;  // pixels; the drawing works on a 128-unit grid scaled to it
  std::function<void(SpriteCanvas&)> draw;
};

// Shapes drawn inside `fn` cut holes in what is already painted, so call this after the shapes it
// should cut. Blend ignores the colour in this mode; only the shape's coverage counts. The mode
// ends as Over whatever it was before, so calls must not be nested.
void Erase(SpriteCanvas& c, const std::function<void()>& fn) {
  c.mode = PaintMode::Erase;
  fn();
  c.mode = PaintMode::Over;
}

// An open corner a-b-d. Line has round ends, so the two strokes meet at `b` in a rounded joint,
// and as both are opaque white their overlap doesn't show.
void Chevron(SpriteCanvas& c, V a, V b, V d, float t) {
  c.Line(a, b, t, kW);
  c.Line(b, d, t, kW);
}

// The outline stops at x 68, which leaves the right side free for the sound waves or the mute
// cross.
void Speaker(SpriteCanvas& c) { c.FillPolygon({{16, 46}, {40, 46}, {68, 20}, {68, 108}, {40, 82}, {16, 82}}, kW); }

// Ten points 36 degrees apart, alternating between the outer and inner radius. The first angle is
// -90 degrees, which is straight up because y grows downwards: with centre (64, 68) and radii 56
// and 23, point 0 is (64, 12) and point 5, an inner one, is (64, 91).
std::vector<V> StarPoints(V centre, float outer, float inner) {
  std::vector<V> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + 3.14159265f * static_cast<float>(i) / 5.f;
    const float r = i % 2 ? inner : outer;
    pts.push_back(centre + r * V(std::cos(a), std::sin(a)));
  }
  return pts;
}

// Built on the first call and then shared. The order here is the order of StandardSpriteNames, and
// lookups scan it from the top, so a new entry needs a name not used above it.
const std::vector<Art>& Catalogue() {
  static const std::vector<Art> all = {
      {sprites::kWhite, 8, [](SpriteCanvas& c) { c.Fill(kW); }},
      {sprites::kRounded, 128, [](SpriteCanvas& c) { c.FillRect({1, 1}, {127, 127}, kW, 28); }},
      {sprites::kCircle, 128, [](SpriteCanvas& c) { c.FillCircle({64, 64}, 63, kW); }},
      {sprites::kRing, 128, [](SpriteCanvas& c) { c.StrokeCircle({64, 64}, 57, 10, kW); }},
      {sprites::kGlow, 128, [](SpriteCanvas& c) { c.RadialGradient({64, 64}, 64, kW, glm::vec4(1, 1, 1, 0)); }},
      {sprites::kFadeDown, 128, [](SpriteCanvas& c) { c.VerticalGradient(kW, glm::vec4(1, 1, 1, 0)); }},
      {sprites::kStickBase, 128,
       [](SpriteCanvas& c) {
         // The ring is blended over the translucent disc, so where both cover a pixel the alpha is
         // 0.9 + 0.3 * 0.1 = 0.93.
         c.FillCircle({64, 64}, 60, glm::vec4(1, 1, 1, 0.3f));
         c.StrokeCircle({64, 64}, 59, 5, glm::vec4(1, 1, 1, 0.9f));
       }},
      {sprites::kStickKnob, 128,
       [](SpriteCanvas& c) {
         // The halo goes down first and fades out exactly at the canvas edge, 64 units from the
         // centre; the knob's disc then covers its bright middle.
         c.RadialGradient({64, 64}, 64, glm::vec4(1, 1, 1, 0.5f), glm::vec4(1, 1, 1, 0));
         c.FillCircle({64, 64}, 44, glm::vec4(1, 1, 1, 0.95f));
       }},
      {"icon/pause", 128,
       [](SpriteCanvas& c) {
         c.FillRect({36, 26}, {56, 102}, kW, 5);
         c.FillRect({72, 26}, {92, 102}, kW, 5);
       }},
      {"icon/play", 128, [](SpriteCanvas& c) { c.FillPolygon({{42, 24}, {104, 64}, {42, 104}}, kW); }},
      {"icon/home", 128,
       [](SpriteCanvas& c) {
         c.FillPolygon({{64, 16}, {116, 62}, {102, 62}, {102, 110}, {26, 110}, {26, 62}, {12, 62}}, kW);
         // The door reaches y 111, one unit past the wall's bottom edge at 110, so no faint line
         // of wall is left across the doorway.
         Erase(c, [&] { c.FillRect({54, 76}, {74, 111}, kW, 3); });
       }},
      {"icon/settings", 128,
       [](SpriteCanvas& c) {
         // Eight teeth, 45 degrees apart. Each starts at radius 30, inside the disc of radius 38,
         // so no gap shows between them, and its round end reaches 50 + 9 = 59, still on the
         // canvas. The hole is cut last because the disc would fill it again.
         for (int i = 0; i < 8; ++i) {
           const float a = 0.785398f * static_cast<float>(i);
           const V d(std::cos(a), std::sin(a));
           c.Line(V(64, 64) + d * 30.f, V(64, 64) + d * 50.f, 18, kW);
         }
         c.FillCircle({64, 64}, 38, kW);
         Erase(c, [&] { c.FillCircle({64, 64}, 16, kW); });
       }},
      {"icon/close", 128,
       [](SpriteCanvas& c) {
         c.Line({32, 32}, {96, 96}, 16, kW);
         c.Line({96, 32}, {32, 96}, 16, kW);
       }},
      {"icon/check", 128, [](SpriteCanvas& c) { Chevron(c, {26, 66}, {52, 92}, {102, 36}, 16); }},
      {"icon/lock", 128,
       [](SpriteCanvas& c) {
         // With y down, 180 to 360 degrees is the upper half of the circle. The arc ends at (40,
         // 54) and (88, 54), where the two short lines carry it down into the body that starts at
         // y 58.
         c.Arc({64, 54}, 24, 12, 180, 360, kW);
         c.Line({40, 54}, {40, 62}, 12, kW);
         c.Line({88, 54}, {88, 62}, 12, kW);
         c.FillRect({28, 58}, {100, 114}, kW, 8);
         Erase(c, [&] {
           c.FillCircle({64, 80}, 9, kW);
           c.FillRect({60, 82}, {68, 98}, kW, 2);
         });
       }},
      {"icon/star", 128, [](SpriteCanvas& c) { c.FillPolygon(StarPoints({64, 68}, 56, 23), kW); }},
      {"icon/heart", 128,
       [](SpriteCanvas& c) {
         c.FillCircle({44, 48}, 26, kW);
         c.FillCircle({84, 48}, 26, kW);
         // The triangle starts at y 60, where the two circles together span about x 21 to 107, so
         // its 20 to 108 top edge carries on their outline almost without a step.
         c.FillPolygon({{20, 60}, {108, 60}, {64, 110}}, kW);
       }},
      {"icon/health", 128,
       [](SpriteCanvas& c) {
         c.FillRect({50, 20}, {78, 108}, kW, 5);
         c.FillRect({20, 50}, {108, 78}, kW, 5);
       }},
      {"icon/crosshair", 128,
       [](SpriteCanvas& c) {
         c.StrokeCircle({64, 64}, 30, 7, kW);
         c.Line({64, 8}, {64, 42}, 7, kW);
         c.Line({64, 86}, {64, 120}, 7, kW);
         c.Line({8, 64}, {42, 64}, 7, kW);
         c.Line({86, 64}, {120, 64}, 7, kW);
         c.FillCircle({64, 64}, 5, kW);
       }},
      {"icon/shoot", 128,
       [](SpriteCanvas& c) {
         c.StrokeCircle({64, 64}, 44, 10, kW);
         c.FillCircle({64, 64}, 18, kW);
         // Each tick starts at radius 36, inside the ring's inner edge at 39, and its round end
         // reaches 58 + 4 = 62, just short of the canvas edge.
         for (V d : {V(0, -1), V(0, 1), V(-1, 0), V(1, 0)}) c.Line(V(64, 64) + d * 36.f, V(64, 64) + d * 58.f, 8, kW);
       }},
      {"icon/arrow_left", 128, [](SpriteCanvas& c) { Chevron(c, {82, 22}, {40, 64}, {82, 106}, 18); }},
      {"icon/arrow_right", 128, [](SpriteCanvas& c) { Chevron(c, {46, 22}, {88, 64}, {46, 106}, 18); }},
      {"icon/arrow_up", 128, [](SpriteCanvas& c) { Chevron(c, {22, 84}, {64, 42}, {106, 84}, 18); }},
      {"icon/sound", 128,
       [](SpriteCanvas& c) {
         Speaker(c);
         // Both waves are centred on the speaker's front edge and open 50 degrees either side of
         // the +x axis. The negative start is needed: 310 to 50 would be swapped by Arc and draw
         // the other 260 degrees.
         c.Arc({68, 64}, 22, 8, -50, 50, kW);
         c.Arc({68, 64}, 42, 8, -50, 50, kW);
       }},
      {"icon/mute", 128,
       [](SpriteCanvas& c) {
         Speaker(c);
         c.Line({84, 46}, {114, 82}, 9, kW);
         c.Line({114, 46}, {84, 82}, 9, kW);
       }},
      {"icon/music", 128,
       [](SpriteCanvas& c) {
         c.FillCircle({42, 96}, 16, kW);
         c.FillCircle({94, 84}, 16, kW);
         c.Line({56, 96}, {56, 32}, 8, kW);
         c.Line({108, 84}, {108, 20}, 8, kW);
         c.FillPolygon({{52, 28}, {112, 14}, {112, 32}, {52, 46}}, kW);
       }},
      {"icon/reload", 128,
       [](SpriteCanvas& c) {
         // Sweeps 270 degrees and leaves the quarter from 330 round to 60 open for the arrow head.
         c.Arc({64, 64}, 38, 12, 60, 330, kW);
         // The head at the arc's end, pointing on round the circle (clockwise on screen).
         const float a = glm::radians(330.f);
         // `along` is `radial` turned by 90 degrees: the tangent in the direction of growing
         // angle.
         const V radial(std::cos(a), std::sin(a)), along(-std::sin(a), std::cos(a));
         const V end = V(64, 64) + 38.f * radial;
         // The head's base is 34 units wide across the 12-unit stroke and sits 4 units back from
         // the arc's end, so the two overlap; the tip lies 18 units ahead.
         c.FillPolygon({end + radial * 17.f - along * 4.f, end - radial * 17.f - along * 4.f, end + along * 18.f}, kW);
       }},
      {"icon/jump", 128,
       [](SpriteCanvas& c) {
         Chevron(c, {26, 66}, {64, 30}, {102, 66}, 14);
         Chevron(c, {26, 100}, {64, 64}, {102, 100}, 14);
       }},
      {"icon/crouch", 128,
       [](SpriteCanvas& c) {
         Chevron(c, {26, 28}, {64, 64}, {102, 28}, 14);
         Chevron(c, {26, 62}, {64, 98}, {102, 62}, 14);
       }},
      {"icon/video", 128,
       [](SpriteCanvas& c) {
         c.FillRect({12, 34}, {88, 94}, kW, 10);
         c.FillPolygon({{92, 64}, {118, 40}, {118, 88}}, kW);
       }},
      {"icon/gift", 128,
       [](SpriteCanvas& c) {
         c.FillRect({22, 60}, {106, 112}, kW, 4);
         c.FillRect({16, 40}, {112, 58}, kW, 4);
         c.StrokeCircle({50, 28}, 12, 6, kW);
         c.StrokeCircle({78, 28}, 12, 6, kW);
         Erase(c, [&] {
           // The ribbon is a gap, not a painted shape. This strip splits lid and box down the
           // middle, and the next one widens the seam between them from 2 units (58 to 60) to 4
           // (57 to 61).
           c.FillRect({58, 40}, {70, 112}, kW);
           c.FillRect({16, 57}, {112, 61}, kW);
         });
       }},
      {"icon/share", 128,
       [](SpriteCanvas& c) {
         c.Line({36, 64}, {92, 30}, 8, kW);
         c.Line({36, 64}, {92, 98}, 8, kW);
         c.FillCircle({92, 30}, 15, kW);
         c.FillCircle({36, 64}, 15, kW);
         c.FillCircle({92, 98}, 15, kW);
       }},
      {"icon/trophy", 128,
       [](SpriteCanvas& c) {
         c.FillPolygon({{34, 18}, {94, 18}, {90, 58}, {64, 78}, {38, 58}}, kW);
         // The handles are half circles, 90 to 270 degrees being the left half and -90 to 90 the
         // right, with their ends resting on the sides of the cup.
         c.Arc({34, 38}, 15, 7, 90, 270, kW);
         c.Arc({94, 38}, 15, 7, -90, 90, kW);
         c.FillRect({57, 74}, {71, 98}, kW);
         c.FillRect({38, 96}, {90, 112}, kW, 4);
       }},
      {"icon/bullet", 128,
       [](SpriteCanvas& c) {
         // The tip ends at y 60 and the case starts at 62, so a thin gap separates them.
         c.FillPolygon({{48, 60}, {48, 44}, {56, 24}, {64, 14}, {72, 24}, {80, 44}, {80, 60}}, kW);
         c.FillRect({46, 62}, {82, 114}, kW, 3);
       }},
      {"icon/scope", 128,
       [](SpriteCanvas& c) {
         c.StrokeCircle({64, 64}, 50, 8, kW);
         c.Line({64, 20}, {64, 108}, 4, kW);
         c.Line({20, 64}, {108, 64}, 4, kW);
         c.FillCircle({64, 64}, 5, kW);
       }},
      {"icon/cart", 128,
       [](SpriteCanvas& c) {
         c.Line({8, 22}, {24, 30}, 8, kW);
         c.FillPolygon({{22, 34}, {112, 34}, {100, 80}, {34, 80}}, kW);
         c.FillCircle({44, 100}, 10, kW);
         c.FillCircle({92, 100}, 10, kW);
       }},
      {"icon/user", 128,
       [](SpriteCanvas& c) {
         c.FillCircle({64, 40}, 24, kW);
         // The shoulders run to y 150, beyond the canvas, and Shape clips them, so they end flat
         // at the bottom edge. The corner radius of 40 is limited to 38, half the rectangle's
         // height.
         c.FillRect({22, 74}, {106, 150}, kW, 40);
       }},
      {"icon/clock", 128,
       [](SpriteCanvas& c) {
         c.StrokeCircle({64, 64}, 50, 10, kW);
         c.Line({64, 64}, {64, 32}, 9, kW);
         c.Line({64, 64}, {88, 78}, 9, kW);
       }},
      {"icon/knife", 128,
       [](SpriteCanvas& c) {
         c.FillPolygon({{8, 120}, {66, 46}, {88, 66}, {30, 114}}, kW);
         c.Line({58, 44}, {94, 78}, 9, kW);
         c.Line({84, 54}, {114, 24}, 18, kW);
       }},
  };
  return all;
}

std::vector<uint8_t> Draw(const Art& art) {
  SpriteCanvas canvas(art.size, art.size);
  // At 128 pixels one grid unit is one pixel, so the canvas is returned as drawn, with no
  // resampling.
  if (art.size == 128) {
    art.draw(canvas);
    return canvas.Rgba();
  }
  // Other sizes draw on the 128 grid and are box-filtered (only the plain white square uses
  // this; it has no edges to lose).
  SpriteCanvas grid(128, 128);
  art.draw(grid);
  std::vector<uint8_t> big = grid.Rgba(), out(static_cast<size_t>(art.size) * art.size * 4);
  const int step = 128 / art.size;
  for (int y = 0; y < art.size; ++y)
    for (int x = 0; x < art.size; ++x)
      for (int ch = 0; ch < 4; ++ch) {
        int sum = 0;
        for (int dy = 0; dy < step; ++dy)
          for (int dx = 0; dx < step; ++dx) sum += big[((y * step + dy) * 128 + (x * step + dx)) * 4 + ch];
        out[(y * art.size + x) * 4 + ch] = static_cast<uint8_t>(sum / (step * step));
      }
  return out;
}

}  // namespace

// Copied from the catalogue once, so the names can't drift from the drawings. Nothing is painted
// here.
const std::vector<std::string>& StandardSpriteNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Art& a : Catalogue()) n.emplace_back(a.name);
    return n;
  }();
  return names;
}

// Shapes that stretch with their corners kept: the rounded rectangle's 28-unit corners and
// the pixel of edge around them.
SpriteId AddArt(SpriteLibrary& library, const Art& art) {
  // The painter captures its own copy of `art`, so it doesn't depend on the caller's reference
  // whenever the library runs it.
  const SpriteId id = library.AddPainted(art.name, art.size, art.size, [art] { return Draw(art); });
  // Multiplying before dividing matters in integers: 128 * 30 / 128 is 30, while 30 / 128 alone
  // would be 0. The corners span units 1 to 29, so a border of 30 contains them.
  if (std::string_view(art.name) == sprites::kRounded) library.SetBorder(id, art.size * 30 / 128);
  return id;
}

void AddStandardSprites(SpriteLibrary& library) {
  // Names the library already has are skipped, so a sprite registered earlier under a standard
  // name is kept.
  for (const Art& art : Catalogue())
    if (!library.Find(art.name)) AddArt(library, art);
}

void AddStandardSprites(Runtime& runtime) { AddStandardSprites(runtime.Service<SpriteLibrary>()); }

void SpriteRecipes::Add(const std::string& name, int size, SpriteDrawing draw) {
  if (name.empty() || !draw || size < 1 || size > 1024) return;
  recipes_[name] = {size, std::move(draw)};
}

// The pointer refers to the map's own entry. Adding other recipes doesn't move it, but adding one
// of the same name overwrites what it points to.
const SpriteRecipes::Recipe* SpriteRecipes::Find(const std::string& name) const {
  auto it = recipes_.find(name);
  return it == recipes_.end() ? nullptr : &it->second;
}

// The search order is library, catalogue, recipes. A recipe that shares a standard sprite's name,
// such as "icon/star", is therefore never reached from here.
SpriteId StandardSprite(Runtime& runtime, const std::string& name) {
  SpriteLibrary& library = runtime.Service<SpriteLibrary>();
  if (SpriteId id = library.Find(name)) return id;
  // Drawn on first request: a scene pays (time and memory) only for the art it shows.
  for (const Art& art : Catalogue())
    if (name == art.name) return AddArt(library, art);
  // The painter copies the name, size and drawing instead of keeping `r`, because a later Add may
  // overwrite that recipe.
  if (const SpriteRecipes::Recipe* r = runtime.Service<SpriteRecipes>().Find(name))
    return library.AddPainted(name, r->size, r->size, [name, size = r->size, draw = r->draw] {
      // The temporary Art borrows the captured name, which outlives this call.
      return Draw({name.c_str(), size, draw});
    });
  return 0;
}

}  // namespace bk
