/*
 * Start hooks OnClick to the Button on the same object; each click disables that button and starts
 * Unlock, which enables it after the wait.
 */
#include "ui/AntiSpamClick.h"

#include "engine/game_object.h"
#include "engine/serialize.h"
#include "util/WaitForSecondCache.h"

namespace game {

void AntiSpamClick::Reflect(engine::Fields<AntiSpamClick>& f) { f("timer", &AntiSpamClick::timer); }

void AntiSpamClick::Start() {
  button = gameObject().GetComponent<engine::Button>();
  if (engine::Button* b = button.Get()) b->onClick.AddListener([this] { OnClick(); });
}

// Until Start has filled `button`, the reference is empty and this does nothing.
void AntiSpamClick::OnEnable() {
  // A lock whose routine ended with the object is lifted when it is shown again.
  if (engine::Button* b = button.Get()) b->SetInteractable(true);
}

void AntiSpamClick::OnClick() {
  // Another listener may already have hidden the object; then no lock is set.
  if (!gameObject().activeInHierarchy()) return;
  if (engine::Button* b = button.Get()) b->SetInteractable(false);
  StartRoutine(Unlock());
}

engine::Routine AntiSpamClick::Unlock() {
  if (!gameObject().activeInHierarchy()) co_return;
  co_await WaitForSecondCache::GetWFSCache(timer);
  if (engine::Button* b = button.Get()) b->SetInteractable(true);
}

}  // namespace game
