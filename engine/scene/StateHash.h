// A digest of the game's state, for replays: two runs that hash alike at a frame are, as far as
// anything a player can see or the game can read goes, in the same state. The engine hashes
// time, the random stream and every object's name, activity and transform; higher layers add
// what they own (health, match counters) as contributors.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bk {

class Runtime;

// Numbers for a state trace, exactly: each " %.9g(%a)", so two runs' lines compare equal only
// when their bits do.
std::string TraceExact(std::initializer_list<double> values);

// FNV-1a over the bytes given, 64 bits.
class StateHasher {
 public:
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) value_ = (value_ ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&v, sizeof v);
  }
  void Add(std::string_view s) {
    Bytes(s.data(), s.size());
    Add(s.size());
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 1469598103934665603ull;
};

class StateHash {
 public:
  explicit StateHash(Runtime& runtime) : runtime_(runtime) {}
  uint64_t Compute() const;
  // Called in order of adding, after the engine's part.
  std::vector<std::function<void(StateHasher&)>> contributors;
  // When set, each Compute also hands over what it hashed as text, one field a line (numbers
  // exactly, in hex floats), each line only when it changed since the last Compute: two runs'
  // traces compared line by line name the first field that differs where their digests do.
  std::function<void(const std::string& line)> trace;
  // Trace only, never hashed: state the digest leaves out (velocities, timers, paths), written
  // with each traced digest, so a difference shows where it starts rather than frames later
  // when it reaches a position. Each writes its lines through the function it is handed.
  std::vector<std::function<void(const std::function<void(const std::string&)>& line)>> details;

 private:
  Runtime& runtime_;
  mutable std::vector<std::string> traced_;  // the last trace's lines, by place
};

}  // namespace bk
