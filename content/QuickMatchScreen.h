// The quick-match screen's panel of the main menu ("QuickMatchlevels"), built hidden.
#pragma once

namespace bk {
class GameObject;
class Runtime;
}  // namespace bk

class QuickMatchlevels;

namespace content {
QuickMatchlevels* BuildQuickMatchScreen(bk::Runtime& rt, bk::GameObject* canvas);
}  // namespace content
