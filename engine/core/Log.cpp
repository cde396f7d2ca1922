// The platform log.
#include "engine/core/Log.h"

#include <cstdio>

namespace bk {

namespace {
// Filters repeated lines, then passes the survivors on. Write counts the line by level and by
// text, and hands Keep the first few copies and later a periodic summary. Keep sends it to stderr,
// the file and the window that Contains searches.
constexpr size_t kSeenLimit = 4096;  // distinct texts tracked for repeats before starting over
}

void Log::Write(LogLevel level, std::string text) {
  ++counts_[static_cast<int>(level)];
  // Only a new text triggers the clearing, which restarts every repeat count, so a known line may
  // then be written five more times.
  if (seen_.size() >= kSeenLimit && !seen_.count(text)) seen_.clear();
  const int64_t times = ++seen_[text];
  if (times <= kRepeatsWritten) {
    Keep(level, std::move(text));
  } else if (times % kRepeatSummaryEvery == 0) {
    Keep(level, text + " (written " + std::to_string(times) + " times)");
  }
}

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::SetFile(const std::string& path) {
  if (file_) std::fclose(file_);
  // Must be null before the Warning below, which itself writes to file_ through Keep.
  file_ = nullptr;
  if (path.empty()) return true;
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) {
    Warning("cannot write the log file " + path + "; logging to the terminal only");
    return false;
  }
  std::setvbuf(file_, nullptr, _IOLBF, 0);  // a crash keeps every line written before it
  return true;
}

void Log::Keep(LogLevel level, std::string text) {
  const char* tag = level == LogLevel::Error     ? "error: "
                    : level == LogLevel::Warning ? "warning: "
                    : level == LogLevel::Debug   ? "debug: "
                                                 : "";
  if (echo_ && (level != LogLevel::Debug || verbose_)) std::fprintf(stderr, "%s%s\n", level == LogLevel::Debug ? "" : tag, text.c_str());
  if (file_) std::fprintf(file_, "%s%s\n", tag, text.c_str());
  if (lines_.size() >= kWindow) lines_.pop_front();
  lines_.push_back({level, std::move(text)});
}

bool Log::Contains(std::string_view needle) const {
  for (const auto& line : lines_)
    if (line.text.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace bk
