// The view digest.
#include "engine/sdl/ViewDigest.h"

#include <cmath>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/StateHash.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace bk::sdl {

// Folds the screen size, safe area, active scene name and each loaded scene's objects into one
// hash, in traversal order. RunLoop compares the result with the digest of the last frame it drew,
// so a visible change missing here waits for the periodic idle redraw.
uint64_t ViewDigest(Runtime& runtime) {
  StateHasher h;
  h.Add(runtime.screenWidth);
  h.Add(runtime.screenHeight);
  h.Add(runtime.safeAreaInsets);
  h.Add(std::string_view(runtime.ActiveSceneName()));
  for (Scene* scene : runtime.LoadedScenes())
    for (const auto& object : scene->Objects()) {
      // Added before the skip below, so switching an object off changes the digest even though its
      // transform and components then drop out.
      h.Add(object->activeSelf());
      if (!object->activeInHierarchy()) continue;
      const Transform& tr = object->transform();
      // Local values are enough: a moved parent changes the digest through its own entry.
      h.Add(tr.localPosition);
      h.Add(tr.localRotation);
      h.Add(tr.localScale);
      for (const auto& c : object->components()) {
        // For a component matching none of the branches below, this flag is all that counts.
        h.Add(c->enabled());
        if (const auto* g = dynamic_cast<const Graphic*>(c.get())) {
          h.Add(g->color);
          if (const auto* t = dynamic_cast<const Text*>(g)) h.Add(std::string_view(t->text));
          if (const auto* i = dynamic_cast<const Image*>(g)) {
            h.Add(i->sprite);
            h.Add(i->fillAmount);
            h.Add(i->rotation);
          }
        } else if (const auto* s = dynamic_cast<const Selectable*>(c.get())) {
          h.Add(s->TintColor());
          // A focused field's caret blinks twice a second.
          if (const auto* f = dynamic_cast<const InputField*>(s); f && f->isFocused)
            h.Add(std::floor(runtime.time.unscaledTimeExact * 2.0));
        } else if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
          // Hashed once here, though it can fade many graphics whose own colours stay the same.
          h.Add(group->alpha);
        }
      }
    }
  return h.value();
}

}  // namespace bk::sdl
