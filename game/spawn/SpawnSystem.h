#pragma once
// The spawner of the play scene: places the selected catalogue item where the player taps in
// spawn mode, removes what is tapped in remove mode, and keeps the list of every live object
// taken from the named pool (from the pool's OnCreateObject / OnRemoveObject) with the number
// of living figures. Weapons ask it for a figure to aim at; the canvas shows the count and
// clears the map through it.
//
// Every refusal is silent: wrong mode, no selection, a full pool, a tap over layer 29, the
// figure cap. A living figure is a listed object that still exists, is tagged "People" and
// whose ObjectCore is not Broken.
#include <vector>

#include "core/PoolName.h"
#include "core/SceneSingleton.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace engine {
struct RaycastHit2D;
}

namespace game {

class ObjectCore;

class SpawnSystem : public SceneSingleton<SpawnSystem> {
 public:
  // Every non-effect object now out of the named pool, in the order taken.
  std::vector<engine::Ref<engine::GameObject>> lstObject;
  // Mirror mode: new spawns are turned half round and told to face the other way.
  bool IsReverse = false;
  int MaxNumberOfCharacter = 10;
  int NumberOfCharacter = 0;
  // Taps the figure cap has refused since the scene began (the interface says so).
  int CapRefusals = 0;

  static void Reflect(engine::Fields<SpawnSystem>& f);
  const char* TypeName() const override { return "SpawnSystem"; }

  void SetItem(PoolName item) { ItemSelect = item; }
  PoolName GetItem() const { return ItemSelect; }

  // --- bus handlers ---
  // A touch that began (screen pixels); in spawn mode only touches over no collider arrive.
  void OnTouchPBegan(engine::Vec2 touchPosition);
  // A touch that began over a collider: removes what it hit, in remove mode.
  void OnTouchBegan(const engine::RaycastHit2D& hit);
  void OnCreateObject(engine::GameObject* go);
  void OnRemoveObject(engine::GameObject* obj);

  // Places the selected item at a world position.
  void Spawn(engine::Vec3 position) { SpawnWithId(position, ItemSelect); }
  // Takes a `id` from the pool at `position` and initialises it. None when the pool has no
  // such kind, or (logged) when its copy carries no ObjectCore.
  ObjectCore* SpawnWithId(engine::Vec3 position, PoolName id);
  static bool IsCharacter(PoolName id) { return id >= PoolName::Character && id <= PoolName::Robot; }

  // The figure count: up for every "People" object the pool hands out, down (never below 0)
  // when a figure breaks or a listed unbroken one goes back to the pool, by whatever path.
  void OnAddCharacter(engine::GameObject* go);
  void OnRemoveCharacter(engine::GameObject* go);

  // Hands every listed object that has an ObjectCore back through its RemoveObject.
  void ClearAllObject();
  // Hands back, the same way, every listed object that has ended far outside the play area
  // (lost over a wall, through the floor): the counter and the list stay true. Runs twice a
  // second of game time.
  void ReturnStrays();

  // --- figures for weapons (positions are world x-y) ---
  // The first living figure, or none.
  engine::GameObject* GetCharacter();
  // The nearest living figure's root, measured at its "body-1"; the spawner's own transform
  // when none lives. Earlier entries win ties.
  engine::Transform& GetNearestCharacter(engine::Vec2 center);
  // The same, among figures closer than `outOfDistance`.
  engine::Transform& GetCharacterWithinDistance(engine::Vec2 center, float outOfDistance);
  // Unit vector from `center` to the root of GetNearestCharacter; (0, 0) when they coincide.
  engine::Vec2 GetDirectionToTheNearestCharacter(engine::Vec2 center);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  ObjectCore* LivingFigure(const engine::Ref<engine::GameObject>& entry) const;
  engine::Transform& Nearest(engine::Vec2 center, float bound);

  PoolName ItemSelect = PoolName::None;
  float strayCheck_ = 0;  // game time since the last ReturnStrays
};

}  // namespace game
