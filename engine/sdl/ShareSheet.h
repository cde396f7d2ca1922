// The desktop's share sheet: a dimmed screen with the intent's title, subject and text, a
// copy-to-clipboard button and a close button (Escape closes it too).
#pragma once

namespace bk::sdl {

class DesktopPlatform;

class ShareSheet {
 public:
  // Draws the sheet while one is open; `width`, `height` are the screen in pixels.
  void Draw(DesktopPlatform& platform, float width, float height);
};

}  // namespace bk::sdl
