// A loaded scene: it owns its objects, kept in creation order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bk {

class GameObject;
class Runtime;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  std::vector<GameObject*> Roots() const;
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  // Frames per second the window may drop to while no input arrives (a menu whose backdrop
  // turns slowly); 0 draws every frame in which anything changed.
  float idleDrawRate = 0;

 private:
  friend class Runtime;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

// Builds a scene's objects. Called inside a build scope, so Awake/OnEnable run after it returns,
// in creation order, with every field the builder set.
using SceneBuilder = std::function<void(Runtime&, Scene&)>;

// A template: a builder function that fills a fresh root object (see Runtime::Instantiate).
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace bk
