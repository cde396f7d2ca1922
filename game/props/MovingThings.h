// A set piece that starts moving after a delay and can be stopped (a helicopter on its route,
// a lift): every frame it moves along `dir` in its own axes while `canMove`, and spins by the
// same vector in degrees while `canrotate`, so an object doing both curves.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"

class MovingThings : public bk::Behaviour {
 public:
  // --- in declared order ---
  glm::vec3 dir{0.f};      // direction of motion and axis of spin, local axes
  float speed = 0.f;       // units (or degrees) per second per unit of dir
  bool canrotate = false;  // spin every frame
  bool canMove = false;    // move every frame
  float wait = 0.f;        // seconds of scaled game time from MoveObject to the start of motion

  // Starts the motion once `wait` seconds have passed (each call its own timer).
  void MoveObject();
  // Stops moving at once; spinning goes on. A pending MoveObject still starts it later.
  void Stop();

 protected:
  void Update() override;

 private:
  bk::Routine StartAfter(float seconds);
};
