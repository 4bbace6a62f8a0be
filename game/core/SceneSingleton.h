#pragma once
// The base of services that live in one scene and die with it: `GameManager` is a
// SceneSingleton<GameManager>. Each derived class has its own registered instance.
#include "core/SingletonBase.h"

namespace game {

template <class T>
class SceneSingleton : public detail::SingletonBase<T, false> {
 public:
  static T* Get() { return detail::SingletonBase<T, false>::Instance(); }
};

}  // namespace game
