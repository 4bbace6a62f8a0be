// The canvas manager's modes on screen: the spawn chip, the counter's flash when the figure
// cap refuses a tap, the hide toggle's clean view, and the back button.
#include <cmath>

#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "spawn/SpawnSystem.h"
#include "ui/CanvasManager.h"
#include "ui/CanvasSupport.h"

namespace game {

using namespace canvas_detail;

namespace {

constexpr float kFlashSeconds = 1.2f;
constexpr float kBlinkSeconds = 0.3f;  // one on and one off
const engine::Color kRefused{1.0f, 0.32f, 0.28f, 1.0f};

bool ActiveInHierarchy(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }

}  // namespace

void CanvasManager::ShowSpawnChip() {
  engine::GameObject* chip = spawnChip.Get();
  if (!chip) return;
  SpawnSystem* spawner = Spawner();
  GameManager* gm = GameManager::Instance();
  const PoolName item = spawner && gm && gm->State == Gameplay::Spawn ? spawner->GetItem() : PoolName::None;
  if (item != PoolName::None && item != chipItem_ && data)
    if (engine::Image* icon = spawnChipIcon.Get())
      for (const ItemDescription& entry : data->itemDescriptions)
        if (entry.name == item) icon->sprite = entry.icon;
  chipItem_ = item;
  if (chip->activeSelf() != (item != PoolName::None)) chip->SetActive(item != PoolName::None);
}

void CanvasManager::CancelItem() { GameEvent::OnItemSelectedMethod(PoolName::None); }

void CanvasManager::FlashCounter() {
  engine::Text* counter = tmp_NumberOfCharacter.Get();
  SpawnSystem* spawner = Spawner();
  if (spawner && spawner->CapRefusals != capRefusals_) {
    capRefusals_ = spawner->CapRefusals;
    if (flashLeft_ <= 0 && counter) counterColor_ = counter->color;
    flashLeft_ = kFlashSeconds;  // real time: it flashes while paused too
    return;
  }
  if (flashLeft_ <= 0) return;
  flashLeft_ -= engine::Time::unscaledDeltaTime();
  if (!counter) return;
  const bool lit = flashLeft_ > 0 && std::fmod(flashLeft_, kBlinkSeconds) > kBlinkSeconds / 2;
  counter->color = lit ? kRefused : counterColor_;
}

void CanvasManager::SetInterfaceHidden(bool hidden) {
  if (!hidden) {
    for (const auto& ref : hiddenGroups_)
      if (engine::CanvasGroup* group = ref.Get()) {
        group->alpha = 1;
        group->interactable = group->blocksRaycasts = true;
      }
    hiddenGroups_.clear();
    return;
  }
  engine::GameObject* marker = hideSelectObject.Get();
  engine::Transform* keep = marker ? marker->transform().parent() : nullptr;  // the hide button
  // Up to the canvas, every sibling of the hide button and of each of its parents fades out;
  // their own states (a pause label, a panel's place) stay as they were for the way back.
  while (keep && keep->parent()) {
    engine::Transform* parent = keep->parent();
    for (engine::Transform* child : parent->children()) {
      if (child == keep) continue;
      engine::GameObject& go = child->gameObject();
      engine::CanvasGroup* group = go.GetComponent<engine::CanvasGroup>();
      if (!group) group = go.AddComponent<engine::CanvasGroup>();
      group->alpha = 0;
      group->interactable = group->blocksRaycasts = false;
      hiddenGroups_.emplace_back(group);
    }
    if (parent->gameObject().GetComponent<engine::Canvas>()) break;
    keep = parent;
  }
}

void CanvasManager::Back() {
  // The popups' canvas lies over the others, so its popup goes first; hiding it is what its
  // close button does (an unanswered question is asked again at the next start).
  for (const auto& ref : popupCanvas)
    if (PopupCanvas* shown = ref.Get(); shown && shown->IsActive) {
      shown->Hide();
      return;
    }
  for (const auto& ref : backButtons)
    if (engine::Button* close = ref.Get(); ActiveInHierarchy(close)) {
      close->Press();
      return;
    }
  if (Paused() || !ActiveInHierarchy(pauseButton.Get())) return;
  if (IsHide) {
    Hide();
  } else if (IsPower) {
    PowerChangeSelection();
  } else if (IsTool) {
    ToolChangeSelection();
  } else if (isTab) {
    TabSelect("1");
  } else if (engine::Button* pause = pauseButton.Get()) {
    pause->Press();
  }
}

}  // namespace game
