// Fuzz target: the playscript front end (splitting, quoting, every command's argument checks).
// Nothing runs; a script that passes the checks must also be one the driver would accept.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/AdCommands.h"
#include "app/Autopilot.h"
#include "app/Driver.h"
#include "app/GameCommands.h"
#include "app/InspectCommands.h"
#include "app/NpcCommands.h"
#include "engine/platform/FrameHost.h"
#include "engine/scene/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  struct Rig {
    bk::Runtime rt;
    bk::HeadlessHost host{rt};
    std::ostringstream out;
    bk::Driver driver{rt, host, out};
    Rig() {
      rt.log().SetEcho(false);
      bk::RegisterGameCommands(driver);
      bk::RegisterNpcCommands(driver);
      bk::RegisterAutopilotCommands(driver);
      bk::RegisterAdCommands(driver);
      bk::RegisterInspectCommands(driver);
    }
  };
  static Rig rig;
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)rig.driver.Check(text);
  return 0;
}
