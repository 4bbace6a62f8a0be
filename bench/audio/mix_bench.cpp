// deps: engine_audio
// The mixer's cost: one device buffer with 16 voices sounding, against the time that buffer
// lasts when it plays. "realtime_ratio" is how many times faster than real time it mixes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_mixer.h"

using namespace engine;

namespace {

AudioClipPtr Noisy(int rate, float seconds, unsigned seed) {
  std::vector<float> v(static_cast<std::size_t>(seconds * rate));
  unsigned x = seed * 2654435761u + 1;
  for (std::size_t i = 0; i < v.size(); ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    v[i] = 0.3f * std::sin(0.05f * static_cast<float>(i)) + 0.1f * (static_cast<float>(x) / 4294967296.0f - 0.5f);
  }
  return AudioClip::Create("bench", 1, rate, std::move(v));
}

// Args: output rate, buffer frames, clip rate. Voices loop, so all 16 sound throughout.
void BM_Mix16Voices(benchmark::State& state) {
  const int rate = static_cast<int>(state.range(0));
  const int frames = static_cast<int>(state.range(1));
  const int clipRate = static_cast<int>(state.range(2));
  AudioMixerSettings s;
  s.sampleRate = rate;
  AudioMixer mixer(s);
  std::vector<AudioGroupId> groups;
  for (int g = 0; g < 4; ++g) groups.push_back(mixer.CreateGroup());
  for (int v = 0; v < 16; ++v)
    mixer.Play(groups[static_cast<std::size_t>(v % 4)], Noisy(clipRate, 1.3f + 0.1f * v, static_cast<unsigned>(v)),
               0.5f, true, 0.05 * v);
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  for (auto _ : state) {
    mixer.Mix(out.data(), frames);
    benchmark::DoNotOptimize(out.data());
  }
  const double bufferSeconds = static_cast<double>(frames) / rate;
  state.counters["buffer_ms"] = bufferSeconds * 1000.0;
  // Seconds of audio per second of mixing: the counter's rate mode divides by the elapsed time.
  state.counters["realtime_ratio"] =
      benchmark::Counter(bufferSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mix16Voices)
    ->Args({48000, 1024, 44100})  // effects resampled to a common phone rate
    ->Args({48000, 1024, 22050})  // music resampled
    ->Args({44100, 1024, 44100})  // no resampling
    ->Args({48000, 256, 44100});  // a short, low-latency buffer

}  // namespace

BENCHMARK_MAIN();
