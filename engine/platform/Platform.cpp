// Platform helpers and the recording platform.
#include "engine/platform/Platform.h"

namespace bk {

void Platform::SetFocus(bool focused) {
  if (hasFocus == focused) return;
  // Stored before the callback runs, so a handler that reads hasFocus sees the new value.
  hasFocus = focused;
  if (onFocusChanged) onFocusChanged(focused);
}

bool Platform::IsWebUrl(const std::string& url) {
  std::string rest;
  if (url.rfind("https://", 0) == 0)
    rest = url.substr(8);
  else if (url.rfind("http://", 0) == 0)
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest[0] == '/') return false;
  // Unsigned, so UTF-8 bytes from 0x80 up cannot turn negative and be refused as control
  // characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool RecordingPlatform::OpenUrl(const std::string& url) {
  if (!IsWebUrl(url) || noBrowser) return false;
  openedUrls.push_back(url);
  return true;
}

void RecordingPlatform::Share(const ShareIntent& intent) {
  shares.push_back(intent);
  shareOpen = true;
  SetFocus(false);
}

void RecordingPlatform::CloseShare() {
  // Without a sheet open, closing must not restore focus lost for another reason.
  if (!shareOpen) return;
  shareOpen = false;
  SetFocus(true);
}

}  // namespace bk
