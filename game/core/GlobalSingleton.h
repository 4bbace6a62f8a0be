#pragma once
// The base of services created in the first scene that survive every later scene load. A copy
// brought by loading that scene again destroys itself; the first instance keeps its state.
#include "core/SingletonBase.h"

namespace game {

template <class T>
class GlobalSingleton : public detail::SingletonBase<T, true> {};

}  // namespace game
