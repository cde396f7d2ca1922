// Which bodies are inside which trigger volumes, and the enter/exit calls when that changes.
// Enter and exit come exactly once per (volume, body): a pair that never reported its enter
// reports no exit, and every call goes out after the bookkeeping is done, so a callback may
// disable, deactivate or create colliders freely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace bk::detail {

struct PhysBody;

class TriggerPairs {
 public:
  struct Overlap {
    PhysBody* trigger;
    PhysBody* other;
  };
  // The overlaps seen after a step (any order, repeats allowed): new ones enter, missing ones exit.
  void Update(const std::vector<Overlap>& current);
  // A body leaves the world: its pairs end now, with exits for those that had entered.
  void RemoveBody(const PhysBody& body);
  // Forgets everything without calls (the world is being torn down).
  void Clear() { pairs_.clear(); }
  size_t size() const { return pairs_.size(); }

 private:
  struct Pair {
    PhysBody* trigger;
    PhysBody* other;
    bool entered;
  };
  static uint64_t Key(const PhysBody& trigger, const PhysBody& other);
  std::map<uint64_t, Pair> pairs_;
};

}  // namespace bk::detail
