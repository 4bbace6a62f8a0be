/*
 * Lists the power record's fields for the serializer, each under its member's own name, which the
 * stored data must match.
 */
#include "core/PowerData.h"

#include "engine/serialize.h"

namespace game {

void PowerData::Reflect(engine::Fields<PowerData>& f) {
  f("PowerType", &PowerData::PowerType);
  f("PowerScale", &PowerData::PowerScale);
  f("PowerSize", &PowerData::PowerSize);
  f("PowerPosition", &PowerData::PowerPosition);
  f("Damage", &PowerData::Damage);
  f("DamagePerSecond", &PowerData::DamagePerSecond);
}

}  // namespace game
