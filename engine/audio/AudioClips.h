// The runtime's clips by name: rt.Service<AudioClips>(). Created empty: the game adds the clips
// it makes at start (with the synthesiser of AudioSynth.h) with Add.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace bk {

class Runtime;

class AudioClips {
 public:
  explicit AudioClips(Runtime& runtime);

  // Adding a name again replaces the clip (sources keep the old one until given the new).
  // An empty name or no samples is refused (logged) and returns null.
  std::shared_ptr<const AudioClip> Add(std::string name, std::vector<int16_t> samples);
  // A clip made elsewhere (shared, never copied); refused when null, unnamed or empty.
  std::shared_ptr<const AudioClip> Add(std::shared_ptr<const AudioClip> clip);
  // Float samples -1..1 (clipped).
  std::shared_ptr<const AudioClip> AddFloat(std::string name, const std::vector<float>& samples);
  // Null for an unknown name (logged once per name).
  std::shared_ptr<const AudioClip> Find(const std::string& name) const;
  bool Has(const std::string& name) const { return clips_.count(name) != 0; }
  std::vector<std::string> Names() const;  // sorted

 private:
  Runtime& runtime_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
  mutable std::map<std::string, bool> warned_;
};

}  // namespace bk
