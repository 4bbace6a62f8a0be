// deps: ry_stage engine_physics
// The engine's overhead on the physics step: 10 ragdoll-like chains of 12 hinged boxes and 40
// loose boxes dropped on the ground, stepped for 10 s of game time through the engine (whole
// frames: transforms in, Box2D, poses back out, contacts) and, in the same run, the same
// bodies in a bare Box2D world with the same settings (discrete collision, 8 and 3
// iterations). BM_EngineOverRaw runs the two back to back and reports engine / raw.
//
// Instruction counts, repeatable on noisy machines:
//   valgrind --tool=callgrind --toggle-collect='*RunRawSteps*' --toggle-collect='*RunEngineSteps*'
//     ./bench_physics_step_bench --benchmark_filter='BM_EngineOverRaw/0/iterations:1$'   (one line)
//   callgrind_annotate --inclusive=yes callgrind.out.<pid> | grep -E 'Run(Raw|Engine)Steps'
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "stage/Scenarios.h"

namespace {

using namespace engine;

// The shared physics pile (10 chains of 12 hinged boxes, 40 loose boxes), as the golden test
// steps it.
const scenarios::PileShape kPile;
constexpr int kSteps = 500;
constexpr float kDt = 0.02f;

// ---------- the engine ----------

// What every body part of a figure carries in the game: a behaviour that hears its contacts.
class ContactCounter : public Behaviour {
 public:
  long events = 0;
  void OnCollisionEnter2D(const Collision2D& c) override { events += c.contactCount; }
  void OnCollisionStay2D(const Collision2D& c) override { events += c.contactCount; }
  void OnCollisionExit2D(const Collision2D&) override { ++events; }
};

struct EngineWorld {
  std::unique_ptr<Context> ctx;
  PhysicsSystem* physics = nullptr;
  std::vector<Rigidbody2D*> bodies;  // in creation order
};

std::unique_ptr<EngineWorld> BuildEngine(bool listeners = false) {
  auto w = std::make_unique<EngineWorld>();
  w->ctx = std::make_unique<Context>();
  w->physics = &InstallPhysics(*w->ctx);
  w->bodies = scenarios::BuildPile(*w->ctx, kPile, [listeners](GameObject& part) {
    if (listeners) part.AddComponent<ContactCounter>();
  });
  return w;
}

__attribute__((noinline)) void RunEngineSteps(EngineWorld& w, int steps) {
  for (int i = 0; i < steps; ++i) w.ctx->Step(kDt);
}

// ---------- bare Box2D, the same bodies ----------

struct RawWorld {
  std::unique_ptr<b2World> world;
  std::vector<b2Body*> bodies;  // the dynamic ones, in creation order
};

b2Body* RawBox(b2World& world, b2BodyType type, Vec2 p, Vec2 size, float mass) {
  b2BodyDef def;
  def.type = type;
  def.position.Set(p.x, p.y);
  def.angularDamping = type == b2_dynamicBody ? 0.05f : 0.0f;
  b2Body* b = world.CreateBody(&def);
  b2PolygonShape shape;
  shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = 1;
  fd.friction = 0.4f;
  b->CreateFixture(&fd);
  if (type == b2_dynamicBody) {  // a set mass of 1, spread as the shape spreads it
    b2MassData md;
    b->GetMassData(&md);
    md.I *= mass / md.mass;
    md.mass = mass;
    b->SetMassData(&md);
  }
  return b;
}

std::unique_ptr<RawWorld> BuildRaw() {
  auto w = std::make_unique<RawWorld>();
  w->world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  b2World& world = *w->world;
  world.SetContinuousPhysics(false);
  RawBox(world, b2_staticBody, {0, -0.5f}, {kPile.groundWidth, 1}, 0);
  for (int c = 0; c < kPile.chains; ++c) {
    b2Body* prev = nullptr;
    for (int i = 0; i < kPile.links; ++i) {
      b2Body* b = RawBox(world, b2_dynamicBody, scenarios::PileLinkPosition(kPile, c, i),
                         {kPile.linkWidth, kPile.linkHeight}, 1);
      w->bodies.push_back(b);
      if (prev) {
        b2RevoluteJointDef d;
        d.bodyA = prev;
        d.bodyB = b;
        b2Vec2 anchor = b->GetWorldPoint(b2Vec2(-kPile.linkWidth * 0.25f, 0));
        d.localAnchorA = prev->GetLocalPoint(anchor);
        d.localAnchorB = b->GetLocalPoint(anchor);
        d.referenceAngle = b->GetAngle() - prev->GetAngle();
        d.enableLimit = true;
        d.lowerAngle = -kPile.hingeLimit * kDeg2Rad;
        d.upperAngle = kPile.hingeLimit * kDeg2Rad;
        world.CreateJoint(&d);
      }
      prev = b;
    }
  }
  for (int k = 0; k < kPile.loose; ++k)
    w->bodies.push_back(
        RawBox(world, b2_dynamicBody, scenarios::PileLoosePosition(kPile, k), {kPile.looseSize, kPile.looseSize}, 1));
  return w;
}

__attribute__((noinline)) void RunRawSteps(RawWorld& w, int steps) {
  for (int i = 0; i < steps; ++i) w.world->Step(kDt, 8, 3);
}

int RawContacts(b2World& w) {
  int n = 0;
  for (b2Contact* c = w.GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
  return n;
}

// Whether the two worlds ended in the same state, bit for bit: then the ratio measures the
// engine's own work and nothing of a different pile.
bool SameState(EngineWorld& e, RawWorld& r) {
  if (e.bodies.size() != r.bodies.size()) return false;
  for (std::size_t i = 0; i < e.bodies.size(); ++i) {
    Vec2 p = e.bodies[i]->position();
    const b2Vec2& q = r.bodies[i]->GetPosition();
    if (p.x != q.x || p.y != q.y || e.bodies[i]->rotation() != r.bodies[i]->GetAngle() * kRad2Deg) return false;
  }
  return true;
}

// ---------- benchmarks ----------

void BM_EngineStep(benchmark::State& state) {
  int contacts = 0, awake = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = BuildEngine();
    state.ResumeTiming();
    RunEngineSteps(*w, kSteps);
    state.PauseTiming();
    contacts = w->physics->contactCount();
    awake = w->physics->awakeBodyCount();
    w.reset();
    state.ResumeTiming();
  }
  state.counters["steps"] = kSteps;
  state.counters["contacts_at_end"] = contacts;
  state.counters["awake_at_end"] = awake;
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMillisecond);

void BM_RawStep(benchmark::State& state) {
  int contacts = 0, awake = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = BuildRaw();
    state.ResumeTiming();
    RunRawSteps(*w, kSteps);
    state.PauseTiming();
    contacts = RawContacts(*w->world);
    awake = 0;
    for (b2Body* b = w->world->GetBodyList(); b; b = b->GetNext())
      awake += b->IsAwake() && b->GetType() != b2_staticBody;
    w.reset();
    state.ResumeTiming();
  }
  state.counters["steps"] = kSteps;
  state.counters["contacts_at_end"] = contacts;
  state.counters["awake_at_end"] = awake;
}
BENCHMARK(BM_RawStep)->Unit(benchmark::kMillisecond);

// The two back to back in each iteration, so drifts of a noisy machine hit both alike. With
// the argument 1, every chain link also carries a behaviour that hears its contacts, so each
// contact of a link is recorded and delivered every step (the raw world does none of that).
void BM_EngineOverRaw(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double engine = 0, raw = 0;
  bool same = true;
  for (auto _ : state) {
    auto r = BuildRaw();
    auto e = BuildEngine(state.range(0) != 0);
    auto t0 = Clock::now();
    RunRawSteps(*r, kSteps);
    auto t1 = Clock::now();
    RunEngineSteps(*e, kSteps);
    auto t2 = Clock::now();
    raw += std::chrono::duration<double>(t1 - t0).count();
    engine += std::chrono::duration<double>(t2 - t1).count();
    same = same && SameState(*e, *r);
  }
  state.counters["same_final_state"] = same;
  state.counters["raw_ms_per_step"] = raw * 1e3 / (static_cast<double>(state.iterations()) * kSteps);
  state.counters["engine_ms_per_step"] = engine * 1e3 / (static_cast<double>(state.iterations()) * kSteps);
  state.counters["engine_over_raw"] = raw > 0 ? engine / raw : 0;
}
BENCHMARK(BM_EngineOverRaw)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(0)->Arg(1);
BENCHMARK(BM_EngineOverRaw)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(0)->Arg(1);  // for callgrind

}  // namespace

BENCHMARK_MAIN();
