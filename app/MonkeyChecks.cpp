/*
 * Compares counters and lists that the game keeps separately, and turns each disagreement into a
 * fault. CheckInvariants passes one vector through the pool, spawner and body checks in turn, and
 * each appends to it without changing the game. A check whose pool manager or spawner is absent
 * adds nothing. Nothing is remembered between calls, so a rule that stays broken is returned again
 * each time; Monkey::Check drops the kinds it already has.
 */
#include "MonkeyChecks.h"

#include <cmath>
#include <set>

#include "core/Enums.h"
#include "engine/context.h"
#include "engine/physics/rigidbody2d.h"
#include "objects/ObjectCore.h"
#include "spawn/PoolManager.h"
#include "spawn/PoolName.h"
#include "spawn/SpawnSystem.h"

namespace app {
namespace {

// Far past any map: a body out here has been flung by a fault, not by play.
constexpr float kBound = 1e5f;

bool Finite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The fault kind carries the pool's name, so trouble in one pool does not hide trouble in another
// from a caller that keeps one fault per kind.
void CheckPools(engine::Context& ctx, std::vector<MonkeyFault>& out) {
  game::PoolManager* pool = ctx.FindObjectOfType<game::PoolManager>();
  if (!pool) return;
  std::set<game::PoolName> seen;
  for (const auto& entry : pool->Registrations()) {
    // Counts are per pool name, so a name registered twice is checked once.
    if (!seen.insert(entry.poolName).second) continue;
    const game::PoolName kind = entry.poolName;
    const long long out_ = pool->ObjectNumber(kind);
    const long long idle = static_cast<long long>(pool->IdleCount(kind));
    const long long made = static_cast<long long>(pool->MadeCount(kind));
    const std::string name = game::PoolNameText(kind);
    // With 5 copies out and 3 idle, 8 must have been made; 7 or 9 means a copy was lost or counted
    // twice.
    if (out_ + idle != made)
      out.push_back({"pool " + name, "pool kind '" + name + "': " + std::to_string(out_) + " out + " +
                                         std::to_string(idle) + " idle, but " + std::to_string(made) + " made"});
    if (std::size_t gone = pool->GoneCount(kind))
      out.push_back(
          {"pool gone " + name, "pool kind '" + name + "': " + std::to_string(gone) + " of its copies were destroyed"});
  }
}

void CheckSpawner(engine::Context& ctx, std::vector<MonkeyFault>& out) {
  game::SpawnSystem* spawner = ctx.FindObjectOfType<game::SpawnSystem>();
  if (!spawner) return;
  int living = 0;
  for (const auto& ref : spawner->lstObject) {
    engine::GameObject* go = ref.Get();
    if (!go || !go->activeInHierarchy()) {
      // Skipping the rest keeps a null object from being dereferenced below, and leaves an
      // inactive figure out of the living count.
      out.push_back({"spawner list", std::string("the spawner's list holds ") +
                                         (go ? "the inactive object '" + go->name() + "'" : "a destroyed object")});
      continue;
    }
    if (!go->CompareTag("People")) continue;
    game::ObjectCore* core = go->GetComponent<game::ObjectCore>();
    // A figure stays in the list after it breaks but no longer counts as living.
    if (core && core->UtilityState != game::UtilityState::Broken) ++living;
  }
  if (spawner->NumberOfCharacter != living)
    out.push_back({"figure count", "the figure count is " + std::to_string(spawner->NumberOfCharacter) + ", but " +
                                       std::to_string(living) + " figures live"});
}

void CheckBodies(engine::Context& ctx, std::vector<MonkeyFault>& out) {
  for (engine::Rigidbody2D* body : ctx.FindObjectsOfType<engine::Rigidbody2D>()) {
    const engine::Vec2 p = body->position(), v = body->velocity();
    const float r = body->rotation(), w = body->angularVelocity();
    // This test comes before the bound: comparisons with NaN are false, so a NaN position would
    // pass the range test below.
    if (!Finite(p) || !Finite(v) || !std::isfinite(r) || !std::isfinite(w)) {
      out.push_back({"body not finite", "the body of '" + body->gameObject().name() + "' is not finite"});
    } else if (std::fabs(p.x) > kBound || std::fabs(p.y) > kBound) {
      out.push_back({"body out", "the body of '" + body->gameObject().name() + "' is at (" + std::to_string(p.x) +
                                     ", " + std::to_string(p.y) + ")"});
    }
  }
}

}  // namespace

std::vector<MonkeyFault> CheckInvariants(engine::Context& ctx) {
  std::vector<MonkeyFault> out;
  CheckPools(ctx, out);
  CheckSpawner(ctx, out);
  CheckBodies(ctx, out);
  return out;
}

std::size_t ListedObjects(engine::Context& ctx) {
  game::SpawnSystem* spawner = ctx.FindObjectOfType<game::SpawnSystem>();
  return spawner ? spawner->lstObject.size() : 0;
}

}  // namespace app
