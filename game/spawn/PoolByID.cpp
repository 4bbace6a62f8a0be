/*
 * Lends out copies of templates, reusing inactive ones first. The path form turns a path into a
 * template, remembering successes and failures, and the template forms all meet in Get. The active
 * flag is the only mark of a free copy: there is no idle list, so deactivating a copy by any means
 * frees it.
 */
#include "spawn/PoolByID.h"

#include <filesystem>

#include "engine/context.h"
#include "engine/json.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/transform.h"
#include "spawn/CloneName.h"

namespace game {
engine::GameObject* PoolByID::GetFromPool(const std::string& resourcePath) {
  std::string path = resourcePath;  // one key for "a/B" and "a/B.json"
  if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0) path.resize(path.size() - 5);
  auto cached = poolTemplates.find(path);
  // An entry whose template has since been destroyed fails this test, and the file is loaded
  // again.
  if (cached != poolTemplates.end() && cached->second) return GetFromPool(cached->second.Get());
  // A failed path is not tried again while this pool lives, even if the file appears later.
  if (failedPaths_.count(path)) return nullptr;

  std::filesystem::path file = std::filesystem::path(engine::Context::Current().dataDir()) / (path + ".json");
  engine::Json doc;
  std::string error;
  engine::GameObject* templ = nullptr;
  if (engine::Loader::ReadJsonFile(file.string(), doc, error)) {
    engine::LoadResult r = engine::Loader::LoadTemplate(engine::Context::Current(), doc, file.string());
    if (r.ok() && !r.roots.empty())
      templ = r.roots.front();
    else
      error = r.error;
  }
  if (!templ) {
    engine::Log::Error("PoolByID: no template at '" + resourcePath + "': " + error);
    failedPaths_.insert(path);
    return nullptr;
  }
  poolTemplates[path] = templ;
  return GetFromPool(templ);
}

engine::GameObject* PoolByID::GetFromPool(const engine::GameObject* templ) {
  return Get(templ, Form::Plain, {}, 0, nullptr);
}

engine::GameObject* PoolByID::GetFromPool(const engine::GameObject* templ, engine::Vec3 position, float rotation) {
  return Get(templ, Form::Posed, position, rotation, nullptr);
}

engine::GameObject* PoolByID::GetFromPool(const engine::GameObject* templ, engine::Transform* parent) {
  return Get(templ, Form::Parented, {}, 0, parent);
}

engine::GameObject* PoolByID::Get(const engine::GameObject* templ, Form form, engine::Vec3 position, float rotation,
                                  engine::Transform* parent) {
  if (!templ || !templ->IsAlive()) {
    engine::Log::Error("PoolByID: asked for a copy of no template");
    return nullptr;
  }
  Copies& copies = pools[templ];
  // True for a new entry and for one left by a dead template whose address was reused. The old
  // copies are then forgotten, not destroyed, so that they are not handed out for the wrong
  // template.
  if (copies.templ.Get() != templ)
    copies = Copies{engine::Ref<engine::GameObject>(const_cast<engine::GameObject*>(templ)), {}};

  for (const auto& ref : copies.list) {
    engine::GameObject* go = ref.Get();
    // Tests the copy's own flag, so a copy that is merely under an inactive parent still counts as
    // taken.
    if (!go || go->activeSelf()) continue;
    if (form == Form::Posed) go->transform().SetPositionAndRotation(position, rotation);
    if (form == Form::Parented) go->transform().SetParent(parent);
    go->SetActive(true);
    return go;
  }

  engine::GameObject* go = nullptr;
  switch (form) {
    case Form::Plain:
      // A copy of an inactive template stays inactive and therefore free: unless the caller
      // activates it, the next call returns the same object.
      go = engine::Instantiate(templ);
      break;
    case Form::Posed:
      go = engine::Instantiate(templ, position, rotation);
      if (go) go->SetActive(true);
      break;
    case Form::Parented:
      go = engine::Instantiate(templ, parent);
      if (go) go->SetActive(true);
      break;
  }
  if (!go) return nullptr;
  RemoveCloneSuffix(*go);
  copies.list.emplace_back(go);
  return go;
}

// The lists need no change, as a copy stays in its template's list from the moment it is made.
void PoolByID::PushToPool(engine::GameObject* object) {
  if (!object || !object->IsAlive() || object->destroyed()) return;
  object->transform().SetParent(nullptr);
  object->SetActive(false);
}

// Counts living copies, in use or free, and leaves out destroyed ones.
std::size_t PoolByID::CopyCount(const engine::GameObject* templ) const {
  auto it = pools.find(templ);
  if (it == pools.end() || it->second.templ.Get() != templ) return 0;
  std::size_t n = 0;
  for (const auto& r : it->second.list)
    if (r) ++n;
  return n;
}

}  // namespace game
