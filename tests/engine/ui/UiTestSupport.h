// Shared world for the UI tests: a runtime with a screen size, one canvas, and taps driven
// through the real EventSystem at the centre of an object's screen rect.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace bk::test {

struct UiWorld {
  explicit UiWorld(int width = 1280, int height = 720) {
    rt.log().SetEcho(false);
    rt.screenWidth = width;
    rt.screenHeight = height;
    canvas = MakeCanvas(rt, "Canvas");
  }

  EventSystem& events() { return rt.events(); }

  static glm::vec2 CentreOf(GameObject* o) { return o->GetComponent<RectTransform>()->ScreenRect().center(); }
  template <class C>
  static glm::vec2 CentreOf(C* c) {
    return CentreOf(&c->gameObject());
  }

  template <class T>
  void Tap(T* target, int pointer = 0) {
    const glm::vec2 at = CentreOf(target);
    events().PointerDown(pointer, at);
    events().PointerUp(pointer, at);
  }

  // A button whose clicks are counted in `clicks`.
  Button* CountingButton(const std::string& name, glm::vec2 pos, int* clicks, GameObject* parent = nullptr) {
    Button* b = MakeButton(rt, name, parent ? parent : canvas, pos, {200, 80}, name);
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  Runtime rt;
  GameObject* canvas = nullptr;
};

class UiFixture : public ::testing::Test, public UiWorld {};

}  // namespace bk::test
