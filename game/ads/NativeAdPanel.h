#pragma once
// An interface panel that shows one native ad: an ad delivered in parts (icon, headline, body,
// call to action, main image) laid out by the panel itself. It asks for an ad when it starts,
// asks again on the next frame after each failure (one request at a time), and fills the panel
// in the frame tick after an ad has arrived: the SDK's callbacks only keep the ad and raise a
// flag, so nothing of the interface is touched outside the frame.
#include <memory>
#include <string>

#include "ads/AdState.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace engine {
class GameObject;
class RawImage;
class Image;
class Text;
}  // namespace engine

namespace mobileads {
class AdLoader;
class NativeAd;
class LoadAdError;
}  // namespace mobileads

namespace game {

class NativeAdPanel : public engine::Behaviour {
 public:
  std::string AdNativeUnitId = "ca-app-pub-3940256099942544/2247696110";  // the network's sample unit
  engine::Ref<engine::GameObject> _content;                               // activated when an ad is shown
  AdState NativeAdState = AdState::NotAvailable;
  engine::Ref<engine::RawImage> adIcon;
  engine::Ref<engine::RawImage> adImage;
  engine::Ref<engine::Text> adHeadline;
  engine::Ref<engine::Text> adBody;
  engine::Ref<engine::Text> adCallToAction;
  engine::Ref<engine::GameObject> adCTA;  // registered with the ad as its icon image object
  // For the panel's layout; not written here.
  engine::Ref<engine::RawImage> adChoices;
  engine::Ref<engine::GameObject> adLabel;
  engine::Ref<engine::Text> adAdvertiser;
  engine::Ref<engine::Image> adRating;
  engine::Ref<engine::Text> adPrice;
  engine::Ref<engine::Text> adStore;

  static void Reflect(engine::Fields<NativeAdPanel>& f);
  const char* TypeName() const override { return "NativeAdPanel"; }

  void RequestNativeAd();
  void HandleNativeAdLoaded(std::shared_ptr<mobileads::NativeAd> ad);
  void HandleAdFailedToLoad(const mobileads::LoadAdError& e);

  bool adWaiting() const { return nativeAdLoaded; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowAd();

  bool nativeAdLoaded = false;
  std::shared_ptr<mobileads::NativeAd> nativeAd;
  std::shared_ptr<mobileads::AdLoader> loader_;
};

}  // namespace game
