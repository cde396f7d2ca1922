// The generated sprites every scene can use: plain shapes for panels and bars, soft glows,
// and white icons (tint them with the Image colour). Text-free, so they scale and translate.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace bk {

class Runtime;
class SpriteCanvas;

namespace sprites {
// Shapes.
inline constexpr char kWhite[] = "ui/white";
inline constexpr char kRounded[] = "ui/rounded";    // rounded rectangle, for buttons and panels
inline constexpr char kCircle[] = "ui/circle";
inline constexpr char kRing[] = "ui/ring";
inline constexpr char kGlow[] = "ui/glow";          // white centre fading out
inline constexpr char kFadeDown[] = "ui/fade_down"; // opaque top fading to clear bottom
inline constexpr char kStickBase[] = "ui/stick_base";
inline constexpr char kStickKnob[] = "ui/stick_knob";
}  // namespace sprites

// Names of every standard sprite, shapes first, then "icon/..." names: pause, play, home,
// settings, close, check, lock, star, heart, health, crosshair, shoot, arrow_left,
// arrow_right, arrow_up, sound, mute, music, reload, jump, crouch, video, gift, share,
// trophy, bullet, scope, cart, user, clock, knife. A game's own icons are recipes (below).
const std::vector<std::string>& StandardSpriteNames();

// Draws every standard sprite missing from the runtime's SpriteLibrary (about 30 ms and 3 MB
// for the whole set; most scenes want StandardSprite instead).
void AddStandardSprites(Runtime& runtime);
void AddStandardSprites(SpriteLibrary& library);

// Drawings a game adds by name (its own icons), per runtime: rt.Service<SpriteRecipes>(). They
// draw on the same 128-unit grid as the standard set, on first request.
using SpriteDrawing = std::function<void(SpriteCanvas&)>;
class SpriteRecipes {
 public:
  struct Recipe {
    int size = 128;  // pixels
    SpriteDrawing draw;
  };
  explicit SpriteRecipes(Runtime&) {}
  // Replaces a recipe of the same name; an empty name or drawing, or a size outside 1..1024,
  // is ignored. A sprite already drawn under that name stays as it is.
  void Add(const std::string& name, int size, SpriteDrawing draw);
  const Recipe* Find(const std::string& name) const;

 private:
  std::map<std::string, Recipe> recipes_;
};

// The id of a sprite by name, drawing it first when it is a standard one or a recipe not
// drawn yet (under a millisecond); 0 for a name that is none of these.
SpriteId StandardSprite(Runtime& runtime, const std::string& name);

}  // namespace bk
