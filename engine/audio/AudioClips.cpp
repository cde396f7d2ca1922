// Clip registry.
#include "engine/audio/AudioClips.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Runtime.h"

namespace bk {

// Maps names to shared read-only clips and logs what it refuses or cannot find. AddFloat converts
// to 16-bit and goes through the same checks as Add. Since clips are handed out as shared
// pointers, one replaced under its name lives on while a holder remains.
AudioClips::AudioClips(Runtime& runtime) : runtime_(runtime) {}

std::shared_ptr<const AudioClip> AudioClips::Add(std::string name, std::vector<int16_t> samples) {
  if (name.empty() || samples.empty()) {
    runtime_.log().Error("audio clip '" + name + "' refused: " + (name.empty() ? "no name" : "no samples"));
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  // Copied, because the name is moved into the map key below.
  clip->name = name;
  clip->samples = std::move(samples);
  clips_[std::move(name)] = clip;
  return clip;
}

std::shared_ptr<const AudioClip> AudioClips::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip || clip->name.empty() || clip->samples.empty()) {
    runtime_.log().Error("audio clip '" + (clip ? clip->name : std::string()) + "' refused: no name or no samples");
    return nullptr;
  }
  clips_[clip->name] = clip;
  return clip;
}

std::shared_ptr<const AudioClip> AudioClips::AddFloat(std::string name, const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.f, 1.f) : 0.f;
    // Scaling by 32767 keeps +1 within 16 bits; 0.5 becomes 16384 and -1 becomes -32767.
    pcm[i] = static_cast<int16_t>(std::lround(s * 32767.f));
  }
  return Add(std::move(name), std::move(pcm));
}

std::shared_ptr<const AudioClip> AudioClips::Find(const std::string& name) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  // Remembering the name keeps a lookup repeated every frame from flooding the log.
  if (!warned_[name]) {
    warned_[name] = true;
    runtime_.log().Error("audio clip '" + name + "' does not exist");
  }
  return nullptr;
}

std::vector<std::string> AudioClips::Names() const {
  std::vector<std::string> out;
  for (auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace bk
