#pragma once
// The shared body of SceneSingleton and GlobalSingleton: one registered instance per derived
// class, found or made on demand. Include SceneSingleton.h or GlobalSingleton.h instead.
#include "core/SingletonSupport.h"
#include "engine/component.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/scene_manager.h"
#include "engine/templates.h"

namespace game::detail {

template <class T, bool kGlobal>
class SingletonBase : public engine::Behaviour {
 public:
  // The registered instance; when none is registered, the first active one in the loaded
  // scenes, else a new temporary object carrying a fresh T (with a warning). None once the
  // application has begun to quit, and outside a run. The pointer is for immediate use; keep a
  // Ref<T> across frames.
  static T* Instance() {
    if (T* t = m_Instance.Get()) return t;
    if (shuttingDown.IsSet() || !GameIsRunning()) return nullptr;
    m_Instance = engine::Context::Current().template FindObjectOfType<T>();
    if (!m_Instance) {
      std::string name = SingletonTypeName(typeid(T));
      LogTemporary(name);
      engine::GameObject* go = CreateTemporaryObject(name);
      T* fresh = go->template AddComponent<T>();  // its creation hook registers it
      if (!m_Instance && fresh->IsAlive()) m_Instance = fresh;
    }
    return m_Instance.Get();
  }

  // Whether an instance is registered, without looking one up or creating one.
  static bool HasInstance() { return static_cast<bool>(m_Instance); }

 protected:
  // Derived classes that override these call the base first. After the base creation hook
  // has destroyed a duplicate, `IsAlive()` is false and the derived set-up must not run.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (!m_Instance) m_Instance = self;
    if (m_Instance.Get() != self) {
      LogDuplicate(SingletonTypeName(typeid(T)));
      engine::DestroyImmediate(&gameObject());
      return;
    }
    if constexpr (kGlobal) engine::SceneManager::DontDestroyOnLoad(&gameObject());
  }
  void OnDestroy() override {
    if (m_Instance.Get() == static_cast<T*>(this)) m_Instance.Reset();
  }
  void OnApplicationQuit() override {
    m_Instance.Reset();
    shuttingDown.Set();
  }

 private:
  static inline engine::Ref<T> m_Instance;
  static inline QuitFlag shuttingDown;
};

}  // namespace game::detail
