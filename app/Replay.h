// Recording a run and playing it back: the seed, the start scene, the profile's starting
// values, every frame's outside input (window events, the monkey), the playscript commands
// with the frame each began, and a digest of the game state every few frames. A replay feeds
// the same input at the same frames, runs the same commands, and names the first frame whose
// digest differs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputFeed.h"
#include "engine/store/ProfileStore.h"

namespace bk {

class Runtime;
class Driver;

inline constexpr int kReplayHashEvery = 30;  // frames between state digests

// Adds the game's own state (health, match counters) to the runtime's state digest.
void AddGameStateToHash(Runtime& rt);

struct Recording {
  uint64_t seed = 1;
  std::string scene;
  std::vector<std::pair<std::string, StoreValue>> profile;  // the store as the run began
  std::vector<std::pair<int64_t, InputEvent>> events;       // frame each arrived before, in order
  std::vector<std::pair<int64_t, std::string>> commands;    // frame each began, in order
  std::map<int64_t, uint64_t> hashes;                       // frame -> digest after it
  int64_t endFrame = 0;
  int cutAfterLine = 0;  // the file stopped short (a killed run) after this whole line; 0: complete

  static std::optional<Recording> Load(const std::string& path, std::string* error);
};

class Recorder {
 public:
  // Starts writing at once (header and profile); `ok()` tells whether the file opened.
  Recorder(Runtime& rt, const std::string& path, uint64_t seed, const std::string& scene);
  ~Recorder();  // finishes, if Finish() has not
  bool ok() const;
  // Writes the last frame and closes the file. False when any of it failed to reach the file
  // (a full disk): the error is logged, and the run must not end as a success.
  bool Finish();
  void Attach(Driver& driver);

 private:
  struct State;
  std::shared_ptr<State> state_;  // shared with the runtime's hooks, which outlive us
};

class Replayer {
 public:
  Replayer(Runtime& rt, Recording recording);
  ~Replayer();
  // Writes the recorded starting profile into the (fresh) store; call before the first frame.
  void RestoreProfile();
  // Runs the recording through: its commands (through the driver), then frames up to its end.
  // Returns the exit code: 0 when every digest matched, 1 at the first difference.
  int Run(Driver& driver);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace bk
