// Mixer output following the headless voices.
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Runtime.h"

namespace bk::sdl {
namespace {
// Plays the Audio service's voices on mixer channels. Open tries the real device and then the
// dummy one, after which Sync is meant to run regularly: it compares the service's voices with
// voiceChannel_, starts new ones, adjusts running ones and halts those that ended. channelOwner_
// records who last took a channel, because the mixer can free one before its voice ends. Samples
// are converted once per clip by ChunkFor and kept while the clip lives.
constexpr int kMixChannels = 32;  // voices heard at once; more are dropped, not queued
}

SdlAudio::SdlAudio(Runtime& runtime) : runtime_(runtime) {}

SdlAudio::~SdlAudio() { Close(); }

// Both the subsystem and the mixer must open, or neither stays open; error must not be null.
bool SdlAudio::TryOpen(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    *error = Mix_GetError();
    // Undone so that the second attempt initialises the subsystem afresh and picks up the dummy
    // driver hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kMixChannels);
  // The device may differ from what was asked for; ChunkFor converts to these actual values.
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  channelOwner_.assign(kMixChannels, 0);
  return true;
}

void SdlAudio::Open(bool dummyOnly) {
  if (open_) return;
  std::string error;
  if (!dummyOnly && TryOpen(&error)) {
    open_ = true;
    runtime_.log().Info("audio: " + driver_ + " at " + std::to_string(frequency_) + " Hz");
    return;
  }
  // No sound card (or nobody listening): SDL's dummy driver keeps the mixer running silently.
  const std::string why = dummyOnly ? "offscreen run" : error;
  // Override priority beats a driver set in the environment. The hint is reset after the attempt
  // so later opens choose freely.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  std::string dummyError;
  open_ = TryOpen(&dummyError);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (open_)
    runtime_.log().Info("audio: no sound device (" + why + "); mixing silently on SDL's dummy driver");
  else
    runtime_.log().Warning("audio: no sound device (" + why + ", dummy: " + dummyError + "); running silent");
}

void SdlAudio::Close() {
  if (!open_) return;
  // Channels read straight from the pcm buffers, so they stop before those are freed.
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  chunks_.clear();
  voiceChannel_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

// Returns the clip's samples in the device format, or null for a missing or empty clip or a failed
// conversion.
Mix_Chunk* SdlAudio::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip || clip->samples.empty()) return nullptr;
  Chunk& c = chunks_[clip.get()];
  // The key is a bare address, which a new clip can reuse after the old one dies; the weak pointer
  // tells them apart.
  if (c.chunk && c.clip.lock() == clip) return c.chunk;
  if (c.chunk) Mix_FreeChunk(c.chunk);  // a new clip at a recycled address
  c = Chunk{};
  c.clip = clip;
  // Mono 16-bit 44.1 kHz to whatever the device took.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, AudioClip::kSampleRate, format_, static_cast<Uint8>(channels_),
                        frequency_) < 0)
    return nullptr;
  const size_t bytes = clip->samples.size() * sizeof(int16_t);
  // SDL converts in place and needs room for its largest intermediate size. At an unchanged 16-bit
  // rate, 1000 mono samples are 2000 bytes and become 4000 in stereo.
  c.pcm.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(c.pcm.data(), clip->samples.data(), bytes);
  cvt.len = static_cast<int>(bytes);
  cvt.buf = c.pcm.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  c.pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  // The mixer does not copy the buffer, so pcm must neither grow nor go away while the chunk
  // exists.
  c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
  return c.chunk;
}

// Does nothing until a device is open.
void SdlAudio::Sync() {
  if (!open_) return;
  Audio* audio = runtime_.FindService<Audio>();
  if (!audio) return;
  if (audio->paused() != paused_) {
    paused_ = audio->paused();
    if (paused_)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }
  std::unordered_set<uint64_t> alive;
  for (const AudioVoice& v : audio->Voices()) {
    alive.insert(v.id);
    // Full gain is 128 in the mixer's scale, so 0.5 gives 64.
    const int volume = static_cast<int>(std::lround(audio->Gain(v) * MIX_MAX_VOLUME));
    auto it = voiceChannel_.find(v.id);
    if (it == voiceChannel_.end()) {
      Mix_Chunk* chunk = ChunkFor(v.clip);
      int ch = -1;
      if (chunk) {
        // Set the level before the first sample plays.
        ch = Mix_GroupAvailable(-1);
        if (ch >= 0) {
          Mix_Volume(ch, volume);
          ch = Mix_PlayChannel(ch, chunk, v.loop ? -1 : 0);
        }
      }
      // A failed start is stored as -1 too, so the voice stays silent for its whole life instead
      // of starting late.
      voiceChannel_[v.id] = ch;
      if (ch >= 0 && ch < static_cast<int>(channelOwner_.size())) channelOwner_[ch] = v.id;
      // Pausing everything earlier did not cover a channel started just now.
      if (ch >= 0 && paused_) Mix_Pause(ch);
    } else if (it->second >= 0 && channelOwner_[it->second] == v.id) {
      Mix_Volume(it->second, volume);
    }
  }
  // Voices the model ended: stop their channel unless it already moved on to another voice.
  for (auto it = voiceChannel_.begin(); it != voiceChannel_.end();) {
    if (alive.count(it->first)) {
      ++it;
      continue;
    }
    const int ch = it->second;
    // If voice 7 finished on channel 3 and voice 9 took it over, the end of 7 must not cut off 9.
    if (ch >= 0 && ch < static_cast<int>(channelOwner_.size()) && channelOwner_[ch] == it->first) {
      Mix_HaltChannel(ch);
      channelOwner_[ch] = 0;
    }
    it = voiceChannel_.erase(it);
  }
  // Clips nobody holds any more.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    // Comes after the voice loop, so channels of ended voices have stopped before their samples
    // are freed.
    if (it->second.clip.expired()) {
      if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

// Paused channels count as playing in the mixer.
int SdlAudio::channelsPlaying() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace bk::sdl
