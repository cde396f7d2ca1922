// A constant spinner (fans, radar dishes, signs): turns by `dir` × `rotateSpeed` degrees a
// second about the world's axes, and stands still while the shop's weapon preview is dragged.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"

class Rotator : public bk::Behaviour {
 public:
  // --- in declared order ---
  glm::vec3 dir{0.f};        // spin axis and rate, world axes
  float rotateSpeed = 30.f;  // degrees per second per unit of dir

 protected:
  void Update() override;
};
