#pragma once
// Scenes by build index. The build list is data/scenes/build.json (an array of scene names);
// scene N is data/scenes/<name>.json. Loading in single mode replaces every object that was
// not marked to survive scene loads. Loads take effect at the end of the frame that asked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Context;
class GameObject;

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

// The progress of an asynchronous load, as the game's loading bar reads it.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // With false, the load holds at 0.9 until it is set true.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  int buildIndex_ = -1;
  int framesWaited_ = 0;
};

class SceneManager {
 public:
  explicit SceneManager(Context& ctx) : ctx_(ctx) {}

  // Reads the build list; false (logged) when it is missing or malformed, or names a file
  // outside the scenes folder.
  bool ReadBuildList(const std::string& dataDir);
  int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
  const std::vector<std::string>& buildList() const { return build_; }
  int BuildIndexOf(const std::string& name) const;

  // Static forms act on the current context.
  static void LoadScene(int buildIndex);
  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static SceneInfo GetActiveScene();

  void Load(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex);
  // Loads now (tests, the first scene of a run). False when the scene failed to load.
  bool LoadNow(int buildIndex);
  // Loads a scene file outside the build list (the --scene option).
  bool LoadFileNow(const std::string& path);
  const SceneInfo& activeScene() const { return active_; }

  // Called after each scene load, with the scene loaded.
  std::vector<std::function<void(const SceneInfo&)>> sceneLoaded;
  // Called when a scene failed to load (after the error line), with the scene asked for. The
  // scene's objects are gone by then: nothing is left to play.
  std::vector<std::function<void(const SceneInfo&)>> sceneLoadFailed;

  // Marks a root object (and its tree) to survive scene loads.
  static void DontDestroyOnLoad(GameObject* obj);

  // The context runs pending loads at the end of the frame.
  void ProcessPending();

 private:
  bool Replace(int buildIndex, const std::string& path, const std::string& name);
  Context& ctx_;
  std::vector<std::string> build_;
  std::string dataDir_;
  SceneInfo active_;
  int pending_ = -1;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
};

}  // namespace engine
