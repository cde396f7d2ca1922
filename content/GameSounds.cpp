// The game's clip recipes.
#include "content/GameSounds.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSynth.h"
#include "engine/scene/Runtime.h"
#include "kit/KitSounds.h"

namespace content {
namespace {

namespace synth = bk::synth;

// Builds the game's clips from synthesised samples, with fixed seeds for the noise. Synthesize
// makes the whole set under the names the kit and the game look up, and AddGameSounds registers
// that one set with whichever AudioClips it is given. ShotClipName is the link from weapon data to
// the shot clips, so a class it returns a name for needs a matching clip in Synthesize.
std::vector<float> DeathDrown() {
  std::vector<float> out = synth::Groan(1.5f, 180.f, 70.f, 0xDEAD2u);
  // Halved before the mixing starts, so only the groan drops back and the bubbles and water keep
  // their level.
  for (float& v : out) v *= 0.5f;
  synth::MixInto(out, synth::Bubbles(1.5f, 18, 0xB0BB1Eu), 0.f);
  // Murky water under it, fading.
  synth::LowPass murk(400.f);
  synth::Noise water(0x3A7E5u);
  // The noise and the filter carry state from sample to sample, so this must run in order. At 1.5
  // s the envelope is exp(-1.8), leaving about 17% of the water's starting level.
  for (size_t i = 0; i < out.size(); ++i) out[i] += murk(water.Next()) * 0.6f * std::exp(-1.2f * synth::TimeAt(i));
  return synth::Normalised(out);
}

std::vector<float> Reload() {
  std::vector<float> out = synth::Buffer(0.45f);
  synth::MixInto(out, synth::Click(0.08f, 1300.f, 0x5E1u, 1.2f), 0.f);
  // Starts at 0.28 s and lasts 0.1 s, so it ends at 0.38 s, inside the 0.45 s buffer.
  synth::MixInto(out, synth::Click(0.1f, 900.f, 0x5E2u, 1.5f), 0.28f);
  return synth::Normalised(out, 0.7f);
}

// A bullet landing: a bright snap over a knock, short enough to sit between shots and full
// enough to be heard over the shot that caused it.
std::vector<float> Hit() {
  std::vector<float> out = synth::Buffer(0.1f);
  synth::Noise noise(0x417u);
  synth::LowPass knock(700.f), snap(5000.f);
  constexpr float kTwoPi = 6.2831853f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = synth::TimeAt(i);
    // Drawn once per sample because both filters must hear the same noise. The knock fades faster
    // than the snap: at 0.05 s they are at about 29% and 41%.
    const float n = noise.Next();
    out[i] = (std::sin(kTwoPi * 1500.f * t) * 0.6f + snap(n) * 0.5f) * std::exp(-18.f * t) +
             knock(n) * 2.f * std::exp(-25.f * t);
  }
  return synth::Normalised(out);
}

std::vector<std::shared_ptr<const bk::AudioClip>> Synthesize() {
  namespace ks = kit::sounds;
  std::vector<std::shared_ptr<const bk::AudioClip>> out;
  auto add = [&](std::string name, const std::vector<float>& s) { out.push_back(synth::MakeClip(std::move(name), s)); };
  //                        seconds decay cutoff thumpFrom thumpTo thumpDecay level seed
  add(ks::kShotPistol, synth::Shot({0.30f, 22.f, 3500.f, 260.f, 110.f, 18.f, 0.7f, 0x5101u}));
  add(ks::kShotSmg, synth::Shot({0.18f, 34.f, 4500.f, 300.f, 140.f, 28.f, 0.5f, 0x5102u}));
  add(ks::kShotRifle, synth::Shot({0.40f, 16.f, 5000.f, 220.f, 80.f, 12.f, 0.8f, 0x5103u}));
  add(ks::kShotHeavy, synth::Shot({0.45f, 13.f, 2500.f, 160.f, 55.f, 9.f, 1.1f, 0x5104u}));
  add(ks::kShotSniper, synth::Shot({0.90f, 9.f, 6500.f, 200.f, 60.f, 5.f, 1.0f, 0x5105u}));
  add(ks::kShotShotgun, synth::Shot({0.55f, 10.f, 1800.f, 140.f, 50.f, 8.f, 1.2f, 0x5106u}));
  add(ks::kGrenadeBlast, synth::Blast(1.6f, 0xB1A57u));
  // Each variant shifts both the tone and the seed, so steps differ: variant 2 gets 680 instead of
  // 500 and a seed 15838 higher.
  for (int v = 0; v < ks::kFootstepVariants; ++v)
    add(ks::FootstepClipName(v), synth::Thud(0.14f, 500.f + 90.f * static_cast<float>(v), 0xF007u + static_cast<uint32_t>(v) * 7919u));
  add(ks::kDeath, synth::Normalised(synth::Groan(0.9f, 230.f, 85.f, 0xDEAD1u)));
  add(ks::kDeathDrown, DeathDrown());
  add(ks::kReload, Reload());
  add(ks::kDryFire, synth::Click(0.05f, 700.f, 0xD27u, 1.5f));
  add(ks::kHurt, synth::Normalised(synth::Groan(0.3f, 200.f, 150.f, 0x4C27u), 0.7f));
  add(ks::kHit, Hit());

  add(sounds::kHeadshot, synth::Bell(0.5f, {{0, 1760.f, 1.f, 9.f}, {0, 2640.f, 0.5f, 12.f}, {0, 4400.f, 0.2f, 20.f}}));
  add(sounds::kBombTick, synth::Click(0.06f, 2000.f, 0x71C4u, 0.4f));
  // C6, E6 and G6 enter 0.12 s apart as a rising major chord; 3136 is the octave above the last
  // note and starts with it.
  add(sounds::kDoneChime, synth::Bell(1.1f, {{0.f, 1047.f, 1.f, 4.f}, {0.12f, 1319.f, 1.f, 4.f},
                                             {0.24f, 1568.f, 1.f, 3.f}, {0.24f, 3136.f, 0.2f, 6.f}}));
  add(sounds::kPickup, synth::Sweep(0.22f, 600.f, 1300.f, 0.f));
  add(sounds::kCoin, synth::TwoTone(0.35f, 988.f, 1319.f, 0.08f));
  add(sounds::kUiClick, synth::Click(0.04f, 1500.f, 0xC11Cu, 0.6f));
  add(sounds::kLocked, synth::TwoTone(0.22f, 311.f, 208.f, 0.09f));
  return out;
}

}  // namespace

// Ignores case, so "SMG" and "smg" give the same clip. An empty or unknown class falls through to
// the rifle shot instead of failing.
std::string ShotClipName(std::string_view weaponClass) {
  std::string c(weaponClass);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (c == "pistol") return kit::sounds::kShotPistol;
  if (c == "smg") return kit::sounds::kShotSmg;
  if (c == "heavy") return kit::sounds::kShotHeavy;
  if (c == "sniper") return kit::sounds::kShotSniper;
  if (c == "shotgun") return kit::sounds::kShotShotgun;
  return kit::sounds::kShotRifle;
}

void AddGameSounds(bk::AudioClips& clips) {
  // Synthesis runs once per process, on the first call; later calls, for other runtimes too, share
  // the same const clips.
  static const std::vector<std::shared_ptr<const bk::AudioClip>> all = Synthesize();
  for (const auto& clip : all) clips.Add(clip);
}

void AddGameSounds(bk::Runtime& rt) { AddGameSounds(rt.Service<bk::AudioClips>()); }

}  // namespace content
