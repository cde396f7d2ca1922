// Weapon models assembled from the catalogue's parts (receiver, barrel, stock, grip, magazine,
// sights, muzzle), with what marks a class out added on: twin guns for the dual pistols, an
// ammunition belt, carry handle and bipod on heavy machine guns, scope rings and a bolt on
// sniper rifles. The shop's stand and the player's hands show the same model.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "content/WeaponCatalogue.h"
#include "kit/weapons/WeaponStats.h"

namespace content {

// The stand's model: barrel along +Z, centred on its middle, in the row's model units.
std::shared_ptr<const bk::Mesh> BuildPreviewWeaponMesh(const CatalogueEntry& e);

struct HeldWeaponModel {
  std::shared_ptr<const bk::Mesh> mesh;
  glm::vec3 muzzle{0.f};  // where the barrel ends, local units: flashes start there
};
// The first-person model: grip at the origin, barrel along +Z, sized for the view. A name
// without parts of its own (the sidearm) gets its class's plain model.
HeldWeaponModel BuildHeldWeaponModel(const std::string& weaponName, kit::WeaponClass weaponClass, glm::vec4 body);

}  // namespace content
