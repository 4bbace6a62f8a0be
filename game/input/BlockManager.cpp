/*
 * Shows the chosen map and turns the positions of four wall objects into limits for the play area.
 * The limits are read live, so they follow the side walls when FitWalls moves them. The side
 * walls' first positions are kept once by TakePlacement, which both FitWalls and YardHalfWidth
 * call before using them, so repeated fits start from the data and do not build on each other.
 */
#include "input/BlockManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/serialize.h"
#include "engine/transform.h"

namespace game {
namespace {
constexpr float kOpen = std::numeric_limits<float>::infinity();

// Clamps without std::clamp's precondition: walls set the wrong way round (or an offset wider
// than the room) give the lower bound instead of undefined behaviour.
float ClampInto(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
}  // namespace

std::string MapName(GameMap map) {
  switch (map) {
    case GameMap::Default:
      return "Default";
    case GameMap::Autumn:
      return "Autumn";
    case GameMap::Game:
      return "Game";
    case GameMap::Space:
      return "Space";
  }
  // A value outside the enumerators gives its number as text, so SetMapById hides every map object
  // unless one bears that name.
  return std::to_string(static_cast<int>(map));
}

void BlockManager::Reflect(engine::Fields<BlockManager>& f) {
  f("mapObjects", &BlockManager::mapObjects);
  f("blockX", &BlockManager::blockX);
  f("blockY", &BlockManager::blockY);
  f("offSet", &BlockManager::offSet);
}

void BlockManager::SetMapById(GameMap map) {
  const std::string name = MapName(map);
  for (const auto& ref : mapObjects)
    if (engine::GameObject* go = ref.Get()) go->SetActive(go->name() == name);
}

float BlockManager::Wall(const std::vector<engine::Ref<engine::GameObject>>& walls, std::size_t index, bool x,
                         float open, const char* what) const {
  if (index < walls.size())
    if (engine::GameObject* go = walls[index].Get()) {
      engine::Vec3 p = go->transform().position();
      return x ? p.x : p.y;
    }
  // Bits 0 and 1 stand for right and left, 2 and 3 for top and bottom: the bottom wall, index 1 in
  // blockY, gives 1 << 3, or 8.
  unsigned bit = 1u << ((x ? 0u : 2u) + index);
  if (!(warned_ & bit)) {
    warned_ |= bit;
    engine::Log::Warning(std::string("BlockManager: no ") + what + " wall, that side of the play area is open");
  }
  return open;
}

// An open side stays infinite after the margin is taken off, so it sets no limit in a clamp.
float BlockManager::GetXMax() const { return Wall(blockX, 0, true, kOpen, "right") - offSet; }
float BlockManager::GetXMin() const { return Wall(blockX, 1, true, -kOpen, "left") + offSet; }
float BlockManager::GetYMax() const { return Wall(blockY, 0, false, kOpen, "top") - offSet; }
float BlockManager::GetYMin() const { return Wall(blockY, 1, false, -kOpen, "bottom") + offSet; }

void BlockManager::TakePlacement() const {
  if (placed_) return;
  placed_ = true;
  auto x = [](const std::vector<engine::Ref<engine::GameObject>>& walls, std::size_t i, float fallback) {
    engine::GameObject* go = i < walls.size() ? walls[i].Get() : nullptr;
    return go ? go->transform().position().x : fallback;
  };
  placedRight_ = x(blockX, 0, 0);
  placedLeft_ = x(blockX, 1, 0);
}

float BlockManager::YardHalfWidth() const {
  TakePlacement();
  return std::max(placedRight_, -placedLeft_);
}

float BlockManager::GroundTop() const {
  // Read without Wall, whose fallback is infinite, so a missing wall gives a finite height and no
  // warning.
  engine::GameObject* go = blockY.size() > 1 ? blockY[1].Get() : nullptr;
  return go ? go->transform().position().y : 0.0f;
}

void BlockManager::FitWalls(float halfWidth) {
  TakePlacement();
  constexpr float kSixteenByNine = 5.5f * 16 / 9;  // half the play view's width on a 16:9 screen
  // 5.5 * 16 / 9 is about 9.78. At or below it zero is used, so walls placed at 10 and -10 return
  // there after a wider fit.
  if (!(halfWidth > kSixteenByNine + 1e-3f)) halfWidth = 0;
  // A wall is moved only when it has to be: each move is a static collider's new pose.
  auto place = [](const std::vector<engine::Ref<engine::GameObject>>& walls, std::size_t i, bool x, float v) {
    engine::GameObject* go = i < walls.size() ? walls[i].Get() : nullptr;
    if (!go) return;
    engine::Vec3 p = go->transform().position();
    float& c = x ? p.x : p.y;
    if (std::fabs(c - v) < 1e-4f) return;
    c = v;
    go->transform().SetPosition(p);
  };
  place(blockX, 0, true, std::max(placedRight_, halfWidth));
  place(blockX, 1, true, std::min(placedLeft_, -halfWidth));
}

engine::Vec2 BlockManager::ConvertPosition(engine::Vec2 position, float addX, float addY) const {
  // With side walls at 10 and -10, a margin of 0.8 and addX 1, x is held between -8.2 and 10.2.
  return {ClampInto(position.x, GetXMin() + addX, GetXMax() + addX),
          ClampInto(position.y, GetYMin() + addY, GetYMax() + addY)};
}

}  // namespace game
