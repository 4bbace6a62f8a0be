#pragma once
// Hands out digit sprites: the sprite at index n of `number` shows the digit n. The time bomb
// shows its countdown with them. A scene singleton; the sprites are scene data.
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/render/sprite.h"
#include "engine/serialize_fwd.h"

namespace game {

class SpriteNumberSystem : public SceneSingleton<SpriteNumberSystem> {
 public:
  std::vector<engine::SpritePtr> number;

  static void Reflect(engine::Fields<SpriteNumberSystem>& f);
  const char* TypeName() const override { return "SpriteNumberSystem"; }

  // The sprite of the digit `num`; none, with a warning, when `number` has no such entry (a
  // countdown longer than the table must not bring the game down).
  engine::SpritePtr GetSprite(int num) const;
};

}  // namespace game
