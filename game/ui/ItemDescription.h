#pragma once
// One entry of the catalogue: what a catalogue button spawns, which tab lists it, and its
// picture. The pictures lie in the screen plane, so their turn is an angle about z.
#include "core/Enums.h"
#include "core/PoolName.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprite.h"
#include "engine/serialize_fwd.h"

namespace game {

struct ItemDescription {
  PoolName name = PoolName::None;
  WeaponType type = WeaponType::None;
  engine::SpritePtr icon;
  float scale = 1;     // uniform local scale of the picture
  float rotation = 0;  // local turn of the picture, degrees about z

  static void Reflect(engine::Fields<ItemDescription>& f);  // in ItemDescriptionData.cpp, with the table
};

}  // namespace game
