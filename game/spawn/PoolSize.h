#pragma once
// One live counter of the PoolManager: how many copies of a kind are out of the pool now.
#include <cstdint>

#include "core/PoolName.h"

namespace game {

struct PoolSize {
  PoolName poolName = PoolName::None;
  std::int32_t poolSize = 0;
};

}  // namespace game
