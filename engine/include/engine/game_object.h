#pragma once
// Scene objects: a name, a tag, a physics layer (0-31), an active flag, a transform and an
// ordered list of components. Objects live in one Context; templates are objects that belong
// to the template library and never run (they are copied by Instantiate).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace engine {

class Context;

class GameObject : public Object {
 public:
  ~GameObject() override;

  // Creates an active object in the current context, under `parent` when given.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  // 0..31; an out-of-range layer is refused with a warning. Systems that depend on the
  // layer (physics filters) are told.
  void SetLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // True for objects of the template library (never awoken, never found by scene queries).
  bool isTemplate() const { return !inWorld_; }
  bool destroyed() const { return destroyed_; }
  // Kept across scene loads (SceneManager::DontDestroyOnLoad on it or a root above it).
  bool survivesSceneLoads() const {
    for (const GameObject* o = this; o; o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr)
      if (o->dontDestroyOnLoad_) return true;
    return false;
  }
  Context& context() const { return *ctx_; }

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->template NoteOverrides<T>();
    return static_cast<T*>(AddComponent(std::move(c)));
  }
  Component* AddComponent(std::unique_ptr<Component> c);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c && !c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (c && !c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first, this object first. Inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && inWorld_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (auto* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Counts the changes of the component list (one added, destroyed, or the list compacted), so
  // what is derived from the list can tell when to derive it again.
  std::uint32_t componentsVersion() const { return componentsVersion_; }
  // Moves with every object's version: unchanged, no component list changed anywhere. A check
  // made on every contact reads this instead of the objects' own versions, which would touch
  // two objects' memory a contact.
  static std::uint32_t componentsEpoch() { return componentsEpoch_; }

  // --- scene queries over the live, active objects of the current context ---
  // A root name or a "root/child" path.
  static GameObject* Find(std::string_view path);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Context;
  friend class Transform;
  friend class Component;
  GameObject(Context* ctx, std::string name, bool inWorld);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && inWorld_) return;
    for (const auto& c : components_)
      if (c && !c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : transform_.children()) ch->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  Context* ctx_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool inWorld_ = true;
  bool destroyed_ = false;
  bool dontDestroyOnLoad_ = false;
  bool dormant_ = false;  // being built by the loader or Instantiate: not awake yet
  int slot_ = -1;         // index in the context's world list
  int ownedSlot_ = -1;    // index in the context's ownership list
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  std::uint32_t componentsVersion_ = 0;
  static inline std::uint32_t componentsEpoch_ = 0;
};

}  // namespace engine
