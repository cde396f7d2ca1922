// What there is to draw: the enabled mesh renderers, cameras and lights of a runtime, kept up
// to date by the components' OnEnable/OnDisable so the renderer never walks the scene tree.
// One per runtime: rt.Service<RenderWorld>().
#pragma once

#include <vector>

namespace bk {

class Runtime;
class MeshRenderer;
class Camera;
class Light;
class RenderSettings;

class RenderWorld {
 public:
  explicit RenderWorld(Runtime& runtime);

  // Enabled renderers on active objects, in no particular order.
  const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
  // Enabled cameras, lights and render settings on active objects, in creation order.
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<Light*>& Lights() const { return lights_; }
  const std::vector<RenderSettings*>& Settings() const { return settings_; }

 private:
  friend class MeshRenderer;
  friend class Camera;
  friend class Light;
  friend class RenderSettings;
  void Add(MeshRenderer* r);
  void Remove(MeshRenderer* r);
  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(Light* l);
  void Remove(Light* l);
  void Add(RenderSettings* s);
  void Remove(RenderSettings* s);

  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<RenderSettings*> settings_;
};

}  // namespace bk
