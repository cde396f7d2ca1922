// The device's stream, filled by the mix bus.
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Runtime.h"

namespace bk::sdl {
namespace {
constexpr int kChannels = 2;          // the bus is mono; both sides get it
constexpr int kDeviceFrames = 1024;   // samples per device buffer (23 ms)
constexpr int64_t kFromTheStart = int64_t{1} << 40;  // voices are heard from their first sample
}  // namespace

SdlAudio::SdlAudio(Runtime& runtime) : runtime_(runtime) {}

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::TryOpen(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  // Float stereo at the bus's rate, exactly: SDL converts to whatever the hardware takes.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_F32SYS, kChannels, kDeviceFrames, nullptr, 0) != 0) {
    *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(0);  // SDL_mixer's own channels would be summed without the limiter
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency_, &format, &channels);
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  bus_ = AudioBus();
  mono_.assign(kDeviceFrames, 0.f);
  working_ = AudioBusState{};
  fresh_ = false;
  playing_ = 0;
  Mix_HookMusic(&SdlAudio::Fill, this);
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
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  // The device's thread has stopped: its voices and clips go here.
  bus_ = AudioBus();
  working_ = shared_ = pending_ = AudioBusState{};
  playing_ = 0;
}

void SdlAudio::Sync() {
  if (!open_) return;
  Audio* audio = runtime_.FindService<Audio>();
  if (!audio) return;
  CaptureBusState(*audio, kFromTheStart, &pending_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::swap(shared_, pending_);
    fresh_ = true;
  }
  // What came back is the state the device is done with (or one it never took up).
  pending_.voices.clear();
}

void SdlAudio::Fill(void* self, uint8_t* stream, int bytes) {
  auto& me = *static_cast<SdlAudio*>(self);
  if (me.mutex_.try_lock()) {
    const bool fresh = me.fresh_;
    if (fresh) {
      std::swap(me.shared_, me.working_);
      me.fresh_ = false;
    }
    me.mutex_.unlock();
    if (fresh) me.bus_.Follow(me.working_);
  }
  auto* out = reinterpret_cast<float*>(stream);
  int frames = bytes / static_cast<int>(kChannels * sizeof(float));
  while (frames > 0) {
    const int n = std::min(frames, static_cast<int>(me.mono_.size()));
    me.bus_.Render(me.mono_.data(), n);
    for (int i = 0; i < n; ++i) out[2 * i] = out[2 * i + 1] = me.mono_[static_cast<size_t>(i)];
    out += 2 * n;
    frames -= n;
  }
  me.playing_ = me.bus_.playing();
}

}  // namespace bk::sdl
