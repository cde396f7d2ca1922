// The audio device: SDL2_mixer playing what the Audio service says plays (one mixer channel
// per voice, its volume following the voice's gain). Where no sound device opens it falls
// back to SDL's dummy driver, and where even that fails the game runs silent; either is
// said once in the log.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace bk {
class Runtime;
struct AudioClip;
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
  // Starts, stops and re-levels channels to match the Audio service's voices.
  void Sync();

  bool active() const { return open_; }
  const std::string& driver() const { return driver_; }  // SDL's audio driver name, or empty
  int channelsPlaying() const;

 private:
  bool TryOpen(std::string* error);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);

  struct Chunk {
    std::weak_ptr<const AudioClip> clip;
    std::vector<uint8_t> pcm;  // in the device's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };

  Runtime& runtime_;
  bool open_ = false;
  bool paused_ = false;
  std::string driver_;
  int frequency_ = 0;
  uint16_t format_ = 0;
  int channels_ = 0;
  std::unordered_map<const AudioClip*, Chunk> chunks_;
  std::unordered_map<uint64_t, int> voiceChannel_;  // voice id -> mixer channel (-1: none was free)
  std::vector<uint64_t> channelOwner_;              // mixer channel -> voice id (0: free)
};

}  // namespace bk::sdl
