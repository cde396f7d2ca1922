// The desktop's answers to what the game asks of the system. URLs go to the user's browser
// through `xdg-open` (started directly, the URL one argument, never through a shell; web
// URLs only). The share sheet is an in-game overlay (drawn by the window host) that holds
// the focus until the player closes it. Every request is also recorded, as headless runs do,
// so scripts can check them in a rendering run too.
#pragma once

#include <string>

#include "engine/platform/Platform.h"

namespace bk {
class Log;
}

namespace bk::sdl {

class DesktopPlatform : public RecordingPlatform {
 public:
  // `launch` false records URLs without starting anything (offscreen runs have nobody to
  // show a browser to). `opener` is the program given the URL.
  explicit DesktopPlatform(Log& log, bool launch = true, std::string opener = "xdg-open");

  bool OpenUrl(const std::string& url) override;
  void Share(const ShareIntent& intent) override;
  void Quit() override;

  // The share sheet on screen, or null.
  const ShareIntent* shownShare() const { return shareOpen && !shares.empty() ? &shares.back() : nullptr; }
  // The player closed the sheet; the focus returns if the window has it.
  void CloseShareSheet();
  void CloseShare() override { CloseShareSheet(); }
  // The window gained or lost the system's focus. The game hears focus only while the window
  // has it and no sheet is up.
  void SetWindowFocus(bool focused);
  bool windowFocused() const { return windowFocus_; }

 private:
  bool Launch(const std::string& url);

  Log& log_;
  bool launch_;
  std::string opener_;
  bool windowFocus_ = true;
};

}  // namespace bk::sdl
