// The platform log: every line the game writes, kept for the run (scripts assert on it)
// and echoed to stderr where the game runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bk {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  void Write(LogLevel level, std::string text);
  void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
  void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
  void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

  const std::vector<LogLine>& Lines() const { return lines_; }
  // True when any line since start contains `needle`.
  bool Contains(std::string_view needle) const;
  // Echo new lines to stderr (on by default; tests switch it off to keep output readable).
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  std::vector<LogLine> lines_;
  bool echo_ = true;
};

}  // namespace bk
