// The mix bus: what the player hears, as samples. It follows a picture of the audio model's
// voices (which play, at what gain) and plays each from its own position; the sum goes through
// the limiter (AudioLimiter.h) and then the listener volume. The window's audio device runs it in
// its callback and the playscript recorder runs it step by step, so a recording measures what
// comes out of the speaker.
//
// Mono, 44.1 kHz, full scale 1. Gain changes ramp over a few milliseconds, a stopped voice fades
// out, and a voice the model let go near its end plays its last samples out (the device runs a
// little behind the game). Render allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLimiter.h"

namespace bk {

class Audio;

// The model's voices at one moment, for AudioBus::Follow.
struct AudioBusState {
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    float gain = 1;       // before the listener volume, 0..1
    bool loop = false;
    int64_t startAt = 0;  // the sample a voice the bus has not heard yet starts from
  };
  std::vector<Voice> voices;
  float volume = 1;  // the listener volume, 0..1
  bool paused = false;
};

// The model's voices now. A voice new to the bus starts `leadSamples` before where the model
// stands (the recorder: the step just run), never before its first sample; a device that
// hears of voices late passes a large lead and plays each from its beginning.
void CaptureBusState(const Audio& audio, int64_t leadSamples, AudioBusState* state);

// Sees every voice's share of the mix before the limiter, and each block after it (a recorder
// telling the voices apart).
class AudioBusTap {
 public:
  virtual ~AudioBusTap() = default;
  // `samples` is what the voice adds to this block's input, its first sample at `clipPos` of
  // the clip (0: the voice starts here).
  virtual void OnVoice(uint64_t id, const AudioClip& clip, int64_t clipPos, const float* samples, int count) = 0;
  // `input` the block's sum of voices; `output` what comes out: the input of
  // AudioLimiter::kDelay samples earlier times `gain` (the limiter's) times the listener volume.
  virtual void OnBlock(const float* input, const float* output, const float* gain, int count) = 0;
};

class AudioBus {
 public:
  static constexpr int kMaxVoices = 64;   // heard at once; more are dropped, not queued
  static constexpr int kBlock = 512;      // samples mixed at a time
  static constexpr int kRamp = 256;       // samples over which a gain change slides (5.8 ms)
  static constexpr int kTail = 4096;      // samples a let-go voice may still play out (93 ms)

  AudioBus();

  // Takes up the model's voices: new ones start, gone ones end (faded, or played out near
  // their end), gains slide to the new ones. Voices past kMaxVoices are not heard.
  void Follow(const AudioBusState& state);
  // `count` samples of what the listener hears, -kCeiling..kCeiling times the volume.
  void Render(float* out, int count, AudioBusTap* tap = nullptr);
  // Voices sounding, without those fading out.
  int playing() const;
  float limiterGain() const { return limiter_.gain(); }

 private:
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    int64_t pos = 0;
    float gain = 0, target = 0, step = 0;  // step: per sample while ramping
    int rampLeft = 0;
    bool loop = false;
    bool seen = false;     // in the last state
    bool letGo = false;    // no longer in the model: fading or playing its tail
    bool fading = false;   // let go early: sliding to silence, then gone
    bool done = false;     // played out while the model still lists it
  };
  void Mix(Voice& v, float* into, int count);
  void RenderBlock(float* out, int count, AudioBusTap* tap);

  std::vector<Voice> voices_;  // capacity kMaxVoices, never grown
  float volume_ = 1, volumeStep_ = 0;
  int volumeRampLeft_ = 0;
  float volumeTarget_ = 1;
  bool paused_ = false;
  bool followed_ = false;  // the first state sets the volume at once
  AudioLimiter limiter_;
  std::vector<float> input_, scratch_, gains_;  // kBlock each
};

}  // namespace bk
