// The game's sounds: every clip the kit plays (kit/KitSounds.h) and the game's own (head shot,
// bomb tick, chimes, coins, clicks), made with the engine's synthesiser once per process.
#pragma once

#include <string>
#include <string_view>

namespace bk {
class AudioClips;
class Runtime;
}  // namespace bk

namespace content::sounds {
inline constexpr char kHeadshot[] = "headshot";
inline constexpr char kBombTick[] = "bomb_tick";
inline constexpr char kDoneChime[] = "done_chime";
inline constexpr char kPickup[] = "pickup";
inline constexpr char kCoin[] = "coin";
inline constexpr char kUiClick[] = "ui_click";
inline constexpr char kLocked[] = "locked";  // a locked button pressed
}  // namespace content::sounds

namespace content {

// The shot clip for a weapon class: "pistol", "smg", "rifle", "heavy", "sniper" or "shotgun"
// (any case); other classes get the rifle's.
std::string ShotClipName(std::string_view weaponClass);

// Adds every game clip to the runtime's clips (replacing same-named ones). Cheap after the
// first call in a process: the samples are shared.
void AddGameSounds(bk::AudioClips& clips);
void AddGameSounds(bk::Runtime& rt);

}  // namespace content
