// The physics point query under a finger takes the topmost collider as the screen shows it.
#if __has_include("engine/physics/physics_system.h")
#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Gives back the collider, which sits on the named object. With onChild the renderer goes on a
// child instead, so a query must look below the collider's own object to find its sorting values.
engine::BoxCollider2D* Box(engine::Context& ctx, const char* name, int order, int layer = 0, bool onChild = false) {
  auto* go = ctx.CreateObject(name);
  auto* host = onChild ? ctx.CreateObject("sprite", &go->transform()) : go;
  auto* sr = host->AddComponent<engine::SpriteRenderer>();
  sr->sortingOrder = order;
  sr->sortingLayer = layer;
  return go->AddComponent<engine::BoxCollider2D>();
}

// The boxes are made in the order low, high, middle but expected as 9, 5, 1, so colliders returned
// in creation order would fail under both install orders.
TEST(PhysicsStacking, PointQueriesFindTheTopmostRendererFirstWhicheverSystemCameFirst) {
  for (bool renderFirst : {true, false}) {
    engine::Context ctx;
    if (renderFirst) engine::RenderSystem::Install(ctx);
    ctx.AddSystem<engine::PhysicsSystem>(ctx);
    if (!renderFirst) engine::RenderSystem::Install(ctx);
    auto* low = Box(ctx, "low", 1);
    auto* high = Box(ctx, "high", 9, 0, /*onChild=*/true);
    auto* middle = Box(ctx, "middle", 5);
    ctx.Step(0.02f);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}), high) << renderFirst;
    auto all = engine::Physics2D::OverlapPointAll({0, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], middle);
    EXPECT_EQ(all[2], low);
    // The sorting layer outranks the order.
    low->gameObject().GetComponent<engine::SpriteRenderer>()->sortingLayer = 1;
    // No step runs between the layer change and this query, so the new layer must count at once,
    // putting order 1 above order 9.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}), low);
  }
}

}  // namespace
#endif
