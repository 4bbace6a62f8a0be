/*
 * Holds the tweens of a context in one list and advances them all in Update. Killing a tween only
 * makes it inactive, and the sweep at the end of Update drops it, so lookups between updates have
 * to filter on active(). Lookups by key also pass over tweens whose target has died.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/context.h"
#include "engine/log.h"

namespace engine {

TweenSystem& TweenSystem::Install(Context& ctx) {
  if (TweenSystem* s = ctx.GetSystem<TweenSystem>()) return *s;
  return ctx.AddSystem<TweenSystem>(ctx);
}

TweenSystem* TweenSystem::Of(const Context& ctx) { return ctx.GetSystem<TweenSystem>(); }

TweenSystem* TweenSystem::Current() {
  Context* ctx = Context::TryCurrent();
  return ctx ? ctx->GetSystem<TweenSystem>() : nullptr;
}

TweenHandle TweenSystem::Add(std::shared_ptr<Tween> tween) {
  if (!tween) return {};
  // Copied rather than moved, because the handle returned below takes the other share.
  tweens_.push_back(tween);
  return TweenHandle(std::move(tween));
}

void TweenSystem::Update(float /*dt*/) {
  const TimeState& time = ctx_.time();
  // Index loop over the tweens present at the start: callbacks may add tweens (they wait for
  // the next update) and kill others (which only marks them).
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A copy of the pointer, since an Add from a callback may reallocate tweens_ and leave a
    // reference dangling.
    std::shared_ptr<Tween> t = tweens_[i];
    if (!t->active()) continue;
    // A throwing callback ends its own tween without completing it, and the remaining tweens still
    // advance this frame.
    try {
      t->Advance(t->unscaled ? time.unscaledDeltaTime : time.deltaTime);
    } catch (const std::exception& e) {
      Log::Error(std::string("A tween callback failed: ") + e.what());
      t->Kill(false);
    } catch (...) {
      Log::Error("A tween callback failed: unknown error");
      t->Kill(false);
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->active(); }),
                tweens_.end());
}

int TweenSystem::Kill(const void* key, bool complete) {
  if (!key) return 0;
  // Gathered first: completing one may start or kill others of the same key.
  std::vector<std::shared_ptr<Tween>> hit;
  for (const auto& t : tweens_)
    if (t->key == key && t->active() && t->targetAlive()) hit.push_back(t);
  int count = 0;
  // Completing an earlier hit may already have ended this one, so it is tested again and not
  // counted twice.
  for (const auto& t : hit)
    if (t->active()) {
      t->Kill(complete);
      ++count;
    }
  return count;
}

int TweenSystem::KillAll(bool complete) {
  std::vector<std::shared_ptr<Tween>> hit;
  for (const auto& t : tweens_)
    if (t->active()) hit.push_back(t);
  for (const auto& t : hit) t->Kill(complete);
  // Counts the tweens active when gathered; those started by completion callbacks are not in the
  // list and keep running.
  return static_cast<int>(hit.size());
}

bool TweenSystem::IsTweening(const void* key) const { return CountOf(key) > 0; }

int TweenSystem::CountOf(const void* key) const {
  int n = 0;
  for (const auto& t : tweens_)
    if (t->key == key && t->active() && t->targetAlive()) ++n;
  return n;
}

std::size_t TweenSystem::activeCount() const {
  std::size_t n = 0;
  for (const auto& t : tweens_)
    if (t->active()) ++n;
  return n;
}

}  // namespace engine
