// The engine's part of the state digest.
#include "engine/scene/StateHash.h"

#include <cstdio>
#include <initializer_list>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace bk {

namespace {

std::string Exact(std::initializer_list<double> values) {
  std::string out;
  char buf[64];
  for (double v : values) {
    std::snprintf(buf, sizeof buf, " %.9g(%a)", v, v);
    out += buf;
  }
  return out;
}

}  // namespace

uint64_t StateHash::Compute() const {
  StateHasher h;
  const Time& t = runtime_.time;
  h.Add(t.frameCount);
  h.Add(t.scaledTimeExact);
  h.Add(t.timeScale);
  h.Add(runtime_.random().Fingerprint());
  h.Add(std::string_view(runtime_.ActiveSceneName()));
  const std::string frame = trace ? "frame " + std::to_string(t.frameCount) + " " : "";
  if (trace) {
    trace(frame + "time" + Exact({t.scaledTimeExact, t.timeScale}));
    trace(frame + "random " + std::to_string(runtime_.random().Fingerprint()));
    trace(frame + "scene " + runtime_.ActiveSceneName());
  }
  for (Scene* scene : runtime_.LoadedScenes()) {
    for (const auto& object : scene->Objects()) {
      h.Add(std::string_view(object->name));
      h.Add(object->activeSelf());
      const Transform& tr = object->transform();
      h.Add(tr.localPosition);
      h.Add(tr.localRotation);
      h.Add(tr.localScale);
      if (trace) {
        const glm::vec3& p = tr.localPosition;
        const glm::quat& q = tr.localRotation;
        const glm::vec3& s = tr.localScale;
        const std::string who = frame + "object " + object->name + (object->activeSelf() ? "" : " (inactive)");
        trace(who + " position" + Exact({p.x, p.y, p.z}));
        trace(who + " rotation" + Exact({q.w, q.x, q.y, q.z}));
        trace(who + " scale" + Exact({s.x, s.y, s.z}));
      }
    }
  }
  for (size_t i = 0; i < contributors.size(); ++i) {
    contributors[i](h);
    if (trace) {
      // A contributor's fields are its own; the trace names the contributor and its share.
      StateHasher part;
      contributors[i](part);
      char hex[32];
      std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(part.value()));
      trace(frame + "game state part " + std::to_string(i) + " " + hex);
    }
  }
  return h.value();
}

}  // namespace bk
