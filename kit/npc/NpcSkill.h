// How well an NPC fights: eyes, ears, aim, nerve and feet. One row per template in the skill
// table (NpcSkill.cpp), so an easy and a hard soldier differ in the field — how soon they see
// and answer, how close their shots land, how long they keep the trigger down — and not only
// in hit points.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct NpcSkill {
  std::string name = "normal";
  // --- senses ---
  float sightRange = 32.f;     // units
  float fieldOfView = 120.f;   // degrees, the full angle in front of the eyes
  float hearingRange = 28.f;   // units: shots closer than this are heard
  float memory = 4.f;          // seconds a target out of sight is still hunted where last seen
  // --- shooting ---
  float reactionTime = 0.6f;   // seconds from first sighting to the first shot
  float aimError = 4.f;        // degrees: half-angle of the cone a shot lands in
  // The first shots at a newly seen target go wide: the cone starts this many times as wide
  // and narrows to `aimError` over `aimSettle` seconds of the fight (a target switch restarts it
  // from half way).
  float firstAimSpread = 3.5f;
  float aimSettle = 2.5f;      // seconds
  float movingAimPenalty = 1.5f;  // aim error multiplier while the NPC itself moves
  int burstLength = 4;         // shots per burst
  float burstPause = 1.f;      // seconds between bursts (each pause varies by ±25 %)
  float attackRange = 26.f;    // units: farther targets are closed in on before firing
  // --- moving under fire ---
  float coverChance = 0.5f;    // 0..1: on engaging or being hit, take cover rather than strafe
  float strafeSpeed = 2.2f;    // units/s
  float walkSpeed = 1.8f;      // units/s
  float runSpeed = 4.5f;       // units/s
  float turnSpeed = 300.f;     // degrees/s
  // --- melee (zombies) ---
  float meleeRange = 1.5f;     // units from the target's centre at which a strike lands
  float meleeDamage = 15.f;    // hit points per strike
  float meleeInterval = 1.1f;  // seconds between strikes
  float meleeWindup = 0.35f;   // seconds from raising the arms to the blow
};

// The named rows of the skill table: "easy", "normal", "hard", "zombie", "zombieFast",
// "bot". An unknown name gives "normal" (the caller logs it).
const NpcSkill* FindNpcSkill(std::string_view name);
NpcSkill NpcSkillOrNormal(std::string_view name);
const std::vector<NpcSkill>& NpcSkillTable();

}  // namespace kit
