// What sets the weapons of one class apart: each catalogue weapon's shape (the side view its
// shop icon, preview model and level pickups are drawn from) and its handling on top of its
// class's row (rate, magazine, reload, spread, range). Keyed by weapon name so the catalogue
// rows can move without this sheet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/ui/Sprite.h"
#include "kit/weapons/WeaponStats.h"

namespace bk {
class Runtime;
}

namespace content {

enum class Stock : uint8_t { None, Fixed, Skeleton, Tube };
enum class Magazine : uint8_t { None, Straight, Curved, Drum, Box, Tube };
enum class Sight : uint8_t { None, Dot, Long };
enum class Muzzle : uint8_t { Plain, Suppressor, Brake, Wide, Bow };  // Bow: crossbow limbs across the front

struct WeaponVariant {
  const char* weaponName;
  // Side view, in model units (an assault rifle is about 1 long): receiver length and height,
  // barrel beyond it and its thickness.
  float receiver, height, barrel, barrelThickness;
  Stock stock;
  Magazine magazine;
  Sight sight;
  Muzzle muzzle;
  glm::vec4 accent;  // second colour: rails, coils, stripes
  // Handling on top of the class row; 1 (or 0 for the magazine) keeps the class's value.
  float fireRate, reload, spread, range;
  int magazineSize;
};

// The variant of a weapon name, or null.
const WeaponVariant* VariantOf(const std::string& weaponName);
// The class row adjusted by the variant (unchanged for a name without one).
void ApplyVariant(const std::string& weaponName, kit::WeaponStats& stats);

// The model shown on the shop's stand and on level pickups: the side view extruded into
// boxes and cylinders, barrel along +Z, centred on its middle. `body` is its main colour.
std::shared_ptr<const bk::Mesh> BuildWeaponShowcaseMesh(const WeaponVariant& v, glm::vec4 body);
// The shop icon: a white-outlined side silhouette in the weapon's colours, drawn once per
// runtime and cached in its sprite library as "weapon/<name>".
bk::SpriteId WeaponIcon(bk::Runtime& rt, const WeaponVariant& v, glm::vec4 body);
// Overall length of the model before scaling, model units.
float WeaponModelLength(const WeaponVariant& v);
// Icon width on the shop list, interface units: longer weapons get wider icons.
float WeaponIconWidth(const WeaponVariant& v);

}  // namespace content
