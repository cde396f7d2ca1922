// Registration of what the renderer draws.
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace bk {
namespace {

// Keeps the list in creation order, so "the first camera" means the same thing every run.
template <class T>
void InsertBySerial(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) != list.end()) return;
  auto at = std::upper_bound(list.begin(), list.end(), item,
                             [](const T* a, const T* b) { return a->creationSerial() < b->creationSerial(); });
  list.insert(at, item);
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

RenderWorld::RenderWorld(Runtime&) {}

void RenderWorld::Add(MeshRenderer* r) {
  if (r->worldIndex_ >= 0) return;
  r->worldIndex_ = static_cast<int32_t>(renderers_.size());
  renderers_.push_back(r);
}

void RenderWorld::Remove(MeshRenderer* r) {
  const int32_t i = r->worldIndex_;
  if (i < 0 || i >= static_cast<int32_t>(renderers_.size()) || renderers_[i] != r) return;
  // Swap-remove: scenes switch thousands of renderers on and off at once.
  renderers_[i] = renderers_.back();
  renderers_[i]->worldIndex_ = i;
  renderers_.pop_back();
  r->worldIndex_ = -1;
}

void RenderWorld::Add(Camera* c) { InsertBySerial(cameras_, c); }
void RenderWorld::Remove(Camera* c) { Erase(cameras_, c); }
void RenderWorld::Add(Light* l) { InsertBySerial(lights_, l); }
void RenderWorld::Remove(Light* l) { Erase(lights_, l); }
void RenderWorld::Add(RenderSettings* s) { InsertBySerial(settings_, s); }
void RenderWorld::Remove(RenderSettings* s) { Erase(settings_, s); }

}  // namespace bk
