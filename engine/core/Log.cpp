// The platform log.
#include "engine/core/Log.h"

#include <cstdio>

namespace bk {

namespace {
constexpr size_t kSeenLimit = 4096;  // distinct texts tracked for repeats before starting over
}

void Log::Write(LogLevel level, std::string text) {
  ++counts_[static_cast<int>(level)];
  if (seen_.size() >= kSeenLimit && !seen_.count(text)) seen_.clear();
  const int64_t times = ++seen_[text];
  if (times <= kRepeatsWritten) {
    Keep(level, std::move(text));
  } else if (times % kRepeatSummaryEvery == 0) {
    Keep(level, text + " (written " + std::to_string(times) + " times)");
  }
}

void Log::Keep(LogLevel level, std::string text) {
  if (echo_) {
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", tag, text.c_str());
  }
  if (lines_.size() >= kWindow) lines_.pop_front();
  lines_.push_back({level, std::move(text)});
}

bool Log::Contains(std::string_view needle) const {
  for (const auto& line : lines_)
    if (line.text.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace bk
