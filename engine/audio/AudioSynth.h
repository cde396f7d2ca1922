// The game's sounds, synthesised when the clip registry is created: deterministic (fixed
// noise seeds, no randomness from the game's stream) and cheap (a few milliseconds).
#pragma once

#include <string>
#include <string_view>

namespace bk {

class AudioClips;

namespace clips {
inline constexpr char kShotPistol[] = "shot_pistol";
inline constexpr char kShotSmg[] = "shot_smg";
inline constexpr char kShotRifle[] = "shot_rifle";
inline constexpr char kShotHeavy[] = "shot_heavy";
inline constexpr char kShotSniper[] = "shot_sniper";
inline constexpr char kShotShotgun[] = "shot_shotgun";
inline constexpr char kGrenadeBlast[] = "grenade_blast";
inline constexpr char kHeadshot[] = "headshot";
inline constexpr char kBombTick[] = "bomb_tick";
inline constexpr char kDoneChime[] = "done_chime";
inline constexpr char kFootstep[] = "footstep";  // variants footstep0 .. footstep3
inline constexpr int kFootstepVariants = 4;
inline constexpr char kDeath[] = "death";
inline constexpr char kDeathDrown[] = "death_drown";
inline constexpr char kReload[] = "reload";
inline constexpr char kDryFire[] = "dry_fire";
inline constexpr char kPickup[] = "pickup";
inline constexpr char kCoin[] = "coin";
inline constexpr char kUiClick[] = "ui_click";
inline constexpr char kHurt[] = "hurt";
}  // namespace clips

// The shot clip for a weapon class: "pistol", "smg", "rifle", "heavy", "sniper" or "shotgun"
// (any case); other classes get the rifle's.
std::string ShotClipName(std::string_view weaponClass);
// "footstep0".."footstep3" for any integer (wraps).
std::string FootstepClipName(int variant);

// Adds every clip above to the registry (replacing same-named ones). The samples are made
// once per process and shared: clips never change after synthesis.
void SynthesizeStandardClips(AudioClips& clips);

}  // namespace bk
