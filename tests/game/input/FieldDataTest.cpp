#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "ads/AdBannerSize.h"
#include "engine/json.h"
#include "engine/loader.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/render/sprite_renderer.h"
#include "input/BlockManager.h"
#include "input/DragManager.h"

namespace {

using game::GameMap;

// The play field as the game's data makes it: camera rig, maps and walls, touch input, on a
// 1920 x 1080 screen at the play zoom.
class FieldDataTest : public ::testing::Test {
 protected:
  FieldDataTest() {
    game::RegisterInput();
    engine::InstallPhysics(ctx);
    engine::TweenSystem::Install(ctx);
    engine::UiSystem::Install(ctx);
    engine::Json scene = engine::Json::parse(R"({"name": "Ingame", "objects": [
      {"template": "CameraRig", "name": "Camera Rig"},
      {"template": "MapBlocks", "name": "Map"},
      {"template": "TouchInput", "name": "Touch Input"},
      {"name": "GameManager", "components": [{"type": "GameManager", "enabled": false, "State": "Ingame"}]}]})");
    engine::LoadResult r = engine::Loader::LoadScene(ctx, scene, "field");
    EXPECT_TRUE(r.ok()) << r.error;
    camera = engine::Camera::main();
    blocks = ctx.FindObjectOfType<game::BlockManager>();
    drag = ctx.FindObjectOfType<game::DragManager>();
    if (camera) camera->orthographicSize = 5.5f;
    ctx.Step(1.0f / 60);
  }
  ~FieldDataTest() override {
    game::CoreLinks::Reset();
    game::ObjectLinks::Reset();
  }

  engine::Vec2 Screen(engine::Vec2 w) const {
    engine::Vec3 s = camera->WorldToScreenPoint({w.x, w.y, 0});
    return {s.x, s.y};
  }

  engine::Context ctx{engine::ContextOptions{}};
  engine::ScriptedInput input{engine::InputSystem::Install(ctx)};
  engine::Camera* camera = nullptr;
  game::BlockManager* blocks = nullptr;
  game::DragManager* drag = nullptr;
};

TEST_F(FieldDataTest, TheCameraFramesThePlayAreaBetweenTheWallsAboveTheGround) {
  ASSERT_TRUE(camera && blocks && drag);
  EXPECT_EQ(camera->transform().parent()->gameObject().name(), "Camera Rig");
  // The walls' faces are the screen's left and right edges; the ground strip (1.5 units, 24 art
  // pixels, under the surface) ends right on the banner's strip at the bottom; the top wall
  // lies above the view, a throw upwards leaves the screen for a moment.
  EXPECT_NEAR(Screen({blocks->GetXMax() + blocks->offSet, 0}).x, 1920, 0.5f);
  EXPECT_NEAR(Screen({blocks->GetXMin() - blocks->offSet, 0}).x, 0, 0.5f);
  EXPECT_NEAR(Screen({0, blocks->GetYMin() - blocks->offSet - 1.5f}).y, game::kBannerMaxHeightPx, 0.5f);
  EXPECT_GT(Screen({0, blocks->GetYMax() + blocks->offSet}).y, 1080);
  EXPECT_NEAR(blocks->GetYMin() - blocks->offSet, -4, 1e-4f);

  // Ground and side walls are "Block Box" surfaces on layer 29, right at those places, tagged
  // "Object" so that figures slammed into them are hurt. The touch raycaster skips layer 29, so
  // no finger grabs them.
  struct Probe {
    engine::Vec2 at;
    bool surface;
  } probes[] = {{{0, -4.05f}, true}, {{0, -3.95f}, false}, {{9.8f, 0}, true},
                {{9.75f, 0}, false}, {{-9.8f, 3}, true},   {{-9.75f, 3}, false}};
  for (const Probe& p : probes) {
    engine::Collider2D* c = engine::Physics2D::OverlapPoint(p.at, 1 << 29);
    EXPECT_EQ(c != nullptr, p.surface) << input_test::Fmt(p.at);
    if (c) {
      EXPECT_EQ(c->gameObject().name(), "Block Box");
      EXPECT_EQ(c->gameObject().tag(), "Object");
    }
  }
}

TEST_F(FieldDataTest, EachMapIsAPlaceOfItsOwnAndOnlyTheChosenOneShows) {
  ASSERT_TRUE(blocks);
  auto shown = [&] {
    std::vector<std::string> out;
    for (auto& m : blocks->mapObjects)
      if (m && m->activeInHierarchy()) out.push_back(m->name());
    return out;
  };
  EXPECT_EQ(shown(), (std::vector<std::string>{"Default"}));  // before any switch
  for (GameMap map : {GameMap::Space, GameMap::Game, GameMap::Autumn, GameMap::Default}) {
    blocks->SetMapById(map);
    ASSERT_EQ(shown(), (std::vector<std::string>{game::MapName(map)}));
    // Sky, two backdrops and a ground, all drawn from this map's own art.
    engine::GameObject* active = engine::GameObject::Find("Map/" + game::MapName(map));
    ASSERT_NE(active, nullptr);
    auto sprites = active->GetComponentsInChildren<engine::SpriteRenderer>();
    EXPECT_GE(sprites.size(), 40u);
    std::string folder = "maps/" + game::MapName(map) + "/";
    for (char& ch : folder) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::vector<std::string> kinds;
    for (auto* sr : sprites) {
      ASSERT_TRUE(sr->sprite) << sr->gameObject().name();
      EXPECT_EQ(sr->sprite->source().rfind(folder, 0), 0u) << sr->sprite->source();
      EXPECT_LT(sr->sortingLayer, 0) << "maps are drawn behind everything";
      const std::string& src = sr->sprite->source();
      std::string kind = src.substr(folder.size());
      if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    }
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"backdrop-far.png", "backdrop-near.png", "ground-fill.png", "ground.png",
                                               "sky.png"}));
  }
}

TEST_F(FieldDataTest, TheSurfacesAreNotTouchedSoASpawnTapOnTheGroundStaysASpawnTap) {
  ASSERT_TRUE(drag);
  input_test::BusJournal bus;
  game::GameManager* gm = ctx.FindObjectOfType<game::GameManager>();
  ASSERT_NE(gm, nullptr);
  gm->State = game::Gameplay::Spawn;
  engine::Vec2 ground = Screen({0, -4.5f});
  auto finger = input.Down(ground);
  ctx.RunFrames(1, 1.0f / 60);
  EXPECT_EQ(bus.Take(), (std::vector<std::string>{"PBegan " + input_test::Fmt(ground)}));
  EXPECT_EQ(gm->State, game::Gameplay::Spawn);  // the spawner refuses layer 29 itself
  input.Up(finger);
  ctx.RunFrames(2, 1.0f / 60);

  gm->State = game::Gameplay::Ingame;
  finger = input.Down(Screen({-9.9f, 0}));  // on a wall
  ctx.RunFrames(2, 1.0f / 60);
  EXPECT_FALSE(drag->isConnected);
  input.Up(finger);
  ctx.RunFrames(2, 1.0f / 60);

  engine::GameObject* sword = engine::GameObject::Create("Sword");
  sword->SetTag("Weapon");
  sword->transform().SetPosition({2, -3.5f, 0});
  sword->AddComponent<engine::Rigidbody2D>();
  sword->AddComponent<engine::BoxCollider2D>();
  ctx.Step(1.0f / 60);
  finger = input.Down(Screen({2, -3.5f}));
  ctx.RunFrames(2, 1.0f / 60);
  EXPECT_TRUE(drag->isConnected);
  EXPECT_EQ(drag->springJoint2D->frequency(), drag->jointDefault.frequency);
  input.Up(finger);
}

}  // namespace
