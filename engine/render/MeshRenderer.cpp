// Mesh renderers join the render world while enabled.
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Runtime.h"

namespace bk {

void MeshRenderer::OnEnable() { runtime().Service<RenderWorld>().Add(this); }

void MeshRenderer::OnDisable() {
  if (RenderWorld* world = runtime().FindService<RenderWorld>()) world->Remove(this);
}

}  // namespace bk
