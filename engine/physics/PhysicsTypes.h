// Small value types shared by the physics API: layer masks, query options, hit results and
// force modes. Layers are the GameObject layer (0..31); a mask has bit N set for layer N.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>

#include <glm/glm.hpp>

namespace bk {

class Collider;

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// The mask bit of one layer; layers outside 0..31 give an empty mask.
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

// A mask from a list of layers: LayerMaskOf({0, 13, 18}) == 270337.
constexpr uint32_t LayerMaskOf(std::initializer_list<int> layers) {
  uint32_t mask = 0;
  for (int l : layers) mask |= LayerBit(l);
  return mask;
}

// Whether ray casts and overlap queries see trigger volumes.
enum class QueryTriggers { Ignore, Collide };

// Queries treat a longer reach as this (units); Bullet needs a finite ray end.
constexpr float kMaxQueryDistance = 100000.f;

struct RaycastHit {
  glm::vec3 point{0.f};   // world position of the hit, units
  glm::vec3 normal{0.f};  // world surface normal at the hit, unit length
  float distance = 0;     // from the ray origin, units
  // The collider hit. Valid for this frame; hold a Handle<Collider> to keep it longer.
  Collider* collider = nullptr;
};

// How Rigidbody::AddForce interprets its vector (the usual four).
enum class ForceMode {
  Force,          // newtons, applied over the next step (mass matters)
  Acceleration,   // units/s², applied over the next step (mass ignored)
  Impulse,        // newton-seconds, applied at once at the next step (mass matters)
  VelocityChange  // units/s, applied at once at the next step (mass ignored)
};

// What a CharacterController::Move touched, as bit flags.
enum CollisionFlags : uint32_t {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

}  // namespace bk
