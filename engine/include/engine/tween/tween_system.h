#pragma once
// The tween system of a context: it owns the running tweens and advances them once per frame
// (System::Update, after the behaviours' Update and the routines), game-time tweens by the
// frame's scaled time and real-time tweens by its unscaled time. Finished tweens are dropped
// after the update that finished them. Main thread only.
//
// Install it before the context starts stepping (systems are not added mid-frame).
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/system.h"
#include "engine/tween/tween.h"

namespace engine {

class Context;
class GameObject;

class TweenSystem : public System {
 public:
  explicit TweenSystem(Context& ctx) : ctx_(ctx) {}

  // Adds the tween system to `ctx`, or returns the one it has.
  static TweenSystem& Install(Context& ctx);
  static TweenSystem* Of(const Context& ctx);
  // The current context's tween system, or null.
  static TweenSystem* Current();

  void Update(float dt) override;

  // Takes a new tween; it first advances on the next update.
  TweenHandle Add(std::shared_ptr<Tween> tween);

  // Stops every active tween of `key`: where it is (complete = false, no callbacks) or at its
  // end with its callback. Returns how many were stopped.
  int Kill(const void* key, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const void* key) const;
  int CountOf(const void* key) const;
  std::size_t activeCount() const;

  // Which new tweens default to real time, from the object that carries their target (the
  // interface installs "objects on a canvas", so interface motion goes on while paused).
  using UnscaledRule = std::function<bool(const GameObject&)>;
  void SetUnscaledRule(UnscaledRule rule) { unscaledRule_ = std::move(rule); }
  bool DefaultsToUnscaled(const GameObject* owner) const { return owner && unscaledRule_ && unscaledRule_(*owner); }

 private:
  Context& ctx_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  UnscaledRule unscaledRule_;
};

}  // namespace engine
