// Names of damage causes, for logs and tools.
#include "kit/combat/Damage.h"

namespace kit {

const char* DamageCauseName(DamageCause cause) {
  switch (cause) {
    case DamageCause::Bullet: return "bullet";
    case DamageCause::Explosion: return "explosion";
    case DamageCause::Melee: return "melee";
    case DamageCause::Fire: return "fire";
    case DamageCause::Fall: return "fall";
    case DamageCause::Drown: return "drown";
  }
  return "unknown";
}

}  // namespace kit
