/*
 * Requests a native ad and copies its texts and images into the panel's widgets. RequestNativeAd
 * wires the loader's events to two handlers, which only record the result in NativeAdState and
 * `nativeAdLoaded`. Update reads both: it requests again after a failure and calls ShowAd once for
 * each ad it finds waiting.
 */
#include "ads/NativeAdPanel.h"

#include "ads/AdSystems.h"
#include "ads/MainThreadQueue.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/serialize.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "mobileads/native_ad.h"

namespace game {
namespace {

// The SDK's images run from the top row down; textures from the bottom row up.
engine::TexturePtr ToTexture(const std::shared_ptr<const mobileads::AdImage>& image) {
  // Four bytes per pixel are required exactly, so the copy below cannot read past the buffer. A
  // missing, empty or mismatched image gives a null texture.
  if (!image || image->width <= 0 || image->height <= 0 ||
      image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4)
    return nullptr;
  engine::TexturePtr tex = engine::Texture2D::Create(image->width, image->height, "native ad image");
  std::vector<engine::Color32> pixels(static_cast<std::size_t>(image->width) * image->height);
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      // Rows are read in reverse. In an image 2 wide and 3 high, the texture pixel x=1, y=0 comes
      // from source row 2, at byte (2*2+1)*4 = 20.
      const std::uint8_t* p = &image->rgba[(static_cast<std::size_t>(image->height - 1 - y) * image->width + x) * 4];
      pixels[static_cast<std::size_t>(y) * image->width + x] = engine::Color32{p[0], p[1], p[2], p[3]};
    }
  tex->SetPixels32(pixels);
  tex->SetFilterMode(engine::FilterMode::Bilinear);
  tex->Apply();
  return tex;
}

}  // namespace

void NativeAdPanel::Reflect(engine::Fields<NativeAdPanel>& f) {
  f("AdNativeUnitId", &NativeAdPanel::AdNativeUnitId);
  f("_content", &NativeAdPanel::_content);
  f("NativeAdState", &NativeAdPanel::NativeAdState);
  f("adIcon", &NativeAdPanel::adIcon);
  f("adImage", &NativeAdPanel::adImage);
  f("adHeadline", &NativeAdPanel::adHeadline);
  f("adBody", &NativeAdPanel::adBody);
  f("adCallToAction", &NativeAdPanel::adCallToAction);
  f("adCTA", &NativeAdPanel::adCTA);
  f("adChoices", &NativeAdPanel::adChoices);
  f("adLabel", &NativeAdPanel::adLabel);
  f("adAdvertiser", &NativeAdPanel::adAdvertiser);
  f("adRating", &NativeAdPanel::adRating);
  f("adPrice", &NativeAdPanel::adPrice);
  f("adStore", &NativeAdPanel::adStore);
}

// The queue has to be in place before Start, whose request wraps its callbacks with OnMainThread.
void NativeAdPanel::Awake() { InstallAdSystems(gameObject().context()); }

void NativeAdPanel::Start() { RequestNativeAd(); }

void NativeAdPanel::RequestNativeAd() {
  // Update and outside callers can both get here, so this check keeps it to one request at a time.
  if (NativeAdState == AdState::Loading) return;
  NativeAdState = AdState::Loading;
  engine::Ref<NativeAdPanel> self(this);
  // The loader is kept in a member so that it outlives this call; a new request replaces the
  // previous one. Its events are subscribed before LoadAd, so no answer can be missed.
  loader_ = mobileads::AdLoader::Builder(AdNativeUnitId).ForNativeAd().Build();
  loader_->OnNativeAdLoaded +=
      OnMainThread<std::shared_ptr<mobileads::NativeAd>>([self](std::shared_ptr<mobileads::NativeAd> ad) {
        if (self) self->HandleNativeAdLoaded(std::move(ad));
      });
  loader_->OnAdFailedToLoad += OnMainThread<mobileads::LoadAdError>([self](const mobileads::LoadAdError& e) {
    if (self) self->HandleAdFailedToLoad(e);
  });
  loader_->LoadAd({});
}

void NativeAdPanel::HandleNativeAdLoaded(std::shared_ptr<mobileads::NativeAd> ad) {
  engine::Log::Info("Native ad loaded.");
  // With the state at Ready, Update stops requesting, so this ad stays until RequestNativeAd is
  // called from elsewhere and succeeds.
  NativeAdState = AdState::Ready;
  nativeAd = std::move(ad);
  nativeAdLoaded = true;
}

void NativeAdPanel::HandleAdFailedToLoad(const mobileads::LoadAdError& e) {
  engine::Log::Info("Native ad failed to load: " + e.ToString());
  NativeAdState = AdState::NotAvailable;
}

void NativeAdPanel::Update() {
  if (NativeAdState == AdState::NotAvailable) RequestNativeAd();
  if (nativeAdLoaded) {
    // Cleared before showing, so one arrival fills the panel once and not on every frame.
    nativeAdLoaded = false;
    ShowAd();
  }
}

// Each widget is optional and is skipped when its reference is empty. An icon that cannot be
// converted clears the icon's texture, unlike a missing main image.
void NativeAdPanel::ShowAd() {
  if (!nativeAd) return;
  if (engine::GameObject* content = _content.Get()) content->SetActive(true);
  if (engine::RawImage* icon = adIcon.Get()) icon->texture = ToTexture(nativeAd->GetIconTexture());
  if (engine::Text* t = adHeadline.Get()) t->SetText(nativeAd->GetHeadlineText());
  if (engine::Text* t = adBody.Get()) t->SetText(nativeAd->GetBodyText());
  if (engine::Text* t = adCallToAction.Get()) t->SetText(nativeAd->GetCallToActionText());
  if (!nativeAd->RegisterIconImageGameObject(adCTA.Get()))
    engine::Log::Info("Register icon image game object error!!!");
  // An ad may come without images; the panel then keeps whatever its image showed.
  const auto& images = nativeAd->GetImageTextures();
  if (engine::RawImage* image = adImage.Get(); image && !images.empty()) image->texture = ToTexture(images.front());
}

}  // namespace game
