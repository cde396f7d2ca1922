// The game's process-wide shared state (CommonInfo: match settings, counters, the pending
// reward) outlives scenes, and so it would outlive a test. Held as a fixture's first member,
// this puts it back at its process-start values before the fixture builds anything and again
// after everything of the fixture is gone, so no test hands its settings to the next.
#pragma once

#include "game/state/CommonInfo.h"

namespace bk::test {

class SharedStateReset {
 public:
  SharedStateReset() { CommonInfo::ResetToProcessDefaults(); }
  ~SharedStateReset() { CommonInfo::ResetToProcessDefaults(); }
  SharedStateReset(const SharedStateReset&) = delete;
  SharedStateReset& operator=(const SharedStateReset&) = delete;
};

}  // namespace bk::test
