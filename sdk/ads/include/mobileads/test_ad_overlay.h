#pragma once
// What the stand-in network puts on screen, drawn with the engine's interface on a canvas above
// everything else: the full-screen test ad (clearly marked as a test, with a close button that
// appears after the set delay; a tap elsewhere on it counts as a click) and the banner strip of
// a shown banner (a tap on it counts as a click). It mirrors the stand-in's screen once per
// frame and tells it the screen's size.
//
// With a window, a person closes full-screen ads; otherwise (offscreen or no drawing) they
// close themselves after their duration, as on a headless run without the overlay.
// Main thread only. Link sdk_ads_ui.
#include <cstdint>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Context;
class GameObject;
class Text;
class Canvas;
}  // namespace engine

namespace mobileads {

class TestAdOverlay : public engine::Behaviour {
 public:
  // The overlay of `ctx`, made on first use on an object that survives scene loads.
  static TestAdOverlay* Install(engine::Context& ctx);

  const char* TypeName() const override { return "TestAdOverlay"; }

  // The parts, for tests and screenshots.
  engine::GameObject* fullScreenAd() const { return fullScreen_.Get(); }
  engine::GameObject* closeButton() const { return close_.Get(); }
  engine::GameObject* banner() const { return banner_.Get(); }
  engine::Text* headline() const { return headline_.Get(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void MirrorFullScreen();
  void MirrorBanner();

  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::GameObject> fullScreen_;
  engine::Ref<engine::GameObject> close_;
  engine::Ref<engine::GameObject> banner_;
  engine::Ref<engine::Text> headline_;
  engine::Ref<engine::Text> unit_;
  engine::Ref<engine::Text> countdown_;
  std::uint64_t bannerId_ = 0;
};

}  // namespace mobileads
