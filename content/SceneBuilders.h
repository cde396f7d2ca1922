// One builder per scene; each lives in its own file.
#pragma once

namespace bk {
class Runtime;
class Scene;
}  // namespace bk

namespace content {
void BuildSplash(bk::Runtime& rt, bk::Scene& scene);
void BuildMainMenu(bk::Runtime& rt, bk::Scene& scene);
void BuildStoryMode(bk::Runtime& rt, bk::Scene& scene);
void BuildQuickMatch(bk::Runtime& rt, bk::Scene& scene);
void BuildKitRange(bk::Runtime& rt, bk::Scene& scene);
}  // namespace content
