#pragma once
// One pool registration: the kind, the template copied for it and the most copies of that
// kind that may be live at once (a cap, not a number made in advance).
#include <cstdint>

#include "core/PoolName.h"
#include "engine/serialize_fwd.h"
#include "spawn/PoolTemplate.h"

namespace game {

struct PoolNameAndNameTemplate {
  PoolName poolName = PoolName::None;
  PoolTemplate poolRef;
  std::int32_t poolSize = 0;

  PoolNameAndNameTemplate() = default;
  PoolNameAndNameTemplate(PoolName name, PoolTemplate ref, std::int32_t size)
      : poolName(name), poolRef(std::move(ref)), poolSize(size) {}

  static void Reflect(engine::Fields<PoolNameAndNameTemplate>& f);  // in PoolManager.cpp
};

}  // namespace game
