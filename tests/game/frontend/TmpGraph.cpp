/*
 * Prints the gamepad focus graph of the layout customizer scene, one line per candidate widget,
 * naming where each of the four directions leads. It checks nothing, so the result is the printed
 * text. The scene must be loaded and stepped before the navigator is looked up.
 */
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include "content/UICustomizerScene.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/PadNavigator.h"
#include "engine/ui/Selectable.h"
#include "game/state/CommonInfo.h"
#include "tests/game/hud/HudTestSupport.h"
TEST(TmpGraph, Dump) {
  bk::test::TempDir dir{"bk-tmp"};
  bk::Runtime rt;
  rt.log().SetEcho(false);
  rt.screenWidth = 1920; rt.screenHeight = 1080;
  rt.SetStore(std::make_unique<bk::ProfileStore>(dir.File("profile.db"), &rt.log()));
  CommonInfo::ResetToProcessDefaults();
  rt.RegisterScene(content::kUICustomizerScene, content::BuildUICustomizer);
  rt.LoadSceneAsync(content::kUICustomizerScene);
  rt.Step(); rt.Step();
  bk::PadNavigator* nav = rt.FindObject("UICustomizerCanvas")->GetComponent<bk::PadNavigator>();
  using D = bk::PadNavigator::Direction;
  for (auto& c : nav->Candidates()) {
    std::cout << c.widget->gameObject().name << ":";
    for (auto [d, n] : {std::pair{D::Up, "U"}, {D::Down, "D"}, {D::Left, "L"}, {D::Right, "R"}}) {
      // Move starts from the current focus, so without this reset "D" would be measured from
      // wherever "U" had ended.
      nav->Focus(c.widget);
      nav->Move(d);
      std::cout << " " << n << "=" << (nav->focused() ? nav->focused()->gameObject().name : "-");
    }
    std::cout << "\n";
  }
}
