// Shop read-outs.
#include "content/ShopReadout.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "content/WeaponCatalogue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Text.h"
#include "game/frontend/WeaponManager.h"
#include "game/state/CommonInfo.h"

namespace content {
namespace {

// Damage covers the whole shot: it is multiplied by the pellet count before rounding, so 8 pellets
// of 12.4 read 99, not 96.
std::string Figures(const kit::WeaponStats& s) {
  char line[160];
  // A size of 1 or less, zero included, reads "single".
  const std::string mag = s.magazineSize > 1 ? std::to_string(s.magazineSize) : "single";
  std::snprintf(line, sizeof line, "damage %d   rate %.1f/s   magazine %s   reload %.1fs   range %dm",
                static_cast<int>(std::lround(s.damage * static_cast<float>(s.pellets))), s.fireRate, mag.c_str(),
                s.reloadTime, static_cast<int>(std::lround(s.range)));
  return line;
}

}  // namespace

void ShopReadout::Update() {
  WeaponManager* m = shop.Get();
  if (!m) return;
  const int32_t coins = runtime().store()->GetCount(CommonInfo::COINS, 0);
  // The cached balance starts at -1, so a balance of 0 still gets written on the first pass.
  if (coins != shownCoins_) {
    shownCoins_ = coins;
    if (bk::Text* t = coinsText.Get()) t->text = std::to_string(coins);
  }
  const int32_t index = m->currentWeaponIndex;
  // The index is stored only past these checks, so a list that is not ready yet is tried again on
  // the next Update.
  if (index == shownIndex_ || !m->weapons || index < 0 || index >= static_cast<int32_t>(m->weapons->size())) return;
  shownIndex_ = index;
  const WeaponInfo& w = (*m->weapons)[static_cast<size_t>(index)];
  if (bk::Text* t = nameText.Get()) t->text = w.ShownName();
  const int row = CatalogueIndexOf(w.weaponName.c_str());
  // A weapon missing from the catalogue gets blank text, so the previous weapon's figures don't
  // linger.
  if (bk::Text* t = statsText.Get())
    t->text = row >= 0 ? std::string(kit::WeaponClassName(WeaponCatalogue()[static_cast<size_t>(row)].weaponClass)) + "\n" +
                             Figures(StatsOf(WeaponCatalogue()[static_cast<size_t>(row)]))
                       : std::string();
  // Buttons pair with weapons by position; switching the others off clears the previous
  // selection's frame.
  for (size_t i = 0; i < m->buttons.size(); ++i)
    if (bk::GameObject* entry = m->buttons[i].Get())
      if (bk::GameObject* frame = entry->Find("selected")) frame->SetActive(static_cast<int32_t>(i) == index);
}

}  // namespace content
