/*
 * Turns requests for sounds into playback on two shared channels or on pooled positional emitters.
 * Awake builds the clip lookup that requests by name depend on; a frame after Start the normal
 * channel is taken from this object, the stored volume is applied and both channels are switched
 * off for a while. Timed work runs as routines on the manager, except the segment loop, which
 * lives on a shared host and is stopped through its handle. Playback on a channel that is missing
 * is skipped.
 */
#include "audio/SoundManager.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/serialize.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "util/RoutineHost.h"
#include "util/WaitForSecondCache.h"

namespace game {

namespace {
// The channels' volume stored by the settings popup.
constexpr const char* kVolumeKey = "VolumeNormal";
// Seconds that both channels stay off, counted from the frame after start.
constexpr float kWakeUpSilence = 2.0f;
constexpr float kVolumeGlide = 3.0f;  // seconds
}  // namespace

// The rows of the manager's table.
void SoundTable::Reflect(engine::Fields<SoundTable>& f) {
  f("sound", &SoundTable::sound);
  f("clip", &SoundTable::clip);
}

void SoundManager::Reflect(engine::Fields<SoundManager>& f) {
  f("audioSourceSpecial", &SoundManager::audioSourceSpecial);
  f("sounds", &SoundManager::sounds);
}

void SoundManager::Awake() {
  SceneSingleton<SoundManager>::Awake();
  if (!IsAlive()) return;
  for (const SoundTable& row : sounds) {
    // A sound listed twice is a data error: the first row wins and the rest of the table
    // still loads, so one slip does not silence every sound after it.
    if (!soundDics.emplace(row.sound, row.clip).second)
      engine::Log::Error("SoundManager: the sound " + engine::EnumName(row.sound) +
                         " is listed twice in the sound table; the second entry is ignored");
  }
  // The wake-up silence proper begins a frame after start, once the normal channel is taken;
  // the special channel is known from the scene already and keeps quiet from now on, so
  // nothing asked for while the scene sets itself up is heard.
  if (audioSourceSpecial) audioSourceSpecial->SetEnabled(false);
}

void SoundManager::Start() { StartRoutine(StartSequence()); }

engine::Routine SoundManager::StartSequence() {
  co_await engine::NextFrame{};
  // Nothing in this class fills the normal channel before this point, so earlier requests on it go
  // nowhere.
  audioSourceNormal = gameObject().GetComponent<engine::AudioSource>();
  float volume = engine::PlayerPrefs::GetFloat(kVolumeKey, 1.0f);
  if (audioSourceNormal) audioSourceNormal->SetVolume(volume);
  if (audioSourceSpecial) audioSourceSpecial->SetVolume(volume);
  StartRoutine(WakeUpSilence());
  queue3d.clear();
}

engine::Routine SoundManager::WakeUpSilence() {
  // Local references make sure that the sources switched off here are the same ones switched on
  // after the wait, even if the fields are changed meanwhile.
  engine::Ref<engine::AudioSource> normal = audioSourceNormal;
  engine::Ref<engine::AudioSource> special = audioSourceSpecial;
  if (normal) normal->SetEnabled(false);
  if (special) special->SetEnabled(false);
  co_await WaitForSecondCache::GetWFSCache(kWakeUpSilence);
  if (normal) normal->SetEnabled(true);
  if (special) special->SetEnabled(true);
}

engine::AudioClipPtr SoundManager::ConvertToClip(game::Sound sound) const {
  auto it = soundDics.find(sound);
  return it == soundDics.end() ? nullptr : it->second;
}

engine::AudioClipPtr SoundManager::ClipOrWarn(game::Sound sound) const {
  engine::AudioClipPtr clip = ConvertToClip(sound);
  // Covers both a sound with no row in the table and a row whose clip is empty.
  if (!clip) engine::Log::Warning("SoundManager: no clip for the sound " + engine::EnumName(sound));
  return clip;
}

float SoundManager::GetSoundLength(game::Sound sound) const {
  engine::AudioClipPtr clip = ClipOrWarn(sound);
  return clip ? clip->length() : 0.0f;
}

void SoundManager::PlayOnShot(game::Sound sound, float /*volume*/) {
  if (audioSourceNormal) audioSourceNormal->PlayOneShot(ConvertToClip(sound));
}

void SoundManager::PlayOnShot(const engine::AudioClipPtr& clip, float /*volume*/) {
  if (audioSourceNormal) audioSourceNormal->PlayOneShot(clip);
}

void SoundManager::PlaySound(game::Sound sound, float volumeMultiplier) { PlayOnShot(sound, volumeMultiplier); }

void SoundManager::PlayOneShotSpecial(game::Sound sound, float /*volume*/) {
  if (audioSourceSpecial) audioSourceSpecial->PlayOneShot(ConvertToClip(sound));
}

void SoundManager::PlayOn(engine::AudioSource* channel, const engine::AudioClipPtr& clip, bool isLoop) {
  // The segment loop is ended first, even when the target is the special channel or is missing;
  // otherwise its pending restart would later put its own clip back on the normal channel.
  DisableLoopSound();
  if (!channel) return;
  if (channel->isPlaying()) channel->Stop();
  channel->SetTime(0);
  channel->SetLoop(isLoop);
  channel->SetClip(clip);
  channel->Play();
}

void SoundManager::Play(const engine::AudioClipPtr& clip, bool isActive, bool isLoop) {
  // An inactive request is a full stop of the normal channel, and the clip and loop arguments are
  // then unused.
  if (!isActive) return Stop();
  PlayOn(audioSourceNormal.Get(), clip, isLoop);
}

void SoundManager::PlaySpecial(const engine::AudioClipPtr& clip, bool isActive, bool isLoop) {
  if (!isActive) {
    // Here the special channel keeps its clip and a running segment loop goes on; StopSpecial is
    // the call that also takes the clip away.
    if (audioSourceSpecial) audioSourceSpecial->Stop();
    return;
  }
  PlayOn(audioSourceSpecial.Get(), clip, isLoop);
}

void SoundManager::Stop() {
  if (audioSourceNormal) {
    audioSourceNormal->SetClip(nullptr);
    audioSourceNormal->Stop();
  }
  DisableLoopSound();
}

void SoundManager::StopSpecial() {
  if (!audioSourceSpecial) return;
  audioSourceSpecial->SetClip(nullptr);
  audioSourceSpecial->Stop();
}

void SoundManager::DisableLoopSound() {
  if (LoopSound.valid()) RoutineHost::StopStaticRoutine(LoopSound);
  // The handle is emptied so that a second call finds nothing to stop.
  LoopSound = {};
}

void SoundManager::PlayLoopInfinity(game::Sound sound) {
  if (!audioSourceNormal) return;
  audioSourceNormal->SetClip(ConvertToClip(sound));
  audioSourceNormal->Play();
}

void SoundManager::PlayLoopSpecial(game::Sound sound) {
  if (!audioSourceSpecial) return;
  audioSourceSpecial->SetClip(ConvertToClip(sound));
  audioSourceSpecial->SetLoop(false);
  audioSourceSpecial->Play();
}

void SoundManager::PlayLoopSpecial(const engine::AudioClipPtr& clip) {
  if (!audioSourceSpecial) return;
  audioSourceSpecial->SetClip(clip);
  audioSourceSpecial->SetLoop(true);
  audioSourceSpecial->Play();
}

// Each pass starts the clip at startTime and books the next pass. endTime is a duration, not a
// position in the clip: with startTime 2 and endTime 3 the channel plays from second 2 and, 3 s
// later, at about second 5, goes back to 2.
void SoundManager::PlaySoundLoopWithTime(const engine::AudioClipPtr& clip, float startTime, float endTime) {
  DisableLoopSound();
  if (audioSourceNormal) {
    audioSourceNormal->SetLoop(false);
    audioSourceNormal->SetClip(clip);
    audioSourceNormal->SetTime(startTime);
    audioSourceNormal->Play();
  }
  // The restart outlives this call on the shared host; it checks the manager is still there.
  engine::Ref<SoundManager> self(this);
  // The lambda captures nothing and takes what it needs as arguments, because a coroutine copies
  // its parameters into its own frame, while captures would belong to a temporary that is gone by
  // the time the wait ends.
  LoopSound = RoutineHost::StartStaticRoutine(
      [](engine::Ref<SoundManager> owner, engine::AudioClipPtr c, float start, float length) -> engine::Routine {
        co_await WaitForSecondCache::GetWFSCache(length);
        if (owner) owner->PlaySoundLoopWithTime(c, start, length);
      }(self, clip, startTime, endTime));
}

void SoundManager::VolumeChange(float toVolume) {
  engine::Ref<engine::AudioSource> normal = audioSourceNormal;
  engine::Ref<engine::AudioSource> special = audioSourceSpecial;
  if (!normal) return;
  // The functions given to the tween hold their own references and test them, so a source that
  // goes away during the glide is skipped. The special channel simply follows the normal one: if
  // it stood at 0.2 while the normal channel stood at 1, it jumps to about 1 at the first step.
  engine::tween::Float(
      *normal, [normal] { return normal ? normal->volume() : 0.0f; },
      [normal, special](float v) {
        if (normal) normal->SetVolume(v);
        if (special) special->SetVolume(v);
      },
      toVolume, kVolumeGlide);
}

void SoundManager::PlaySoundUpdateVolume(const engine::AudioClipPtr& clip, float minVolume, float maxVolume) {
  DisableLoopSound();
  Play(clip, true, false);
  engine::Ref<engine::AudioSource> normal = audioSourceNormal;
  if (!normal) return;
  // The tween reads its starting value from the channel, so the minimum has to be in place before
  // the tween is made. The channel is left at maxVolume, which later one-shots on it then play at.
  normal->SetVolume(minVolume);
  engine::tween::Float(
      *normal, [normal] { return normal ? normal->volume() : 0.0f; },
      [normal](float v) {
        if (normal) normal->SetVolume(v);
      },
      maxVolume, kVolumeGlide);
}

void SoundManager::PlaySoundAsync(game::Sound sound) { PlaySoundAsyncWithDelay(sound, 0); }

void SoundManager::PlaySoundAsyncWithDelay(game::Sound sound, float delay) {
  if (isPlayingAsync) return;
  // Without a clip there is no length to hold the lock for; taking it would never let go.
  engine::AudioClipPtr clip = ClipOrWarn(sound);
  if (!clip) return;
  // The lock covers the clip plus the delay: a 1.5 s clip with a delay of 0.5 drops further
  // requests for 2 s.
  StartRoutine(LockOut(clip, clip->length() + delay));
}

engine::Routine SoundManager::LockOut(engine::AudioClipPtr clip, float hold) {
  // One flag serves all sounds, so a long clip also holds back requests for a different one.
  isPlayingAsync = true;
  if (audioSourceNormal) audioSourceNormal->PlayOneShot(clip);
  co_await WaitForSecondCache::GetWFSCache(hold);
  isPlayingAsync = false;
}

void SoundManager::PlaySoundWithCounter(game::Sound sound, int counter) {
  if (counter <= 0) return;
  engine::AudioClipPtr clip = ClipOrWarn(sound);
  if (!clip) return;
  // The repeats follow one another by clip length: a counter of 3 with a 0.5 s clip starts it at
  // about 0, 0.5 and 1 s.
  StartRoutine(Repeat(clip, counter));
}

engine::Routine SoundManager::Repeat(engine::AudioClipPtr clip, int counter) {
  for (int i = 0; i < counter; ++i) {
    if (audioSourceNormal) audioSourceNormal->PlayOneShot(clip);
    co_await WaitForSecondCache::GetWFSCache(clip->length());
  }
}

engine::Routine SoundManager::PlayOnShotCustom(game::Sound sound, float /*volume*/, float after, int numberPlay) {
  return Custom(audioSourceNormal, sound, after, numberPlay);
}

engine::Routine SoundManager::PlayOnShotSpecial(game::Sound sound, float /*volume*/, float after, int numberPlay) {
  return Custom(audioSourceSpecial, sound, after, numberPlay);
}

// The channel is copied in when the routine is made, so one made before the normal channel is
// taken keeps an empty reference: its waits run but nothing is heard. The clip, by contrast, is
// looked up only after the first wait.
engine::Routine SoundManager::Custom(engine::Ref<engine::AudioSource> channel, game::Sound sound, float after,
                                     int numberPlay) {
  co_await WaitForSecondCache::GetWFSCache(after);
  engine::AudioClipPtr clip = ClipOrWarn(sound);
  if (!clip) co_return;
  for (int i = 0; i < numberPlay; ++i) {
    if (channel) channel->PlayOneShot(clip);
    // The wait follows the last play too, so the routine ends when the last clip has run out: 3
    // plays of 0.5 s after a delay of 1 s end at about 2.5 s.
    co_await WaitForSecondCache::GetWFSCache(clip->length());
  }
}

void SoundManager::PlaySoundAtLocation(game::Sound sound, engine::Vec3 position, float volumeMultiplier) {
  engine::AudioClipPtr clip = ClipOrWarn(sound);
  if (!clip) return;  // an emitter taken for nothing would still be returned; skip the round trip
  // An emitter is out of the queue for as long as it plays, so the pool grows only when sounds
  // overlap more than they have before.
  if (queue3d.empty()) {
    engine::GameObject* go = engine::GameObject::Create("AudioSource", &transform());
    go->AddComponent<engine::AudioSource>();
    queue3d.push_back(go->AddComponent<Audio3D>());
  }
  engine::Ref<Audio3D> emitter = queue3d.front();
  queue3d.pop_front();
  if (!emitter) return;
  engine::Ref<SoundManager> self(this);
  // Both references are held by the callback, and the manager is tested first, so a clip that
  // finishes after the manager is gone does not touch its queue.
  emitter->SpawnAudio3D(clip, position, volumeMultiplier, [self, emitter] {
    if (self) self->queue3d.push_back(emitter);
  });
}

void SoundManager::Turn(bool isEnable) {
  // Muting is a separate switch from the enabling used for the wake-up silence, so neither one
  // undoes the other.
  if (audioSourceNormal) audioSourceNormal->SetMute(!isEnable);
  if (audioSourceSpecial) audioSourceSpecial->SetMute(!isEnable);
}

}  // namespace game
