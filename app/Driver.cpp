// Running playscripts.
#include "app/Driver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/ObjectPath.h"
#include "engine/platform/FrameHost.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"

namespace bk {

// Keeps references to the runtime, host and stream, which must therefore outlive the driver. The
// built-ins go in first, so a command registered later under the same name replaces the built-in.
Driver::Driver(Runtime& runtime, FrameHost& host, std::ostream& out) : rt_(runtime), host_(host), out_(out) {
  RegisterBuiltins();
}

// Moving from `command` while also reading its name is fine here: std::move is just a cast, and
// the map has looked up or created the entry before the assignment empties the source.
void Driver::Register(Command command) { commands_[command.name] = std::move(command); }

int Driver::RunFile(const std::string& path) {
  // The error_code overload does not throw; a path that cannot be examined counts as no folder and
  // goes on to the open below, which reports it.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    // A folder opens as a stream on Linux and reads as nothing: that must not pass as a script.
    out_ << path << ": is a folder, not a script\n";
    return 2;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out_ << path << ": cannot read the script\n";
    return 2;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return RunText(buffer.str(), path);
}

// Reads args[0] unchecked, so a parsed line must hold at least the command name. The order
// matters: the count is checked before c.validate, which lets validators index the required
// arguments.
std::string Driver::Validate(const ScriptLine& line) const {
  const std::string& name = line.args[0];
  auto it = commands_.find(name);
  if (it == commands_.end()) return "unknown command '" + name + "'";
  const Command& c = it->second;
  const int n = static_cast<int>(line.args.size()) - 1;
  if (n < c.minArgs || n > c.maxArgs) return "wrong number of arguments; usage: " + c.usage;
  if (c.validate) {
    std::string err = c.validate(line.args);
    if (!err.empty()) return err + "; usage: " + c.usage;
  }
  return {};
}

std::string Driver::Check(const std::string& text) const {
  const ParsedScript script = ParseScript(text);
  if (!script.error.empty()) return "line " + std::to_string(script.errorLine) + ": " + script.error;
  for (const ScriptLine& line : script.lines)
    if (std::string err = Validate(line); !err.empty()) return "line " + std::to_string(line.number) + ": " + err;
  return {};
}

int Driver::RunText(const std::string& text, const std::string& sourceName) {
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is not a command.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  const bool bom = std::string_view(text).substr(0, kBom.size()) == kBom;
  ParsedScript script = ParseScript(bom ? text.substr(kBom.size()) : text);
  if (!script.error.empty()) {
    out_ << sourceName << ":" << script.errorLine << ": malformed line: " << script.error << "\n";
    return 2;
  }
  // Reject a malformed script before any of it runs.
  for (const ScriptLine& line : script.lines) {
    std::string err = Validate(line);
    if (!err.empty()) {
      out_ << sourceName << ":" << line.number << ": malformed line: " << err << "\n  " << line.text << "\n";
      return 2;
    }
  }
  int passed = 0;
  for (const ScriptLine& line : script.lines) {
    const Command& c = commands_.at(line.args[0]);
    if (verbose) out_ << "> " << line.text << "\n";
    if (onCommand) onCommand(line.text);
    Result r = c.run(*this, line.args);
    // Runs even when the command itself passed, and its message then replaces that result, so a
    // divergence is reported against the command after which it was noticed.
    if (abortCheck)
      if (std::string why = abortCheck(); !why.empty()) r = Result::Fail(why);
    if (!r.ok) {
      out_ << sourceName << ":" << line.number << ": FAILED: " << line.text << "\n  " << r.message << "\n";
      out_ << passed << " passed, 1 failed\n";
      return 1;
    }
    if (c.isCheck) ++passed;
    // Tested after the last command too, so a script whose final line makes the game quit still
    // ends with exit code 1.
    if (rt_.platform().quitRequested) {
      // The window was closed (or the game asked to quit): nothing left to drive.
      out_ << sourceName << ":" << line.number << ": the game quit; the script stops here\n";
      out_ << passed << " passed, 1 failed\n";
      return 1;
    }
  }
  out_ << passed << " passed, 0 failed\n";
  return 0;
}

void Driver::RunFrames(int64_t count) {
  for (int64_t i = 0; i < count && !rt_.platform().quitRequested; ++i) host_.Frame();
}

// Tests `done` once more than it runs frames: a 10 s timeout gives 600 frames and up to 601 tests,
// so a condition met by the last frame still counts. With a timeout of 0 it is tested once and no
// frame runs.
bool Driver::RunUntil(const std::function<bool()>& done, double timeoutSeconds) {
  const int64_t limit = FramesFor(timeoutSeconds);
  for (int64_t i = 0; i <= limit; ++i) {
    if (done()) return true;
    if (i < limit) host_.Frame();
  }
  return false;
}

std::vector<GameObject*> Driver::Find(const std::string& path) {
  std::string err;
  auto parsed = ObjectPath::Parse(path, &err);
  if (!parsed) return {};
  return parsed->Match(rt_);
}

GameObject* Driver::FindOne(const std::string& path, std::string* error) {
  auto found = Find(path);
  if (found.size() == 1) return found[0];
  if (error) {
    if (found.empty())
      *error = "no object matches " + path;
    else
      *error = std::to_string(found.size()) + " objects match " + path + " where one is needed";
  }
  return nullptr;
}

std::string Driver::ShortNumber(double v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

// The whole string must be consumed, so "5s" fails, and infinities, NaN and overflowing input such
// as "1e999" are refused by isfinite. On failure *value is left alone, which callers use to keep a
// default.
bool Driver::IsNumber(const std::string& s, double* value) {
  if (s.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  if (value) *value = v;
  return true;
}

bool Driver::IsInt(const std::string& s, long long* value) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
  // otherwise reject a good number.
  errno = 0;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (end != s.c_str() + s.size() || errno == ERANGE) return false;
  if (value) *value = v;
  return true;
}

bool Driver::IsDuration(const std::string& s, double* value) {
  double v = 0;
  if (!IsNumber(s, &v) || v < 0 || v > kMaxSeconds) return false;
  if (value) *value = v;
  return true;
}

std::string Driver::CheckDuration(const std::string& s) {
  if (IsDuration(s)) return {};
  if (!IsNumber(s)) return "'" + s + "' is not a number";
  return "'" + s + "' is not a time from 0 to " + std::to_string(static_cast<long long>(kMaxSeconds)) + " seconds";
}

int64_t Driver::FramesFor(double seconds) {
  // Clamped before the conversion: a double past int64's range has no defined integer value.
  if (!(seconds > 0)) return 0;
  // Rounds up to whole frames: 0.11 s is 6.6 steps and gives 7. The small subtraction absorbs
  // floating-point error, so a quotient of 6.0000000001 gives 6 rather than an extra frame.
  return static_cast<int64_t>(std::ceil(std::min(seconds, kMaxSeconds) / Time::kStep - 1e-6));
}

std::string Driver::CheckFrames(const std::string& s, int64_t least) {
  long long v = 0;
  if (IsInt(s, &v) && v >= least && v <= kMaxFrames) return {};
  return "'" + s + "' is not a number of frames from " + std::to_string(least) + " to " + std::to_string(kMaxFrames);
}

std::string Driver::CheckPath(const std::string& s) {
  std::string err;
  return ObjectPath::Parse(s, &err) ? std::string() : err;
}

}  // namespace bk
