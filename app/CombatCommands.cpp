// blast, expect-position.
#include "app/CombatCommands.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "app/Driver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/combat/Explosion.h"

namespace bk {
namespace {

using Args = std::vector<std::string>;
using Result = Driver::Result;

// blast's arguments: X Y Z, then "radius R" and "damage D" in any order.
std::string ParseBlast(const Args& a, glm::vec3* center, kit::BlastSpec* out) {
  // The coordinates sit at a[1] to a[3], after the command name. Driver::Validate checks the
  // argument count before calling the validator, so they are indexed here without a size test.
  glm::vec3 c(0.f);
  for (int i = 0; i < 3; ++i) {
    double v = 0;
    if (!Driver::IsNumber(a[1 + i], &v) || !std::isfinite(v)) return "'" + a[1 + i] + "' is not a coordinate";
    c[i] = static_cast<float>(v);
  }
  kit::BlastSpec blast;
  // Options come as name and value pairs: in `blast 1 2 3 damage 50` the name is a[4] and the
  // value a[5]. A trailing name without a value is refused because i + 1 reaches a.size(); a
  // repeated option keeps the last value given.
  for (size_t i = 4; i < a.size(); i += 2) {
    double v = 0;
    if (a[i] != "radius" && a[i] != "damage") return "'" + a[i] + "' is not radius R or damage D";
    if (i + 1 >= a.size() || !Driver::IsNumber(a[i + 1], &v) || !std::isfinite(v) || v <= 0)
      return a[i] + " needs a number above 0";
    (a[i] == "radius" ? blast.radius : blast.damage) = static_cast<float>(v);
  }
  // Results are written once the whole line has parsed, and either pointer may be null: the
  // validator passes null for both and wants just the error text.
  if (center) *center = c;
  if (out) *out = blast;
  return {};
}

int AxisIndex(const std::string& s) { return s == "x" ? 0 : s == "y" ? 1 : s == "z" ? 2 : -1; }

}  // namespace

void RegisterCombatCommands(Driver& driver) {
  driver.Register({"blast", "blast X Y Z [radius R] [damage D]", 3, 7,
                   [](const Args& a) { return ParseBlast(a, nullptr, nullptr); },
                   [](Driver& d, const Args& a) {
                     glm::vec3 center(0.f);
                     kit::BlastSpec blast;
                     // The validator has already accepted these same arguments, so the returned
                     // error text is dropped.
                     ParseBlast(a, &center, &blast);
                     kit::DamageInfo cause;
                     cause.cause = kit::DamageCause::Explosion;
                     const int hurt = kit::Detonate(d.runtime(), center, blast, cause);
                     d.out() << "blast hurt " << hurt << "\n";
                     return Result::Pass();
                   }});

  Driver::Command position{"expect-position", "expect-position PATH x|y|z <|> V", 4, 4,
                           [](const Args& a) -> std::string {
                             if (std::string e = Driver::CheckPath(a[1]); !e.empty()) return e;
                             // Keeps AxisIndex's -1 away from the handler, which uses the result
                             // directly as a vector index.
                             if (AxisIndex(a[2]) < 0) return "'" + a[2] + "' is not x, y or z";
                             if (a[3] != "<" && a[3] != ">") return "'" + a[3] + "' is not < or >";
                             return Driver::IsNumber(a[4]) ? std::string() : "'" + a[4] + "' is not a number";
                           },
                           [](Driver& d, const Args& a) {
                             std::string err;
                             GameObject* o = d.FindOne(a[1], &err);
                             if (!o) return Result::Fail(err);
                             double want = 0;
                             Driver::IsNumber(a[4], &want);
                             const float at = o->transform().position()[AxisIndex(a[2])];
                             // Both comparisons are strict, so a position equal to V fails either
                             // way. The float is widened to double first: a coordinate stored as
                             // 0.1f is about 0.1000000015 and passes `> 0.1`.
                             const bool ok = a[3] == "<" ? at < want : at > want;
                             if (ok) return Result::Pass();
                             return Result::Fail(a[1] + " " + a[2] + " " + a[3] + " " + a[4] + " expected, found " +
                                                 a[2] + " " + Driver::ShortNumber(at));
                           }};
  // Makes a pass of this command count in the total RunText prints; `blast` leaves it false.
  position.isCheck = true;
  driver.Register(position);
}

}  // namespace bk
