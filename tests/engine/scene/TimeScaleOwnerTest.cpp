// The time-scale owner's one rule over named requests.
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/scene/TimeScaleOwner.h"

namespace {

// Runs each table row on its own runtime: the requests go to the owner in order, and the resulting
// scale is read from the runtime's time. A second part sends invalid scales and expects the
// default to stand.
TEST(TimeScaleOwnerRule, AnyHoldStopsTimeElseTheSlowestEffectElseOne) {
  struct Case {
    std::vector<std::pair<const char*, float>> requests;
    float scale;
  };
  // The default of 1 does not compete with requests: 2 alone gives 2, while 2 with 0.3 gives 0.3.
  const Case cases[] = {
      {{}, 1.f},
      {{{"slow motion", 0.3f}}, 0.3f},
      {{{"slow motion", 0.3f}, {"pause", 0.f}}, 0.f},
      {{{"developer", 2.f}}, 2.f},
      {{{"developer", 2.f}, {"slow motion", 0.3f}}, 0.3f},
      {{{"pause", 0.f}, {"pause", 1.f}}, 1.f},  // a name asks once: its latest request stands
  };
  for (const Case& c : cases) {
    bk::Runtime rt;
    rt.log().SetEcho(false);
    auto& owner = rt.Service<bk::TimeScaleOwner>();
    for (auto [name, scale] : c.requests) owner.Request(name, scale);
    // Read before any step, so a request must take effect at once, not at the next frame.
    EXPECT_EQ(rt.time.timeScale, c.scale) << c.requests.size() << " requests";
    rt.Step();
    EXPECT_EQ(rt.time.timeScale, c.scale) << "the frame's resolution agrees";
  }
  bk::Runtime rt;
  rt.log().SetEcho(false);
  rt.Service<bk::TimeScaleOwner>().Request("pause", -1.f);
  rt.Service<bk::TimeScaleOwner>().Request("pause", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(rt.time.timeScale, 1.f) << "a negative or NaN scale is refused";
  EXPECT_TRUE(rt.log().Contains("ignored"));
}

}  // namespace
