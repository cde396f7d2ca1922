// Small builders shared by the physics tests: static boxes, a player capsule, a trigger log.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TestSupport.h"

namespace bk::test {

inline GameObject* StaticBox(Runtime& rt, const std::string& name, const glm::vec3& pos, const glm::vec3& size,
                             int layer = 0, GameObject* parent = nullptr) {
  GameObject* o = rt.CreateObject(name, parent);
  o->transform().localPosition = pos;
  o->layer = layer;
  o->AddComponent<BoxCollider>(size);
  return o;
}

// A 40 x 40 floor whose top is at y = 0.
inline GameObject* Floor(Runtime& rt) { return StaticBox(rt, "Floor", {0, -0.5f, 0}, {40, 1, 40}); }

inline GameObject* TriggerBox(Runtime& rt, const std::string& name, const glm::vec3& pos, const glm::vec3& size) {
  GameObject* o = StaticBox(rt, name, pos, size);
  o->tag = name;
  o->GetComponent<BoxCollider>()->isTrigger = true;
  return o;
}

// Records the trigger calls its object receives, as "enter:<other tag>" / "exit:<other tag>".
class TriggerLog : public Behaviour {
 public:
  std::vector<std::string> events;
  void OnTriggerEnter(Collider& other) override { events.push_back("enter:" + other.gameObject().tag); }
  void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.gameObject().tag); }
  int Count(const std::string& e) const {
    int n = 0;
    for (auto& x : events) n += x == e;
    return n;
  }
};

// Walks its controller each frame with the given velocity plus gravity, like a player would.
class Walker : public Behaviour {
 public:
  glm::vec3 velocity{0.f};  // horizontal, units/s
  float fall = 0;           // units/s, downward speed built up while airborne
  CharacterController* cc = nullptr;

 protected:
  void Update() override {
    const float dt = runtime().time.deltaTime;
    fall = cc->isGrounded() ? 1.f : fall + 9.81f * dt;
    cc->Move(velocity * dt + glm::vec3(0.f, -fall * dt, 0.f));
  }
};

// A player-sized capsule whose object sits at its feet.
inline CharacterController* Player(Runtime& rt, const glm::vec3& feet, const std::string& tag = "Player") {
  GameObject* o = rt.CreateObject(tag);
  o->tag = tag;
  o->transform().localPosition = feet;
  auto* cc = o->AddComponent<CharacterController>();
  cc->center = {0, cc->height * 0.5f, 0};
  return cc;
}

inline Walker* MakeWalker(CharacterController* cc) {
  auto* w = cc->gameObject().AddComponent<Walker>();
  w->cc = cc;
  return w;
}

using test::RunSeconds;
inline void Run(Runtime& rt, float seconds) { RunSeconds(rt, seconds); }

// A box whose top face is a ramp at `degrees`, rising along +X from the foot point `foot`.
inline GameObject* Ramp(Runtime& rt, const glm::vec3& foot, float degrees, float length = 20.f) {
  GameObject* o = rt.CreateObject("Ramp");
  const glm::quat rot = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
  // The box's local point (-length/2, +0.5, 0) is the top edge at the foot.
  o->transform().localPosition = foot + rot * glm::vec3(length * 0.5f, -0.5f, 0.f);
  o->transform().localRotation = rot;
  o->AddComponent<BoxCollider>(glm::vec3(length, 1.f, 10.f));
  return o;
}

}  // namespace bk::test
