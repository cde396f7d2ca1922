// Input state as game code sees it inside Runtime::Step: edge flags for one step, the named
// axes, pointer lock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"

namespace bk {
namespace {

// Reads the input from inside Update, as game code does.
class Reader : public Behaviour {
 public:
  std::function<void(Input&)> read;

 protected:
  void Update() override {
    if (read) read(runtime().Service<Input>());
  }
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.log().SetEcho(false);
    reader = rt.CreateObject("Reader")->AddComponent<Reader>();
  }
  Input& input() { return rt.Service<Input>(); }
  // Runs one step, returning what `read` found during it.
  template <class T>
  T During(std::function<T(Input&)> read) {
    T out{};
    reader->read = [&](Input& in) { out = read(in); };
    rt.Step();
    reader->read = nullptr;
    return out;
  }
  Runtime rt;
  Reader* reader = nullptr;
};

struct Edges {
  bool down, held, up;
  bool operator==(const Edges&) const = default;
};

TEST_F(InputTest, PressesAndReleasesLastOneStep) {
  auto edges = [](Input& in) { return Edges{in.GetKeyDown(Key::Space), in.GetKey(Key::Space), in.GetKeyUp(Key::Space)}; };
  input().SetKey(Key::Space, true);
  EXPECT_EQ(During<Edges>(edges), (Edges{true, true, false}));
  input().SetKey(Key::Space, true);  // key repeat
  EXPECT_EQ(During<Edges>(edges), (Edges{false, true, false}));
  input().SetKey(Key::Space, false);
  EXPECT_EQ(During<Edges>(edges), (Edges{false, false, true}));
  EXPECT_EQ(During<Edges>(edges), (Edges{false, false, false}));
  // A tap fed between two steps is still one press and one release.
  input().SetKey(Key::Space, true);
  input().SetKey(Key::Space, false);
  EXPECT_EQ(During<Edges>(edges), (Edges{true, false, true}));
  // Losing focus releases what is held, with a release edge.
  input().SetKey(Key::Space, true);
  input().SetMouseButton(MouseButton::Left, true);
  rt.Step();
  input().ReleaseAll();
  EXPECT_EQ(During<Edges>(edges), (Edges{false, false, true}));
  EXPECT_FALSE(input().GetMouseButton(MouseButton::Left));
  EXPECT_FALSE(input().GetKeyDown(Key::None)) << "out-of-range keys read as never pressed";
}

TEST_F(InputTest, MovementAxesRampAndSnapWhileRawIsImmediate) {
  auto horizontal = [](Input& in) { return in.GetAxis("Horizontal"); };
  input().SetKey(Key::D, true);
  EXPECT_NEAR(During<float>(horizontal), 0.05f, 1e-5f);  // 3 units/s for one 1/60 s step
  EXPECT_EQ(input().GetAxisRaw("Horizontal"), 1.f);
  for (int i = 0; i < 30; ++i) rt.Step();
  EXPECT_EQ(During<float>(horizontal), 1.f);
  input().SetKey(Key::D, false);
  input().SetKey(Key::LeftArrow, true);
  EXPECT_NEAR(During<float>(horizontal), -0.05f, 1e-5f) << "reversing snaps through zero";
  input().SetKey(Key::LeftArrow, false);
  for (int i = 0; i < 30; ++i) rt.Step();
  EXPECT_EQ(During<float>(horizontal), 0.f);

  // The left stick wins when pushed further than the keys; its dead zone reads as zero.
  input().SetGamepadConnected(true);
  input().SetGamepadAxis(GamepadAxis::LeftY, 0.1f);
  EXPECT_EQ(input().GetAxis("Vertical"), 0.f);
  input().SetGamepadAxis(GamepadAxis::LeftY, 1.f);
  EXPECT_EQ(input().GetAxis("Vertical"), 1.f);
  input().SetGamepadAxis(GamepadAxis::LeftY, std::nanf(""));
  EXPECT_EQ(input().GetAxis("Vertical"), 1.f) << "NaN from a driver is ignored";
  input().SetGamepadConnected(false);
  EXPECT_EQ(input().GetAxis("Vertical"), 0.f);
}

TEST_F(InputTest, MouseAxesCountOnlyWhileLockedAndForOneStep) {
  auto look = [](Input& in) { return glm::vec2(in.GetAxis("Mouse X"), in.GetAxis("Mouse Y")); };
  input().AddMouseDelta({30, 10});
  EXPECT_EQ(During<glm::vec2>(look), glm::vec2(0.f));
  input().SetPointerLocked(true);
  EXPECT_FALSE(input().cursorVisible()) << "a locked pointer hides the cursor";
  input().AddMouseDelta({30, 10});
  input().AddMouseDelta({-10, 10});  // several OS events before one step add up
  const glm::vec2 moved = During<glm::vec2>(look);
  EXPECT_FLOAT_EQ(moved.x, 2.f);
  EXPECT_FLOAT_EQ(moved.y, -2.f) << "moving the mouse down looks down";
  EXPECT_EQ(During<glm::vec2>(look), glm::vec2(0.f));
  input().SetPointerLocked(false);
  EXPECT_TRUE(input().cursorVisible());

  EXPECT_EQ(input().GetAxis("Fire9"), 0.f);
  EXPECT_EQ(input().GetAxis("Fire9"), 0.f);
  int lines = 0;
  for (const LogLine& l : rt.log().Lines()) lines += l.text.find("Fire9") != std::string::npos;
  EXPECT_EQ(lines, 1) << "an unknown axis is logged once";
}

TEST(KeyNameTest, NamesRoundTrip) {
  for (int i = 1; i < kKeyCount; ++i) EXPECT_EQ(KeyFromName(KeyName(static_cast<Key>(i))), static_cast<Key>(i));
  EXPECT_EQ(KeyFromName("escape"), Key::Escape);
  EXPECT_EQ(KeyFromName("NoSuchKey"), Key::None);
}

}  // namespace
}  // namespace bk
