// The mixer model: voices, gains, records.
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk {
namespace {

// Keeps the list of sounding voices and a log of starts, and works out how loud each voice is; no
// samples are mixed here. Every play call fills an AudioVoice and hands it to Start, which logs
// it, stores it and returns the id that Stop and IsPlaying take. Gains are computed on demand from
// the source and the main camera as they stand, so a moved or muted source needs no restart.
// EndFrame, hooked to the end of the frame by the constructor, advances voice time and drops
// voices that have finished or lost their source.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

// Inverse-distance falloff blended by `blend`, as a source's 3D settings describe it.
float Attenuation(float distance, float blend, float minDistance, float maxDistance) {
  blend = Clamp01(blend);
  if (blend == 0) return 1.f;
  // Unusable distances are repaired so that 0 < lo <= hi, which the clamp and the division below
  // need. A maximum not above the minimum collapses to it, and the sound then has no falloff at
  // all.
  const float lo = std::isfinite(minDistance) && minDistance > 0 ? minDistance : 1.f;
  const float hi = std::isfinite(maxDistance) && maxDistance > lo ? maxDistance : lo;
  const float d = std::clamp(distance, lo, hi);
  // With blend 0.5, minimum 1 and distance 4 this gives 1 - 0.5 + 0.5 * 0.25 = 0.625. Past the
  // maximum the level stays constant instead of reaching zero.
  return 1.f - blend + blend * (lo / d);
}

}  // namespace

Audio::Audio(Runtime& runtime) : runtime_(runtime) {
  runtime_.JoinPhase(FramePhase::EndOfFrame, [this] { EndFrame(); });
}

void Audio::SetVolume(float volume) {
  // NaN needs its own test because std::clamp would pass it through; infinities end up at 0 or 1.
  if (std::isnan(volume)) {
    runtime_.log().Warning("listener volume NaN ignored");
    return;
  }
  volume_ = std::clamp(volume, 0.f, 1.f);
}

uint64_t Audio::Start(AudioVoice voice) {
  // Ids start at 1, so 0 means nothing was started and matches no voice in Stop or IsPlaying.
  if (!voice.clip || voice.clip->samples.empty()) return 0;
  voice.id = nextId_++;
  AudioPlayRecord rec;
  rec.clip = voice.clip->name;
  AudioSource* src = voice.source.Get();
  rec.volume = Clamp01(src ? src->volume * voice.volumeScale : voice.volumeScale);
  // The record has to be complete before the voice is moved into the list below.
  rec.gain = Gain(voice);
  rec.frame = runtime_.time.frameCount;
  rec.loop = voice.loop;
  // Sourceless sounds leave main false, so they are logged as one-shots too.
  rec.oneShot = !voice.main;
  if (src) rec.object = src->gameObject().name;
  played_.push_back(std::move(rec));
  while (played_.size() > kMaxRecords) played_.pop_front();
  voices_.push_back(std::move(voice));
  return voices_.back().id;
}

uint64_t Audio::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
  AudioVoice v;
  v.clip = clip;
  v.volumeScale = Clamp01(volume);
  return Start(std::move(v));
}

uint64_t Audio::PlayOneShot(const std::string& clipName, float volume) {
  // An unknown name finds a null clip, which Start turns into id 0.
  return PlayOneShot(runtime_.Service<AudioClips>().Find(clipName), volume);
}

uint64_t Audio::PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, glm::vec3 position, float volume,
                                float minDistance) {
  AudioVoice v;
  v.clip = clip;
  v.volumeScale = Clamp01(volume);
  v.spatial = true;
  v.position = position;
  v.minDistance = minDistance;
  return Start(std::move(v));
}

uint64_t Audio::StartVoice(AudioSource* source, const std::shared_ptr<const AudioClip>& clip, float scale, bool loop,
                           bool main) {
  AudioVoice v;
  v.clip = clip;
  v.source = source;
  v.hasSource = source != nullptr;
  v.volumeScale = Clamp01(scale);
  v.loop = loop;
  v.main = main;
  return Start(std::move(v));
}

void Audio::Stop(uint64_t voiceId) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [voiceId](const AudioVoice& v) { return v.id == voiceId; }),
                voices_.end());
}

void Audio::StopAll() { voices_.clear(); }

bool Audio::IsPlaying(uint64_t voiceId) const {
  return std::any_of(voices_.begin(), voices_.end(), [voiceId](const AudioVoice& v) { return v.id == voiceId; });
}

void Audio::StopSource(const AudioSource* source, bool mainOnly) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [&](const AudioVoice& v) {
                                 // With mainOnly set, the source's one-shots play on to their end.
                                 return v.source.Get() == source && (v.main || !mainOnly);
                               }),
                voices_.end());
}

bool Audio::SourcePlaying(const AudioSource* source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [source](const AudioVoice& v) { return v.main && v.source.Get() == source; });
}

float Audio::Falloff(const AudioVoice& voice) const {
  const AudioSource* src = voice.source.Get();
  // A live source's current blend decides; the voice's own spatial flag and position count only
  // without one.
  const bool spatial = src ? src->spatialBlend > 0 : voice.spatial;
  if (!spatial) return 1.f;
  const Camera* listener = Camera::Main(runtime_);
  // Without a main camera there is no listener to measure from, so the sound keeps its full level.
  if (!listener) return 1.f;
  const glm::vec3 at = src ? src->transform().position() : voice.position;
  const float d = glm::length(at - listener->transform().position());
  if (src) return Attenuation(d, src->spatialBlend, src->minDistance, src->maxDistance);
  // Sourceless sounds are fully positional: minimum distance 5 heard from 20 units gives 0.25, and
  // beyond 500 units the level stops falling.
  return Attenuation(d, 1.f, voice.minDistance, 500.f);
}

float Audio::VoiceGain(const AudioVoice& voice) const {
  float g = voice.volumeScale;
  if (const AudioSource* src = voice.source.Get()) {
    if (src->mute) return 0.f;
    g *= Clamp01(src->volume);
  }
  // Scale 0.5, source volume 0.8 and falloff 0.5 multiply to 0.2.
  return Clamp01(g * Falloff(voice));
}

float Audio::Gain(const AudioVoice& voice) const { return Clamp01(VoiceGain(voice) * volume_); }

int Audio::CountPlayed(std::string_view clipName) const {
  return static_cast<int>(
      std::count_if(played_.begin(), played_.end(), [clipName](const AudioPlayRecord& r) { return r.clip == clipName; }));
}

void Audio::EndFrame() {
  // A source destroyed without being disabled first leaves nothing behind, paused or not.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const AudioVoice& v) { return v.hasSource && !v.source; }),
                voices_.end());
  if (paused_) return;
  for (AudioVoice& v : voices_) {
    v.elapsed += Time::kStep;
    // The remainder keeps the overshoot, so a 1 s loop at 1.01 s continues at 0.01 s. The divisor
    // is at least one step, even for a shorter clip.
    if (v.loop) v.elapsed = std::fmod(v.elapsed, std::max(v.clip->length(), Time::kStep));
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const AudioVoice& v) { return !v.loop && v.elapsed >= v.clip->length(); }),
                voices_.end());
}

}  // namespace bk
