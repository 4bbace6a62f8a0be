/*
 * Makes audio clips from float samples in memory or from WAV files on disk. Loading looks for a
 * live clip under the full path first, and reads and decodes the file only when there is none.
 */
#include "engine/audio/audio_clip.h"

#include <cassert>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

#include "engine/application.h"
#include "engine/log.h"

namespace engine {

AudioClipPtr AudioClip::Create(std::string name, int channels, int frequency, std::vector<float> samples) {
  assert(channels == 1 || channels == 2);
  assert(frequency > 0);
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->frames_ = static_cast<std::int64_t>(samples.size() / static_cast<std::size_t>(channels));
  // Drops a trailing partial frame, so the data holds exactly frames times channels samples: 5
  // stereo samples give 2 frames and keep 4.
  samples.resize(static_cast<std::size_t>(clip->frames_) * channels);
  clip->data_ = std::move(samples);
  return clip;
}

AudioClipPtr AudioClip::Load(const std::string& path) {
  // Decoded clips are shared by path while someone holds them; the cache never keeps one alive.
  static std::mutex mutex;
  static std::unordered_map<std::string, std::weak_ptr<const AudioClip>> cache;
  std::string full = !path.empty() && path[0] == '/' ? path : Application::assetsPath() + "/" + path;
  {
    // Held for the lookup only, so a slow read or decode does not block other loads.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(full);
    if (it != cache.end())
      if (auto clip = it->second.lock()) return clip;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    Log::Error("Audio clip '" + path + "' could not be opened");
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  AudioClipPtr clip = FromWav(path, bytes.data(), bytes.size(), error);
  if (!clip) {
    Log::Error("Audio clip '" + path + "' could not be read: " + error);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(mutex);
  // Replaces an expired entry for this path; failed loads return earlier, so the next call tries
  // the file again.
  cache[full] = clip;
  return clip;
}

}  // namespace engine
