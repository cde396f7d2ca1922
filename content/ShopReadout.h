// What the shop panel tells the player about the weapon on show, kept up to date while the
// panel is open: the coin balance, the weapon's name and class, its handling figures, and a
// frame around its list entry.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace bk {
class Text;
}
class WeaponManager;

namespace content {

class ShopReadout : public bk::Behaviour {
 public:
  bk::Handle<WeaponManager> shop;
  bk::Handle<bk::Text> coinsText;
  bk::Handle<bk::Text> nameText;
  bk::Handle<bk::Text> statsText;

 protected:
  void Update() override;

 private:
  int32_t shownIndex_ = -1;
  int32_t shownCoins_ = -1;
};

}  // namespace content
