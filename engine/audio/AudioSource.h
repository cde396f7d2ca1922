// Plays clips from an object: one main clip (Play/Stop, optionally looping) and any number of
// overlapping one-shots. Only an enabled source on an active object plays; disabling or
// destroying it stops everything it plays.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace bk {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip(std::move(clip)) {}

  std::shared_ptr<const AudioClip> clip;  // the main clip
  float volume = 1.f;                     // 0..1 (clamped when used); read live while playing
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;  // Play() when the component becomes enabled
  // 0 = heard at full volume anywhere; 1 = fully attenuated by distance from the main
  // camera (inverse distance past minDistance, no further drop past maxDistance; units).
  float spatialBlend = 0.f;
  float minDistance = 1.f;
  float maxDistance = 500.f;

  // Looks the clip up by name in the runtime's registry; false (and logged) when unknown.
  bool SetClip(const std::string& name);

  // Starts the main clip from the beginning (restarting it if it plays).
  void Play();
  // Stops the main clip and the one-shots.
  void Stop();
  // Plays `oneShot` on top of whatever plays, at volume * volumeScale.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.f);
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.f);
  // The main clip is playing (one-shots do not count).
  bool isPlaying() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanPlay();  // a disabled or inactive source stays silent (logged once)
  bool warnedNoClip_ = false;
  bool warnedDisabled_ = false;
};

}  // namespace bk
