// A list of callbacks fired together: button clicks, value changes, game events.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace bk {

template <class... Args>
class Signal {
 public:
  using Fn = std::function<void(Args...)>;
  void AddListener(Fn fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  // Listeners added while firing run from the next Invoke on.
  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& fn : snapshot) fn(args...);
  }

 private:
  std::vector<Fn> listeners_;
};

}  // namespace bk
