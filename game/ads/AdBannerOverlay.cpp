// The banner's fit to the screen, and the banner overlay's fit to the banner strip.
#include "ads/AdManager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "mobileads/banner_view.h"

namespace game {

void AdManager::FollowScreenWidth() {
  const int width = engine::Screen::width();
  if (width == bannerScreenWidth_) return;
  const bool first = bannerScreenWidth_ == 0;
  bannerScreenWidth_ = width;
  if (first || !_bannerView || _status != AdBannerSize::FullWidth || BannerAdState != AdState::Ready) return;
  const bool shown = _bannerView->visible();
  engine::Log::Info("The screen is " + std::to_string(width) + " pixels wide now; loading the banner again.");
  LoadBannerAd();
  if (shown) _bannerView->Show();
}

// The banner's height is in screen pixels; the overlay's rectangle is in its canvas's units, so
// the height goes through the canvas's scale to cover exactly the banner's strip.
void AdManager::FitBannerOverlay(float heightPx) {
  engine::GameObject* overlay = _bannerOverlay.Get();
  if (!overlay) return;
  auto* rect = overlay->GetComponent<engine::RectTransform>();
  if (!rect) return;
  auto* canvas = overlay->GetComponentInParent<engine::Canvas>();
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  const float height = heightPx / scale;
  engine::Vec2 size = rect->sizeDelta();
  engine::Vec2 position = rect->anchoredPosition();
  rect->SetSizeDelta({size.x, height});
  rect->SetAnchoredPosition({position.x, height / 2});
}

}  // namespace game
