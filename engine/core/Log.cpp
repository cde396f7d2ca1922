// The platform log.
#include "engine/core/Log.h"

#include <cstdio>

namespace bk {

void Log::Write(LogLevel level, std::string text) {
  if (echo_) {
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", tag, text.c_str());
  }
  // The line is stored even with echo off, so Contains still finds it.
  lines_.push_back({level, std::move(text)});
}

// The match is a case-sensitive substring; an empty needle matches once any line exists.
bool Log::Contains(std::string_view needle) const {
  for (const auto& line : lines_)
    if (line.text.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace bk
