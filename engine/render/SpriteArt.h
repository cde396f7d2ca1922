// The generated sprites every scene can use: plain shapes for panels and bars, soft glows,
// and white icons (tint them with the Image colour). Text-free, so they scale and translate.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace bk {

class Runtime;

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
// settings, close, check, lock, star, coin, heart, health, crosshair, shoot, arrow_left,
// arrow_right, arrow_up, sound, mute, music, grenade, reload, jump, crouch, video, gift,
// share, trophy, skull, bullet, scope, cart, user, clock, bomb, knife.
const std::vector<std::string>& StandardSpriteNames();

// Draws every standard sprite missing from the runtime's SpriteLibrary (about 30 ms and 3 MB
// for the whole set; most scenes want StandardSprite instead).
void AddStandardSprites(Runtime& runtime);
void AddStandardSprites(SpriteLibrary& library);

// The id of a sprite by name, drawing it first when it is a standard one not drawn yet (under
// a millisecond); 0 for a name that is neither in the library nor standard.
SpriteId StandardSprite(Runtime& runtime, const std::string& name);

}  // namespace bk
