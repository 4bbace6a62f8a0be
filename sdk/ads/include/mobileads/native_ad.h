#pragma once
// Native ads: an ad delivered in parts (icon, headline, body, call to action, images) that the
// app lays out itself. An AdLoader requests them; its events come on the SDK's worker thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "mobileads/ad_event.h"
#include "mobileads/ad_types.h"

namespace engine {
class GameObject;
}

namespace mobileads {

// An image of a native ad: RGBA8 pixels, rows from the top.
struct AdImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class NativeAd {
 public:
  NativeAd(std::string headline, std::string body, std::string callToAction, std::shared_ptr<const AdImage> icon,
           std::vector<std::shared_ptr<const AdImage>> images, ResponseInfo response);

  std::shared_ptr<const AdImage> GetIconTexture() const { return icon_; }
  const std::string& GetHeadlineText() const { return headline_; }
  const std::string& GetBodyText() const { return body_; }
  const std::string& GetCallToActionText() const { return callToAction_; }
  const std::vector<std::shared_ptr<const AdImage>>& GetImageTextures() const { return images_; }
  ResponseInfo GetResponseInfo() const { return response_; }

  // Makes taps on `object` count as taps on the ad's icon. Main thread only. False when the
  // object is none or destroyed.
  bool RegisterIconImageGameObject(engine::GameObject* object);
  engine::Ref<engine::GameObject> registeredIcon() const { return iconObject_; }

 private:
  std::string headline_, body_, callToAction_;
  std::shared_ptr<const AdImage> icon_;
  std::vector<std::shared_ptr<const AdImage>> images_;
  ResponseInfo response_;
  engine::Ref<engine::GameObject> iconObject_;
};

class AdLoader : public std::enable_shared_from_this<AdLoader> {
 public:
  class Builder {
   public:
    explicit Builder(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    Builder& ForNativeAd() {
      native_ = true;
      return *this;
    }
    std::shared_ptr<AdLoader> Build() const;

   private:
    std::string adUnitId_;
    bool native_ = false;
  };

  // One request; the loader answers each with one of its two events.
  void LoadAd(const AdRequest& request);
  const std::string& adUnitId() const { return adUnitId_; }

  AdEvent<std::shared_ptr<NativeAd>> OnNativeAdLoaded;
  AdEvent<LoadAdError> OnAdFailedToLoad;

 private:
  AdLoader(std::string adUnitId, bool native) : adUnitId_(std::move(adUnitId)), native_(native) {}
  const std::string adUnitId_;
  const bool native_;
};

}  // namespace mobileads
