/*
 * Draws the simulated network's ads with the engine's own UI and turns presses into reports to
 * Simulator. Build creates the banner strip and the full-screen page once; after that, Update
 * pushes the screen size out and copies the current ad state onto those objects. The overlay
 * decides nothing about ads itself: a press goes to Simulator, and its effect shows when a later
 * Update reads the state back. It also tells Simulator whether a window is there for someone to
 * press in.
 */
#include "mobileads/test_ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "mobileads/simulator.h"

namespace mobileads {
namespace {

// Above every canvas of the game, the loading screen included.
constexpr int kSortingOrder = 32000;
// Opaque, as a real interstitial is.
const engine::Color kShade{0.06f, 0.07f, 0.1f, 1};
const engine::Color kBadge{1.0f, 0.8f, 0.1f, 1};
const engine::Color kStrip{0.93f, 0.94f, 0.96f, 1};
const engine::Color kInk{0.08f, 0.08f, 0.1f, 1};

engine::GameObject* Element(const char* name, engine::GameObject& parent, engine::AnchorPreset preset,
                            engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject* o = engine::GameObject::Create(name, &parent.transform());
  auto* rt = o->AddComponent<engine::RectTransform>();
  // Size and position are read relative to the anchors, so with StretchAll a size of {0, 0} fills
  // the parent, while StretchLeft with {150, 0} gives a full-height column 150 wide.
  rt->SetAnchorPreset(preset, false);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return o;
}

engine::Text* Label(engine::GameObject& parent, const char* name, const std::string& text, float size, bool bold,
                    engine::Color color, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  engine::GameObject* o = Element(name, parent, engine::AnchorPreset::StretchAll, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* t = o->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->color = color;
  t->alignment = align;
  // Text covers its whole parent, so it must not catch presses meant for the button beneath it.
  t->raycastTarget = false;
  return t;
}

const char* Headline(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return "Test rewarded ad";
    case AdFormat::AppOpen:
      return "Test app open ad";
    // Formats without a case of their own also get the interstitial headline.
    default:
      return "Test interstitial ad";
  }
}

}  // namespace

TestAdOverlay* TestAdOverlay::Install(engine::Context& ctx) {
  // Calling Install again returns the overlay already there, so two never compete for the same ad.
  if (auto* existing = ctx.FindObjectOfType<TestAdOverlay>(true)) return existing;
  engine::GameObject* root = ctx.CreateObject("Test Ad Overlay");
  // Scene changes would otherwise destroy the overlay while an ad is still up.
  engine::SceneManager::DontDestroyOnLoad(root);
  return root->AddComponent<TestAdOverlay>();
}

void TestAdOverlay::Awake() {
  // Build must come first, since Update uses the objects it creates. The direct Update call then
  // hides whichever panels have no ad, without waiting for the first frame.
  Build();
  const engine::RenderSystem* rs = engine::RenderSystem::Of(gameObject().context());
  // Without a render system, or with a backend other than a window, nobody can press the buttons,
  // so the flag stays false.
  Simulator::SetInteractive(rs && rs->backend() == engine::RenderBackend::Window);
  Update();
}

// The flag lives in SimState, which outlasts this object, so it has to be cleared here.
void TestAdOverlay::OnDestroy() { Simulator::SetInteractive(false); }

void TestAdOverlay::Build() {
  engine::GameObject& root = gameObject();
  root.AddComponent<engine::RectTransform>();
  canvas_ = root.AddComponent<engine::Canvas>();
  canvas_->sortingOrder = kSortingOrder;

  // The banner strip, sized to the shown banner each frame. It comes first: a full-screen ad
  // covers it.
  engine::GameObject* strip = Element("Banner", root, engine::AnchorPreset::BottomCenter, {0.5f, 0}, {0, 0}, {0, 0});
  strip->AddComponent<engine::Image>()->color = kStrip;
  // Reads bannerId_ at the moment of the press, so it reports the banner last mirrored and not the
  // one known when the strip was built.
  strip->AddComponent<engine::Button>()->onClick.AddListener([this] { Simulator::ClickBanner(bannerId_); });
  engine::GameObject* tag = Element("Badge", *strip, engine::AnchorPreset::StretchLeft, {0, 0.5f}, {0, 0}, {150, 0});
  tag->AddComponent<engine::Image>()->color = kBadge;
  Label(*tag, "Label", "Test Ad", 30, true, kInk);
  Label(*strip, "Text", "A banner from the stand-in ad network", 30, false, kInk);
  banner_ = strip;

  // The full-screen ad: an opaque page over everything that takes every press.
  engine::GameObject* ad =
      Element("Full Screen Ad", root, engine::AnchorPreset::StretchAll, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ad->AddComponent<engine::Image>()->color = kShade;
  // The whole page is a button: a press anywhere on it, apart from the close button, counts as a
  // click on the ad.
  ad->AddComponent<engine::Button>()->onClick.AddListener([] { Simulator::ClickFullScreenAd(); });
  fullScreen_ = ad;

  engine::GameObject* badge = Element("Badge", *ad, engine::AnchorPreset::TopLeft, {0, 1}, {32, -32}, {240, 72});
  badge->AddComponent<engine::Image>()->color = kBadge;
  Label(*badge, "Label", "Test Ad", 44, true, kInk);

  engine::GameObject* middle =
      Element("Content", *ad, engine::AnchorPreset::MiddleCenter, {0.5f, 0.5f}, {0, 40}, {1500, 420});
  headline_ = Label(*middle, "Headline", "", 96, true, engine::Color::White(), engine::TextAnchor::UpperCenter);
  unit_ = Label(*middle, "Unit", "", 34, false, {0.75f, 0.78f, 0.85f, 1}, engine::TextAnchor::LowerCenter);

  // Shares the top right corner with the close button; MirrorFullScreen blanks this text when that
  // button appears, so the two do not overlap.
  countdown_ = Label(*Element("Countdown", *ad, engine::AnchorPreset::TopRight, {1, 1}, {-40, -44}, {420, 64}), "Text",
                     "", 36, false, {0.75f, 0.78f, 0.85f, 1}, engine::TextAnchor::MiddleRight);

  // Created last so that it lies above the page and takes its own presses; otherwise closing would
  // register as an ad click.
  engine::GameObject* close = Element("Close", *ad, engine::AnchorPreset::TopRight, {1, 1}, {-32, -32}, {112, 112});
  close->AddComponent<engine::Image>()->color = engine::Color::White();
  close->AddComponent<engine::Button>()->onClick.AddListener([] { Simulator::CloseFullScreenAd(); });
  Label(*close, "X", "X", 64, true, kInk);
  close_ = close;
}

void TestAdOverlay::Update() {
  Simulator::SetScreen(engine::Screen::width(), engine::Screen::height(), 1);
  // The order matters: MirrorBanner looks at whether the full-screen page is active, which this
  // call has just brought up to date.
  MirrorFullScreen();
  MirrorBanner();
}

void TestAdOverlay::MirrorFullScreen() {
  std::optional<Simulator::FullScreenView> view = Simulator::ShownFullScreenAd();
  // Touches the active state only when it changes, not on each frame.
  if (fullScreen_->activeSelf() != view.has_value()) fullScreen_->SetActive(view.has_value());
  if (!view) return;
  headline_->SetText(Headline(view->format));
  unit_->SetText("Shown by the stand-in ad network. Ad unit: " + view->adUnitId);
  close_->SetActive(view->closeButtonVisible);
  if (view->closeButtonVisible) {
    countdown_->SetText("");
  } else {
    // With 5 seconds set and 3.2 shown, 1.8 remain and the text says "Close in 2"; rounding up
    // avoids a 0 while time is left. The settings are read after the view and may have changed in
    // between, so a negative rest is clamped to 0.
    const double left = Simulator::settings().closeButtonSeconds - view->secondsShown;
    countdown_->SetText("Close in " + std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0)))));
  }
}

void TestAdOverlay::MirrorBanner() {
  std::vector<Simulator::BannerOnScreen> banners = Simulator::VisibleBanners();
  // A full-screen ad hides the banner as a real one does: the app's view is behind it.
  const bool shown = !banners.empty() && !fullScreen_->activeSelf();
  if (banner_->activeSelf() != shown) banner_->SetActive(shown);
  if (!shown) return;
  // There is a single strip, so of several visible banners the one added first is shown.
  const Simulator::BannerOnScreen& b = banners.front();
  bannerId_ = b.id;
  // Banner sizes are in pixels but the layout is in canvas units: at a scale factor of 2, a banner
  // of 640 by 100 pixels becomes 320 by 50.
  const float scale = canvas_ ? canvas_->scaleFactor() : 1.0f;
  auto* rt = banner_->GetComponent<engine::RectTransform>();
  const bool top = b.position == AdPosition::Top;
  rt->SetAnchorPreset(top ? engine::AnchorPreset::TopCenter : engine::AnchorPreset::BottomCenter, false);
  // The pivot sits on the edge the strip is anchored to, so at position {0, 0} it grows inward
  // from that edge. Positions other than Top are drawn at the bottom.
  rt->SetPivot({0.5f, top ? 1.0f : 0.0f});
  rt->SetAnchoredPosition({0, 0});
  rt->SetSizeDelta({static_cast<float>(b.widthPx) / scale, static_cast<float>(b.heightPx) / scale});
}

}  // namespace mobileads
