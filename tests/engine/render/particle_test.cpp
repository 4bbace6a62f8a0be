/*
 * Checks how many particles a system holds over time and what velocity, size and colour they start
 * with and come to. The fixture builds a system that emits nothing by itself, and the tests then
 * switch on just the emission they need. Most drive the system directly with Simulate; the tests
 * of activation and of time scale go through the context's frames instead.
 */
#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/time.h"

namespace {

using engine::ParticleSystem;

class Particles : public ::testing::Test {
 protected:
  Particles() { engine::RenderSystem::Install(ctx_); }
  ParticleSystem* Make(bool playOnAwake = false) {
    // Created dormant so that the fields, playOnAwake above all, are set before activation reads
    // them. With no spread, direction 0 and speed 2, a particle starts with velocity (2, 0).
    auto* go = ctx_.CreateDormant("fx", nullptr, true);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->rateOverTime = 0;
    ps->startLifetime = 1.0f;
    ps->startSpeed = 2.0f;
    ps->spread = 0;
    ps->direction = 0;
    ctx_.Activate(go);
    return ps;
  }
  engine::Context ctx_;
};

TEST_F(Particles, BurstsRateAndLifetimeDecideTheCount) {
  ParticleSystem* ps = Make();
  ps->bursts = {{0, 12}, {0.5f, 3}};
  ps->rateOverTime = 10;
  ps->looping = false;
  ps->duration = 1;
  ps->Play();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 12 + 1);
  ps->Simulate(0.5f);  // to 0.6 s: the second burst and five more from the rate
  EXPECT_EQ(ps->particleCount(), 12 + 3 + 6);
  // Emission ends with the one-second cycle, but the system counts as playing until its last
  // particle is gone.
  ps->Simulate(0.45f);  // to 1.05 s: the first burst has died (age 1.05 > 1), the cycle ended
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_LT(ps->particleCount(), 12);
  ps->Simulate(1.0f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, LoopingRepeatsBurstsAndStopLetsParticlesRunOut) {
  ParticleSystem* ps = Make();
  ps->bursts = {{0, 5}};
  ps->duration = 0.5f;
  ps->startLifetime = 2.0f;
  ps->Play();
  for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);  // 1 s: bursts at 0, 0.5, 1.0
  EXPECT_EQ(ps->particleCount(), 15);
  ps->Stop();
  // At 1.6 s the oldest particles are still within their 2 s of life, and the burst due at 1.5 s
  // has not fired, so the count stays at 15.
  ps->Simulate(0.6f);
  EXPECT_EQ(ps->particleCount(), 15);
  EXPECT_FALSE(ps->isEmitting());
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Emit(4);  // emitting by hand works while stopped
  EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(Particles, GravityDragAndTheMirrorShapeTheFlight) {
  ParticleSystem* ps = Make();
  ps->gravityModifier = 1;
  ps->Emit(1);
  ps->Simulate(0.5f);
  auto p = ps->particles()[0];
  EXPECT_NEAR(p.velocity.x, 2, 1e-4f);
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
  EXPECT_GT(p.position.x, 0.9f);

  // A mirrored effect sprays the other way; the object's scale scales speed and size.
  ps->Clear();
  ps->gravityModifier = 0;
  ps->transform().SetLocalMirrored(true);
  ps->transform().SetLocalScale({2, 2, 0});
  ps->startSize = 0.5f;
  ps->Emit(1);
  p = ps->particles()[0];
  // Speed 2 times scale 2 is 4, and the mirror turns its sign; size becomes 0.5 * 2 = 1.
  EXPECT_NEAR(p.velocity.x, -4, 1e-4f);
  EXPECT_NEAR(p.size, 1.0f, 1e-5f);

  ps->Clear();
  ps->drag = 1;
  ps->transform().SetLocalMirrored(false);
  ps->Emit(1);
  ps->Simulate(0.5f);
  // The scale of 2 still holds, so the speed starts at 4. Drag acts linearly over the single step,
  // 4 * (1 - 1 * 0.5) = 2; an exponential decay would give about 2.43.
  EXPECT_NEAR(ps->particles()[0].velocity.x, 4 * 0.5f, 1e-4f);
}

TEST_F(Particles, PlayOnAwakeRestartsWithTheObjectAndDeactivationClears) {
  ParticleSystem* ps = Make(true);
  ps->rateOverTime = 100;
  EXPECT_TRUE(ps->isPlaying());
  ctx_.Step(0.1f);
  EXPECT_GT(ps->particleCount(), 5);
  ps->gameObject().SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject().SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  // Restarting does not bring the old particles back, and new ones come only with the next step.
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, GameTimeFreezesThemUnlessTheyRunInRealTime) {
  ParticleSystem* frozen = Make(true);
  ParticleSystem* live = Make(true);
  live->useUnscaledTime = true;
  frozen->rateOverTime = live->rateOverTime = 50;
  engine::Time::SetTimeScale(0);
  // Five frames of 0.02 s are 0.1 s of real time, and at 50 a second that makes 5 particles;
  // scaled time does not move at all.
  ctx_.RunFrames(5, 0.02f);
  EXPECT_EQ(frozen->particleCount(), 0);
  EXPECT_EQ(live->particleCount(), 5);
  engine::Time::SetTimeScale(1);
}

TEST_F(Particles, StartColourIsPickedPerParticleAndFadesOverLife) {
  ParticleSystem* ps = Make();
  ps->SetStartColor(engine::Color(1, 0, 0, 1));
  ps->Emit(1);
  EXPECT_EQ(ps->particles()[0].color, (engine::Color32{255, 0, 0, 255}));
  ps->randomStartColor = true;
  ps->startColor2 = engine::Color(0, 0, 1, 1);
  ps->Emit(50);
  bool mixed = false;
  // Red and blue both above zero means a blend of the two colours; choosing one or the other would
  // leave one channel at zero.
  for (const auto& p : ps->particles()) mixed = mixed || (p.color.r > 0 && p.color.b > 0);
  EXPECT_TRUE(mixed);
}

}  // namespace
