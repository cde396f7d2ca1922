// The engine's part of the state digest.
#include "engine/scene/StateHash.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace bk {

uint64_t StateHash::Compute() const {
  StateHasher h;
  const Time& t = runtime_.time;
  h.Add(t.frameCount);
  h.Add(t.scaledTimeExact);
  h.Add(t.timeScale);
  h.Add(runtime_.random().Fingerprint());
  h.Add(std::string_view(runtime_.ActiveSceneName()));
  for (Scene* scene : runtime_.LoadedScenes()) {
    for (const auto& object : scene->Objects()) {
      h.Add(std::string_view(object->name));
      h.Add(object->activeSelf());
      const Transform& tr = object->transform();
      h.Add(tr.localPosition);
      h.Add(tr.localRotation);
      h.Add(tr.localScale);
    }
  }
  for (const auto& contribute : contributors) contribute(h);
  return h.value();
}

}  // namespace bk
