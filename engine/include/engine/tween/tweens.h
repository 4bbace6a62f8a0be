#pragma once
// Shortcuts that start tweens on the current context's tween system. Every shortcut returns a
// handle for chaining settings (tween.h); the defaults are the out-quad easing, one loop and
// game time, except for targets on an interface canvas, which default to real time.
//
// A tween is keyed by what it moves (the transform, or the component) for Kill and IsTweening,
// and dropped silently once that target is destroyed. Without a tween system in the context a
// shortcut logs an error and returns an empty handle.
//
//   tween::Kill(panel);                                // stop without completing
//   tween::AnchorPosX(panel, 600, 0.3f);               // slide (real time: it is interface)
//   tween::Scale(t, 1.1f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_tween.h"

namespace engine::tween {

// Registers `t` with the current tween system, keyed by `key`, dropped when `life` dies, with
// the system's real-time rule applied for `owner`. The building block of every shortcut.
TweenHandle Start(std::shared_ptr<Tween> t, float duration, const void* key, const Object* life,
                  const GameObject* owner);

// ---------- transforms (world or local pose of the object) ----------
TweenHandle Move(Transform& t, Vec3 to, float duration);
TweenHandle MoveX(Transform& t, float x, float duration);
TweenHandle MoveY(Transform& t, float y, float duration);
TweenHandle LocalMove(Transform& t, Vec3 to, float duration);
TweenHandle LocalMoveX(Transform& t, float x, float duration);
TweenHandle LocalMoveY(Transform& t, float y, float duration);
TweenHandle Scale(Transform& t, Vec3 to, float duration);
TweenHandle Scale(Transform& t, float uniform, float duration);
// Shakes the local scale about its start and returns to it (value_tween.h: PunchTween).
TweenHandle PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Rotation about z in degrees: world (Rotate) or local (LocalRotate).
TweenHandle Rotate(Transform& t, float degrees, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform& t, float degrees, float duration, RotateMode mode = RotateMode::Fast);

// ---------- kill and query by target ----------
int Kill(const Transform& t, bool complete = false);
int Kill(const Object& target, bool complete = false);
bool IsTweening(const Transform& t);
bool IsTweening(const Object& target);

// ---------- values ----------
// A value of `target` reached through a getter and a setter (T: float, Vec2, Vec3, Color).
template <class T>
TweenHandle To(const Component& target, std::function<T()> get, std::function<void(T)> set, T goal, float duration) {
  return Start(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), goal), duration,
               static_cast<const void*>(static_cast<const Object*>(&target)), &target, &target.gameObject());
}
// A plain float from `from` to `to`, handed to `onValue` each frame. It has no target: link it
// (SetLink) to the object its callback uses.
TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue);
// A float of `target` through a getter and a setter.
TweenHandle Float(const Component& target, std::function<float()> get, std::function<void(float)> set, float to,
                  float duration);
// A camera's orthographic size through a setter, so this library needs no camera type.
TweenHandle OrthoSize(const Component& camera, std::function<float()> get, std::function<void(float)> set, float to,
                      float duration);

// ---------- members of engine components, by shape ----------
// Any component with a public `float orthographicSize` (the camera).
template <class C>
requires std::is_base_of_v<Component, C> && requires(C c) { c.orthographicSize = 1.0f; }
TweenHandle OrthoSize(C& camera, float to, float duration) {
  C* c = &camera;
  return OrthoSize(
      camera, [c] { return c->orthographicSize; }, [c](float v) { c->orthographicSize = v; }, to, duration);
}
// Any component with a public `Color color` (sprite renderers, images, texts).
template <class C>
requires std::is_base_of_v<Component, C> && requires(C c) { c.color = engine::Color{}; }
TweenHandle Color(C& target, engine::Color to, float duration) {
  C* c = &target;
  return To<engine::Color>(
      target, [c] { return c->color; }, [c](engine::Color v) { c->color = v; }, to, duration);
}
// The alpha of a canvas group (a public `float alpha`), or of a colour's a.
template <class C>
requires std::is_base_of_v<Component, C> TweenHandle Fade(C& target, float alpha, float duration) {
  C* c = &target;
  if constexpr (requires { c->alpha = 1.0f; }) {
    return Float(
        target, [c] { return c->alpha; }, [c](float v) { c->alpha = v; }, alpha, duration);
  } else {
    return Float(
        target, [c] { return c->color.a; }, [c](float v) { c->color.a = v; }, alpha, duration);
  }
}
// An image's fill amount (a public `float fillAmount`).
template <class C>
requires std::is_base_of_v<Component, C> && requires(C c) { c.fillAmount = 1.0f; }
TweenHandle Fill(C& image, float to, float duration) {
  C* c = &image;
  return Float(
      image, [c] { return c->fillAmount; }, [c](float v) { c->fillAmount = v; }, to, duration);
}
// A rect transform's anchored position (anchoredPosition() / SetAnchoredPosition(Vec2)). The
// rect transform is how the element's transform is laid out, so these tweens belong to the
// transform: killing the transform's tweens (or the rect transform's) stops them too.
template <class R>
concept AnchoredRect = std::is_base_of_v<Component, R> && requires(R r, Vec2 v) {
  { r.anchoredPosition() } -> std::convertible_to<Vec2>;
  r.SetAnchoredPosition(v);
};
namespace detail {
template <class T, AnchoredRect R>
TweenHandle OnRect(R& rect, std::function<T()> get, std::function<void(T)> set, T goal, float duration) {
  return Start(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), goal), duration,
               static_cast<const void*>(&rect.transform()), &rect, &rect.gameObject());
}
}  // namespace detail
template <AnchoredRect R>
TweenHandle AnchorPos(R& rect, Vec2 to, float duration) {
  R* r = &rect;
  return detail::OnRect<Vec2>(
      rect, [r] { return r->anchoredPosition(); }, [r](Vec2 v) { r->SetAnchoredPosition(v); }, to, duration);
}
template <AnchoredRect R>
TweenHandle AnchorPosX(R& rect, float x, float duration) {
  R* r = &rect;
  return detail::OnRect<float>(
      rect, [r] { return r->anchoredPosition().x; },
      [r](float v) {
        r->SetAnchoredPosition({v, r->anchoredPosition().y});
      },
      x, duration);
}
template <AnchoredRect R>
TweenHandle AnchorPosY(R& rect, float y, float duration) {
  R* r = &rect;
  return detail::OnRect<float>(
      rect, [r] { return r->anchoredPosition().y; },
      [r](float v) {
        r->SetAnchoredPosition({r->anchoredPosition().x, v});
      },
      y, duration);
}
template <AnchoredRect R>
int Kill(const R& rect, bool complete = false) {
  return Kill(rect.transform(), complete);
}
template <AnchoredRect R>
bool IsTweening(const R& rect) {
  return IsTweening(rect.transform());
}

}  // namespace engine::tween
