// A sound: named mono 16-bit samples at 44.1 kHz, shared by every source that plays it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bk {

struct AudioClip {
  static constexpr int kSampleRate = 44100;  // Hz

  std::string name;
  std::vector<int16_t> samples;  // mono

  double length() const { return static_cast<double>(samples.size()) / kSampleRate; }  // seconds
};

}  // namespace bk
