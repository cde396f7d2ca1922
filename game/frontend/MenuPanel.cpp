// Menu panel banner requests, through the registered menu when there is one.
#include "game/frontend/MenuPanel.h"

#include "game/frontend/MenuManager.h"

void MenuPanel::OnEnable() {
  if (MenuManager* menu = MenuManager::instacne.Get()) menu->ShowPanelBanner();
}

void MenuPanel::OnDisable() {
  bk::Behaviour::OnDisable();
  if (MenuManager* menu = MenuManager::instacne.Get()) menu->HidePanelBanner();
}
