// A trigger volume on a helicopter's route: when a body tagged "heli" enters, it runs its
// scene-wired actions in order (stop the helicopter, start the next set piece) and logs
// "Stop". Other bodies are ignored; it fires every time a "heli" body enters.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"

class Stopper : public bk::Behaviour {
 public:
  std::vector<std::function<void()>> onTriggerEvent;  // scene-wired, run in order

  void OnTriggerEnter(bk::Collider& other) override;
};
