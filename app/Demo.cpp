// The demo's route through the game, written as a playscript so it runs through exactly the
// same steps a test does.
#include "app/Demo.h"

#include "app/Driver.h"

namespace bk {
namespace {
// One command per line, run top to bottom, with each leg starting from the main menu the previous
// one returned to. The opening checks need a profile that holds neither Coins nor
// SModeSlevelReachedsinglePlayer, so a second run on the same profile stops there once chapter 1
// has been won. Later checks rest on earlier wins: the lock on chapter 2 is expected to be gone
// because autopilot-goal has just finished chapter 1. The numbers after the autopilot commands are
// time limits in seconds, and a leg that overruns its limit fails the whole run.
constexpr const char* kDemoScript = R"(
echo "demo: the splash shows for three seconds of game time"
expect-scene Splash
wait-scene MainMenu 5
echo "demo: main menu; opening the story screen"
click //OpenStoryModeLevels
expect-active //StoryModeLevels//contentParent/0/lock false
echo "demo: profile before: Coins, story progress"
expect-profile Coins absent
expect-profile SModeSlevelReachedsinglePlayer absent
echo "demo: chapter 1"
click //StoryModeLevels//contentParent/0
wait-scene StoryMode
echo "demo: the autopilot walks the navmesh to the goal and fights what it meets"
autopilot-goal 180
expect-active //gameWinPanel true
expect-timescale 0
echo "demo: won; the reward and the unlocked chapter are in the profile"
expect-profile SModeSlevelReachedsinglePlayer 1
print-profile Coins
print-profile Gems
echo "demo: the interstitial shown before the win panel, closed as soon as it allows"
ad-dismiss
click //gameWinPanel//Home
wait-scene MainMenu
click //OpenStoryModeLevels
expect-active //StoryModeLevels//contentParent/1/lock false
echo "demo: back home with chapter 2 unlocked"
echo "demo: the team modes in the arena, each played until it is decided"
click //FreeForAllButtonClick
wait-scene TDMMode
autopilot-match 600
ad-dismiss
click-shown //UiManager//Home
wait-scene MainMenu
click //OpenStoryModeLevels
click //GunGameButtonClick
wait-scene TDMMode
autopilot-match 600
ad-dismiss
click-shown //UiManager//Home
wait-scene MainMenu
click //OpenStoryModeLevels
click //TDMButtonClick
wait-scene TDMMode
echo "demo: team deathmatch: friendly bots fight beside the player"
autopilot-match 900
ad-dismiss
click-shown //UiManager//Home
wait-scene MainMenu
echo "demo: back home after the team matches"
echo "demo: quick match, arcade, normal rules: the last soldier down wins"
click //OpenQuickMatchlevels
click //QuickMatchlevels//contentParent/0
wait-scene QuickMatch
autopilot-goal 150
expect-profile QmodelevelReachedsinglePlayerquickModenormal 1
ad-dismiss
click //gameWinPanel//Home
wait-scene MainMenu
echo "demo: quick match, zombies against the clock"
click //OpenZombieMode
click //TimerMode
click //QuickMatchlevels//contentParent/0
wait-scene QuickMatch
autopilot-goal 90
expect-profile QmodelevelReachedsinglePlayerzombieModetimerMode 1
ad-dismiss
click //gameWinPanel//Home
wait-scene MainMenu
echo "demo: quick match, bomb rules: defuse the charge"
click //OpenQuickMatchlevels
click //BombMode
click //QuickMatchlevels//contentParent/0
wait-scene QuickMatch
autopilot-goal 150
expect-profile QmodelevelReachedsinglePlayerquickModebomb 1
ad-dismiss
click //gameWinPanel//Home
wait-scene MainMenu
click //OpenQuickMatchlevels
click //BombMode
expect-active //QuickMatchlevels//contentParent/1/lock false
echo "demo: back home with level 2 of bomb rules unlocked"
)";
}  // namespace

// The whole script is validated before its first command runs, so the driver must already have the
// commands added by other layers, such as autopilot-goal and ad-dismiss; if one is not registered,
// this returns 2 and nothing is played. The name "demo" prefixes the line number in failure
// messages.
int RunDemo(Driver& driver) { return driver.RunText(kDemoScript, "demo"); }

}  // namespace bk
