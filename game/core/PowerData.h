#pragma once
// The power record that the power system broadcasts and every placeable object keeps until the
// next broadcast. Its "off" form is type None with zeros (a value-initialised record).
#include "core/Enums.h"
#include "engine/math.h"
#include "engine/serialize_fwd.h"

namespace game {

struct PowerData {
  game::PowerType PowerType = game::PowerType::None;
  float PowerScale = 0;          // strength multiplier
  float PowerSize = 0;           // radius in world units
  engine::Vec2 PowerPosition{};  // world point where the power acts, filled in when broadcast
  float Damage = 0;              // one-off damage (lightning)
  float DamagePerSecond = 0;     // damage rate (fire on figures)

  bool operator==(const PowerData&) const = default;

  static void Reflect(engine::Fields<PowerData>& f);
};

}  // namespace game
