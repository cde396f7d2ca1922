// The last few hundred frame times, for the developer overlay and the frame-time benchmark.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bk::sdl {

class FrameTimes {
 public:
  explicit FrameTimes(size_t capacity = 240) : capacity_(capacity ? capacity : 1) { values_.reserve(capacity_); }

  void Add(float ms) {
    if (values_.size() < capacity_) {
      values_.push_back(ms);
    } else {
      values_[next_] = ms;
    }
    next_ = (next_ + 1) % capacity_;
  }
  // Oldest first.
  std::vector<float> Values() const {
    if (values_.size() < capacity_) return values_;
    std::vector<float> out(values_.begin() + static_cast<std::ptrdiff_t>(next_), values_.end());
    out.insert(out.end(), values_.begin(), values_.begin() + static_cast<std::ptrdiff_t>(next_));
    return out;
  }
  // The p-th percentile (0..100) of what is kept; 0 when empty.
  float Percentile(float p) const {
    if (values_.empty()) return 0.f;
    std::vector<float> sorted = values_;
    std::sort(sorted.begin(), sorted.end());
    const float rank = std::clamp(p, 0.f, 100.f) / 100.f * static_cast<float>(sorted.size() - 1);
    return sorted[static_cast<size_t>(rank + 0.5f)];
  }
  size_t size() const { return values_.size(); }
  size_t capacity() const { return capacity_; }

 private:
  size_t capacity_;
  size_t next_ = 0;
  std::vector<float> values_;
};

}  // namespace bk::sdl
