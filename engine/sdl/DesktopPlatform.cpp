// URL opening without a shell, and the share sheet's focus rules.
#include "engine/sdl/DesktopPlatform.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace bk::sdl {

DesktopPlatform::DesktopPlatform(Log& log, bool launch, std::string opener)
    : log_(log), launch_(launch), opener_(std::move(opener)) {}

bool DesktopPlatform::OpenUrl(const std::string& url) {
  if (!IsWebUrl(url)) {
    log_.Warning("not opening '" + url + "': only http and https addresses go to the browser");
    return false;
  }
  openedUrls.push_back(url);
  if (!launch_) {
    log_.Info("would open " + url + " (offscreen run: no browser)");
    return true;
  }
  return Launch(url);
}

bool DesktopPlatform::Launch(const std::string& url) {
  // argv is built before forking: between fork and exec only async-signal-safe calls.
  std::vector<char*> argv{const_cast<char*>(opener_.c_str()), const_cast<char*>(url.c_str()), nullptr};
  // A close-on-exec pipe tells us whether the exec worked: it closes empty on success and
  // carries errno on failure.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    log_.Error("cannot open " + url + ": pipe failed (" + std::strerror(errno) + ")");
    return false;
  }
  // Fork twice so the opener is adopted by init and never lingers as our zombie.
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    log_.Error("cannot open " + url + ": fork failed (" + std::strerror(errno) + ")");
    return false;
  }
  if (child == 0) {
    close(report[0]);
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      // The browser inherits none of our files (the profile database, the display socket).
      close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
      execvp(argv[0], argv.data());
      const int err = errno;
      (void)!write(report[1], &err, sizeof err);
      _exit(127);
    }
    if (grandchild < 0) {
      const int err = errno;
      (void)!write(report[1], &err, sizeof err);
    }
    _exit(0);
  }
  close(report[1]);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t got;
  while ((got = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (got > 0) {
    log_.Error("cannot open " + url + ": could not start " + opener_ + " (" + std::strerror(err) + ")");
    return false;
  }
  log_.Info("opening " + url + " with " + opener_);
  return true;
}

void DesktopPlatform::Share(const ShareIntent& intent) {
  shares.push_back(intent);
  shareOpen = true;
  log_.Info("share sheet: " + intent.chooserTitle + " — " + intent.subject);
  SetFocus(false);
}

void DesktopPlatform::Quit() { quitRequested = true; }

void DesktopPlatform::CloseShareSheet() {
  if (!shareOpen) return;
  shareOpen = false;
  SetFocus(windowFocus_);
}

void DesktopPlatform::SetWindowFocus(bool focused) {
  windowFocus_ = focused;
  SetFocus(focused && !shareOpen);
}

}  // namespace bk::sdl
