// A catalogue weapon's looks, drawn from its row's shape and colour: the model on the shop's
// stand and on level pickups, and the side-view icon of the shop list and loot boxes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/WeaponCatalogue.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Sprite.h"
#include "kit/weapons/WeaponStats.h"

namespace bk {
class Runtime;
}

namespace content {

// The model shown on the shop's stand and on level pickups: the side view extruded into
// boxes and cylinders, barrel along +Z, centred on its middle, in the row's tint.
std::shared_ptr<const bk::Mesh> BuildWeaponShowcaseMesh(const CatalogueEntry& e);
// The shop icon: a white-outlined side silhouette in the weapon's colours, drawn once per
// runtime and cached in its sprite library as "weapon/<name>".
bk::SpriteId WeaponIcon(bk::Runtime& rt, const CatalogueEntry& e);
// Overall length of the model before scaling, model units.
float WeaponModelLength(const CatalogueEntry& e);
// Icon width on the shop list, interface units: longer weapons get wider icons.
float WeaponIconWidth(const CatalogueEntry& e);

}  // namespace content
