// Ad service registration.
#include "game/ads/AdManager.h"

#include "engine/scene/Runtime.h"

// Registers the first manager and keeps its object across scene loads.
void AdManager::Awake() {
  if (!instance) {
    instance = this;
    runtime().DontDestroyOnLoad(&gameObject());
  }
}
