#pragma once
// The named pool of the play scene: idle copies of templates queued per kind (first in, first
// out), a live count and a cap per kind, and the bus events OnCreateObject / OnRemoveObject for
// every copy that is not an effect. Figures, catalogue items and the named particle effects
// go through it. The pool owns its copies for the life of the scene: callers borrow one between
// a pop and a push and never destroy it.
//
// Registrations come from scene data (`effectPool`, `otherPool`) and from the data file named
// by `registrations` (its "effectPool" and "otherPool" arrays are appended; an entry reads
// {"poolName": "Grenade", "poolRef": "Grenade", "poolSize": 10}, and a malformed one is skipped
// with a message). A registration whose template does not exist is skipped with one log line.
// No copy is made in advance.
//
// A pop never looks at the cap: callers that must respect it ask IsMaxPoolSize first. A pop of
// a kind without a registration (and no idle copy) logs an error naming the kind and yields
// none; callers handle none.
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/serialize_fwd.h"
#include "spawn/PoolName.h"
#include "spawn/PoolNameAndNameTemplate.h"
#include "spawn/PoolSize.h"

namespace game {

class PoolManager : public SceneSingleton<PoolManager> {
 public:
  std::vector<PoolNameAndNameTemplate> effectPool;
  std::vector<PoolNameAndNameTemplate> otherPool;
  // A registration file under the data folder ("pools/Pools.json"), read at start-up; empty:
  // only the arrays above.
  std::string registrations;

  static void Reflect(engine::Fields<PoolManager>& f);
  const char* TypeName() const override { return "PoolManager"; }

  // --- taking a copy (rotation in degrees about z; the copy ends at the scene root or under
  // `parent`, active, named after its template, at the given world pose) ---
  engine::GameObject* PopPool(PoolName kind, engine::Vec3 position, float rotation);
  engine::GameObject* PopPool(PoolName kind, engine::Transform* parent, engine::Vec3 position, float rotation);
  template <class T>
  T* PopPoolWithComponent(PoolName kind, engine::Vec3 position, float rotation) {
    engine::GameObject* go = PopPool(kind, position, rotation);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* PopPoolWithComponent(PoolName kind, engine::Transform* parent, engine::Vec3 position, float rotation) {
    engine::GameObject* go = PopPool(kind, parent, position, rotation);
    return go ? go->GetComponent<T>() : nullptr;
  }
  engine::GameObject* SpawnObject(PoolName kind, engine::Vec3 position, float rotation) {
    return PopPool(kind, position, rotation);
  }
  template <class T>
  T* SpawnObjectWithComponent(PoolName kind, engine::Vec3 position, float rotation) {
    return PopPoolWithComponent<T>(kind, position, rotation);
  }
  template <class T>
  T* SpawnObjectWithComponetOnCustomParent(PoolName kind, engine::Transform* parent, engine::Vec3 position,
                                           float rotation) {
    return PopPoolWithComponent<T>(kind, parent, position, rotation);
  }

  // --- handing a copy back ---
  // Queues `object` under `kind`, deactivated under the pool's own object (its tweens killed
  // if it was still active). None or a destroyed object is ignored; a copy that is already
  // queued is ignored with a warning (it would otherwise be handed out twice).
  void PushPool(engine::GameObject* object, PoolName kind);
  // The kind is the object's name read as a kind's member name; any other name is an error
  // and pools nothing.
  void PushPool(engine::GameObject* object);
  // Pushes after `delay` seconds of game time, on the shared routine host, so the wait goes on
  // whatever happens to the caller. Nothing happens if the pool or the object is gone by then.
  void PushToPushAfter(engine::GameObject* object, PoolName kind, float delay);
  void RemoveObjectAfter(engine::GameObject* object, PoolName kind, float delay) {
    PushToPushAfter(object, kind, delay);
  }
  engine::Routine PushAfter(engine::GameObject* object, PoolName kind, float delay);

  // --- lookups (the first registration or counter of the kind answers) ---
  engine::GameObject* GetTemplateByName(PoolName kind) const;  // none when unregistered
  std::int32_t GetTemplateMaxNumber(PoolName kind) const;      // 0 when unregistered
  std::int32_t ObjectNumber(PoolName kind) const;              // 1 when unregistered
  bool IsMaxPoolSize(PoolName kind) const { return ObjectNumber(kind) >= GetTemplateMaxNumber(kind); }
  bool IsEffect(PoolName kind) const;
  void PlusPool(PoolName kind);
  void MinusPool(PoolName kind);
  void UnloadAllResource() {}

  // The registrations in use (effects first) and the idle copies of a kind (tests, tools).
  const std::vector<PoolNameAndNameTemplate>& Registrations() const { return poolNameAndNameTemplate; }
  std::size_t IdleCount(PoolName kind) const;
  // The copies of a kind made so far, and how many of them no longer exist (a copy the pool
  // owns is never destroyed while the scene lasts, so that count stays 0).
  std::size_t MadeCount(PoolName kind) const;
  std::size_t GoneCount(PoolName kind) const;

 protected:
  void Awake() override;

 private:
  void ReadRegistrationFile();
  bool Resolve(PoolNameAndNameTemplate& entry) const;
  engine::GameObject* TakeIdle(PoolName kind);
  static engine::Routine DelayedPush(engine::Ref<PoolManager> pool, engine::Ref<engine::GameObject> object,
                                     PoolName kind, float delay);

  std::vector<PoolNameAndNameTemplate> poolNameAndNameTemplate;
  std::vector<PoolSize> poolSizes;
  std::unordered_map<PoolName, std::deque<engine::Ref<engine::GameObject>>> pools;
  // Every copy now in a queue, for refusing a second push of the same copy.
  std::unordered_map<const engine::GameObject*, engine::Ref<engine::GameObject>> queued_;
  std::unordered_map<PoolName, std::vector<engine::Ref<engine::GameObject>>> made_;
};

}  // namespace game
