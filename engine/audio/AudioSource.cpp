// Audio sources drive voices in the Audio service.
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk {

// Holds the playback settings and passes requests to the Audio service, identifying itself by
// pointer so its voices can be found again. The voices live in that service, so stopping and the
// playing state are answered from there. Play and PlayOneShot start a voice only after CanPlay
// agrees.
bool AudioSource::SetClip(const std::string& name) {
  auto found = runtime().Service<AudioClips>().Find(name);
  if (!found) return false;
  clip = std::move(found);
  return true;
}

bool AudioSource::CanPlay() {
  if (isActiveAndEnabled()) return true;
  if (!warnedDisabled_) {
    warnedDisabled_ = true;
    runtime().log().Warning("audio source on '" + gameObject().name + "' is disabled or inactive; not playing");
  }
  return false;
}

void AudioSource::Play() {
  if (!CanPlay()) return;
  Audio& audio = runtime().Service<Audio>();
  // Done before the clip check, so Play with no clip still silences the previous main sound.
  // One-shots carry on.
  audio.StopSource(this, true);
  if (!clip) {
    if (!warnedNoClip_) {
      warnedNoClip_ = true;
      runtime().log().Warning("audio source on '" + gameObject().name + "' has no clip to play");
    }
    return;
  }
  // The scale is 1 because the mixer applies the source's volume itself; passing it here would
  // count it twice.
  audio.StartVoice(this, clip, 1.f, loop, true);
}

void AudioSource::Stop() {
  if (Audio* audio = runtime().FindService<Audio>()) audio->StopSource(this, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !CanPlay()) return;
  runtime().Service<Audio>().StartVoice(this, oneShot, volumeScale, false, false);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  // The lookup comes first, so an unknown name is logged even when the source is disabled.
  PlayOneShot(runtime().Service<AudioClips>().Find(clipName), volumeScale);
}

bool AudioSource::isPlaying() const {
  const Audio* audio = runtime().FindService<Audio>();
  return audio && audio->SourcePlaying(this);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace bk
