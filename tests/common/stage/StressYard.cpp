#include "stage/StressYard.h"

#include <algorithm>
#include <utility>

#include "core/PoolName.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/templates.h"
#include "spawn/PoolByID.h"
#include "weapons/GunBullet.h"

namespace scenarios {

stage::StageOptions StressYardOptions(const engine::RenderOptions& render) { return stage::FieldOptions(render); }

StressYard BuildStressYard(stage::Stage& s, const StressYardShape& shape) {
  StressYard yard;
  s.Step();  // the play camera frames the yard
  const float floor = s.FloorTop();
  float left = -9, right = 9, top = floor + 10;
  if (engine::Camera* cam = s.camera()) {
    const engine::Vec3 lo = cam->ViewportToWorldPoint({0, 0, 0}), hi = cam->ViewportToWorldPoint({1, 1, 0});
    left = lo.x + 1;
    right = hi.x - 1;
    top = hi.y - 0.5f;
  }
  // Rows of figures, 1.5 apart in height; odd rows lifted half a row more so they fall.
  const game::PoolName figureKinds[] = {game::PoolName::Character, game::PoolName::Zombie, game::PoolName::Robot};
  const int perRow = std::max(1, static_cast<int>((right - left) / 0.9f));
  for (int i = 0; i < shape.figures; ++i) {
    const int row = i / perRow, col = i % perRow;
    const float x = left + (static_cast<float>(col) + (row % 2 ? 0.5f : 0.0f)) * 0.9f;
    const float y = floor + 1.3f + static_cast<float>(row) * 1.5f + (row % 2 ? 0.7f : 0.0f);
    if (game::ObjectCore* f = s.Spawn(figureKinds[i % 3], {x, std::min(y, top)})) yard.figures.push_back(f);
  }
  // Items: the weapons of the catalogue, the fused explosives and crates, in a band above the
  // figures that falls onto them.
  const game::PoolName itemKinds[] = {
      game::PoolName::AK47,       game::PoolName::Shotgun,  game::PoolName::Pistol,   game::PoolName::Axe,
      game::PoolName::Hammer,     game::PoolName::IceSword, game::PoolName::Katarina, game::PoolName::Aquila,
      game::PoolName::Excalibur,  game::PoolName::SpikeSaw, game::PoolName::Trident,  game::PoolName::AR15,
      game::PoolName::Sniper,     game::PoolName::Bow,      game::PoolName::TimeBomb, game::PoolName::MolotovCocktail,
      game::PoolName::WoodenCrate};
  const int bullets = shape.items / 10;
  const int dropped = shape.items - bullets;
  const int itemsPerRow = std::max(1, static_cast<int>((right - left) / 1.3f));
  const int rows = std::max(1, static_cast<int>((top - 1.5f - (floor + 0.5f)) / 0.6f));
  for (int i = 0; i < dropped; ++i) {
    // Rows down to the floor, then again from the top shifted sideways.
    const int row = i / itemsPerRow, col = i % itemsPerRow, pass = row / rows;
    const float x = left + (static_cast<float>(col) + (row % 2 ? 0.5f : 0.0f) + 0.3f * static_cast<float>(pass)) * 1.3f;
    const float y = top - 1.5f - static_cast<float>(row % rows) * 0.6f;
    const game::PoolName kind = itemKinds[static_cast<std::size_t>(i) % std::size(itemKinds)];
    if (game::ObjectCore* o = s.Spawn(kind, {x, y})) yard.items.push_back(o);
  }
  // Bullets crossing the top of the view from both sides, over what falls (a bullet sets a
  // fuse off at once).
  game::PoolByID* pool = game::PoolByID::Instance();
  const engine::GameObject* bullet = s.ctx.templates().Get("Bullet");
  for (int i = 0; pool && bullet && i < bullets; ++i)
    if (auto* b = pool->GetFromPool<game::GunBullet>(bullet, engine::Vec3{}, 0)) {
      const bool fromLeft = i % 2 == 0;
      const float y = top - static_cast<float>(i % 10) * 0.1f;
      b->Init({fromLeft ? left : right, y, 0}, {fromLeft ? 1.0f : -1.0f, 0, 0}, 0, fromLeft ? 0 : 180, 40);
      ++yard.bullets;
    }
  s.Step();
  return yard;
}

}  // namespace scenarios
