// A recording of what the player hears, for checks without a speaker: the mix bus of the
// device (AudioBus.h) run step by step beside the game, mono at 44.1 kHz, with its loudness,
// a WAV file of it to listen to later, and each clip's share of it — how loud a sound stands
// over everything else playing while it begins (whether it is heard or masked).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBus.h"

namespace bk {

class Audio;

struct AudioMixStats {
  double peak = 0;       // largest absolute sample heard, 1 = full scale
  double rms = 0;        // root mean square, full scale 1
  int64_t clipped = 0;   // samples heard past full scale (the device would cut them off)
  double inputPeak = 0;  // the largest sum of voices before the limiter
  double minGain = 1;    // the deepest the limiter went (1 = never)
};

// One clip's starts in a recording, each judged over its onset: its first kOnsetSeconds (or
// its whole length when shorter), as heard after the limiter.
struct AudioClipReport {
  std::string clip;   // name, or the pattern it was asked for
  int starts = 0;     // voices of it that began during the recording
  int contested = 0;  // of those, how many began while something else was heard (over kQuiet)
  double peak = 0;    // the loudest onset sample of it alone, full scale 1
  double rms = 0;     // its onsets' rms, alone
  // Over the contested starts: its onset level over the level of everything else in the same
  // samples, in dB (positive: it stands above the rest), in the band of frequencies where it
  // stands out most (lows under 300 Hz, middles, highs over 2 kHz: sounds mask each other
  // within a band). Median and lowest; 0 when none.
  double medianOver = 0;
  double lowestOver = 0;
};

class AudioMix : private AudioBusTap {
 public:
  static constexpr double kOnsetSeconds = 0.1;
  static constexpr double kQuiet = 1e-3;  // rms of a rest too quiet to mask anything (-60 dB)

  // Adds one fixed step of what `audio` plays now. Call after the frame ran: each voice has
  // then advanced by the step, so the step just heard ends at its position.
  void AddStep(const Audio& audio, double stepSeconds);
  const std::vector<float>& Samples() const { return output_; }  // as heard
  AudioMixStats Stats() const;
  // Every clip that began during the recording, by name.
  std::vector<AudioClipReport> Clips() const;
  // The starts of one clip, or of every clip whose name begins with the text before a
  // closing '*' ("footstep*"), taken together. No start: starts 0.
  AudioClipReport Clip(const std::string& pattern) const;
  // 16-bit mono PCM; false when the file cannot be written.
  bool WriteWav(const std::string& path) const;

 private:
  struct Start {
    std::string clip;
    int64_t at = 0;              // input sample of its first sample
    size_t onsetLength = 0;      // samples judged
    std::vector<float> onset;    // its own samples over the onset, before the limiter
  };
  static constexpr size_t kBands = 3;
  struct Judged {
    double energy = 0, restEnergy = 0, peak = 0;
    double band[kBands] = {}, restBand[kBands] = {};
    size_t samples = 0;
  };
  void OnVoice(uint64_t id, const AudioClip& clip, int64_t clipPos, const float* samples, int count) override;
  void OnBlock(const float* input, const float* output, const float* gain, int count) override;
  Judged Judge(const Start& s) const;
  void SplitInput() const;  // bands_ of input_
  AudioClipReport Report(const std::string& name, const std::vector<const Start*>& starts) const;

  AudioBus bus_;
  AudioBusState state_;
  std::vector<float> input_;   // sums of voices, before the limiter
  std::vector<float> output_;  // what comes out, full scale 1, unclamped
  std::vector<float> gain_;    // gain of each output sample (limiter and volume)
  std::vector<float> block_;   // the step being rendered
  double limiterLow_ = 1;
  mutable std::vector<float> bands_[kBands];
  mutable size_t bandsFor_ = 0;  // input samples bands_ covers
  std::vector<Start> starts_;
  std::unordered_map<uint64_t, size_t> onsets_;  // voice -> its start, while its onset is filling
  std::unordered_set<uint64_t> known_;           // voices seen
};

}  // namespace bk
