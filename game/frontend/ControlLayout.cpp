// Reading and writing a control's layout keys.
#include "game/frontend/ControlLayout.h"

#include <algorithm>

#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "game/state/ProfileKeys.h"

namespace ControlLayout {

Layout Read(bk::Runtime& rt, const std::string& name, const Layout& current) {
  bk::ProfileStore* store = rt.store();
  if (!store) return current;  // no profile: the scene layout stands
  const std::string sizeKey = ProfileKeys::Layout(name, ProfileKeys::LAYOUT_SIZE);
  const std::string transKey = ProfileKeys::Layout(name, ProfileKeys::LAYOUT_TRANS);
  // A hand-edited or broken value keeps the scene's own (or the nearest sane one), logged once.
  Layout l;
  l.factor = store->GetFloat(sizeKey, current.factor, -ProfileKeys::LAYOUT_SIZE_MAX, ProfileKeys::LAYOUT_SIZE_MAX);
  if (l.factor <= 0.f) {
    // No size at all would hide the control for good: keep the scene's.
    rt.log().Warning("layout key " + sizeKey + " holds " + std::to_string(l.factor) + "; keeping the scene's size");
    l.factor = current.factor;
  }
  l.factor = std::max(l.factor, ProfileKeys::LAYOUT_SIZE_MIN);
  l.alpha = store->GetFloat(transKey, current.alpha, ProfileKeys::LAYOUT_TRANS_MIN, ProfileKeys::LAYOUT_TRANS_MAX);
  constexpr float lim = ProfileKeys::LAYOUT_POS_LIMIT;
  l.position = {store->GetFloat(ProfileKeys::Layout(name, ProfileKeys::LAYOUT_X), current.position.x, -lim, lim),
                store->GetFloat(ProfileKeys::Layout(name, ProfileKeys::LAYOUT_Y), current.position.y, -lim, lim)};
  return l;
}

void Write(bk::Runtime& rt, const std::string& name, const Layout& layout) {
  bk::ProfileStore* store = rt.store();
  if (!store) return;
  store->SetFloat(ProfileKeys::Layout(name, ProfileKeys::LAYOUT_SIZE), layout.factor);
  store->SetFloat(ProfileKeys::Layout(name, ProfileKeys::LAYOUT_TRANS), layout.alpha);
  store->SetFloat(ProfileKeys::Layout(name, ProfileKeys::LAYOUT_X), layout.position.x);
  store->SetFloat(ProfileKeys::Layout(name, ProfileKeys::LAYOUT_Y), layout.position.y);
}

}  // namespace ControlLayout
