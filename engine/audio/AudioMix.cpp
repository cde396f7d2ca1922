// The recorder: the device's mix bus step by step, and each clip's onsets against the rest.
#include "engine/audio/AudioMix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/Audio.h"

namespace bk {
namespace {

// A second-order Butterworth section (the usual cookbook forms).
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  // The last two inputs and outputs carry the filter from one sample to the next, so a signal
  // needs its own instance, fed in order without gaps.
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  static Biquad Make(double hz, bool high) {
    const double w = 2.0 * 3.14159265358979 * hz / AudioClip::kSampleRate;
    const double alpha = std::sin(w) / std::sqrt(2.0), c = std::cos(w), a0 = 1 + alpha;
    Biquad q;
    // Everything is divided by a0 so the call operator needs no division. At 0 Hz the low-pass
    // passes a signal at gain 1, while the high-pass coefficients sum to zero and block it.
    q.b1 = (high ? -(1 + c) : 1 - c) / a0;
    q.b0 = q.b2 = (high ? (1 + c) : (1 - c)) / 2 / a0;
    q.a1 = -2 * c / a0;
    q.a2 = (1 - alpha) / a0;
    return q;
  }
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must shift before the newest overwrite them.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// Lows (the thump of guns and blasts), middles (voices, knocks) and highs (cracks, dings).
struct BandSplit {
  static constexpr double kLow = 300, kHigh = 2000;  // Hz
  // The middle band chains two filters, a high-pass at kLow and then a low-pass at kHigh, so four
  // separate histories are kept.
  Biquad low = Biquad::Make(kLow, false), midHigh = Biquad::Make(kLow, true), midLow = Biquad::Make(kHigh, false),
         high = Biquad::Make(kHigh, true);
  void operator()(double x, double* out) {
    out[0] = low(x);
    out[1] = midLow(midHigh(x));
    out[2] = high(x);
  }
};

}  // namespace

// Captures the voices and the volume, then renders one block with this object as the tap. The
// capture must come first, because OnBlock reads state_.volume. A step of 1/60 s gives 735
// samples, and a negative step gives none.
void AudioMix::AddStep(const Audio& audio, double stepSeconds) {
  const int count = std::max(0, static_cast<int>(std::lround(stepSeconds * AudioClip::kSampleRate)));
  CaptureBusState(audio, count, &state_);
  bus_.Follow(state_);
  block_.resize(static_cast<size_t>(count));
  bus_.Render(block_.data(), count, this);
  // The input has grown, so the cached bands no longer match it and the next Judge must split
  // again.
  bandsFor_ = 0;
}

// Fills bands_ on demand and keeps it until AddStep resets bandsFor_. The whole input is filtered
// again from its first sample with fresh filters, because their histories are not kept between
// calls.
void AudioMix::SplitInput() const {
  if (bandsFor_ == input_.size() && !input_.empty()) return;
  BandSplit split;
  for (auto& b : bands_) b.resize(input_.size());
  double out[kBands];
  for (size_t i = 0; i < input_.size(); ++i) {
    split(input_[i], out);
    for (size_t b = 0; b < kBands; ++b) bands_[b][i] = static_cast<float>(out[b]);
  }
  bandsFor_ = input_.size();
}

void AudioMix::OnVoice(uint64_t id, const AudioClip& clip, int64_t clipPos, const float* samples, int count) {
  // The insert runs before the position test, so a voice first met in mid-clip is remembered but
  // never counted as a start, even if it later returns to position 0.
  if (known_.insert(id).second && clipPos == 0) {
    Start s;
    s.clip = clip.name;
    // This marks the first sample of the current block only while OnBlock has not yet appended it,
    // so a voice must be reported before its block.
    s.at = static_cast<int64_t>(input_.size());
    s.onsetLength = std::min(clip.samples.size(), static_cast<size_t>(std::lround(kOnsetSeconds * AudioClip::kSampleRate)));
    // An index is stored because starts_ may reallocate as it grows, which would leave a pointer
    // dangling.
    onsets_[id] = starts_.size();
    starts_.push_back(std::move(s));
  }
  auto it = onsets_.find(id);
  if (it == onsets_.end()) return;
  Start& s = starts_[it->second];
  // Never takes more than the onset still lacks. A full onset is 4410 samples, so blocks of 735
  // fill it in six calls; the entry is then erased and later blocks of that voice return early.
  const size_t take = std::min(s.onsetLength - s.onset.size(), static_cast<size_t>(count));
  s.onset.insert(s.onset.end(), samples, samples + take);
  if (s.onset.size() >= s.onsetLength) onsets_.erase(it);
}

void AudioMix::OnBlock(const float* input, const float* output, const float* gain, int count) {
  input_.insert(input_.end(), input, input + count);
  output_.insert(output_.end(), output, output + count);
  // The stored gain includes the volume, but limiterLow_ takes the bare gain, so a low volume
  // setting does not look like limiting.
  for (int i = 0; i < count; ++i) gain_.push_back(gain[i] * state_.volume);
  for (int i = 0; i < count; ++i) limiterLow_ = std::min(limiterLow_, static_cast<double>(gain[i]));
}

// Scans the whole recording at each call, apart from the limiter's minimum, which OnBlock tracks.
// An empty recording leaves the peaks and rms at 0.
AudioMixStats AudioMix::Stats() const {
  AudioMixStats s;
  double sum = 0;
  for (float x : output_) {
    const double a = std::fabs(x);
    s.peak = std::max(s.peak, a);
    sum += a * a;
    if (a > 1.0) ++s.clipped;
  }
  if (!output_.empty()) s.rms = std::sqrt(sum / static_cast<double>(output_.size()));
  for (float x : input_) s.inputPeak = std::max(s.inputPeak, static_cast<double>(std::fabs(x)));
  s.minGain = limiterLow_;
  return s;
}

// Separates one start from the mix by subtraction: the voice's stored samples are taken from the
// summed input, and what remains is everything else. Both parts get the same gain, so their ratio
// reflects what was heard.
AudioMix::Judged AudioMix::Judge(const Start& s) const {
  SplitInput();
  Judged j;
  const auto total = static_cast<int64_t>(input_.size());
  // An onset cut off by the end of the recording is judged on what exists: a start at 44000 in
  // 45000 samples gives 1000.
  const size_t n = static_cast<size_t>(std::clamp<int64_t>(total - s.at, 0, static_cast<int64_t>(s.onsetLength)));
  BandSplit split;  // the voice's own samples from its first one: before it, it was silent
  double own[kBands];
  for (size_t i = 0; i < n; ++i) {
    const auto at = static_cast<size_t>(s.at) + i;
    // Input sample `at` comes out kDelay samples later, at that sample's gain.
    const size_t out = at + AudioLimiter::kDelay;
    // The last kDelay inputs have not come out yet, so they borrow the latest gain known.
    const double g = out < gain_.size() ? gain_[out] : gain_.empty() ? 1.0 : gain_.back();
    // A voice that stopped before its onset was full counts as silent from there on.
    const double x = i < s.onset.size() ? s.onset[i] : 0.f;
    const double rest = (input_[at] - x) * g;
    j.energy += x * g * x * g;
    j.restEnergy += rest * rest;
    j.peak = std::max(j.peak, std::fabs(x * g));
    split(x, own);
    for (size_t b = 0; b < kBands; ++b) {
      // The filters are linear, so the rest's band is the mix's band minus the voice's own, and
      // the rest needs no filtering of its own.
      const double o = own[b] * g, r = (bands_[b][at] - own[b]) * g;
      j.band[b] += o * o;
      j.restBand[b] += r * r;
    }
  }
  j.samples = n;
  return j;
}

AudioClipReport AudioMix::Report(const std::string& name, const std::vector<const Start*>& starts) const {
  AudioClipReport r;
  r.clip = name;
  r.starts = static_cast<int>(starts.size());
  std::vector<double> over;
  double energy = 0;
  size_t samples = 0;
  for (const Start* s : starts) {
    const Judged j = Judge(*s);
    // Such a start still counts in r.starts but adds nothing to the levels.
    if (j.samples == 0) continue;
    energy += j.energy;
    samples += j.samples;
    r.peak = std::max(r.peak, j.peak);
    const double n = static_cast<double>(j.samples);
    // Both sides are mean squares, which is why kQuiet is squared.
    if (j.restEnergy / n <= kQuiet * kQuiet) continue;  // alone: nothing to be heard over
    // Heard where it stands out most: a high tick carries over a low boom of the same power.
    double best = -400;
    for (size_t b = 0; b < kBands; ++b) {
      // The floors keep the logarithm finite and stop a silent band from giving a huge lead. An
      // own level of 0.01 over a rest of 0.0001 is 20 dB; over a silent rest it stops at 40 dB.
      const double ownLevel = std::max(j.band[b] / n, 1e-20), restLevel = std::max(j.restBand[b] / n, kQuiet * kQuiet);
      best = std::max(best, 10.0 * std::log10(ownLevel / restLevel));
    }
    over.push_back(best);
  }
  // Weighted by samples, so a long onset counts for more than a short one.
  if (samples > 0) r.rms = std::sqrt(energy / static_cast<double>(samples));
  r.contested = static_cast<int>(over.size());
  if (!over.empty()) {
    std::sort(over.begin(), over.end());
    const size_t m = over.size();
    // An even count averages the middle pair: -3, 1, 4 and 10 give 2.5.
    r.medianOver = m % 2 ? over[m / 2] : (over[m / 2 - 1] + over[m / 2]) / 2;
    r.lowestOver = over.front();
  }
  return r;
}

std::vector<AudioClipReport> AudioMix::Clips() const {
  std::vector<std::string> names;
  for (const Start& s : starts_)
    if (std::find(names.begin(), names.end(), s.clip) == names.end()) names.push_back(s.clip);
  std::sort(names.begin(), names.end());
  std::vector<AudioClipReport> out;
  for (const std::string& n : names) out.push_back(Clip(n));
  return out;
}

// A lone "*" leaves an empty stem and matches every start. The report carries the pattern as its
// name, star included. The pointers gathered here last only until starts_ grows again.
AudioClipReport AudioMix::Clip(const std::string& pattern) const {
  const bool prefix = !pattern.empty() && pattern.back() == '*';
  const std::string stem = prefix ? pattern.substr(0, pattern.size() - 1) : pattern;
  std::vector<const Start*> matching;
  for (const Start& s : starts_)
    if (prefix ? s.clip.compare(0, stem.size(), stem) == 0 : s.clip == pattern) matching.push_back(&s);
  return Report(pattern, matching);
}

namespace {
// Writes the low byte first, as WAV requires, whatever the byte order of the machine.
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
  const uint32_t dataBytes = static_cast<uint32_t>(output_.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk and
  // 8 for the data header make 36. One second of sound gives 36 + 88200.
  Put32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, AudioClip::kSampleRate);
  // Bytes per second, followed by bytes per sample frame and bits per sample; all three must agree
  // with the mono 16-bit data below.
  Put32(f, AudioClip::kSampleRate * 2);
  Put16(f, 2);
  Put16(f, 16);
  std::fwrite("data", 1, 4, f);
  Put32(f, dataBytes);
  for (float x : output_) {
    // As a device would: past full scale the wave is cut off (that is the clipping).
    const float limited = std::clamp(x, -1.f, 1.f);
    // Going through int16_t keeps the two's complement bits of negative samples: -1 becomes
    // -32767.
    Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(limited * 32767.f))));
  }
  const bool ok = std::fclose(f) == 0;
  return ok;
}

}  // namespace bk
