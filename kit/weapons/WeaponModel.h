// The first-person look of each weapon class: a few coloured boxes and cylinders, tinted per
// weapon, with +Z along the barrel and the grip at the origin.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "kit/weapons/WeaponStats.h"

namespace kit {

std::shared_ptr<const bk::Mesh> BuildWeaponMesh(WeaponClass weaponClass, glm::vec4 tint);
// Where the barrel ends on that mesh (local units): flashes and projectiles start there.
glm::vec3 MuzzleOffset(WeaponClass weaponClass);
// The hand-held grenade.
std::shared_ptr<const bk::Mesh> BuildGrenadeMesh();

}  // namespace kit
