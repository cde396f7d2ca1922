// The mix bus: voices, gain slides, the limiter and the listener volume.
#include "engine/audio/AudioBus.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"

namespace bk {
namespace {

// Turns snapshots of the audio model into limited mono samples. CaptureBusState copies the model's
// voices into a state, Follow matches that state to the bus's own voices by id and sets up gain
// slides, and Render mixes them block by block through the limiter and the listener volume. A
// voice takes its start position from the state once and then advances only by what is mixed. When
// the model stops listing it, it fades or plays out its tail before it is erased.
constexpr float kScale = 1.f / 32768.f;

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

}  // namespace

void CaptureBusState(const Audio& audio, int64_t leadSamples, AudioBusState* state) {
  state->voices.clear();
  for (const AudioVoice& v : audio.Voices()) {
    if (!v.clip || v.clip->samples.empty()) continue;
    AudioBusState::Voice out;
    out.id = v.id;
    out.clip = v.clip;
    // The gain without the listener volume, which travels separately below and would otherwise be
    // applied twice.
    out.gain = audio.VoiceGain(v);
    out.loop = v.loop;
    const int64_t at = static_cast<int64_t>(std::llround(v.elapsed * AudioClip::kSampleRate));
    // A voice 0.5 s in stands at sample 22050; with a lead of 735 it starts at 21315, and with a
    // lead of 22050 or more at 0.
    out.startAt = at > leadSamples ? at - leadSamples : 0;
    state->voices.push_back(std::move(out));
  }
  state->volume = audio.volume();
  state->paused = audio.paused();
}

AudioBus::AudioBus() {
  voices_.reserve(kMaxVoices);
  input_.assign(kBlock, 0.f);
  scratch_.assign(kBlock, 0.f);
  gains_.assign(kBlock, 1.f);
}

void AudioBus::Follow(const AudioBusState& state) {
  // Marks are cleared, set again for voices found in the state, and those still unmarked are let
  // go further down.
  for (Voice& v : voices_) v.seen = false;
  for (const AudioBusState::Voice& s : state.voices) {
    if (!s.clip || s.clip->samples.empty()) continue;
    const float target = Clamp01(s.gain);
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == s.id; });
    if (it != voices_.end()) {
      Voice& v = *it;
      v.seen = true;
      v.loop = s.loop;
      // Comparing with the target, not the current gain, keeps a repeated state from restarting a
      // running slide. A voice already let go keeps its fade or tail.
      if (!v.letGo && target != v.target) {
        v.target = target;
        v.rampLeft = kRamp;
        // From 1 to 0.5 the step is -0.5 / 256, about -0.002 per sample.
        v.step = (target - v.gain) / kRamp;
      }
      continue;
    }
    // Skips only this entry: later ones may be voices already playing, which must still be marked
    // as seen.
    if (static_cast<int>(voices_.size()) >= kMaxVoices) continue;
    Voice v;
    v.id = s.id;
    v.clip = s.clip;
    const auto length = static_cast<int64_t>(s.clip->samples.size());
    v.pos = std::max<int64_t>(s.startAt, 0);
    v.loop = s.loop;
    // A loop of 44100 samples asked to start at 50000 begins at 5900.
    if (v.loop) v.pos %= length;
    // A one-shot already past its end is stored as done, so later states find its id and do not
    // start it again.
    v.done = !v.loop && v.pos >= length;
    v.gain = v.target = target;  // the first sample is already at its level
    v.seen = true;
    voices_.push_back(std::move(v));
  }
  // Voices the model has let go: at their end they play out, earlier they fade.
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = *it;
    if (v.seen || v.letGo) {
      ++it;
      continue;
    }
    if (v.done) {
      it = voices_.erase(it);
      continue;
    }
    v.letGo = true;
    const auto length = static_cast<int64_t>(v.clip->samples.size());
    // A 44100-sample clip at 41000 has 3100 samples left and plays them out; at 30000 it fades
    // over kRamp samples.
    if (v.loop || length - v.pos > kTail) {
      v.fading = true;
      v.target = 0.f;
      v.rampLeft = kRamp;
      // Starts from the current gain, so letting go in mid-slide makes no jump.
      v.step = -v.gain / kRamp;
    }
    ++it;
  }
  const float volume = Clamp01(state.volume);
  if (!followed_) {
    volume_ = volumeTarget_ = volume;
    followed_ = true;
  } else if (volume != volumeTarget_) {
    volumeTarget_ = volume;
    volumeRampLeft_ = kRamp;
    volumeStep_ = (volume - volume_) / kRamp;
  }
  paused_ = state.paused;
}

void AudioBus::Mix(Voice& v, float* into, int count) {
  const int16_t* s = v.clip->samples.data();
  const auto length = static_cast<int64_t>(v.clip->samples.size());
  int i = 0;
  while (i < count) {
    if (v.pos >= length) {
      if (!v.loop) break;
      v.pos = 0;
    }
    // Each run stops at the block's end or the clip's end: a 300-sample loop fills a 512 block as
    // 300 and then 212.
    const int n = static_cast<int>(std::min<int64_t>(count - i, length - v.pos));
    const int16_t* from = s + v.pos;
    float* to = into + i;
    const int ramp = std::min(n, v.rampLeft);
    for (int k = 0; k < ramp; ++k) {
      v.gain += v.step;
      to[k] += v.gain * static_cast<float>(from[k]) * kScale;
    }
    v.rampLeft -= ramp;
    // Landing exactly on the target removes the rounding built up by the steps.
    if (ramp > 0 && v.rampLeft == 0) v.gain = v.target;
    const float g = v.gain * kScale;
    if (g != 0.f)
      for (int k = ramp; k < n; ++k) to[k] += g * static_cast<float>(from[k]);
    i += n;
    v.pos += n;
  }
}

void AudioBus::RenderBlock(float* out, int count, AudioBusTap* tap) {
  float* input = input_.data();
  std::fill(input, input + count, 0.f);
  // While paused no voice moves or is erased, but the limiter below still takes in silence, so the
  // samples held in its delay come out.
  if (!paused_) {
    for (Voice& v : voices_) {
      if (v.done) continue;
      if (!tap) {
        Mix(v, input, count);
        continue;
      }
      // Taken before Mix moves the position; the scratch buffer keeps this voice apart so the tap
      // sees its share alone.
      const int64_t clipPos = v.pos;
      std::fill(scratch_.begin(), scratch_.begin() + count, 0.f);
      Mix(v, scratch_.data(), count);
      tap->OnVoice(v.id, *v.clip, clipPos, scratch_.data(), count);
      for (int i = 0; i < count; ++i) input[i] += scratch_[static_cast<size_t>(i)];
    }
    // Played out or faded away: a voice the model still lists stays as done, so it is not
    // started again.
    for (auto it = voices_.begin(); it != voices_.end();) {
      const bool ended = !it->loop && it->pos >= static_cast<int64_t>(it->clip->samples.size());
      const bool faded = it->fading && it->rampLeft == 0;
      if ((ended || faded) && it->letGo) {
        it = voices_.erase(it);
        continue;
      }
      if (ended) it->done = true;
      ++it;
    }
  }
  std::copy(input, input + count, out);
  float* gains = gains_.data();
  limiter_.Process(out, count, gains);
  for (int i = 0; i < count; ++i) {
    // The slide advances per output sample, after the limiter, so the volume setting never changes
    // how hard the limiter works.
    if (volumeRampLeft_ > 0) {
      volume_ += volumeStep_;
      if (--volumeRampLeft_ == 0) volume_ = volumeTarget_;
    }
    out[i] *= volume_;
  }
  if (tap) tap->OnBlock(input, out, gains, count);
}

void AudioBus::Render(float* out, int count, AudioBusTap* tap) {
  for (int done = 0; done < count;) {
    // The buffers hold kBlock samples, so a request for 1200 is rendered as 512, 512 and 176.
    const int n = std::min(kBlock, count - done);
    RenderBlock(out + done, n, tap);
    done += n;
  }
}

int AudioBus::playing() const {
  // A let-go voice playing its tail still counts.
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.done && !v.fading; }));
}

}  // namespace bk
