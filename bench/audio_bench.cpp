// Benchmarks for the mix bus, which runs in the audio device's callback: one device buffer of
// 1024 samples (23 ms of sound) with N voices playing, limited; and the limiter alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioLimiter.h"
#include "engine/audio/AudioSynth.h"

namespace {

constexpr int kBuffer = 1024;

// N overlapping shots, looping so the count holds, loud enough together to keep the limiter at work.
void BM_MixBusBuffer(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto shot = bk::synth::MakeClip("shot", bk::synth::Shot({0.4f, 16.f, 5000.f, 220.f, 80.f, 12.f, 0.8f, 7u}));
  bk::AudioBus bus;
  bk::AudioBusState s;
  for (int i = 0; i < n; ++i) {
    bk::AudioBusState::Voice v;
    v.id = static_cast<uint64_t>(i + 1);
    v.clip = shot;
    v.gain = 0.8f;
    v.loop = true;
    v.startAt = i * 997;
    s.voices.push_back(v);
  }
  bus.Follow(s);
  std::vector<float> out(kBuffer);
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    bus.Follow(s);  // a frame's hand-over
    bus.Render(out.data(), kBuffer);
    benchmark::DoNotOptimize(out.data());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // How much of one core the callback takes at this load, in percent.
  const double bufferSeconds = static_cast<double>(kBuffer) / bk::AudioClip::kSampleRate;
  state.counters["core_percent"] = 100.0 * seconds / static_cast<double>(state.iterations()) / bufferSeconds;
  state.counters["voices"] = bus.playing();
}
BENCHMARK(BM_MixBusBuffer)->Arg(8)->Arg(32)->Arg(bk::AudioBus::kMaxVoices)->Unit(benchmark::kMicrosecond);

void BM_LimiterBuffer(benchmark::State& state) {
  bk::AudioLimiter lim;
  std::vector<float> in(kBuffer), out(kBuffer);
  for (int i = 0; i < kBuffer; ++i) in[static_cast<size_t>(i)] = 2.f * std::sin(0.03f * static_cast<float>(i));
  for (auto _ : state) {
    out = in;
    lim.Process(out.data(), kBuffer);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_LimiterBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
