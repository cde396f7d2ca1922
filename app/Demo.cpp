// The demo's route through the game, written as a playscript so it runs through exactly the
// same steps a test does.
#include "app/Demo.h"

#include "app/Driver.h"

namespace bk {
namespace {
constexpr const char* kDemoScript = R"(
echo "demo: the splash shows for three seconds of game time"
expect-scene Splash
wait-scene MainMenu 5
echo "demo: main menu reached"
expect-active //MainMenuTitle true
echo "demo: done"
)";
}  // namespace

int RunDemo(Driver& driver) { return driver.RunText(kDemoScript, "demo"); }

}  // namespace bk
