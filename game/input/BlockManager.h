#pragma once
// The map blocks of the play scene: one scene object per map, named after its GameMap
// enumerator, of which only the chosen one is shown; and the four walls of the play area, whose
// world positions (read on every call) bound where powers and paused drops may go.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/SceneSingleton.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace engine {
class GameObject;
}

namespace game {

// The enumerator name of `map` ("Autumn"), which is also its map object's name.
std::string MapName(GameMap map);

class BlockManager : public SceneSingleton<BlockManager> {
 public:
  std::vector<engine::Ref<engine::GameObject>> mapObjects;
  std::vector<engine::Ref<engine::GameObject>> blockX;  // [0] the right wall, [1] the left wall
  std::vector<engine::Ref<engine::GameObject>> blockY;  // [0] the top wall, [1] the bottom wall
  float offSet = 0.8f;                                  // margin kept inside the walls, world units

  static void Reflect(engine::Fields<BlockManager>& f);
  const char* TypeName() const override { return "BlockManager"; }

  // Shows every map object whose name is exactly the map's name and hides the others.
  void SetMapById(GameMap map);

  // Usable bounds of the play area. A wall missing from the data leaves its side open
  // (infinite), with one warning.
  float GetXMax() const;
  float GetXMin() const;
  float GetYMax() const;
  float GetYMin() const;
  // `position` clamped into the play area shifted by (addX, addY).
  engine::Vec2 ConvertPosition(engine::Vec2 position, float addX, float addY) const;

  // The screen's shape: on a screen wider than 16:9 the side walls move out to +-halfWidth,
  // the view's edges; otherwise (and never closer) they stay where the data placed them.
  void FitWalls(float halfWidth);
  // Half the yard's width as the data placed the side walls (right for 16:9).
  float YardHalfWidth() const;
  // The ground surface: the bottom wall's y (0 without one).
  float GroundTop() const;

 private:
  float Wall(const std::vector<engine::Ref<engine::GameObject>>& walls, std::size_t index, bool x, float open,
             const char* what) const;
  mutable unsigned warned_ = 0;  // one bit per wall already reported missing
  // Where the data placed the right and left walls, taken before the first fit.
  mutable bool placed_ = false;
  mutable float placedRight_ = 0, placedLeft_ = 0;
  void TakePlacement() const;
};

}  // namespace game
