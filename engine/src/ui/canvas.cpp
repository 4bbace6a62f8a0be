/*
 * Works out a canvas's scale from the screen and reference sizes, and tells UiSystem when the
 * canvas is enabled, disabled or given another parent. Scale and root status are worked out on
 * demand and cached: the scale is checked against its inputs on each read, the root status is
 * forgotten when the parent changes.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/render/screen.h"
#include "engine/serialize.h"
#include "engine/ui/ui_system.h"

namespace engine {

Canvas::Canvas() { SetTicks(0); }

void Canvas::Reflect(Fields<Canvas>& f) {
  f("referenceResolution", &Canvas::referenceResolution);
  f("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  f("sortingOrder", &Canvas::sortingOrder);
}

void CanvasGroup::Reflect(Fields<CanvasGroup>& f) {
  f("alpha", &CanvasGroup::alpha);
  f("interactable", &CanvasGroup::interactable);
  f("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  f("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float Canvas::ScaleFactorFor(int w, int h) const {
  // The logarithms below need positive ratios; a size of zero or less gives a scale of 1.
  if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending the two ratios on a log scale treats halving and doubling alike.
  float lw = std::log2(static_cast<float>(w) / referenceResolution.x);
  float lh = std::log2(static_cast<float>(h) / referenceResolution.y);
  // With a 1920x1080 reference and a 3840x1080 screen, lw is 1 and lh is 0: match 0 gives 2, match
  // 1 gives 1, and 0.5 gives about 1.41.
  return std::exp2(lw + (lh - lw) * m);
}

// A size given to SetScreenSize wins; zero or less falls back to Screen, for each dimension
// separately.
int Canvas::pixelWidth() const { return screenW_ > 0 ? screenW_ : Screen::width(); }
int Canvas::pixelHeight() const { return screenH_ > 0 ? screenH_ : Screen::height(); }

void Canvas::SetScreenSize(int width, int height) {
  screenW_ = width;
  screenH_ = height;
}

float Canvas::scaleFactor() const {
  int w = pixelWidth(), h = pixelHeight();
  // The fields can be written without a call to the canvas, so each input is compared with the
  // value last used.
  if (w != scaleW_ || h != scaleH_ || referenceResolution != scaleRef_ || matchWidthOrHeight != scaleMatch_) {
    scale_ = ScaleFactorFor(w, h);
    scaleW_ = w;
    scaleH_ = h;
    scaleRef_ = referenceResolution;
    scaleMatch_ = matchWidthOrHeight;
  }
  return scale_;
}

bool Canvas::isRootCanvas() const {
  if (rootKnown_) return root_;
  root_ = true;
  for (const Transform* t = transform().parent(); t && root_; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) root_ = false;
  rootKnown_ = true;
  return root_;
}

void Canvas::OnTransformParentChanged() {
  rootKnown_ = false;
  if (UiSystem* ui = UiSystem::Current()) ui->CanvasesChanged();
}

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Current()) ui->RegisterCanvas(this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Current()) ui->UnregisterCanvas(this);
}

}  // namespace engine
