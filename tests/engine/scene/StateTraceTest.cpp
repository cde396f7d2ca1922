// The state trace: every field as exact text, a line only where it changed since the last
// digest, the trace-only details never hashed, and the digest the same whether traced or not.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/StateHash.h"

namespace {

using V = std::vector<std::string>;

bool Has(const V& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

TEST(StateTrace, WritesWhatChangedExactlyAndHashesNoDetail) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  bk::GameObject* crate = rt.CreateObject("crate");
  rt.CreateObject("wall");
  float speed = 1.f;
  V lines;
  bk::StateHash& hash = rt.Service<bk::StateHash>();
  const uint64_t untraced = hash.Compute();
  hash.trace = [&lines](const std::string& line) { lines.push_back(line); };
  hash.details.push_back([&speed](const auto& line) { line("crate speed" + bk::TraceExact({speed})); });

  // The first trace writes everything.
  EXPECT_EQ(hash.Compute(), untraced);
  EXPECT_TRUE(Has(lines, "frame 0 object wall position 0(0x0p+0) 0(0x0p+0) 0(0x0p+0)"));
  EXPECT_TRUE(Has(lines, "frame 0 crate speed 1(0x1p+0)"));

  struct Case {
    const char* what;
    std::function<void()> change;
    bool hashed;
    V written;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [] {}, false, {}},
      // One ulp apart: the trace tells bits, not rounded figures.
      {"a detail", [&] { speed = 1.00000012f; }, false, {"frame 0 crate speed 1.00000012(0x1.000002p+0)"}},
      {"a position",
       [&] { crate->transform().localPosition.x = 0.5f; },
       true,
       {"frame 0 object crate position 0.5(0x1p-1) 0(0x0p+0) 0(0x0p+0)"}},
      // Lines gone from the end would write nothing: the count says they went.
      {"a detail gone", [&] { hash.details.clear(); }, false, {"frame 0 lines " + std::to_string(lines.size() - 1)}},
  };
  uint64_t before = untraced;
  for (const Case& c : cases) {
    lines.clear();
    c.change();
    const uint64_t now = hash.Compute();
    EXPECT_EQ(now != before, c.hashed) << c.what;
    EXPECT_EQ(lines, c.written) << c.what;
    before = now;
  }
  hash.trace = nullptr;
  EXPECT_EQ(hash.Compute(), before);
}

}  // namespace
