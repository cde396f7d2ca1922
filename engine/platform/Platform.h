// What the game asks of the operating system: open a URL, send a share intent, quit, and
// hear about focus. The desktop build implements it over SDL; headless runs record calls.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bk {

struct ShareIntent {
  std::string action;  // e.g. "android.intent.action.SEND"
  std::string type;    // MIME type, e.g. "text/plain"
  std::string subject;
  std::string text;
  std::string chooserTitle;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Opens an http or https URL in the user's browser; anything else is refused (returns false).
  virtual bool OpenUrl(const std::string& url) = 0;
  // Shows the share sheet; focus is lost while it is up and regained when it closes.
  virtual void Share(const ShareIntent& intent) = 0;
  virtual void Quit() = 0;

  bool quitRequested = false;
  // Called with false when the game loses focus and true when it gets it back.
  std::function<void(bool)> onFocusChanged;
  bool hasFocus = true;
  void SetFocus(bool focused);

  // True for URLs the platform may hand to a browser: http:// or https:// followed by a host,
  // with no control characters or spaces.
  static bool IsWebUrl(const std::string& url);
};

// Headless stand-in: remembers every request; the share sheet stays "open" until CloseShare.
class RecordingPlatform : public Platform {
 public:
  bool OpenUrl(const std::string& url) override;
  void Share(const ShareIntent& intent) override;
  void Quit() override { quitRequested = true; }
  // The player closes the share sheet (focus comes back).
  virtual void CloseShare();

  std::vector<std::string> openedUrls;
  bool noBrowser = false;  // OpenUrl fails as on a device without a browser
  std::vector<ShareIntent> shares;
  bool shareOpen = false;
};

}  // namespace bk
