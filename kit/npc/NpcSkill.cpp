// The skill table: a designer's sheet of how each kind of NPC fights.
#include "kit/npc/NpcSkill.h"

namespace kit {
namespace {

// The sheet covers only these ten columns; memory, melee, walking, running and turning keep the
// defaults in NpcSkill unless a row sets them afterwards. Nearly all arguments are floats, so two
// swapped columns would still compile.
NpcSkill Row(std::string name, float sight, float fov, float hearing, float reaction, float aimError, int burst,
             float burstPause, float coverChance, float strafe) {
  NpcSkill s;
  s.name = std::move(name);
  s.sightRange = sight;
  s.fieldOfView = fov;
  s.hearingRange = hearing;
  s.reactionTime = reaction;
  s.aimError = aimError;
  s.burstLength = burst;
  s.burstPause = burstPause;
  s.coverChance = coverChance;
  s.strafeSpeed = strafe;
  return s;
}

std::vector<NpcSkill> BuildTable() {
  std::vector<NpcSkill> t;
  //           name      sight  fov   hear  react  aim°  burst pause  cover strafe
  t.push_back(Row("easy",   22.f,  90.f, 16.f, 1.30f, 7.5f, 2,    1.8f,  0.2f, 1.4f));
  t.push_back(Row("normal", 32.f, 120.f, 28.f, 0.85f, 4.0f, 4,    1.0f,  0.5f, 2.2f));
  t.push_back(Row("hard",   42.f, 150.f, 38.f, 0.55f, 2.8f, 5,    0.7f,  0.8f, 3.0f));
  t.push_back(Row("bot",    34.f, 130.f, 30.f, 0.60f, 3.5f, 5,    0.8f,  0.5f, 2.6f));
  {
    // The zeros fill the shooting, cover and strafe columns; fields not set below, such as
    // meleeDamage at 15, stay at their defaults.
    NpcSkill z = Row("zombie", 24.f, 160.f, 30.f, 0.3f, 0.f, 0, 0.f, 0.f, 0.f);
    z.runSpeed = 3.4f;
    z.walkSpeed = 1.1f;
    z.turnSpeed = 220.f;
    z.memory = 8.f;
    t.push_back(z);
  }
  {
    NpcSkill z = Row("zombieFast", 30.f, 180.f, 40.f, 0.15f, 0.f, 0, 0.f, 0.f, 0.f);
    z.runSpeed = 5.2f;
    z.walkSpeed = 1.4f;
    z.turnSpeed = 320.f;
    z.memory = 12.f;
    z.meleeDamage = 20.f;
    z.meleeInterval = 0.8f;
    z.meleeWindup = 0.25f;
    t.push_back(z);
  }
  return t;
}

}  // namespace

// Built on the first call and never changed after, so pointers handed out by FindNpcSkill stay
// valid while the program runs.
const std::vector<NpcSkill>& NpcSkillTable() {
  static const std::vector<NpcSkill> table = BuildTable();
  return table;
}

const NpcSkill* FindNpcSkill(std::string_view name) {
  for (const NpcSkill& s : NpcSkillTable())
    if (s.name == name) return &s;
  return nullptr;
}

NpcSkill NpcSkillOrNormal(std::string_view name) {
  const NpcSkill* s = FindNpcSkill(name);
  // The fallback is dereferenced unchecked, so the table must keep its "normal" row. Matching is
  // exact: "Hard" finds nothing and gets "normal".
  return s ? *s : *FindNpcSkill("normal");
}

}  // namespace kit
