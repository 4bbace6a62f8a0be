#pragma once
// A screen-space interface canvas. Its object is the root of an interface tree: the interface
// places it over the whole screen and scales it so that the reference resolution (1920 x 1080)
// fits the screen, between matching its width (match 0) and its height (match 1) on a log
// scale. Children are laid out in canvas units (reference pixels) and drawn on top of the
// world, canvases by ascending sorting order, each tree parent first, children in sibling order.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/serialize_fwd.h"

namespace engine {

class Canvas : public Component {
 public:
  Canvas();

  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  static void Reflect(Fields<Canvas>& f);
  const char* TypeName() const override { return "Canvas"; }

  // Screen pixels per canvas unit for a screen of the given size (or the current screen).
  float ScaleFactorFor(int screenWidth, int screenHeight) const;
  float scaleFactor() const;
  // The screen it covers, in pixels: as the interface measured it at its last layout pass (the
  // current screen before the first).
  int pixelWidth() const;
  int pixelHeight() const;
  // The interface's layout pass tells it the screen's size.
  void SetScreenSize(int width, int height);
  // A canvas under another canvas draws as part of the outer one (known until the hierarchy
  // above it changes).
  bool isRootCanvas() const;
  void ForgetRoot() { rootKnown_ = false; }

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  int screenW_ = 0, screenH_ = 0;
  mutable bool root_ = true, rootKnown_ = false;
  // The last scale worked out, and what it was worked out from.
  mutable float scale_ = 1;
  mutable int scaleW_ = -1, scaleH_ = -1;
  mutable Vec2 scaleRef_{};
  mutable float scaleMatch_ = -1;
};

// Alpha and input for a subtree: alphas multiply down the tree; a group that does not block
// raycasts, or whose alpha is 0, lets presses through to what lies behind; a group that is not
// interactable keeps its buttons and sliders from reacting.
class CanvasGroup : public Component {
 public:
  CanvasGroup() { SetTicks(0); }

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void Reflect(Fields<CanvasGroup>& f);
  const char* TypeName() const override { return "CanvasGroup"; }
};

}  // namespace engine
