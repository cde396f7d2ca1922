// Pressed against a door or a wall, the player's body keeps the camera's near plane off it: no
// corner of the near plane ever reaches into solid geometry, whichever way the player looks.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Content.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/state/CommonInfo.h"
#include "kit/Layers.h"
#include "kit/player/LookCamera.h"
#include "kit/player/PlayerController.h"
#include "kit/player/PlayerInput.h"
#include "tests/support/TestSupport.h"

namespace {

// Whether a line from the camera to any corner of its near plane meets something solid.
bool NearPlaneInGeometry(bk::Runtime& rt, const bk::Camera& cam, float aspect) {
  const bk::Transform& t = cam.gameObject().transform();
  const float h = cam.nearClipPlane * std::tan(glm::radians(cam.fieldOfView * 0.5f));
  const glm::vec3 eye = t.position();
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f}) {
      const glm::vec3 corner = eye + t.forward() * cam.nearClipPlane + t.right() * (sx * h * aspect) + t.up() * (sy * h);
      const float d = glm::distance(eye, corner);
      if (rt.Service<bk::PhysicsWorld>().Raycast(eye, (corner - eye) / d, d, bk::LayerBit(kit::layers::kDefault))) return true;
    }
  return false;
}

TEST(CameraClearanceTest, PressedAgainstADoorOrAWallTheNearPlaneStaysOut) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  CommonInfo::ResetToProcessDefaults();
  CommonInfo::levelToLoad = 4;  // a chapter with a door across the way to its goal
  content::RegisterScenes(rt);
  rt.LoadSceneAsync(content::kStoryScene);
  rt.Step();
  auto* player = rt.FindObject("Player")->GetComponent<kit::PlayerController>();
  auto* cam = player->cameraTransform->gameObject().GetComponent<bk::Camera>();
  bk::GameObject* door = rt.FindObject("door0");
  ASSERT_NE(door, nullptr);
  const float wide = 2400.f / 1080.f;  // the widest phone screen the game lays out for
  const glm::vec3 d = door->transform().position();
  struct Case {
    const char* what;
    glm::vec3 from;  // where the player starts walking, feet
    float yaw;       // the way it walks and looks
  };
  // The door runs along x; the chapter's outer walls bound it left and right.
  for (const Case& c : {Case{"into the door", {d.x, 0.f, d.z + 3.f}, 180.f}, Case{"into the side wall", {d.x, 0.f, d.z + 2.f}, 270.f},
                        Case{"into the other wall", {d.x, 0.f, d.z + 2.f}, 90.f}}) {
    SCOPED_TRACE(c.what);
    player->Teleport(c.from);
    player->look->SetLook(c.yaw, 0.f);
    for (int frame = 0; frame < 60 * 4; ++frame) {
      player->input->frame.move = {0.f, 1.f};
      // Turning and looking up and down while pressed there, as a player does.
      if (frame > 120) player->look->SetLook(c.yaw + 50.f * std::sin(frame * 0.1f), 30.f * std::sin(frame * 0.07f));
      rt.Step();
      if (frame > 30) {
        ASSERT_FALSE(NearPlaneInGeometry(rt, *cam, wide)) << "at frame " << frame;
      }
    }
  }
  CommonInfo::ResetToProcessDefaults();
}

}  // namespace
