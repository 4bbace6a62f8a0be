#pragma once
// A positional one-shot emitter: an object with an audio source that the sound manager moves
// to where a sound happens, plays once, and takes back when the clip has run out. Emitters
// are pooled by the sound manager and never destroyed during play.
#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace game {

class Audio3D : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> sound;  // the emitter's own source, taken on first use
  std::function<void()> c_Action;          // called once the clip has finished; may be empty
  float timer = 0;                         // length of the clip being played, seconds

  // Plays `clip` once at `position`, scaled by `volumeMultiply`; after the clip's length,
  // calls `action` and disables the source until the next use.
  void SpawnAudio3D(const engine::AudioClipPtr& clip, engine::Vec3 position, float volumeMultiply,
                    std::function<void()> action);

  Audio3D() { SetTicks(0); }
  const char* TypeName() const override { return "Audio3D"; }

 private:
  engine::Routine Finish();
};

}  // namespace game
