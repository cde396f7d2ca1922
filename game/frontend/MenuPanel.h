// Sits on a main-menu panel: opening the panel asks the open menu for the panel banner,
// closing it asks for the banner to go.
#pragma once

#include "engine/scene/Behaviour.h"

class MenuPanel : public bk::Behaviour {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};
