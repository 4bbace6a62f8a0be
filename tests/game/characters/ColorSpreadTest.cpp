// The colour flood on a shipped figure part (64 texels a unit): the flooded copy it shows keeps
// the sprite's world size.
#include <gtest/gtest.h>

#include "characters/ColorSpread.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/FigureStage.h"

namespace figures_test {
namespace {

TEST(ColorSpread, TheFloodedCopyKeepsTheSpritesSize) {
  FigureStage stage;
  engine::GameObject* go = engine::GameObject::Create("flooded");
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::SpriteAssets::Load("figures/character/head");
  ASSERT_TRUE(sr->sprite);
  const engine::Vec3 size = sr->localBounds().size();
  auto* spread = go->AddComponent<game::ColorSpread>();
  spread->targetColor = {0.2f, 0.5f, 1, 1};
  stage.Step();
  stage.Step();
  ASSERT_TRUE(spread->Texture());
  ASSERT_EQ(sr->sprite->texture(), spread->Texture());
  EXPECT_EQ(sr->sprite->pixelsPerUnit(), 64);
  EXPECT_EQ(sr->localBounds().size(), size);
  EXPECT_TRUE(spread->Spreading());
}

}  // namespace
}  // namespace figures_test
