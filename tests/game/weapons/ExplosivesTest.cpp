// The five explosives as the game ships them (their templates, the pools, the map's surfaces,
// the sound table and the digit sprites of the play scene), on the headless engine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ExplosivesStage.h"
#include "audio/SoundManager.h"
#include "core/GameEvent.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/collision2d.h"
#include "engine/render/sprite_renderer.h"
#include "input/CameraHandle.h"
#include "ui/SpriteNumberSystem.h"
#include "weapons/AtomBombWeapon.h"
#include "weapons/GrenadeWeapon.h"
#include "weapons/LandMineWeapon.h"
#include "weapons/MolotovCocktailWeapon.h"
#include "weapons/TimeGenadeWeapon.h"

namespace explosives_test {
namespace {

using game::GameEvent;
using game::ParticleType;
using game::PoolName;
using game::PowerType;
using game::UtilityState;

struct BlastSeen {
  engine::Vec3 center;
  float size, damage;
  ParticleType type;
};

// Listens to the blasts after everything placed before it.
class BlastLog {
 public:
  BlastLog() { GameEvent::OnAOEDamage += GameEvent::AOEDamage::Of<&BlastLog::On>(this); }
  ~BlastLog() { GameEvent::OnAOEDamage -= GameEvent::AOEDamage::Of<&BlastLog::On>(this); }
  void On(engine::Vec3 c, float s, float d, ParticleType t) { seen.push_back({c, s, d, t}); }
  std::vector<BlastSeen> seen;
};

// Writes down what its object touches, by name.
class ContactNames : public engine::Behaviour {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    if (c.gameObject) names.push_back(c.gameObject->name());
  }
  const char* TypeName() const override { return "ContactNames"; }
  std::vector<std::string> names;
};

class Explosives : public ::testing::Test {
 protected:
  std::vector<engine::AudioPlayEvent> Sounds() { return engine::AudioSystem::Of(stage.ctx)->mixer().PlayLog(); }

  ExplosivesStage stage;
};

TEST_F(Explosives, AGrenadeGoesOffOnLandingAndSetsOffAnotherInsideItsOwnBlast) {
  game::CharacterControl* near = stage.Figure(3.5f);
  game::CharacterControl* far = stage.Figure(8);
  stage.Run(1);
  const float nearHp = ExplosivesStage::TotalHp(near), farHp = ExplosivesStage::TotalHp(far);
  // The second lies 3 units from where the first lands, held in the air so only a blast can
  // set it off.
  auto* second = stage.Place<game::GrenadeWeapon>(PoolName::Grenade, -3, kGround + 2);
  second->gameObject().GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* first = stage.Place<game::GrenadeWeapon>(PoolName::Grenade, 0, kGround + 0.6f);
  BlastLog log;
  stage.RunUntil([&] { return !log.seen.empty(); }, 1);
  ASSERT_EQ(log.seen.size(), 2u) << "both went off in one frame, and the first did not go off again";
  // The second's blast ended before the first's had reached every listener.
  EXPECT_NEAR(log.seen[0].center.x, -3, 0.01f);
  EXPECT_NEAR(log.seen[1].center.x, 0, 0.05f);
  EXPECT_EQ(log.seen[1].size, 5);
  EXPECT_EQ(log.seen[1].damage, 80);
  for (auto* g : {first, second}) {
    EXPECT_EQ(g->UtilityState, UtilityState::Broken);
    EXPECT_FALSE(g->gameObject().activeSelf());
  }
  EXPECT_EQ(stage.pool->IdleCount(PoolName::Grenade), 2u);

  // The figure in reach is hurt and thrown away from the blast; the one beyond is untouched.
  EXPECT_LT(ExplosivesStage::TotalHp(near), nearHp - 100);
  EXPECT_GT(ExplosivesStage::BodyVelocity(near).x, 1);
  EXPECT_EQ(ExplosivesStage::TotalHp(far), farHp);

  // Each blast is heard where it went off; the effects go back to their pool after 1.5 s.
  int heard = 0;
  for (const auto& s : Sounds()) heard += s.clip.find("explosion.wav") != std::string::npos;
  EXPECT_EQ(heard, 2);
  std::vector<float> emitters;
  for (engine::Transform* ch : game::SoundManager::Instance()->transform().children())
    if (ch->gameObject().name() == "AudioSource") emitters.push_back(ch->position().x);
  ASSERT_EQ(emitters.size(), 2u);
  EXPECT_NEAR(std::min(emitters[0], emitters[1]), -3, 0.01f);
  EXPECT_NEAR(std::max(emitters[0], emitters[1]), 0, 0.05f);
  stage.Run(1.6f);
  EXPECT_EQ(stage.pool->IdleCount(PoolName::RocketExplosionRed), 2u);
}

TEST_F(Explosives, AnExplosiveAtAFiguresBodyPointSparesThatFigure) {
  game::CharacterControl* at = stage.Figure(0);
  game::CharacterControl* beside = stage.Figure(2);
  stage.Run(1);
  const float atHp = ExplosivesStage::TotalHp(at), besideHp = ExplosivesStage::TotalHp(beside);
  auto* bomb = stage.Place<game::TimeGenadeWeapon>(PoolName::TimeBomb, 0, 3);
  const engine::Vec3 body = at->GetPosition();
  bomb->transform().SetPosition(body + engine::Vec3{0.05f, 0.05f, 0});
  bomb->Explosive();
  EXPECT_EQ(ExplosivesStage::TotalHp(at), atHp);
  EXPECT_LT(ExplosivesStage::TotalHp(beside), besideHp);
}

TEST_F(Explosives, AnAtomBombInMidAirGoesOffOnItsFirstContactAndShakesTheCamera) {
  game::CameraHandle* rig = game::CameraHandle::Instance();
  engine::Transform& cam = rig->cameraTransform->transform();
  const engine::Vec3 rest = cam.localPosition();
  auto* bomb = stage.Place<game::AtomBombWeapon>(PoolName::NuclearBomb, 0, 2);
  stage.Run(0.3f);
  ASSERT_EQ(bomb->UtilityState, UtilityState::Normal) << "nothing sets it off in the air";
  const float turned = std::remainder(bomb->transform().rotation(), 360.0f);
  EXPECT_LT(turned, -5) << "it turns nose-down as it falls";
  EXPECT_EQ(cam.localPosition(), rest);

  stage.RunUntil([&] { return bomb->UtilityState == UtilityState::Broken; }, 3);
  ASSERT_EQ(bomb->UtilityState, UtilityState::Broken) << "the ground set it off";
  EXPECT_NEAR(bomb->transform().position().y, kGround, 1);
  EXPECT_EQ(stage.pool->IdleCount(PoolName::NuclearBomb), 1u);
  engine::GameObject* effect = engine::GameObject::Find("ClusterExplosionRed");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().localScale().x, 3) << "the big effect, three times its size";
  stage.Step();
  EXPECT_NE(cam.localPosition(), rest) << "shaking";
  stage.Run(0.6f);
  EXPECT_EQ(cam.localPosition(), rest) << "and back when the shake is over";
}

TEST_F(Explosives, ATimeBombCountsDownFromSixAndGoesOffSixSecondsOfGameTimeLater) {
  auto* bomb = stage.Place<game::TimeGenadeWeapon>(PoolName::TimeBomb, 0, kGround + 0.4f);
  auto* display = bomb->spriteRenderer.Get();
  ASSERT_NE(display, nullptr);
  game::SpriteNumberSystem* digits = game::SpriteNumberSystem::Instance();
  std::vector<int> shown;
  float gameTime = 0, realTime = 0;
  while (bomb->UtilityState == UtilityState::Normal && realTime < 12) {
    // The game's time stops for two seconds in the middle of the countdown.
    const bool paused = realTime >= 2 && realTime < 4;
    engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    stage.Step();
    realTime += kFrame;
    gameTime += engine::Time::deltaTime();
    if (bomb->UtilityState == UtilityState::Broken) break;
    int digit = -1;
    for (int d = 0; d <= 9; ++d)
      if (display->sprite && display->sprite == digits->GetSprite(d)) digit = d;
    if (shown.empty() || shown.back() != digit) shown.push_back(digit);
  }
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(shown, (std::vector<int>{6, 5, 4, 3, 2, 1})) << "6 from the first frame, never 7";
  EXPECT_NEAR(gameTime, 6, 1.5f * kFrame);
  EXPECT_NEAR(realTime, 8, 1.5f * kFrame) << "the fuse stood still while time did";
  EXPECT_FALSE(bomb->gameObject().activeSelf());

  // Handed out again, the same copy starts a fresh fuse from 6.
  stage.Run(0.5f);
  auto* again = stage.Place<game::TimeGenadeWeapon>(PoolName::TimeBomb, 0, kGround + 0.4f);
  ASSERT_EQ(again, bomb);
  EXPECT_EQ(display->sprite, nullptr) << "dark until its first tick";
  stage.Step();
  EXPECT_EQ(display->sprite, digits->GetSprite(6));
  EXPECT_NEAR(again->TimeLeft(), 7 - kFrame, 1e-4f);
}

TEST_F(Explosives, AMineArmsOnTheGroundNotOnAFigureAndTheNextContactSetsItOff) {
  stage.Figure(0);
  stage.Run(1);
  auto* mine = stage.Place<game::LandMineWeapon>(PoolName::LandMine, 0.2f, kGround + 3);
  auto* touched = mine->gameObject().AddComponent<ContactNames>();
  BlastLog log;
  stage.RunUntil([&] { return mine->IsActive; }, 4);
  ASSERT_TRUE(mine->IsActive) << "armed by the ground";
  ASSERT_GE(touched->names.size(), 2u);
  EXPECT_EQ(touched->names.front(), "head") << "it fell on the figure first";
  EXPECT_EQ(touched->names.back(), "Block Box");
  EXPECT_EQ(mine->UtilityState, UtilityState::Normal) << "neither the figure nor the arming contact set it off";
  EXPECT_TRUE(log.seen.empty());

  // A figure dropped on the armed mine.
  const engine::Vec3 at = mine->transform().position();
  stage.Place<game::CharacterControl>(PoolName::Zombie, at.x, at.y + 2);
  stage.RunUntil([&] { return !log.seen.empty(); }, 2);
  ASSERT_EQ(log.seen.size(), 1u);
  EXPECT_EQ(mine->UtilityState, UtilityState::Broken);
  EXPECT_EQ(stage.pool->IdleCount(PoolName::LandMine), 1u);
}

// Which broadcast powers set off which explosives, at once, inside the broadcast.
TEST_F(Explosives, LightningOrFireThatReachesABombSetsItOffOnTheBroadcast) {
  struct Case {
    PoolName kind;
    PowerType power;
    float size;  // the bomb lies 2 units from the power's point
    bool goesOff;
  };
  const Case cases[] = {
      {PoolName::MolotovCocktail, PowerType::Fire, 3, true},  {PoolName::MolotovCocktail, PowerType::Fire, 1.5f, false},
      {PoolName::MolotovCocktail, PowerType::Wind, 3, false}, {PoolName::TimeBomb, PowerType::Lighting, 3, true},
      {PoolName::TimeBomb, PowerType::Ice, 3, false},         {PoolName::NuclearBomb, PowerType::Fire, 3, true},
      {PoolName::Grenade, PowerType::Fire, 3, false},         {PoolName::LandMine, PowerType::Lighting, 3, false},
  };
  for (const Case& c : cases) {
    game::ObjectCore* bomb = stage.Place(c.kind, 0, 3);
    bomb->gameObject().GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    game::PowerData power{c.power, 1, c.size, {2, 3}, 10, 5};
    GameEvent::OnChangePowerMethod(power);
    EXPECT_EQ(bomb->UtilityState == UtilityState::Broken, c.goesOff) << static_cast<int>(c.kind) << " " << c.size;
    EXPECT_EQ(bomb->gameObject().activeSelf(), !c.goesOff);
    // The three that a power can set off keep none, so wind never pushes them.
    const bool keeps = c.kind == PoolName::Grenade || c.kind == PoolName::LandMine;
    if (!c.goesOff) {
      EXPECT_EQ(bomb->CurrentPower().PowerType, keeps ? c.power : PowerType::None);
    }
    GameEvent::OnChangePowerMethod(game::PowerData{});
    if (!c.goesOff) bomb->RemoveObject();
  }
}

TEST_F(Explosives, ATapInFreePlaySetsOffTheFireBottleAndItsBlastSetsFiguresBurning) {
  game::CharacterControl* figure = stage.Figure(2);
  stage.Run(1);
  BlastLog log;
  // In remove mode a tap takes the bottle away, and sets nothing off.
  auto* bottle = stage.Place<game::MolotovCocktailWeapon>(PoolName::MolotovCocktail, 0, kGround + 0.5f);
  stage.Run(0.5f);
  stage.gm->State = game::Gameplay::Remove;
  stage.Tap(bottle->transform().position());
  stage.gm->State = game::Gameplay::Ingame;
  EXPECT_FALSE(bottle->gameObject().activeSelf());
  EXPECT_EQ(bottle->UtilityState, UtilityState::Normal);
  EXPECT_TRUE(log.seen.empty());

  // In free play a tap on something else leaves it be, and one on the bottle sets it off.
  bottle = stage.Place<game::MolotovCocktailWeapon>(PoolName::MolotovCocktail, 0, kGround + 0.5f);
  stage.Run(0.5f);
  stage.Tap(figure->transform().Find("head")->position());
  ASSERT_EQ(bottle->UtilityState, UtilityState::Normal);
  const std::int64_t finger = stage.Press(bottle->transform().position());
  EXPECT_EQ(bottle->UtilityState, UtilityState::Broken);
  EXPECT_EQ(bottle->DragState, game::DragState::None) << "never selected";
  stage.Release(finger);
  ASSERT_EQ(log.seen.size(), 1u);
  EXPECT_EQ(log.seen[0].type, ParticleType::Fire);
  int burning = 0;
  for (auto& ref : figure->characterParts) burning += ref->powerType == PowerType::Fire;
  EXPECT_EQ(burning, static_cast<int>(figure->characterParts.size()));
  bool heard = false;
  for (const auto& s : Sounds()) heard |= s.clip.find("fire_explosion.wav") != std::string::npos;
  EXPECT_TRUE(heard);
}

TEST_F(Explosives, AFireBottleLeftAloneGoesOffWhenItsFuseHasBurnt) {
  auto* bottle = stage.Place<game::MolotovCocktailWeapon>(PoolName::MolotovCocktail, 0, kGround + 0.5f);
  const int frames = stage.RunUntil([&] { return bottle->UtilityState == UtilityState::Broken; }, 7);
  EXPECT_NEAR(frames * kFrame, 5, 1.5f * kFrame);
}

// Ten grenades tapped into the air in a row beside three figures, as a player places them: the
// first to land sets off the other nine in the same frame, the figures are hurt and thrown,
// and five seconds later everything left is finite and inside the walls.
TEST_F(Explosives, TenGrenadesInARowGoOffInOneFrame) {
  std::vector<game::CharacterControl*> figures = {stage.Figure(0), stage.Figure(-1.5f), stage.Figure(-2.8f)};
  stage.Run(1);
  std::vector<float> hp, x;
  for (auto* f : figures) {
    hp.push_back(ExplosivesStage::TotalHp(f));
    x.push_back(f->GetPosition().x);
  }
  stage.gm->State = game::Gameplay::Spawn;
  stage.spawner()->SetItem(PoolName::Grenade);
  for (int i = 0; i < 10; ++i) stage.Tap({1.5f + 0.7f * static_cast<float>(i), 2});
  stage.gm->State = game::Gameplay::Ingame;
  auto live = [&] {
    int n = 0;
    for (const auto& ref : stage.spawner()->lstObject)
      if (ref && ref->name() == "Grenade") ++n;
    return n;
  };
  ASSERT_EQ(live(), 10);
  BlastLog log;
  stage.RunUntil([&] { return live() < 10; }, 3);
  EXPECT_EQ(live(), 0) << "all ten in the frame the first one landed";
  EXPECT_EQ(log.seen.size(), 10u);
  stage.Run(0.5f);
  for (std::size_t i = 0; i < figures.size(); ++i) {
    EXPECT_LT(ExplosivesStage::TotalHp(figures[i]), hp[i] - 200) << i;
    if (figures[i]->gameObject().activeSelf()) {
      EXPECT_LT(figures[i]->GetPosition().x, x[i] - 1) << i << " thrown";
    }
  }
  stage.Run(4.5f);
  for (const auto& ref : stage.spawner()->lstObject) {
    if (!ref) continue;
    const engine::Vec3 p = ref->GetComponent<game::ObjectCore>()->GetPosition();  // a figure's "body-1"
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << ref->name();
    EXPECT_LE(std::abs(p.x), 9.78f) << ref->name();
    EXPECT_GE(p.y, kGround - 0.5f) << ref->name();
  }
}

}  // namespace
}  // namespace explosives_test
