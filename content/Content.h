// The game's scenes by name. Everything a scene holds is built here from code and data, so a
// scene is a function of its name.
#pragma once

namespace bk {
class Runtime;
}

namespace content {

inline constexpr const char* kStartScene = "Splash";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kStoryScene = "StoryMode";
inline constexpr const char* kQuickMatchScene = "QuickMatch";

// Registers every scene of the game with the runtime.
void RegisterScenes(bk::Runtime& rt);

}  // namespace content
