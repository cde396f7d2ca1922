// The game's icon drawings, on the 128-unit grid of the engine's sprite canvas.
#include "content/GameIcons.h"

#include "engine/render/SpriteArt.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/scene/Runtime.h"

namespace content {
namespace {

// Draws the icons as functions that paint solid white shapes and, where detail is needed, cut
// holes in them, so a tint colours the body and the background shows through the gaps.
// AddGameIcons hands the functions to the runtime's recipe service under their icon names. Order
// matters inside a drawing, because an erase removes only what is already painted.
const glm::vec4 kW{1.f};

// Ends in Over whatever the mode was before, so don't nest calls: shapes after an inner call would
// paint instead of cut.
template <class F>
void Erase(bk::SpriteCanvas& c, F fn) {
  c.mode = bk::PaintMode::Erase;
  fn();
  c.mode = bk::PaintMode::Over;
}

void Coin(bk::SpriteCanvas& c) {
  c.FillCircle({64, 64}, 54, kW);
  Erase(c, [&] {
    c.StrokeCircle({64, 64}, 42, 6, kW);
    c.FillRect({57, 40}, {71, 88}, kW, 4);
  });
}

void Grenade(bk::SpriteCanvas& c) {
  c.FillCircle({62, 78}, 38, kW);
  c.FillRect({48, 26}, {76, 46}, kW, 3);
  c.Line({76, 30}, {100, 56}, 9, kW);
  c.StrokeCircle({40, 28}, 11, 5, kW);
  Erase(c, [&] { c.Line({26, 78}, {98, 78}, 4, kW); });
}

void Skull(bk::SpriteCanvas& c) {
  c.FillCircle({64, 56}, 42, kW);
  c.FillRect({42, 78}, {86, 112}, kW, 8);
  Erase(c, [&] {
    c.FillCircle({47, 58}, 12, kW);
    c.FillCircle({81, 58}, 12, kW);
    c.FillPolygon({{64, 72}, {57, 86}, {71, 86}}, kW);
    // The slits between the teeth run to y = 114, past the jaw's edge at 112, so they open at the
    // bottom.
    for (float x : {55.f, 64.f, 73.f}) c.Line({x, 98}, {x, 114}, 3, kW);
  });
}

void Bomb(bk::SpriteCanvas& c) {
  c.FillCircle({56, 76}, 40, kW);
  c.FillRect({70, 30}, {92, 50}, kW, 3);
  c.Line({84, 34}, {102, 18}, 5, kW);
  c.FillCircle({106, 14}, 8, kW);
}

}  // namespace

void AddGameIcons(bk::Runtime& rt) {
  auto& recipes = rt.Service<bk::SpriteRecipes>();
  recipes.Add(icons::kCoin, 128, Coin);
  recipes.Add(icons::kGrenade, 128, Grenade);
  recipes.Add(icons::kSkull, 128, Skull);
  recipes.Add(icons::kBomb, 128, Bomb);
}

}  // namespace content
