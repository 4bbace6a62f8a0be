/*
 * Makes the ad types known to the data loader by name and fills the core's ad slots with
 * functions. Each function looks up the AdManager when it is called, so the slots can be filled
 * before a manager exists and stay callable after it has gone.
 */
#include "ads/RegisterAds.h"

#include "ads/AdBannerSize.h"
#include "ads/AdManager.h"
#include "ads/AdState.h"
#include "ads/NativeAdPanel.h"
#include "ads/ServicesBootstrap.h"
#include "core/CoreLinks.h"
#include "engine/serialize.h"

namespace game {

void RegisterAds() {
  // The strings are the names by which data refers to the values, so renaming one affects existing
  // data.
  engine::RegisterEnum<AdState>(
      {{"Loading", AdState::Loading}, {"Ready", AdState::Ready}, {"NotAvailable", AdState::NotAvailable}});
  engine::RegisterEnum<AdBannerSize>({{"Banner", AdBannerSize::Banner}, {"FullWidth", AdBannerSize::FullWidth}});
  engine::RegisterComponent<AdManager>("AdManager");
  engine::RegisterComponent<ServicesBootstrap>("ServicesBootstrap");
  engine::RegisterComponent<NativeAdPanel>("NativeAdPanel");

  CoreLinks& links = CoreLinks::Get();
  links.AdsPresent = true;
  links.ServicesPresent = true;
  // With no manager, `showAd` is dropped and `afterAd` runs at once, so a caller that continues
  // from it is not left waiting.
  links.PromiseShowInterstitialAd = [](CoreLinks::Action showAd, CoreLinks::Action afterAd) {
    if (AdManager* ads = AdManager::Instance())
      ads->PromiseShowInterstitialAd(std::move(showAd), std::move(afterAd));
    else if (afterAd)
      afterAd();
  };
  links.CancelPromiseInterstitialAd = [] {
    if (AdManager* ads = AdManager::Instance()) ads->CancelPromiseInterstitialAd();
  };
  links.HideBannerAd = [] {
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
  };
  links.CheckingOpenAd = [] {
    if (AdManager* ads = AdManager::Instance()) ads->CheckingOpenAd();
  };
}

}  // namespace game
