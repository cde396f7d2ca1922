// The platform log: every line the game writes, echoed to stderr where the game runs (developer
// lines only when asked for) and appended to a log file when one is set, with the most recent
// lines kept in memory for scripts to assert on. Memory stays bounded however long
// the game runs: only a window of recent lines is kept, and a line repeating over and over is
// written a few times, then only counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace bk {

// Debug: developer lines (a goal reached, a countdown's seconds, a level's progress key) that a
// player has no use for on the terminal; they go to the file and the window, and to stderr
// only when verbose.
enum class LogLevel { Info, Warning, Error, Debug };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static constexpr size_t kWindow = 4096;       // lines kept for Lines() and Contains()
  static constexpr int kRepeatsWritten = 5;     // identical lines written before they are only counted
  static constexpr int kRepeatSummaryEvery = 1000;  // then one summary line per this many

  void Write(LogLevel level, std::string text);
  void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
  void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
  void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }
  void Debug(std::string text) { Write(LogLevel::Debug, std::move(text)); }

  // The most recent lines, oldest first (at most kWindow).
  const std::deque<LogLine>& Lines() const { return lines_; }
  // True when any line of the window contains `needle`.
  bool Contains(std::string_view needle) const;
  // Lines written at each level since start, suppressed repeats included.
  int64_t Count(LogLevel level) const { return counts_[static_cast<int>(level)]; }
  // Echo new lines to stderr (on by default; tests switch it off to keep output readable).
  void SetEcho(bool echo) { echo_ = echo; }
  // Echo developer lines to stderr too (off by default).
  void SetVerbose(bool verbose) { verbose_ = verbose; }
  // Append every line, at every level, to this file from now on (empty: no file). False, with a
  // warning, when it cannot be opened; the log goes on without it.
  bool SetFile(const std::string& path);

  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  ~Log();

 private:
  void Keep(LogLevel level, std::string text);

  std::deque<LogLine> lines_;
  std::unordered_map<std::string, int64_t> seen_;  // times each recent text was written
  int64_t counts_[4] = {0, 0, 0, 0};
  bool echo_ = true;
  bool verbose_ = false;
  std::FILE* file_ = nullptr;
};

}  // namespace bk
