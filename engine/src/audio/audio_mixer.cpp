#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "limiter.h"

namespace engine {

struct AudioMixer::Voice {
  AudioVoiceId id = 0;  // 0: free slot
  AudioGroupId group = 0;
  AudioClipPtr clip;
  double pos = 0;  // in clip frames
  float gain = 1;
  bool loop = false;
  bool stopping = false;  // freed once faded out
  float fade = 1;
  float applied = -1;  // the total gain reached at the end of the last buffer; -1: none yet
};

struct AudioMixer::Group {
  AudioGroupId id = 0;
  float gain = 1;
  bool muted = false;
  bool paused = false;
  bool destroyed = false;  // kept while its voices fade out
};

namespace {
constexpr std::size_t kPlayLogCapacity = 256;

// One channel's sample at frame k, with what lies outside the clip: silence, or the loop's
// other end.
inline float At(const float* d, std::int64_t n, int ch, int c, std::int64_t k, bool loop) {
  if (k >= 0 && k < n) return d[k * ch + c];
  if (!loop) return 0.0f;
  k %= n;
  if (k < 0) k += n;
  return d[k * ch + c];
}

// Four-point cubic Hermite: smooth enough that 22 kHz music played at 48 kHz keeps no
// audible steps, and cheap enough for dozens of voices.
inline float Hermite(float xm1, float x0, float x1, float x2, float t) {
  float c1 = 0.5f * (x1 - xm1);
  float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
  float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
  return ((c3 * t + c2) * t + c1) * t + x0;
}
}  // namespace

AudioMixer::AudioMixer(AudioMixerSettings settings) : settings_(settings) {
  assert(settings_.sampleRate > 0 && settings_.maxVoices > 0);
  voices_.resize(static_cast<std::size_t>(settings_.maxVoices));
  limiter_ = std::make_unique<Limiter>(settings_.sampleRate, settings_.limiterThreshold,
                                       settings_.limiterLookaheadSeconds, settings_.limiterReleaseSeconds);
}

AudioMixer::~AudioMixer() = default;

int AudioMixer::sampleRate() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return settings_.sampleRate;
}

void AudioMixer::SetSampleRate(int rate) {
  if (rate <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  settings_.sampleRate = rate;
  limiter_->SetRate(rate);
}

int AudioMixer::latencyFrames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return limiter_->latencyFrames();
}

AudioMixer::Group* AudioMixer::FindGroup(AudioGroupId id) {
  for (auto& g : groups_)
    if (g.id == id && id != 0 && !g.destroyed) return &g;
  return nullptr;
}
const AudioMixer::Group* AudioMixer::FindGroup(AudioGroupId id) const {
  return const_cast<AudioMixer*>(this)->FindGroup(id);
}
AudioMixer::Voice* AudioMixer::FindVoice(AudioVoiceId id) {
  if (id == 0) return nullptr;
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}
const AudioMixer::Voice* AudioMixer::FindVoice(AudioVoiceId id) const {
  return const_cast<AudioMixer*>(this)->FindVoice(id);
}

AudioGroupId AudioMixer::CreateGroup() {
  std::lock_guard<std::mutex> lock(mutex_);
  Group g;
  g.id = nextGroupSerial_++;
  groups_.push_back(g);
  return g.id;
}

void AudioMixer::DestroyGroup(AudioGroupId group) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& v : voices_)
    if (v.id && v.group == group) v.stopping = true;
  // The group's record stays until its voices have faded; they read it while they do.
  if (Group* g = FindGroup(group)) {
    g->destroyed = true;
    g->paused = false;
  }
}

void AudioMixer::SetGroupGain(AudioGroupId group, float gain) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Group* g = FindGroup(group)) g->gain = std::isfinite(gain) ? std::max(0.0f, gain) : 0.0f;
}

void AudioMixer::SetGroupMuted(AudioGroupId group, bool muted) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Group* g = FindGroup(group)) g->muted = muted;
}

void AudioMixer::SetGroupPaused(AudioGroupId group, bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Group* g = FindGroup(group)) g->paused = paused;
}

void AudioMixer::SetMasterGain(float gain) {
  std::lock_guard<std::mutex> lock(mutex_);
  masterGain_ = std::isfinite(gain) ? std::max(0.0f, gain) : 0.0f;
}

AudioVoiceId AudioMixer::Play(AudioGroupId group, const AudioClipPtr& clip, float gain, bool loop,
                              double startSeconds) {
  if (!clip || clip->samples() == 0) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!FindGroup(group)) return 0;
  Voice* slot = nullptr;
  for (auto& v : voices_)
    if (!v.id) {
      slot = &v;
      break;
    }
  if (!slot) {
    // Every voice is busy: the oldest one-shot gives way (looping voices are music and
    // ambience, which a listener misses more than an old shot's tail).
    for (auto& v : voices_)
      if (!slot || (slot->loop && !v.loop) || (slot->loop == v.loop && v.id < slot->id)) slot = &v;
  }
  Voice v;
  v.id = nextVoiceSerial_++;
  v.group = group;
  v.clip = clip;
  double start = std::isfinite(startSeconds) ? std::max(0.0, startSeconds) * clip->frequency() : 0.0;
  v.pos = std::min(start, static_cast<double>(clip->samples()));
  v.gain = std::isfinite(gain) ? std::max(0.0f, gain) : 0.0f;
  v.loop = loop;
  v.fade = settings_.fadeSeconds > 0 ? 0.0f : 1.0f;
  *slot = std::move(v);
  if (playLog_.size() >= kPlayLogCapacity) playLog_.erase(playLog_.begin());
  playLog_.push_back({frames_, clip->name(), group, slot->gain, loop});
  return slot->id;
}

void AudioMixer::Stop(AudioVoiceId voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = FindVoice(voice)) v->stopping = true;
}

void AudioMixer::StopGroup(AudioGroupId group) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& v : voices_)
    if (v.id && v.group == group) v.stopping = true;
}

void AudioMixer::SetLoop(AudioVoiceId voice, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = FindVoice(voice)) v->loop = loop;
}

AudioVoiceState AudioMixer::Query(AudioVoiceId voice) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* v = FindVoice(voice);
  if (!v || v->stopping) return {};
  return {true, v->pos / v->clip->frequency()};
}

int AudioMixer::ActiveVoices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (auto& v : voices_) n += v.id && !v.stopping;
  return n;
}

int AudioMixer::ActiveVoices(AudioGroupId group) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (auto& v : voices_) n += v.id && !v.stopping && v.group == group;
  return n;
}

std::uint64_t AudioMixer::framesMixed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_;
}

double AudioMixer::timeSeconds() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<double>(frames_) / settings_.sampleRate;
}

std::vector<AudioPlayEvent> AudioMixer::PlayLog() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return playLog_;
}

void AudioMixer::ClearPlayLog() {
  std::lock_guard<std::mutex> lock(mutex_);
  playLog_.clear();
}

template <bool kHeard>
void AudioMixer::RenderVoice(Voice& v, const Group& g, float* acc, int frames) {
  const AudioClip& clip = *v.clip;
  const float* d = clip.data().data();
  const std::int64_t n = clip.samples();
  const double step = static_cast<double>(clip.frequency()) / settings_.sampleRate;
  const auto rate = static_cast<float>(settings_.sampleRate);
  const int fadeFrames = std::max(1, static_cast<int>(settings_.fadeSeconds * rate));
  const float fadeStep = settings_.fadeSeconds > 0 ? 1.0f / static_cast<float>(fadeFrames) : 1.0f;
  const int rampFrames = std::max(1, static_cast<int>(settings_.gainRampSeconds * rate));

  const float target = g.muted ? 0.0f : v.gain * g.gain * masterGain_;
  if (v.applied < 0) v.applied = target;  // a new voice starts at its gain (its fade-in smooths the edge)
  const float fadeTarget = (v.stopping || g.paused) ? 0.0f : 1.0f;
  if (fadeTarget == 0.0f && v.fade <= 0.0f) {
    if (v.stopping) v = Voice{};
    return;  // paused and silent: holds its place
  }
  const float gainStep = (target - v.applied) / static_cast<float>(rampFrames);

  // Moves the position one frame on; false once a one-shot has run out.
  auto advance = [&](double by) {
    v.pos += by;
    if (v.pos < static_cast<double>(n)) return true;
    if (!v.loop) {
      v = Voice{};
      return false;
    }
    v.pos = std::fmod(v.pos, static_cast<double>(n));
    return true;
  };

  auto run = [&]<int CH>() {
    auto fetch = [&](float* y) {
      const auto k = static_cast<std::int64_t>(v.pos);
      const float t = static_cast<float>(v.pos - static_cast<double>(k));
      if (k >= 1 && k + 2 < n) {
        const float* p = d + (k - 1) * CH;
        for (int c = 0; c < CH; ++c) y[c] = Hermite(p[c], p[CH + c], p[2 * CH + c], p[3 * CH + c], t);
      } else {
        for (int c = 0; c < CH; ++c)
          y[c] = Hermite(At(d, n, CH, c, k - 1, v.loop), At(d, n, CH, c, k, v.loop), At(d, n, CH, c, k + 1, v.loop),
                         At(d, n, CH, c, k + 2, v.loop), t);
      }
    };
    auto add = [&](std::ptrdiff_t i, const float* y, float amp) {
      acc[2 * i] += y[0] * amp;
      acc[2 * i + 1] += y[CH - 1] * amp;
    };
    int i = 0;
    // Frames where the fade or the gain is still moving.
    for (; i < frames && (v.fade != fadeTarget || v.applied != target); ++i) {
      if (v.fade != fadeTarget) {
        v.fade =
            fadeTarget > v.fade ? std::min(fadeTarget, v.fade + fadeStep) : std::max(fadeTarget, v.fade - fadeStep);
        if (v.fade <= 0.0f) {  // faded out: a stopped voice ends, a paused one holds this frame
          if (v.stopping) v = Voice{};
          return;
        }
      }
      if (v.applied != target) {
        v.applied += gainStep;
        if ((gainStep > 0 && v.applied > target) || (gainStep < 0 && v.applied < target)) v.applied = target;
      }
      if constexpr (kHeard) {
        float y[CH];
        fetch(y);
        add(i, y, v.applied * v.fade);
      }
      if (!advance(step)) return;
    }
    if (i == frames) return;
    const float amp = v.applied * v.fade;
    if (amp == 0.0f) {
      advance(step * (frames - i));  // muted: nothing to hear, but the clip keeps time
      return;
    }
    if constexpr (!kHeard) {
      // Unheard, the position still moves by the same additions, so it rounds as it does when
      // heard; the clip's end is looked for once a run (the position only grows), and a run
      // that reaches it is taken again frame by frame.
      constexpr int kRun = 64;
      const auto end = static_cast<double>(n);
      while (frames - i >= kRun) {
        double p = v.pos;
        for (int j = 0; j < kRun; j += 8) {
          p += step;
          p += step;
          p += step;
          p += step;
          p += step;
          p += step;
          p += step;
          p += step;
        }
        if (p >= end) break;
        v.pos = p;
        i += kRun;
      }
    }
    for (; i < frames; ++i) {
      if constexpr (kHeard) {
        float y[CH];
        fetch(y);
        add(i, y, amp);
      }
      if (!advance(step)) return;
    }
  };
  if (clip.channels() == 1)
    run.template operator()<1>();
  else
    run.template operator()<2>();
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
  if (limiterStale_) {
    limiter_->Reset();  // what it held belongs to frames nobody heard
    limiterStale_ = false;
  }
  const bool silent = !AdvanceVoices<true>(out, frames);
  if (silent)
    limiter_->ProcessSilence(out, frames);
  else
    limiter_->Process(out, frames);
  FinishBuffer(frames);
}

void AudioMixer::Skip(int frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  AdvanceVoices<false>(nullptr, frames);
  limiterStale_ = true;
  FinishBuffer(frames);
}

template <bool kHeard>
bool AudioMixer::AdvanceVoices(float* out, int frames) {
  bool any = false;
  for (auto& v : voices_) {
    if (!v.id) continue;
    const Group* g = nullptr;
    for (auto& grp : groups_)
      if (grp.id == v.group) g = &grp;
    if (!g) {
      v = Voice{};
      continue;
    }
    any = true;
    RenderVoice<kHeard>(v, *g, out, frames);
  }
  return any;
}

void AudioMixer::FinishBuffer(int frames) {
  frames_ += static_cast<std::uint64_t>(frames);
  // Groups that were destroyed go once their last voice has faded.
  groups_.erase(std::remove_if(groups_.begin(), groups_.end(),
                               [this](const Group& g) {
                                 if (!g.destroyed) return false;
                                 for (auto& v : voices_)
                                   if (v.id && v.group == g.id) return false;
                                 return true;
                               }),
                groups_.end());
}

}  // namespace engine
