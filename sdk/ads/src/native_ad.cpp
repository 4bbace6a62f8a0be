/*
 * Answers native ad requests with a fixed test ad whose icon and image are painted in memory.
 * LoadAd draws the outcome at the call and queues one callback, which raises either the failure
 * event or the loaded event with a newly built NativeAd.
 */
#include "mobileads/native_ad.h"

#include "engine/game_object.h"
#include "sim_state.h"

namespace mobileads {
namespace {

// A flat colour with a darker frame: enough for a panel to show where the parts went.
std::shared_ptr<const AdImage> MakeImage(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  auto img = std::make_shared<AdImage>();
  img->width = w;
  img->height = h;
  img->rgba.resize(static_cast<std::size_t>(w) * h * 4);
  // A sixteenth of the shorter side, but at least one pixel: 4 for the 64x64 icon, 11 for the
  // 320x180 image.
  const int frame = std::max(1, std::min(w, h) / 16);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool edge = x < frame || y < frame || x >= w - frame || y >= h - frame;
      // Four bytes per pixel, row after row: in a 64 pixel wide image, x 2 and y 1 start at byte
      // (64 + 2) * 4 = 264.
      std::uint8_t* p = &img->rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = edge ? r / 2 : r;
      p[1] = edge ? g / 2 : g;
      p[2] = edge ? b / 2 : b;
      p[3] = 255;
    }
  return img;
}

}  // namespace

NativeAd::NativeAd(std::string headline, std::string body, std::string callToAction,
                   std::shared_ptr<const AdImage> icon, std::vector<std::shared_ptr<const AdImage>> images,
                   ResponseInfo response)
    : headline_(std::move(headline)),
      body_(std::move(body)),
      callToAction_(std::move(callToAction)),
      icon_(std::move(icon)),
      images_(std::move(images)),
      response_(std::move(response)) {}

bool NativeAd::RegisterIconImageGameObject(engine::GameObject* object) {
  // A refused object leaves an earlier registration in place.
  if (!object || object->destroyed()) return false;
  iconObject_ = object;
  return true;
}

std::shared_ptr<AdLoader> AdLoader::Builder::Build() const {
  // The loader must be owned by a shared_ptr, since LoadAd calls shared_from_this; make_shared
  // cannot reach the private constructor.
  return std::shared_ptr<AdLoader>(new AdLoader(adUnitId_, native_));
}

void AdLoader::LoadAd(const AdRequest&) {
  std::shared_ptr<AdLoader> self = shared_from_this();
  detail::LoadOutcome outcome = detail::SimState::Get().NextLoad(AdFormat::Native, adUnitId_);
  // A loader built without ForNativeAd turns a fill into an InvalidRequest error, while an error
  // already drawn is kept.
  if (!native_ && !outcome.error)
    outcome.error = LoadAdError(static_cast<int>(ErrorCode::InvalidRequest), "No ad format was asked of this loader.");
  detail::Deliver([self, outcome] {
    if (outcome.error) {
      self->OnAdFailedToLoad.Raise(*outcome.error);
      return;
    }
    auto ad = std::make_shared<NativeAd>("Test Ad: Stand-in Native", "A test ad from the stand-in ad network.",
                                         "Install", MakeImage(64, 64, 66, 133, 244),
                                         std::vector{MakeImage(320, 180, 52, 168, 83)}, outcome.response);
    self->OnNativeAdLoaded.Raise(ad);
  });
}

}  // namespace mobileads
