/*
 * Compares the platform with IPhonePlayer on waking and deactivates the whole object otherwise.
 */
#include "ui/RestoreButton.h"

#include "engine/application.h"
#include "engine/game_object.h"

namespace game {

void RestoreButton::Awake() {
  if (engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer) gameObject().SetActive(false);
}

}  // namespace game
