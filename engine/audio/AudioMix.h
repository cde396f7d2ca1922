// Mixing what the audio model plays into samples, for checks without a speaker: a recording of
// the next seconds of play as the listener would hear it (mono, 44.1 kHz), its loudness, and a
// WAV file of it to listen to later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bk {

class Audio;

struct AudioMixStats {
  double peak = 0;   // largest absolute sample, 1 = full scale (above 1 the mix clips)
  double rms = 0;    // root mean square, full scale 1
  int64_t clipped = 0;  // samples past full scale before they were limited
};

class AudioMix {
 public:
  // Adds one fixed step of what `audio` plays now. Call after the frame ran: each voice has
  // then advanced by the step, so the step just heard ends at its position.
  void AddStep(const Audio& audio, double stepSeconds);
  const std::vector<float>& Samples() const { return samples_; }
  AudioMixStats Stats() const;
  // 16-bit mono PCM; false when the file cannot be written.
  bool WriteWav(const std::string& path) const;

 private:
  std::vector<float> samples_;  // full scale 1, not limited
};

}  // namespace bk
