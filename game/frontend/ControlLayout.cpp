// Reading and writing a control's layout keys.
#include "game/frontend/ControlLayout.h"

#include <cmath>

#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "game/state/ProfileKeys.h"

namespace ControlLayout {
namespace {

// A hand-edited or broken value keeps the scene's own value instead of hiding or flipping the
// control.
float Usable(bk::Runtime& rt, const std::string& key, float stored, float current, bool positive) {
  if (std::isfinite(stored) && (!positive || stored > 0.f)) return stored;
  rt.log().Error("layout key " + key + " holds " + std::to_string(stored) + "; keeping " + std::to_string(current));
  return current;
}

}  // namespace

Layout Read(bk::Runtime& rt, const std::string& name, const Layout& current) {
  bk::ProfileStore* store = rt.store();
  if (!store) return current;
  auto read = [&](const char* suffix, float now, bool positive) {
    const std::string key = ProfileKeys::Layout(name, suffix);
    return Usable(rt, key, store->GetFloat(key, now), now, positive);
  };
  Layout l;
  l.factor = read(ProfileKeys::LAYOUT_SIZE, current.factor, true);
  l.alpha = read(ProfileKeys::LAYOUT_TRANS, current.alpha, false);
  l.position = {read(ProfileKeys::LAYOUT_X, current.position.x, false),
                read(ProfileKeys::LAYOUT_Y, current.position.y, false)};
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
