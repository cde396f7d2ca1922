// The playscript driver: runs a script's commands against the real game, frame by frame at
// the fixed 1/60 s step with no real-time waiting. Layers that add capabilities register more
// commands (Register) — the built-in ones cover time, scenes, widgets, the store, the shared
// state and the log. Exit codes: 0 all passed, 1 an expectation failed, 2 a malformed script.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/Playscript.h"

namespace bk {

class Runtime;
class FrameHost;
class GameObject;

class Driver {
 public:
  struct Result {
    bool ok = true;
    std::string message;  // what was expected and what was found, on failure
    static Result Pass() { return {}; }
    static Result Fail(std::string m) { return {false, std::move(m)}; }
  };
  using Handler = std::function<Result(Driver&, const std::vector<std::string>& args)>;
  // Checks a line's arguments (args[0] is the command) before anything runs; returns an
  // error text for a malformed line, empty when fine.
  using Validator = std::function<std::string(const std::vector<std::string>& args)>;

  struct Command {
    std::string name;
    std::string usage;  // e.g. "wait-scene NAME [TIMEOUT]"
    int minArgs = 0;    // not counting the command itself
    int maxArgs = 0;
    Validator validate;  // optional, after the count check
    Handler run;
    bool isCheck = false;  // counted in "N passed"
  };

  Driver(Runtime& runtime, FrameHost& host, std::ostream& out);
  void Register(Command command);
  const std::map<std::string, Command>& Commands() const { return commands_; }

  int RunFile(const std::string& path);
  // Parses and checks every line without running any: empty when the script would run, else
  // "line N: why" for the first malformed line.
  std::string Check(const std::string& text) const;
  int RunText(const std::string& text, const std::string& sourceName);
  // Echo each command before it runs (the demo narrates this way).
  bool verbose = false;
  // Told of each command line just before it runs (a recording keeps them).
  std::function<void(const std::string& line)> onCommand;
  // Stops the run before the next command, failing it with this message, when set (a replay
  // that has diverged); checked after every command.
  std::function<std::string()> abortCheck;

  // --- for command handlers ---
  Runtime& runtime() { return rt_; }
  FrameHost& host() { return host_; }
  std::ostream& out() { return out_; }
  void RunFrames(int64_t count);
  // Runs frames until `done` holds (checked before each frame) or `timeoutSeconds` of unscaled
  // time pass. Returns whether it held.
  bool RunUntil(const std::function<bool()>& done, double timeoutSeconds);
  std::vector<GameObject*> Find(const std::string& path);
  // Exactly one match, else null with a message saying how many matched.
  GameObject* FindOne(const std::string& path, std::string* error);

  // Argument checks shared by validators.
  static bool IsNumber(const std::string& s, double* value = nullptr);
  // A number as failure messages print it: up to six significant digits.
  static std::string ShortNumber(double v);
  static bool IsInt(const std::string& s, long long* value = nullptr);
  // A length of time a script may ask for: a number of seconds from 0 to kMaxSeconds.
  static constexpr double kMaxSeconds = 1e6;
  static bool IsDuration(const std::string& s, double* value = nullptr);
  static std::string CheckDuration(const std::string& s);  // empty when fine, else why not
  // Whole frames covering `seconds` (at least 0, at most those of kMaxSeconds).
  static int64_t FramesFor(double seconds);
  // A number of frames a script (or a recording) may ask for: the frames of kMaxSeconds.
  static constexpr int64_t kMaxFrames = 60'000'000;
  // Empty when `s` is a whole number of frames from `least` to kMaxFrames, else why not.
  static std::string CheckFrames(const std::string& s, int64_t least = 0);
  static std::string CheckPath(const std::string& s);

 private:
  void RegisterBuiltins();
  std::string Validate(const ScriptLine& line) const;

  Runtime& rt_;
  FrameHost& host_;
  std::ostream& out_;
  std::map<std::string, Command> commands_;
};

}  // namespace bk
