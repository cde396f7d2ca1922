// The engine's part of the state digest.
#include "engine/scene/StateHash.h"

#include <cstdio>
#include <initializer_list>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace bk {

std::string TraceExact(std::initializer_list<double> values) {
  std::string out;
  char buf[64];
  for (double v : values) {
    std::snprintf(buf, sizeof buf, " %.9g(%a)", v, v);
    out += buf;
  }
  return out;
}

uint64_t StateHash::Compute() const {
  StateHasher h;
  const Time& t = runtime_.time;
  h.Add(t.frameCount);
  h.Add(t.scaledTimeExact);
  h.Add(t.timeScale);
  h.Add(runtime_.random().Fingerprint());
  h.Add(std::string_view(runtime_.ActiveSceneName()));
  // Traced every frame, a line is written only where it differs from the one in its place the
  // frame before: two runs' traces still part at the first field that does, at a fraction of
  // the size (most objects stand still, templates never move).
  const std::string frame = trace ? "frame " + std::to_string(t.frameCount) + " " : "";
  size_t place = 0;
  auto emit = [&](const std::string& text) {
    if (place >= traced_.size()) traced_.emplace_back();
    if (traced_[place] != text) {
      trace(frame + text);
      traced_[place] = text;
    }
    ++place;
  };
  if (trace) {
    emit("time" + TraceExact({t.scaledTimeExact, t.timeScale}));
    emit("random " + std::to_string(runtime_.random().Fingerprint()));
    emit("scene " + runtime_.ActiveSceneName());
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
        const std::string who = "object " + object->name + (object->activeSelf() ? "" : " (inactive)");
        emit(who + " position" + TraceExact({p.x, p.y, p.z}));
        emit(who + " rotation" + TraceExact({q.w, q.x, q.y, q.z}));
        emit(who + " scale" + TraceExact({s.x, s.y, s.z}));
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
      emit("game state part " + std::to_string(i) + " " + hex);
    }
  }
  if (trace) {
    for (const auto& detail : details) detail(emit);
    // A frame with fewer lines than the last says so (the lines gone would write nothing).
    if (place != traced_.size()) trace(frame + "lines " + std::to_string(place));
    traced_.resize(place);
  }
  return h.value();
}

}  // namespace bk
