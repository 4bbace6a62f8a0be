#pragma once
// The template library (data/templates/**/<Name>.json, found by file name) and Instantiate,
// which copies a template or a live object: a deep copy of the tree whose registered fields
// are copied, whose references into the original's own tree point into the copy's tree, and
// whose root is named with "(Clone)" appended.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math.h"

namespace engine {

class Context;
class GameObject;
class Transform;
class Component;

class TemplateLibrary {
 public:
  explicit TemplateLibrary(Context& ctx) : ctx_(ctx) {}
  // The template's root, loaded on first use; null (and an error logged once) when there is
  // no such template or its file is bad.
  GameObject* Get(std::string_view name);
  bool Exists(std::string_view name);
  std::vector<std::string> Names();
  // Forgets the folder index (after files were added, in tests).
  void Rescan();

 private:
  void Index();
  Context& ctx_;
  bool indexed_ = false;
  std::unordered_map<std::string, std::string> files_;  // name -> path
  std::unordered_map<std::string, GameObject*> loaded_;
  std::unordered_set<std::string> failed_;
  std::unordered_set<std::string> loading_;
};

// Copies `original` under `parent` (a root when null), keeping the original's local pose.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
// Copies `original` at a world position and rotation (degrees).
GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation, Transform* parent = nullptr);

namespace detail {
// Copies `src` as a dormant tree (nothing awake yet) under `parent`; the caller activates it.
GameObject* CopyTreeDormant(Context& ctx, const GameObject* src, Transform* parent, bool inWorld);
}  // namespace detail

void Destroy(GameObject* obj, float delaySeconds = 0);
void Destroy(Component* comp);
// Destroys at once: behaviours get OnDisable and OnDestroy inside this call, references read
// as none afterwards. The memory is reclaimed at the end of the frame, so a behaviour may
// destroy its own object from its own hook.
void DestroyImmediate(GameObject* obj);
void DestroyImmediate(Component* comp);

}  // namespace engine
