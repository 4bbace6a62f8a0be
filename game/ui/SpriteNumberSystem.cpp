/*
 * Looks digit sprites up by index in a table filled from scene data, answering a bad index with a
 * warning and null.
 */
#include "ui/SpriteNumberSystem.h"

#include <string>

#include "engine/log.h"
#include "engine/render/render_fields.h"
#include "engine/serialize.h"

namespace game {

void SpriteNumberSystem::Reflect(engine::Fields<SpriteNumberSystem>& f) { f("number", &SpriteNumberSystem::number); }

engine::SpritePtr SpriteNumberSystem::GetSprite(int num) const {
  // With ten sprites, 0 to 9 pass, while -1 and 10 are refused.
  if (num < 0 || static_cast<std::size_t>(num) >= number.size()) {
    engine::Log::Warning("SpriteNumberSystem: no sprite for the number " + std::to_string(num) + " (the table holds " +
                         std::to_string(number.size()) + ")");
    return nullptr;
  }
  return number[static_cast<std::size_t>(num)];
}

}  // namespace game
