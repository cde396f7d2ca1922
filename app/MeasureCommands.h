// Playscript commands that measure what a player feels: how long a scene takes from the moment
// it is asked for until it is on screen, and how long whole frames take. They print figures and
// check nothing; scripts/measure.sh reads them.
#pragma once

namespace bk {
class Driver;
void RegisterMeasureCommands(Driver& driver);
}  // namespace bk
