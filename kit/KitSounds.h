// The clips the kit plays by name. The kit makes no sounds of its own: the game adds clips
// under these names to the runtime's AudioClips (a missing one is logged once and stays
// silent). Weapons name their shot clip in their stats, NPCs their death and shot clips.
#pragma once

#include <string>

namespace kit::sounds {

inline constexpr char kShotPistol[] = "shot_pistol";
inline constexpr char kShotSmg[] = "shot_smg";
inline constexpr char kShotRifle[] = "shot_rifle";
inline constexpr char kShotHeavy[] = "shot_heavy";
inline constexpr char kShotSniper[] = "shot_sniper";
inline constexpr char kShotShotgun[] = "shot_shotgun";
inline constexpr char kGrenadeBlast[] = "grenade_blast";
inline constexpr char kReload[] = "reload";
inline constexpr char kDryFire[] = "dry_fire";
inline constexpr char kDeath[] = "death";
inline constexpr char kDeathDrown[] = "death_drown";
inline constexpr char kHurt[] = "hurt";
inline constexpr char kHit[] = "hit";  // the player's bullet lands on a body
inline constexpr char kFootstep[] = "footstep";  // variants footstep0 .. footstep3
inline constexpr int kFootstepVariants = 4;

// "footstep0".."footstep3" for any integer (wraps).
inline std::string FootstepClipName(int variant) {
  const int v = ((variant % kFootstepVariants) + kFootstepVariants) % kFootstepVariants;
  return std::string(kFootstep) + std::to_string(v);
}

}  // namespace kit::sounds
