// Minimap markers join the runtime's minimap while enabled.
#include "services/minimap/MinimapMarker.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "services/minimap/Minimap.h"

namespace services {

bool MinimapMarker::Visible() const { return isActive && isActiveAndEnabled(); }

void MinimapMarker::OnEnable() { runtime().Service<Minimap>().Add(*this); }
void MinimapMarker::OnDisable() { runtime().Service<Minimap>().Remove(*this); }

}  // namespace services
