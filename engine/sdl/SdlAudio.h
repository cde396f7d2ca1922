// The audio device: SDL2_mixer's output stream filled by the engine's mix bus (AudioBus.h), the
// same bus the playscript recorder runs, so what a recording measures is what the speaker plays.
// The game thread hands the bus a picture of the Audio service's voices once a frame; the
// device's thread mixes from it and never waits for the game. Where no sound device opens it
// falls back to SDL's dummy driver, and where even that fails the game runs silent; either is
// said once in the log.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBus.h"

namespace bk {
class Runtime;
}  // namespace bk

namespace bk::sdl {

class SdlAudio {
 public:
  explicit SdlAudio(Runtime& runtime);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // `dummyOnly` skips the real devices (offscreen runs: nobody listens).
  void Open(bool dummyOnly);
  void Close();
  // Hands the device the Audio service's voices as they are now.
  void Sync();

  bool active() const { return open_; }
  const std::string& driver() const { return driver_; }  // SDL's audio driver name, or empty
  // Voices the device's mix last played (it takes up a Sync at its next buffer).
  int channelsPlaying() const { return open_ ? playing_.load() : 0; }

 private:
  bool TryOpen(std::string* error);
  static void Fill(void* self, uint8_t* stream, int bytes);  // on the device's thread

  Runtime& runtime_;
  bool open_ = false;
  std::string driver_;
  int frequency_ = 0;

  // The hand-over: the game thread swaps a fresh state into `shared_`; the device's thread swaps
  // it out when the lock is free, so neither allocates for the other or waits long. The clips
  // of the states handed back are let go on the game thread.
  std::mutex mutex_;
  AudioBusState shared_;
  bool fresh_ = false;
  AudioBusState pending_;  // game thread
  AudioBusState working_;  // device thread
  AudioBus bus_;           // device thread while open
  std::vector<float> mono_;  // device thread
  std::atomic<int> playing_{0};
};

}  // namespace bk::sdl
