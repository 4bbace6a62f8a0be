/*
 * Replaces the scene of a Context with another one, chosen by its index in a build list or by a
 * file path. Load and LoadAsync only record a request, which ProcessPending carries out later, so
 * the calling code does not have its scene destroyed under it. LoadNow and LoadFileNow act at
 * once. All of them end in Replace, which destroys the old objects, loads the file and calls the
 * listeners.
 */
#include "engine/scene_manager.h"

#include <algorithm>
#include <filesystem>

#include "engine/context.h"
#include "engine/internal/context_machinery.h"
#include "engine/json.h"
#include "engine/loader.h"
#include "engine/log.h"

namespace engine {

// The list is empty after a failure, even if only the last name is bad. The load functions take an
// empty list as not yet read and try the file again.
bool SceneManager::ReadBuildList(const std::string& dataDir) {
  dataDir_ = dataDir;
  build_.clear();
  Json doc;
  std::string err;
  if (!Loader::ReadJsonFile(dataDir + "/scenes/build.json", doc, err)) {
    Log::Error("The scene build list could not be read: " + err);
    return false;
  }
  if (!doc.is_array()) {
    Log::Error("The scene build list must be an array of scene names: " + dataDir + "/scenes/build.json");
    return false;
  }
  for (auto& n : doc) {
    if (!n.is_string()) {
      Log::Error("The scene build list holds a value that is not a scene name");
      build_.clear();
      return false;
    }
    // A scene is a file of the scenes folder, named without a path.
    const std::string name = n.get<std::string>();
    // LoadNow puts the name into a path without another check, so a name such as "../x" has to be
    // refused here.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
      Log::Error("The scene build list names '" + name + "', which is not a scene of the scenes folder");
      build_.clear();
      return false;
    }
    build_.push_back(n.get<std::string>());
  }
  return true;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
  auto it = std::find(build_.begin(), build_.end(), name);
  // With duplicate names the first position counts; -1 means the name is not listed.
  return it == build_.end() ? -1 : static_cast<int>(it - build_.begin());
}

void SceneManager::LoadScene(int buildIndex) { Context::Current().scenes().Load(buildIndex); }

void SceneManager::LoadScene(const std::string& name) {
  SceneManager& s = Context::Current().scenes();
  if (s.build_.empty()) s.ReadBuildList(Context::Current().dataDir());
  int i = s.BuildIndexOf(name);
  if (i < 0) {
    Log::Error("Scene '" + name + "' is not in the build list");
    return;
  }
  s.Load(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Context::Current().scenes().LoadAsync(buildIndex);
}

SceneInfo SceneManager::GetActiveScene() { return Context::Current().scenes().activeScene(); }

void SceneManager::DontDestroyOnLoad(GameObject* obj) {
  detail::ContextMachinery::MarkDontDestroyOnLoad(Context::Current(), obj);
}

void SceneManager::Load(int buildIndex) {
  if (build_.empty()) ReadBuildList(ctx_.dataDir());
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("Scene build index " + std::to_string(buildIndex) + " is out of range");
    return;
  }
  // There is one slot: a second Load before ProcessPending replaces the first.
  pending_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (build_.empty()) ReadBuildList(ctx_.dataDir());
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("Scene build index " + std::to_string(buildIndex) + " is out of range");
    // Marked done at once, because the operation never enters async_ and a caller waiting for it
    // would otherwise wait forever. Here done means over, not loaded.
    op->done_ = true;
    op->progress_ = 1;
    return op;
  }
  op->buildIndex_ = buildIndex;
  async_.push_back(op);
  return op;
}

bool SceneManager::LoadNow(int buildIndex) {
  if (build_.empty()) ReadBuildList(ctx_.dataDir());
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("Scene build index " + std::to_string(buildIndex) + " is out of range");
    return false;
  }
  const std::string& name = build_[static_cast<std::size_t>(buildIndex)];
  return Replace(buildIndex, ctx_.dataDir() + "/scenes/" + name + ".json", name);
}

bool SceneManager::LoadFileNow(const std::string& path) {
  // Index -1 marks a scene loaded by path; its name is the file name without the extension, so
  // "maps/cave.json" becomes "cave".
  return Replace(-1, path, std::filesystem::path(path).stem().string());
}

bool SceneManager::Replace(int buildIndex, const std::string& path, const std::string& name) {
  detail::ContextMachinery::DestroySceneObjects(ctx_);
  // Set before the load, so code that asks for the active scene meanwhile gets the new one. After
  // a failure it still names the scene that failed, and the old objects are gone.
  active_ = {name, buildIndex};
  LoadResult r = Loader::LoadSceneFile(ctx_, path);
  if (!r.ok()) {
    Log::Error("Scene '" + name + "' failed to load: " + r.error);
    for (auto& cb : sceneLoadFailed) cb(active_);
    return false;
  }
  for (auto& cb : sceneLoaded) cb(active_);
  return true;
}

void SceneManager::ProcessPending() {
  // An asynchronous load shows progress over a few frames, as a real load does.
  for (auto& op : async_) {
    if (op->done_) continue;
    ++op->framesWaited_;
    // Three calls give 0.3, 0.6 and 0.9, so a scene is activated in the third at the earliest.
    // Without allowSceneActivation the operation stays at 0.9.
    op->progress_ = std::min(0.9f, 0.3f * static_cast<float>(op->framesWaited_));
    if (op->progress_ >= 0.9f && op->allowSceneActivation) {
      LoadNow(op->buildIndex_);
      op->progress_ = 1;
      // Done even if LoadNow failed; the failure is told through the log and sceneLoadFailed.
      op->done_ = true;
    }
  }
  async_.erase(std::remove_if(async_.begin(), async_.end(), [](auto& o) { return o->done_; }), async_.end());
  if (pending_ >= 0) {
    int p = pending_;
    // Cleared before the load, so a Load called by one of its listeners is kept for the next
    // ProcessPending and not wiped out.
    pending_ = -1;
    LoadNow(p);
  }
}

}  // namespace engine
