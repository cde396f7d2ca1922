// Sits on a loading panel: while the panel is up, the menu banner is hidden and the two
// loading banners are shown; when it goes (hidden, or destroyed with its scene) they go too.
#pragma once

#include "engine/scene/Behaviour.h"

class LoadingPanels : public bk::Behaviour {
 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool bannersUp_ = false;
};
