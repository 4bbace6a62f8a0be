/*
 * Hooks the object's button, if it has one, to OnClick and keeps the "Rated" flag through
 * PrefsOverride.
 */
#include "ui/RatingButton.h"

#include "core/PrefsOverride.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "ui/PopupRate.h"

namespace game {

bool RatingButton::Rated() { return PrefsOverride::GetBool("Rated", false); }
void RatingButton::SetRated(bool value) { PrefsOverride::SetBool("Rated", value); }

void RatingButton::Start() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

void RatingButton::OnClick() {
  engine::Application::OpenURL(StoreAddress());
  // Set as soon as the page has been requested; whether a rating follows is not known here.
  SetRated(true);
}

}  // namespace game
