// The listener's mix of the voices, step by step.
#include "engine/audio/AudioMix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/Audio.h"

namespace bk {

void AudioMix::AddStep(const Audio& audio, double stepSeconds) {
  const int count = static_cast<int>(std::lround(stepSeconds * AudioClip::kSampleRate));
  const size_t start = samples_.size();
  samples_.resize(start + static_cast<size_t>(std::max(count, 0)), 0.f);
  if (audio.paused()) return;
  for (const AudioVoice& v : audio.Voices()) {
    if (!v.clip || v.clip->samples.empty()) continue;
    const float gain = audio.Gain(v);
    if (gain <= 0.f) continue;
    const auto& clip = v.clip->samples;
    const int64_t length = static_cast<int64_t>(clip.size());
    // The step just heard ends where the voice stands now.
    int64_t at = static_cast<int64_t>(std::llround(v.elapsed * AudioClip::kSampleRate)) - count;
    for (int i = 0; i < count; ++i, ++at) {
      int64_t idx = at;
      if (v.loop) idx = ((idx % length) + length) % length;
      if (idx < 0 || idx >= length) continue;
      samples_[start + static_cast<size_t>(i)] += gain * static_cast<float>(clip[static_cast<size_t>(idx)]) / 32768.f;
    }
  }
}

AudioMixStats AudioMix::Stats() const {
  AudioMixStats s;
  double sum = 0;
  for (float x : samples_) {
    const double a = std::fabs(x);
    s.peak = std::max(s.peak, a);
    sum += a * a;
    if (a > 1.0) ++s.clipped;
  }
  if (!samples_.empty()) s.rms = std::sqrt(sum / static_cast<double>(samples_.size()));
  return s;
}

namespace {
void Put32(std::FILE* f, uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
void Put16(std::FILE* f, uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
}  // namespace

bool AudioMix::WriteWav(const std::string& path) const {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  Put32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, AudioClip::kSampleRate);
  Put32(f, AudioClip::kSampleRate * 2);
  Put16(f, 2);
  Put16(f, 16);
  std::fwrite("data", 1, 4, f);
  Put32(f, dataBytes);
  for (float x : samples_) {
    // Limited, as a device would: past full scale the wave is cut off (that is the clipping).
    const float limited = std::clamp(x, -1.f, 1.f);
    Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(limited * 32767.f))));
  }
  const bool ok = std::fclose(f) == 0;
  return ok;
}

}  // namespace bk
