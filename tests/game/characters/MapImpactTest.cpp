// Figures against the shipped map: in the real play scene, the ground and the walls of
// data/templates/maps hurt a figure that is slammed or flung into them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "characters/CharacterControl.h"
#include "characters/CharacterPart.h"
#include "characters/Pixel2DCaculate.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/texture.h"
#include "spawn/SpawnSystem.h"
#include "stage/Stage.h"
#include "ui/CanvasManager.h"

namespace {

using game::CharacterPart;
using game::CharacterState;

constexpr float kGroundY = -4;  // the top of the shipped ground

class MapImpact : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(scene.error(), "");
    spawner = scene.Get<game::SpawnSystem>();
    ASSERT_NE(spawner, nullptr);
    scene.Get<game::CanvasManager>()->StartGame();  // the play button: one human at the origin
    scene.Run(0.6f);
    ASSERT_EQ(spawner->lstObject.size(), 1u);
    figure = spawner->lstObject[0]->GetComponent<game::CharacterControl>();
    ASSERT_NE(figure, nullptr);
    parts = figure->gameObject().GetComponentsInChildren<CharacterPart>(true);
    ASSERT_EQ(parts.size(), 11u);
    scene.Run(1.5f);  // landed and standing
  }

  engine::Vec2 Body() const { return parts[0]->GetPosition(); }

  // Picks the figure up by its body, lifts it `lift` above where it stands, whips it to `to`
  // in `whip` seconds, lets go there and waits `after` seconds.
  void Throw(engine::Vec2 lift, engine::Vec2 to, float whip = 0.05f, float after = 1.2f) {
    const engine::Vec2 at = Body();
    const std::int64_t finger = scene.Press(at);
    scene.MoveTo(finger, at + lift, 0.3f);
    scene.Run(0.3f);
    scene.MoveTo(finger, to, whip);
    scene.Release(finger);
    scene.Run(after);
  }

  float HitPoints() const {
    float sum = 0;
    for (CharacterPart* p : parts) sum += p->_hp;
    return sum;
  }
  float FullHitPoints() const {
    float sum = 0;
    for (CharacterPart* p : parts) sum += p->hp;
    return sum;
  }
  int Destroyed() const {
    return static_cast<int>(std::count_if(parts.begin(), parts.end(),
                                          [](CharacterPart* p) { return p->state == CharacterState::Destroy; }));
  }
  // Pixels of the part's drawing that differ from its clean drawing: its wounds.
  static int WoundPixels(CharacterPart* p) {
    game::Pixel2DCaculate* px = p->pixel2d.Get();
    if (!px || !px->tex || !px->_tex) return 0;
    const std::vector<engine::Color32> clean = px->tex->GetPixels32(), shown = px->WorkingPixels();
    int n = 0;
    for (std::size_t i = 0; i < std::min(clean.size(), shown.size()); ++i)
      n += clean[i].r != shown[i].r || clean[i].g != shown[i].g || clean[i].b != shown[i].b || clean[i].a != shown[i].a;
    return n;
  }

  stage::Stage scene;
  game::SpawnSystem* spawner = nullptr;
  game::CharacterControl* figure = nullptr;
  std::vector<CharacterPart*> parts;
};

struct Slam {
  const char* surface;
  engine::Vec2 lift, to;  // picked up and lifted by `lift`, whipped to `to`
};

void PrintTo(const Slam& s, std::ostream* os) { *os << s.surface; }

class MapSlam : public MapImpact, public ::testing::WithParamInterface<Slam> {};

TEST_P(MapSlam, WoundsAndBleedsAndAFewKill) {
  const Slam& c = GetParam();
  const float full = FullHitPoints();
  ASSERT_FLOAT_EQ(HitPoints(), full);
  Throw(c.lift, c.to);
  EXPECT_LT(HitPoints(), full - 20) << "one slam takes hit points";
  int wounds = 0, bleeding = 0;
  for (CharacterPart* p : parts) {
    wounds += WoundPixels(p);
    bleeding += p->isCreatedBloodEffect;
  }
  EXPECT_GT(wounds, 0) << "the wounds are painted on the parts";
  EXPECT_GT(bleeding, 0) << "and they bleed";

  int slams = 1;
  for (; slams < 8 && figure->UtilityState == game::UtilityState::Normal; ++slams) Throw(c.lift, c.to);
  std::printf("%s: dead after %d slams\n", c.surface, slams);
  EXPECT_EQ(figure->UtilityState, game::UtilityState::Broken) << "a few hard slams kill";
  EXPECT_LE(slams, 6);
  EXPECT_EQ(spawner->NumberOfCharacter, 0);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, MapSlam,
                         ::testing::Values(Slam{"ground", {0, 4}, {0, kGroundY - 2}}, Slam{"wall", {4, 2}, {14, 0}}),
                         [](const ::testing::TestParamInfo<Slam>& p) { return std::string(p.param.surface); });

TEST_F(MapImpact, AGentleDropHurtsNobody) {
  Throw({0, 1.5f}, Body() + engine::Vec2{0, 1.5f}, 0.5f, 2.5f);
  EXPECT_FLOAT_EQ(HitPoints(), FullHitPoints());
  EXPECT_EQ(figure->UtilityState, game::UtilityState::Normal);
}

// Hard flings into the ground and the walls break most parts off; whatever is left comes down
// and lies on the ground.
TEST_F(MapImpact, AHardFlingsRemainsLieOnTheGround) {
  const engine::Vec2 targets[] = {{12, -4}, {-12, -2}, {12, -4}, {-12, -6}};
  for (const engine::Vec2& to : targets) {
    if (Destroyed() >= 6) break;
    Throw({0, 3}, to, 0.05f, 1.5f);
  }
  EXPECT_GE(Destroyed(), 6) << "most parts are gone";
  scene.Run(2.5f);
  int left = 0;
  for (CharacterPart* p : parts) {
    if (!p->gameObject().activeInHierarchy()) continue;
    ++left;
    EXPECT_LT(p->GetPosition().y, kGroundY + 0.8f) << p->gameObject().name() << " lies on the ground";
    EXPECT_GT(p->GetPosition().y, kGroundY - 0.5f) << p->gameObject().name() << " is not inside the ground";
    EXPECT_LT(p->rb->velocity().Magnitude(), 1.0f) << p->gameObject().name() << " is at rest";
  }
  std::printf("%d parts left\n", left);
}

}  // namespace
