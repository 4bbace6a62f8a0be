#pragma once
// The template-keyed pool of the play scene: for every template handed to it, the list of all
// copies ever made, any inactive one of which is free to reuse. No cap, no counting, no bus
// events. Bullets, arrows, tool pieces, lightning effects and the catalogue's item buttons go
// through it. A copy is handed back by deactivating it (PushToPool); nothing is destroyed.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace game {

class PoolByID : public SceneSingleton<PoolByID> {
 public:
  const char* TypeName() const override { return "PoolByID"; }

  // `path` names a template file under the data folder, with or without ".json"
  // ("templates/projectiles/Bullet"); it is loaded once per path and then used as a template.
  // None (with one error line per path) when there is no such file or it does not load.
  engine::GameObject* GetFromPool(const std::string& resourcePath);
  // Reuses the first inactive copy of `templ`, or makes one. The plain form leaves a new copy
  // as the template's active flag makes it; the posed and parented forms activate it.
  engine::GameObject* GetFromPool(const engine::GameObject* templ);
  engine::GameObject* GetFromPool(const engine::GameObject* templ, engine::Vec3 position, float rotation);
  engine::GameObject* GetFromPool(const engine::GameObject* templ, engine::Transform* parent);
  template <class T>
  T* GetFromPool(const engine::GameObject* templ) {
    engine::GameObject* go = GetFromPool(templ);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetFromPool(const engine::GameObject* templ, engine::Vec3 position, float rotation) {
    engine::GameObject* go = GetFromPool(templ, position, rotation);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetFromPool(const engine::GameObject* templ, engine::Transform* parent) {
    engine::GameObject* go = GetFromPool(templ, parent);
    return go ? go->GetComponent<T>() : nullptr;
  }

  // Detaches the copy to the scene root and deactivates it; none is ignored.
  void PushToPool(engine::GameObject* object);

  // The copies made of `templ` so far (tests, tools).
  std::size_t CopyCount(const engine::GameObject* templ) const;

 private:
  enum class Form { Plain, Posed, Parented };
  engine::GameObject* Get(const engine::GameObject* templ, Form form, engine::Vec3 position, float rotation,
                          engine::Transform* parent);

  struct Copies {
    engine::Ref<engine::GameObject> templ;  // tells a live template from a dead one at the same address
    std::vector<engine::Ref<engine::GameObject>> list;
  };
  // Keyed by the template's identity.
  std::unordered_map<const engine::GameObject*, Copies> pools;
  // Loaded templates by resource path; none for a path that failed (so it is reported once).
  std::unordered_map<std::string, engine::Ref<engine::GameObject>> poolTemplates;
  std::unordered_set<std::string> failedPaths_;
};

}  // namespace game
