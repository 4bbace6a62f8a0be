#pragma once
// Scenes that the tests and the benchmarks both run, so that what a benchmark times is what a
// test checks.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math.h"

namespace engine {
class Context;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace scenarios {

// A pile for the physics engine alone: chains of boxes hinged end to end (their hinges limited
// to +-hingeLimit degrees) lying across the scene at rising heights, and loose boxes in a grid
// above them, dropped on a wide ground so they fall, tangle and pile.
struct PileShape {
  int chains = 10;
  int links = 12;
  int loose = 40;
  float linkWidth = 0.4f, linkHeight = 0.25f, looseSize = 0.5f;
  float hingeLimit = 60;
  float groundWidth = 60;  // its top at y = 0
};

engine::Vec2 PileLinkPosition(const PileShape& shape, int chain, int link);
engine::Vec2 PileLoosePosition(const PileShape& shape, int box);

// Builds the pile in `ctx` (which has physics installed); the dynamic bodies in creation order.
// `eachPart` is called on every chain link before it wakes (a benchmark adds a listener).
std::vector<engine::Rigidbody2D*> BuildPile(engine::Context& ctx, const PileShape& shape = {},
                                            const std::function<void(engine::GameObject&)>& eachPart = {});

// A 64-bit FNV-1a hash of the bodies' positions and rotations, bit for bit.
std::uint64_t HashBodies(const std::vector<engine::Rigidbody2D*>& bodies);

}  // namespace scenarios
