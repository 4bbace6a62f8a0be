/*
 * Keeps a queue of idle copies for each pool kind. Awake gathers the registrations and ties each
 * to a template; PopPool then takes the copy at the front of the queue or instantiates one, and
 * PushPool deactivates a copy and puts it at the back. Three records must stay in step with this:
 * queued_ catches a second push, poolSizes counts the copies that are out, and made_ notes the
 * ones instantiated. Kinds that are not effects are also announced on the event bus, both ways.
 */
#include "spawn/PoolManager.h"

#include <filesystem>

#include "core/GameEvent.h"
#include "engine/context.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/serialize.h"
#include "engine/templates.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "spawn/CloneName.h"
#include "util/RoutineHost.h"
#include "util/WaitForSecondCache.h"

namespace game {
namespace {

// Reads one array of registrations; a malformed entry is skipped with a message naming the
// file and the entry, the others are kept.
void ReadEntries(const engine::Json& doc, const char* key, const std::string& file,
                 std::vector<PoolNameAndNameTemplate>& out) {
  if (!doc.contains(key)) return;
  const engine::Json& arr = doc[key];
  if (!arr.is_array()) {
    engine::Log::Error("PoolManager: " + file + ": '" + key + "' is not an array; none of it is registered");
    return;
  }
  for (std::size_t i = 0; i < arr.size(); ++i) {
    // A fresh context for each entry keeps one failure from marking the next. The third effect
    // entry is reported as "effectPool[2]".
    engine::LoadContext lc;
    lc.file = file;
    lc.field = std::string(key) + "[" + std::to_string(i) + "]";
    PoolNameAndNameTemplate entry;
    engine::ReadReflected(arr[i], entry, lc);
    if (lc.failed()) {
      engine::Log::Error("PoolManager: " + lc.error() + "; entry skipped");
      continue;
    }
    out.push_back(std::move(entry));
  }
}

}  // namespace

// The manager's pool registrations.
void PoolNameAndNameTemplate::Reflect(engine::Fields<PoolNameAndNameTemplate>& f) {
  f("poolName", &PoolNameAndNameTemplate::poolName);
  f("poolRef", &PoolNameAndNameTemplate::poolRef);
  f("poolSize", &PoolNameAndNameTemplate::poolSize);
}

void PoolManager::Reflect(engine::Fields<PoolManager>& f) {
  f("effectPool", &PoolManager::effectPool);
  f("otherPool", &PoolManager::otherPool);
  f("registrations", &PoolManager::registrations);
}

void PoolManager::Awake() {
  SceneSingleton<PoolManager>::Awake();
  if (!IsAlive()) return;  // a duplicate, already destroyed by the base

  // Comes before the take calls below, because it appends the file's entries to the two arrays
  // they go through.
  ReadRegistrationFile();
  pools.clear();
  queued_.clear();
  poolNameAndNameTemplate.clear();
  poolSizes.clear();
  poolNameAndNameTemplate.reserve(effectPool.size() + otherPool.size());
  auto take = [this](std::vector<PoolNameAndNameTemplate>& list) {
    for (auto it = list.begin(); it != list.end();) {
      // Resolve fills in the template root, so the entry is copied only afterwards. Each accepted
      // entry gets a counter starting at 0.
      if (Resolve(*it)) {
        poolNameAndNameTemplate.push_back(*it);
        poolSizes.push_back({it->poolName, 0});
        ++it;
      } else {
        // Dropped from the public list too, so IsEffect and the arrays agree with what is used.
        it = list.erase(it);
      }
    }
  };
  // Effects go first. Lookups by kind return the first match, so a kind registered in both arrays
  // uses its effect entry.
  take(effectPool);
  take(otherPool);
}

void PoolManager::ReadRegistrationFile() {
  // Without a file name the arrays from the scene data are used alone. The test below looks for
  // two dots anywhere, so it also turns away a name such as "a..b.json".
  if (registrations.empty()) return;
  // A file of the data folder, as includes are: scene data must not reach other files.
  if (registrations.front() == '/' || registrations.find("..") != std::string::npos) {
    engine::Log::Error("PoolManager: the pool registrations '" + registrations + "' are not a file of the data folder");
    return;
  }
  std::filesystem::path path = std::filesystem::path(engine::Context::Current().dataDir()) / registrations;
  engine::Json doc;
  std::string error;
  if (!engine::Loader::ReadJsonFile(path.string(), doc, error)) {
    engine::Log::Error("PoolManager: cannot read the pool registrations: " + error);
    return;
  }
  if (!doc.is_object()) {
    engine::Log::Error("PoolManager: " + registrations + ": expected an object with 'effectPool' and 'otherPool'");
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "effectPool" && it.key() != "otherPool")
      engine::Log::Warning("PoolManager: " + registrations + ": unknown key '" + it.key() + "' ignored");
  // Appended behind the entries already in the array, so for a kind given in both places the scene
  // data's entry is found first.
  ReadEntries(doc, "effectPool", registrations, effectPool);
  ReadEntries(doc, "otherPool", registrations, otherPool);
}

// Makes sure that the entry has a template root: one already set is kept, otherwise the library is
// asked by name. False means that the caller must drop the entry. A name that differs from the
// kind only warns, since PushPool with an explicit kind still works for such copies.
bool PoolManager::Resolve(PoolNameAndNameTemplate& entry) const {
  const std::string kind = PoolNameText(entry.poolName);
  if (!entry.poolRef.root) {
    auto& library = engine::Context::Current().templates();
    if (entry.poolRef.name.empty() || !library.Exists(entry.poolRef.name)) {
      engine::Log::Warning("PoolManager: no template named '" + entry.poolRef.name + "' for the pool kind '" + kind +
                           "'; the registration is skipped");
      return false;
    }
    entry.poolRef.root = library.Get(entry.poolRef.name);  // a bad file is logged by the library
    if (!entry.poolRef.root) {
      engine::Log::Warning("PoolManager: the template '" + entry.poolRef.name + "' for the pool kind '" + kind +
                           "' did not load; the registration is skipped");
      return false;
    }
  }
  if (entry.poolRef.root->name() != kind)
    engine::Log::Warning("PoolManager: the template '" + entry.poolRef.root->name() + "' of the pool kind '" + kind +
                         "' is not named after its kind; its copies cannot be handed back without a kind");
  return true;
}

// Returns the copy that has been idle longest, or null when none is left. Destroyed copies met on
// the way are dropped from the queue.
engine::GameObject* PoolManager::TakeIdle(PoolName kind) {
  auto it = pools.find(kind);
  if (it == pools.end()) return nullptr;
  auto& queue = it->second;
  while (!queue.empty()) {
    engine::Ref<engine::GameObject> ref = queue.front();
    queue.pop_front();
    engine::GameObject* go = ref.Get();
    if (!go) continue;  // destroyed while queued (by a caller that broke the rules)
    // Without this the copy would still count as queued, and its next PushPool would be refused as
    // a second push.
    queued_.erase(go);
    return go;
  }
  return nullptr;
}

engine::GameObject* PoolManager::PopPool(PoolName kind, engine::Vec3 position, float rotation) {
  return PopPool(kind, nullptr, position, rotation);
}

engine::GameObject* PoolManager::PopPool(PoolName kind, engine::Transform* parent, engine::Vec3 position,
                                         float rotation) {
  engine::GameObject* go = TakeIdle(kind);
  if (!go) {
    engine::GameObject* templ = GetTemplateByName(kind);
    if (!templ) {
      engine::Log::Error("PoolManager: the pool kind '" + PoolNameText(kind) +
                         "' has no registration; nothing was taken from the pool");
      return nullptr;
    }
    go = engine::Instantiate(templ, position, rotation, parent);
    if (!go) return nullptr;
    // Only new copies are noted here; a reused one is already in the list.
    made_[kind].emplace_back(go);
  }
  go->SetActive(true);
  go->transform().SetParent(parent);
  // Set after the parent, so that the change of parent cannot alter the pose asked for.
  go->transform().SetPositionAndRotation(position, rotation);
  PlusPool(kind);
  // The overload of PushPool without a kind parses the object's name, which must therefore be free
  // of the suffix.
  RemoveCloneSuffix(*go);
  // Sent last, so listeners see the object active, placed, counted and under its final name.
  if (!IsEffect(kind)) GameEvent::OnCreateObjectMethod(go);
  return go;
}

// The kind selects the queue and the counter, so it must be the one the copy was popped with. An
// object that is null, destroyed or already queued changes nothing.
void PoolManager::PushPool(engine::GameObject* object, PoolName kind) {
  if (!object || !object->IsAlive() || object->destroyed()) return;
  if (auto it = queued_.find(object); it != queued_.end()) {
    if (engine::GameObject* same = it->second.Get(); same && same == object) {
      engine::Log::Warning("PoolManager: '" + same->name() + "' is already in the pool; the second push is ignored");
      return;
    }
    queued_.erase(it);  // a stale entry of a destroyed copy at the same address
  }
  object->transform().SetParent(&transform());
  auto& queue = pools[kind];
  if (object->activeSelf()) {
    // Ends the tweens on the transform, so that none goes on moving the copy while it is idle or
    // after it is popped again.
    engine::tween::Kill(object->transform());
    object->SetActive(false);
  }
  queue.emplace_back(object);
  queued_[object] = engine::Ref<engine::GameObject>(object);
  // Ignored pushes have returned by now, so a copy handed back twice in a row is counted down
  // once.
  MinusPool(kind);
  if (!IsEffect(kind)) GameEvent::RemoveObjectMethod(object);
}

void PoolManager::PushPool(engine::GameObject* object) {
  if (!object || !object->IsAlive() || object->destroyed()) return;
  std::optional<PoolName> kind = ParsePoolName(object->name());
  if (!kind) {
    engine::Log::Error("PoolManager: cannot hand back '" + object->name() +
                       "': its name is not the name of a pool kind; nothing was pooled");
    return;
  }
  PushPool(object, *kind);
}

void PoolManager::PushToPushAfter(engine::GameObject* object, PoolName kind, float delay) {
  RoutineHost::StartStaticRoutine(PushAfter(object, kind, delay));
}

// Wraps the raw pointers in checked references before the wait begins, because the manager or the
// copy may be destroyed during the delay.
engine::Routine PoolManager::PushAfter(engine::GameObject* object, PoolName kind, float delay) {
  return DelayedPush(engine::Ref<PoolManager>(this), engine::Ref<engine::GameObject>(object), kind, delay);
}

engine::Routine PoolManager::DelayedPush(engine::Ref<PoolManager> pool, engine::Ref<engine::GameObject> object,
                                         PoolName kind, float delay) {
  co_await WaitForSecondCache::GetWFSCache(delay);
  // With the manager gone nothing happens; with the copy gone PushPool gets null and returns. A
  // copy already back in the pool is refused there with a warning.
  if (PoolManager* p = pool.Get()) p->PushPool(object.Get(), kind);
}

engine::GameObject* PoolManager::GetTemplateByName(PoolName kind) const {
  for (const auto& e : poolNameAndNameTemplate)
    if (e.poolName == kind) return e.poolRef.Get();
  return nullptr;
}

// PopPool does not apply this limit itself.
std::int32_t PoolManager::GetTemplateMaxNumber(PoolName kind) const {
  for (const auto& e : poolNameAndNameTemplate)
    if (e.poolName == kind) return e.poolSize;
  return 0;
}

std::int32_t PoolManager::ObjectNumber(PoolName kind) const {
  for (const auto& s : poolSizes)
    if (s.poolName == kind) return s.poolSize;
  // An unregistered kind reports 1 here and a maximum of 0 above, so a test of number below
  // maximum fails for it.
  return 1;
}

// Relies on Awake having removed the unusable entries from effectPool. A kind that is not
// registered counts as no effect, and so is announced on the bus.
bool PoolManager::IsEffect(PoolName kind) const {
  for (const auto& e : effectPool)
    if (e.poolName == kind) return true;
  return false;
}

// Raises the counter of each registration of the kind, so duplicates stay equal; an unregistered
// kind has no counter to change.
void PoolManager::PlusPool(PoolName kind) {
  for (auto& s : poolSizes)
    if (s.poolName == kind) ++s.poolSize;
}

void PoolManager::MinusPool(PoolName kind) {
  for (auto& s : poolSizes)
    if (s.poolName == kind) --s.poolSize;
}

// Skips destroyed copies, which may stay in the queue until TakeIdle reaches them.
std::size_t PoolManager::IdleCount(PoolName kind) const {
  auto it = pools.find(kind);
  if (it == pools.end()) return 0;
  std::size_t n = 0;
  for (const auto& r : it->second)
    if (r) ++n;
  return n;
}

// Includes copies destroyed since. With five made and two destroyed this gives 5 and GoneCount
// gives 2, so three are alive.
std::size_t PoolManager::MadeCount(PoolName kind) const {
  auto it = made_.find(kind);
  return it == made_.end() ? 0 : it->second.size();
}

std::size_t PoolManager::GoneCount(PoolName kind) const {
  auto it = made_.find(kind);
  if (it == made_.end()) return 0;
  std::size_t n = 0;
  for (const auto& r : it->second)
    if (!r) ++n;
  return n;
}

}  // namespace game

// Accepts "Spark" or {"template": "Spark"}; an object with any further key is refused. Only the
// name is read, and the root is left for Resolve to fill.
void engine::FieldTraits<game::PoolTemplate>::Read(const Json& j, game::PoolTemplate& v, LoadContext& ctx) {
  v = game::PoolTemplate();
  if (j.is_string()) {
    v.name = j.get<std::string>();
  } else if (j.is_object() && j.size() == 1 && j.contains("template") && j["template"].is_string()) {
    v.name = j["template"].get<std::string>();
  } else {
    return ctx.Fail("expected a template name or {\"template\": name}");
  }
  if (v.name.empty()) ctx.Fail("the template name is empty");
}

// Writes the object form whichever form was read, and leaves out the resolved root, which Resolve
// can find again from the name.
engine::Json engine::FieldTraits<game::PoolTemplate>::Write(const game::PoolTemplate& v) {
  return Json{{"template", v.name}};
}
