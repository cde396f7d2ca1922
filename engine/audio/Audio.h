// The runtime's sound mixer model: rt.Service<Audio>(). It decides what plays — voices with a
// clip, a gain and a position in the clip — and records every start, so headless runs and
// tests can assert on what the player would hear. The mix bus (AudioBus.h) turns the voice
// list into samples, for the window's audio device (engine/sdl) and the recorder alike.
//
// Voice time runs in real (unscaled) time, one fixed step per frame: a time scale of 0 does
// not stop sounds; SetPaused does.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace bk {

class Runtime;
class AudioSource;

struct AudioPlayRecord {
  std::string clip;    // clip name
  float volume = 1;    // asked for: source volume x one-shot scale, 0..1
  float gain = 1;      // heard at the start: volume x listener volume x distance falloff (0 if muted)
  int64_t frame = 0;   // rt.time.frameCount of the frame it started in (0 between frames before the first)
  bool loop = false;
  bool oneShot = false;
  std::string object;  // name of the source's object; empty for sourceless sounds
};

struct AudioVoice {
  uint64_t id = 0;
  std::shared_ptr<const AudioClip> clip;
  Handle<AudioSource> source;  // empty for sourceless sounds
  bool hasSource = false;      // started by a source (so an empty handle means it is gone)
  float volumeScale = 1;       // the one-shot's scale, or the sourceless sound's volume
  bool loop = false;
  bool main = false;           // the source's main clip (not a one-shot)
  bool spatial = false;        // sourceless sound placed in the world
  glm::vec3 position{0.f};     // its place (units)
  float minDistance = 1.f;     // its full level reaches this far (units); inverse distance beyond
  double elapsed = 0;          // seconds into the clip (wraps when looping)
};

class Audio {
 public:
  explicit Audio(Runtime& runtime);

  // The listener volume: everything is multiplied by it. Clamped to 0..1; NaN is ignored.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Pauses every voice where it is (a pause menu).
  bool paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }

  // Sounds that belong to no object (interface sounds, a death after the body is gone).
  uint64_t PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1.f);
  uint64_t PlayOneShot(const std::string& clipName, float volume = 1.f);
  // Heard at full volume within `minDistance` units of the listener, falling off with the inverse
  // of the distance beyond (a loud sound carries: give it a larger one).
  uint64_t PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, glm::vec3 position, float volume = 1.f,
                           float minDistance = 1.f);
  void Stop(uint64_t voiceId);
  void StopAll();
  bool IsPlaying(uint64_t voiceId) const;

  const std::vector<AudioVoice>& Voices() const { return voices_; }
  // What the voice sounds at now, 0..1 (ignores pause).
  float Gain(const AudioVoice& voice) const;
  // The same before the listener volume, which the mix bus applies after its limiter.
  float VoiceGain(const AudioVoice& voice) const;

  // Every start since the last ClearPlayed, oldest first (the oldest are dropped past
  // kMaxRecords, so a long game does not grow without end).
  static constexpr size_t kMaxRecords = 4096;
  const std::deque<AudioPlayRecord>& Played() const { return played_; }
  int CountPlayed(std::string_view clipName) const;
  void ClearPlayed() { played_.clear(); }

  // For AudioSource.
  uint64_t StartVoice(AudioSource* source, const std::shared_ptr<const AudioClip>& clip, float scale, bool loop,
                      bool main);
  void StopSource(const AudioSource* source, bool mainOnly);
  bool SourcePlaying(const AudioSource* source) const;

  // Advances voices by one step and drops the finished ones; runs as an EndOfFrame hook.
  void EndFrame();

 private:
  uint64_t Start(AudioVoice voice);
  float Falloff(const AudioVoice& voice) const;

  Runtime& runtime_;
  float volume_ = 1.f;
  bool paused_ = false;
  uint64_t nextId_ = 1;
  std::vector<AudioVoice> voices_;
  std::deque<AudioPlayRecord> played_;
};

}  // namespace bk
