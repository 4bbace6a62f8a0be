#pragma once
// What the core asks of subsystems that are built on top of it (ads, the play scene's
// interface, the camera rig and the map blocks). Those subsystems depend on the core, not the
// other way round, so each one fills its slots in its own Register function. An empty slot
// means the subsystem is not part of this build: the call is skipped, or takes the documented
// fallback, and the core still runs.
#include <functional>

#include "core/Enums.h"
#include "core/Popup.h"

namespace game {

struct CoreLinks {
  using Action = std::function<void()>;

  // --- ads ---
  // Present when an ad manager and a services bootstrap take part in this build; the loading
  // screen waits for their ready flags on the Manager only then.
  bool AdsPresent = false;
  bool ServicesPresent = false;
  // The opening interstitial: `showAd` runs just before the ad shows, `afterAd` when it has
  // closed or at once when no ad is ready. Empty: no ad is ever ready.
  std::function<void(Action showAd, Action afterAd)> PromiseShowInterstitialAd;
  Action CancelPromiseInterstitialAd;
  Action HideBannerAd;
  Action CheckingOpenAd;

  // --- the stored records ---
  // Reads the sound and player records (before anything plays music) and writes them back when
  // the application goes to the background or quits. Empty: nothing is stored.
  Action LoadStore;
  Action SaveStore;

  // --- the play scene's interface ---
  std::function<void(Popup popup)> ShowPopup;

  // --- camera rig and map blocks ---
  Action OnMainScene;
  // The play zoom (the camera rig's, fitted to the screen). Empty: the game manager zooms the
  // main camera to 5.5 itself.
  Action OnGameScene;
  std::function<void(GameMap map)> SetMapById;

  // The links of this run.
  static CoreLinks& Get();
  // Back to all empty (tests).
  static void Reset();
};

}  // namespace game
