/*
 * Plays the clip on pointer down, before a click completes; Start does the hooking, and an object
 * without a button stays silent.
 */
#include "ui/SoundButton.h"

#include "audio/SoundManager.h"
#include "engine/game_object.h"
#include "engine/serialize.h"
#include "engine/ui/button.h"

namespace game {

void SoundButton::Reflect(engine::Fields<SoundButton>& f) { f("_audio", &SoundButton::_audio); }

void SoundButton::Start() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->onPointerDown.AddListener([this] { OnPointerDown(); });
}

void SoundButton::OnPointerDown() {
  // Without a sound manager the press makes no sound.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnShot(_audio);
}

}  // namespace game
