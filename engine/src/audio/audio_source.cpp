/*
 * Plays one main clip, and one-shots on top of it, through a group of the source's own in the
 * shared mixer. The group is created by the first play and carries volume, mute and pause, so its
 * voices follow later changes together. The mixer is held weakly, so a source can outlive it and
 * its calls then have no effect there. A requested position is kept aside until the next Play uses
 * it up.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/serialize.h"

namespace engine {

AudioSource::AudioSource() { SetTicks(0); }

void AudioSource::Reflect(Fields<AudioSource>& f) {
  f("clip", &AudioSource::clip_);
  f("volume", &AudioSource::volume_);
  f("mute", &AudioSource::mute_);
  f("loop", &AudioSource::loop_);
  f("playOnAwake", &AudioSource::playOnAwake);
}

std::shared_ptr<AudioMixer> AudioSource::Mixer() const {
  AudioSystem* sys = AudioSystem::Of(gameObject().context());
  if (!sys) {
    // Once per context is enough to point at the missing setup.
    static const Context* warned = nullptr;
    if (warned != &gameObject().context()) {
      warned = &gameObject().context();
      Log::Warning("AudioSource on '" + gameObject().name() + "': no audio system in this context; nothing is heard");
    }
    return nullptr;
  }
  return sys->sharedMixer();
}

AudioGroupId AudioSource::Group(AudioMixer& mixer) {
  // Group and voice ids mean something only to the mixer that issued them. If the mixer has been
  // replaced or has died, the old voice id is dropped along with the group. The state is pushed
  // last because PushGroupState works through groupMixer_ and group_; it carries over a volume,
  // mute or pause set before the group existed.
  if (group_ == 0 || groupMixer_.lock().get() != &mixer) {
    group_ = mixer.CreateGroup();
    groupMixer_ = Mixer();
    voice_ = 0;
    PushGroupState();
  }
  return group_;
}

void AudioSource::PushGroupState() {
  auto mixer = groupMixer_.lock();
  if (!mixer || group_ == 0) return;
  mixer->SetGroupGain(group_, volume_);
  mixer->SetGroupMuted(group_, mute_);
  mixer->SetGroupPaused(group_, paused_);
}

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  // The old clip fades out in the mixer rather than being cut. Forgetting its id at once makes
  // isPlaying false, and a position chosen for the old clip is not carried to the new one.
  if (auto mixer = groupMixer_.lock(); mixer && voice_) mixer->Stop(voice_);
  voice_ = 0;
  pendingTime_ = 0;
  seekPending_ = false;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
  volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  PushGroupState();
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  PushGroupState();
}

void AudioSource::SetLoop(bool l) {
  loop_ = l;
  if (auto mixer = groupMixer_.lock(); mixer && voice_) mixer->SetLoop(voice_, l);
}

float AudioSource::time() const {
  if (auto mixer = groupMixer_.lock(); mixer && voice_) {
    AudioVoiceState st = mixer->Query(voice_);
    if (st.active) return static_cast<float>(st.seconds);
  }
  return seekPending_ ? pendingTime_ : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  float len = clip_ ? clip_->length() : 0.0f;
  float t = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, len) : 0.0f;
  // Kept for a Play that follows, which starts there rather than from the top.
  pendingTime_ = t;
  // Set even when a voice is jumped below, so a Play that follows can tell that a seek came just
  // before it.
  seekPending_ = true;
  auto mixer = groupMixer_.lock();
  if (mixer && voice_ && mixer->Query(voice_).active) {
    // A jump is a quick cross-fade: the old position fades out while the new one fades in.
    mixer->Stop(voice_);
    // In a paused group the new voice holds its place in silence, so seeking while paused works
    // and UnPause resumes from there.
    voice_ = mixer->Play(group_, clip_, 1.0f, loop_, t);
  }
}

void AudioSource::Play() {
  if (!isActiveAndEnabled() || !clip_) return;
  auto mixer = Mixer();
  if (!mixer) return;
  // Must come before voice_ is read, since Group clears it when the mixer has changed.
  AudioGroupId g = Group(*mixer);
  if (seekPending_ && voice_) {
    // Set to a position and played at once: the jump already started the clip there.
    AudioVoiceState st = mixer->Query(voice_);
    // Half a clip frame of tolerance, about 0.000011 s at 44100 Hz, absorbs float rounding. Once
    // the mixer has moved the voice further than that, the clip is restarted at the requested
    // position.
    if (st.active && std::fabs(st.seconds - pendingTime_) < 0.5 / clip_->frequency() && !paused_) {
      pendingTime_ = 0;
      seekPending_ = false;
      return;
    }
  }
  // Only the main voice is replaced; one-shots in the group play on.
  if (voice_) mixer->Stop(voice_);
  paused_ = false;
  PushGroupState();
  // The voice gain stays at 1 because volume_ is already applied as the group's gain.
  voice_ = mixer->Play(g, clip_, 1.0f, loop_, seekPending_ ? pendingTime_ : 0.0f);
  pendingTime_ = 0;
  seekPending_ = false;
}

void AudioSource::Stop() {
  auto mixer = groupMixer_.lock();
  // Stops the whole group, one-shots included, whose ids are not kept.
  if (mixer && group_) mixer->StopGroup(group_);
  voice_ = 0;
  pendingTime_ = 0;
  seekPending_ = false;
  // PlayOneShot does not lift a pause, so one left in place here would hold later one-shots
  // silent.
  if (paused_) {
    paused_ = false;
    PushGroupState();
  }
}

void AudioSource::Pause() {
  paused_ = true;
  PushGroupState();
}

void AudioSource::UnPause() {
  paused_ = false;
  PushGroupState();
}

bool AudioSource::isPlaying() const {
  // Reports the main clip only: a source with nothing but one-shots sounding is not playing,
  // though voiceCount counts them.
  if (paused_ || !voice_) return false;
  auto mixer = groupMixer_.lock();
  return mixer && mixer->Query(voice_).active;
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!isActiveAndEnabled() || !clip) return;
  auto mixer = Mixer();
  if (!mixer) return;
  // The scale multiplies the group's volume and has no upper limit, unlike SetVolume, which clamps
  // to 1.
  mixer->Play(Group(*mixer), clip, std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f, false, 0);
}

int AudioSource::voiceCount() const {
  auto mixer = groupMixer_.lock();
  return mixer && group_ ? mixer->ActiveVoices(group_) : 0;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  // The mixer fades the remaining voices and then drops the group by itself, so nothing here has
  // to wait.
  if (auto mixer = groupMixer_.lock(); mixer && group_) mixer->DestroyGroup(group_);
  group_ = 0;
  voice_ = 0;
}

void FieldTraits<AudioClipPtr>::Read(const Json& j, AudioClipPtr& v, LoadContext& ctx) {
  // Cleared first, so a null or any failure leaves no clip rather than the previous one.
  v.reset();
  if (j.is_null()) return;
  if (!j.is_string()) return ctx.Fail("expected a WAV path under the assets folder, or null");
  std::string path = j.get<std::string>();
  // Any ".." is refused, even inside a file name such as "a..b.wav".
  if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos)
    return ctx.Fail("audio clip path '" + path + "' must be relative to the assets folder");
  v = AudioClip::Load(path);
  if (!v) ctx.Fail("audio clip '" + path + "' could not be loaded");
}

Json FieldTraits<AudioClipPtr>::Write(const AudioClipPtr& v) { return v ? Json(v->name()) : Json(nullptr); }

void RegisterAudioComponents() { RegisterComponent<AudioSource>("AudioSource"); }

}  // namespace engine
