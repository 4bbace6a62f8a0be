#pragma once

namespace game {

// Registers the ad behaviours and enumerations with the data loader, and links the core's ad
// slots (opening interstitial, banner, app-open check) to the AdManager. Idempotent.
void RegisterAds();

}  // namespace game
