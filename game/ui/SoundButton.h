#pragma once
// A click sound: `_audio` plays once on the sound manager's normal channel when the pointer
// goes down on this object's button.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/serialize_fwd.h"

namespace game {

class SoundButton : public engine::Behaviour {
 public:
  engine::AudioClipPtr _audio;

  static void Reflect(engine::Fields<SoundButton>& f);
  const char* TypeName() const override { return "SoundButton"; }

  void OnPointerDown();

 protected:
  void Start() override;
};

}  // namespace game
