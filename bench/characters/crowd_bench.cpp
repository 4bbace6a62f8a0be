// deps: ry_stage game_characters engine_physics
// What a frame of the real game costs on top of Box2D, in the whole shipped play scene with the
// game canvas up (stage/Yards.h): the figure field of 10 standing figures and 40 weapons beside them
// (scene 10), and the piled yard of 100 figures with 160 weapons and land mines on them, 20
// ropes and springs, and 20 bullets kept in flight (scene 100). Each is settled, then run for
// 250 frames of 0.02 s (one physics step a frame). In the same run a bare Box2D world holding a
// copy of the game's Box2D world (every enabled body with its fixtures, mass and velocities,
// every joint, and a pair filter that answers as the game's layers and ignored pairs do) is
// stepped 250 times, its balanced parts driven as the game's balance drives them.
//
//   raw     b2World::Step alone
//   tick    the game's physics tick: behaviours' FixedUpdate, the engine's step (transforms in,
//           Box2D, poses out, contact dispatch)
//   frame   the whole frame: the tick, frame behaviours, routines, tweens, the interface,
//           painting, particles, audio and the render preparation (headless: not drawn)
// BM_CrowdOverRaw/<scene> reports the medians over its iterations of tick/raw and frame/raw by
// wall time, and frames a second. The copy is stepped once before each game frame, so each of
// its steps, like each game tick, follows a frame's worth of other work that has pushed its
// bodies and contacts out of the caches. Stepped back to back, a pile's step finds much of its
// data still cached and costs about a fifth less than it can inside any frame: raw_hot_ms, a
// second copy stepped so, shows that cost and is in no ratio. BM_OwnWorldOverCopy steps the
// game's own Box2D world against the copy, both alone. BM_Instructions/<what>/<scene> collects
// only <what> (0 raw, 1 tick, 2 frame) under callgrind:
//   python3 bench/characters/figures_callgrind.py build-release/bench/bench_crowd_bench 10 100
// BM_SpawnPile/0 times building the piled yard; BM_SpawnPile/1 counts it under callgrind.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "characters/CharacterBalance.h"
#include "characters/Pixel2DCaculate.h"
#include "engine/internal/physics_native.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/system.h"
#include "stage/Yards.h"
#include "tick_probe.h"

namespace {

constexpr int kFrames = 250;
constexpr float kDt = 0.02f;
constexpr float kDeg = 0.017453292f;

using bench_figures::Clock;
using bench_figures::Collect;
using bench_figures::Probe;
using bench_figures::Seconds;
using bench_figures::Toggle;

std::unique_ptr<scenarios::Yard> Build(int scene) {
  return scene == 100 ? scenarios::PiledYard() : scenarios::FigureField(scene);
}

struct GameTimes {
  double tick = 0, frame = 0;
};

__attribute__((noinline)) GameTimes RunGameFrames(scenarios::Yard& y, Probe& probe, int frames, Collect collect) {
  GameTimes t;
  probe.collect = collect;
  probe.measuring = true;
  probe.tick = 0;
  for (int i = 0; i < frames; ++i) {
    scenarios::Disturb(y);
    Toggle(collect, Collect::Frame);
    const auto t0 = Clock::now();
    y.stage->ctx.Step(kDt);
    t.frame += Seconds(t0, Clock::now());
    Toggle(collect, Collect::Frame);
  }
  t.tick = probe.tick;
  probe.measuring = false;
  return t;
}

// ---------- the game's Box2D world, copied into a bare one ----------

// Each fixture's layer and the fixtures it never meets (sorted), as the game's filter sees them.
struct RawTag {
  int layer = 0;
  std::vector<std::uintptr_t> ignored;
};

class RawFilter : public b2ContactFilter {
 public:
  std::vector<RawTag> tags;  // by fixture user data less one
  std::uint32_t masks[32] = {};
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const std::uintptr_t ia = a->GetUserData().pointer, ib = b->GetUserData().pointer;
    const RawTag& ta = tags[ia - 1];
    const RawTag& tb = tags[ib - 1];
    if ((masks[ta.layer] >> tb.layer & 1u) == 0) return false;
    return ta.ignored.empty() || tb.ignored.empty() || !std::binary_search(ta.ignored.begin(), ta.ignored.end(), ib);
  }
};

struct Drive {
  b2Body* body;
  float target, force;
  bool mirrored;
  float saved = 0, required = 0;
};

struct RawWorld {
  std::unique_ptr<b2World> world;  // the copy, or none when the game's own world is stepped
  b2World* stepped = nullptr;
  RawFilter filter;
  std::vector<Drive> drives;
  int bodies = 0, joints = 0;
};

engine::Collider2D* ColliderOf(b2Fixture* f) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps user data as an integer
  return reinterpret_cast<engine::Collider2D*>(f->GetUserData().pointer);
}

b2Body* CopyBody(b2World& w, const b2Body& b) {
  b2BodyDef def;
  def.type = b.GetType();
  def.position = b.GetPosition();
  def.angle = b.GetAngle();
  def.linearVelocity = b.GetLinearVelocity();
  def.angularVelocity = b.GetAngularVelocity();
  def.linearDamping = b.GetLinearDamping();
  def.angularDamping = b.GetAngularDamping();
  def.allowSleep = b.IsSleepingAllowed();
  def.awake = b.IsAwake();
  def.fixedRotation = b.IsFixedRotation();
  def.bullet = b.IsBullet();
  def.gravityScale = b.GetGravityScale();
  return w.CreateBody(&def);
}

void CopyJoint(b2World& w, b2Joint& j, b2Body* a, b2Body* b) {
  switch (j.GetType()) {
    case e_revoluteJoint: {
      const auto& r = static_cast<b2RevoluteJoint&>(j);
      b2RevoluteJointDef d;
      d.localAnchorA = r.GetLocalAnchorA();
      d.localAnchorB = r.GetLocalAnchorB();
      d.referenceAngle = r.GetReferenceAngle();
      d.enableLimit = r.IsLimitEnabled();
      d.lowerAngle = r.GetLowerLimit();
      d.upperAngle = r.GetUpperLimit();
      d.enableMotor = r.IsMotorEnabled();
      d.motorSpeed = r.GetMotorSpeed();
      d.maxMotorTorque = r.GetMaxMotorTorque();
      d.bodyA = a;
      d.bodyB = b;
      d.collideConnected = j.GetCollideConnected();
      w.CreateJoint(&d);
      return;
    }
    case e_distanceJoint: {
      const auto& r = static_cast<b2DistanceJoint&>(j);
      b2DistanceJointDef d;
      d.localAnchorA = r.GetLocalAnchorA();
      d.localAnchorB = r.GetLocalAnchorB();
      d.length = r.GetLength();
      d.minLength = r.GetMinLength();
      d.maxLength = r.GetMaxLength();
      d.stiffness = r.GetStiffness();
      d.damping = r.GetDamping();
      d.bodyA = a;
      d.bodyB = b;
      d.collideConnected = j.GetCollideConnected();
      w.CreateJoint(&d);
      return;
    }
    case e_wheelJoint: {
      const auto& r = static_cast<b2WheelJoint&>(j);
      b2WheelJointDef d;
      d.localAnchorA = r.GetLocalAnchorA();
      d.localAnchorB = r.GetLocalAnchorB();
      d.localAxisA = r.GetLocalAxisA();
      d.enableLimit = r.IsLimitEnabled();
      d.lowerTranslation = r.GetLowerLimit();
      d.upperTranslation = r.GetUpperLimit();
      d.enableMotor = r.IsMotorEnabled();
      d.motorSpeed = r.GetMotorSpeed();
      d.maxMotorTorque = r.GetMaxMotorTorque();
      d.stiffness = r.GetStiffness();
      d.damping = r.GetDamping();
      d.bodyA = a;
      d.bodyB = b;
      d.collideConnected = j.GetCollideConnected();
      w.CreateJoint(&d);
      return;
    }
    default:
      return;  // the engine makes no other kind
  }
}

// The balance's move-rotations, on the bodies standing for the balanced parts' bodies.
void AddDrives(engine::Context& ctx, const std::unordered_map<b2Body*, b2Body*>& bodies, std::vector<Drive>& out) {
  std::unordered_map<const engine::Rigidbody2D*, b2Body*> byComponent;
  for (const auto& [from, to] : bodies)
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the engine keeps its component in the user data
    if (auto* rb = reinterpret_cast<const engine::Rigidbody2D*>(from->GetUserData().pointer)) byComponent[rb] = to;
  for (game::CharacterBalance* bal : ctx.FindObjectsOfType<game::CharacterBalance>()) {
    if (!bal->isBalance || !bal->isActiveAndEnabled()) continue;
    auto it = byComponent.find(bal->rb.Get());
    if (it != byComponent.end())
      out.push_back({it->second, bal->targetRotation, bal->force * bal->forceRate, bal->transform().mirrored()});
  }
}

std::unique_ptr<RawWorld> CopyWorld(engine::Context& ctx) {
  engine::PhysicsSystem& phys = *engine::PhysicsSystem::Of(ctx);
  // Read only; Box2D's getters of bodies, fixtures and joints are not const.
  auto& game = const_cast<b2World&>(engine::detail::NativeWorld(phys));
  auto r = std::make_unique<RawWorld>();
  r->world = std::make_unique<b2World>(game.GetGravity());
  r->world->SetContinuousPhysics(game.GetContinuousPhysics());
  r->world->SetAllowSleeping(game.GetAllowSleeping());
  r->world->SetContactFilter(&r->filter);
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b)
      if (!phys.GetIgnoreLayerCollision(a, b)) r->filter.masks[a] |= 1u << b;

  std::unordered_map<b2Body*, b2Body*> bodies;
  std::vector<engine::Collider2D*> colliders;
  for (b2Body* b = game.GetBodyList(); b; b = b->GetNext()) {
    if (!b->IsEnabled()) continue;
    b2Body* copy = CopyBody(*r->world, *b);
    bodies[b] = copy;
    if (b->GetType() != b2_staticBody) ++r->bodies;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.restitutionThreshold = f->GetRestitutionThreshold();
      fd.density = f->GetDensity();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      colliders.push_back(ColliderOf(f));
      fd.userData.pointer = colliders.size();
      copy->CreateFixture(&fd);
    }
    if (b->GetType() == b2_dynamicBody) {
      b2MassData md;
      b->GetMassData(&md);
      copy->SetMassData(&md);
    }
  }
  r->filter.tags.resize(colliders.size());
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    r->filter.tags[i].layer = colliders[i]->gameObject().layer();
    for (std::size_t k = 0; k < colliders.size(); ++k)
      if (k != i && phys.GetIgnoreCollision(colliders[i], colliders[k])) r->filter.tags[i].ignored.push_back(k + 1);
  }
  for (b2Joint* j = game.GetJointList(); j; j = j->GetNext()) {
    auto a = bodies.find(j->GetBodyA()), b = bodies.find(j->GetBodyB());
    if (a == bodies.end() || b == bodies.end()) continue;
    CopyJoint(*r->world, *j, a->second, b->second);
    ++r->joints;
  }
  r->stepped = r->world.get();
  AddDrives(ctx, bodies, r->drives);
  return r;
}

// Of the contacts in Box2D's list, the share whose successor lies more than 512 bytes away: a
// step walks the list one contact after the other, and from memory each such gap is a wait.
double ScatteredContacts(const b2World& w) {
  int n = 0, far = 0;
  const b2Contact* prev = nullptr;
  for (const b2Contact* c = w.GetContactList(); c; prev = c, c = c->GetNext()) {
    ++n;
    if (prev) far += std::abs(reinterpret_cast<const char*>(c) - reinterpret_cast<const char*>(prev)) > 512;
  }
  return n > 1 ? static_cast<double>(far) / (n - 1) : 0;
}

// The game's own Box2D world, to be stepped as the copy is, without the game around it.
std::unique_ptr<RawWorld> OwnWorld(engine::Context& ctx) {
  // The yard's frames are not run again: its world is the benchmark's to step.
  auto& game = const_cast<b2World&>(engine::detail::NativeWorld(*engine::PhysicsSystem::Of(ctx)));
  auto r = std::make_unique<RawWorld>();
  r->stepped = &game;
  std::unordered_map<b2Body*, b2Body*> bodies;
  for (b2Body* b = game.GetBodyList(); b; b = b->GetNext()) bodies[b] = b;
  AddDrives(ctx, bodies, r->drives);
  return r;
}

__attribute__((noinline)) double RunRawSteps(RawWorld& r, int steps, Collect collect) {
  double raw = 0;
  for (int i = 0; i < steps; ++i) {
    for (Drive& d : r.drives) {
      const float now = d.body->GetAngle() / kDeg;
      const float t = std::clamp(d.force * kDt, 0.0f, 1.0f);
      const float goal = game::CharacterBalance::Step(d.mirrored ? -now : now, d.target, t);
      const float delta = std::remainder((d.mirrored ? -goal : goal) * kDeg - d.body->GetAngle(), 2.0f * 3.14159265f);
      d.saved = d.body->GetAngularVelocity();
      d.required = delta / kDt;
      d.body->SetAngularVelocity(d.required * (1 + kDt * d.body->GetAngularDamping()));
      d.body->SetAwake(true);
    }
    Toggle(collect, Collect::Raw);
    const auto t0 = Clock::now();
    r.stepped->Step(kDt, 8, 3);
    raw += Seconds(t0, Clock::now());
    Toggle(collect, Collect::Raw);
    for (Drive& d : r.drives) d.body->SetAngularVelocity(d.saved + d.body->GetAngularVelocity() - d.required);
  }
  return raw;
}

// Touching contacts with an awake side: those a step works on. Box2D never looks at a contact
// between two sleeping bodies, so the game keeps such a pair touching from when it fell asleep,
// where the copy, which found the pair asleep, never saw it touch.
int Touching(const b2World& w) {
  int n = 0;
  for (const b2Contact* c = w.GetContactList(); c; c = c->GetNext())
    n += c->IsTouching() && (c->GetFixtureA()->GetBody()->IsAwake() || c->GetFixtureB()->GetBody()->IsAwake());
  return n;
}

int Awake(const b2World& w) {
  int n = 0;
  for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
    n += b->IsEnabled() && b->IsAwake() && b->GetType() != b2_staticBody;
  return n;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// ---------- benchmarks ----------

void BM_CrowdOverRaw(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  std::vector<double> tickOverRaw, frameOverRaw, rawMs, rawHotMs, tickMs, frameMs;
  int bodies = 0, joints = 0, awakeRaw = 0, awakeGame = 0, contactsRaw = 0, contactsGame = 0, bullets = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    state.PauseTiming();
    auto yard = Build(scene);
    Probe& probe = yard->stage->ctx.AddSystem<Probe>();
    auto copy = CopyWorld(yard->stage->ctx);
    auto hot = CopyWorld(yard->stage->ctx);
    bullets = scenarios::BulletsInFlight(*yard);
    state.ResumeTiming();
    double raw = 0, tick = 0, frame = 0;
    // Frame by frame, so the drifts of a busy machine hit both alike.
    for (int done = 0; done < kFrames; ++done) {
      raw += RunRawSteps(*copy, 1, Collect::None);
      const GameTimes g = RunGameFrames(*yard, probe, 1, Collect::None);
      tick += g.tick;
      frame += g.frame;
    }
    const double rawHot = RunRawSteps(*hot, kFrames, Collect::None);
    state.PauseTiming();
    tickOverRaw.push_back(tick / raw);
    frameOverRaw.push_back(frame / raw);
    rawMs.push_back(raw * 1e3 / kFrames);
    rawHotMs.push_back(rawHot * 1e3 / kFrames);
    tickMs.push_back(tick * 1e3 / kFrames);
    frameMs.push_back(frame * 1e3 / kFrames);
    const b2World& game = engine::detail::NativeWorld(*engine::PhysicsSystem::Of(yard->stage->ctx));
    bodies = copy->bodies;
    joints = copy->joints;
    awakeRaw = Awake(*copy->world);
    awakeGame = Awake(game);
    contactsRaw = Touching(*copy->world);
    contactsGame = Touching(game);
    yard.reset();
    copy.reset();
    hot.reset();
    state.ResumeTiming();
  }
  state.counters["raw_ms"] = Median(rawMs);
  state.counters["raw_hot_ms"] = Median(rawHotMs);
  state.counters["tick_ms"] = Median(tickMs);
  state.counters["frame_ms"] = Median(frameMs);
  state.counters["tick_over_raw"] = Median(tickOverRaw);
  state.counters["frame_over_raw"] = Median(frameOverRaw);
  state.counters["frames_per_s"] = 1e3 / Median(frameMs);
  state.counters["bodies"] = bodies;
  state.counters["joints"] = joints;
  state.counters["bullets_at_start"] = bullets;
  state.counters["awake_end_game"] = awakeGame;
  state.counters["awake_end_raw"] = awakeRaw;
  state.counters["contacts_end_game"] = contactsGame;
  state.counters["contacts_end_raw"] = contactsRaw;
}
BENCHMARK(BM_CrowdOverRaw)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(10)->Arg(100);

// The game's own Box2D world against its fresh copy, both stepped alone, each step after the
// same 8 MiB written elsewhere (as a frame's other work would): what the world's history costs
// by itself. The contacts made and unmade while the pile formed lie scattered over Box2D's
// blocks (contacts_scattered_*), where a copy's, made in one step, lie side by side in the order
// Box2D walks them; with the caches warm that hardly matters, from memory it does. The game's
// listener stays on and records; nothing delivers.
void BM_OwnWorldOverCopy(benchmark::State& state) {
  std::vector<double> copyMs, ownMs, ratio;
  double scatteredCopy = 0, scatteredOwn = 0;
  std::vector<char> elsewhere(std::size_t{8} << 20);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    state.PauseTiming();
    auto yard = Build(static_cast<int>(state.range(0)));
    auto copy = CopyWorld(yard->stage->ctx);
    auto own = OwnWorld(yard->stage->ctx);
    state.ResumeTiming();
    double c = 0, o = 0;
    for (int i = 0; i < kFrames; ++i) {
      for (std::size_t k = 0; k < elsewhere.size(); k += 64) elsewhere[k] = static_cast<char>(elsewhere[k] + 1);
      c += RunRawSteps(*copy, 1, Collect::None);
      for (std::size_t k = 0; k < elsewhere.size(); k += 64) elsewhere[k] = static_cast<char>(elsewhere[k] + 1);
      o += RunRawSteps(*own, 1, Collect::None);
    }
    state.PauseTiming();
    copyMs.push_back(c * 1e3 / kFrames);
    ownMs.push_back(o * 1e3 / kFrames);
    ratio.push_back(o / c);
    scatteredCopy = ScatteredContacts(*copy->stepped);
    scatteredOwn = ScatteredContacts(*own->stepped);
    own.reset();
    copy.reset();
    yard.reset();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(elsewhere.data());
  state.counters["copy_ms"] = Median(copyMs);
  state.counters["own_ms"] = Median(ownMs);
  state.counters["own_over_copy"] = Median(ratio);
  state.counters["contacts_scattered_copy"] = scatteredCopy;
  state.counters["contacts_scattered_own"] = scatteredOwn;
}
BENCHMARK(BM_OwnWorldOverCopy)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(100);

void BM_Instructions(benchmark::State& state) {
  const auto what = static_cast<Collect>(state.range(0));
  const int scene = static_cast<int>(state.range(1));
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    auto yard = Build(scene);
    Probe& probe = yard->stage->ctx.AddSystem<Probe>();
    auto copy = CopyWorld(yard->stage->ctx);
    RunRawSteps(*copy, kFrames, what);
    RunGameFrames(*yard, probe, kFrames, what);
  }
}
BENCHMARK(BM_Instructions)->Unit(benchmark::kMillisecond)->Iterations(1)->ArgsProduct({{0, 1, 2}, {10, 100}});

// Building the piled yard: 100 figures spawned (each part's first life copies its sprite onto
// the wound atlas), the items rained on them and the pile settled. Arg 1 collects the building
// alone under callgrind (run with --collect-atstart=no).
void BM_SpawnPile(benchmark::State& state) {
  const bool counted = state.range(0) != 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    if (counted) CALLGRIND_TOGGLE_COLLECT;
    auto yard = Build(100);
    if (counted) CALLGRIND_TOGGLE_COLLECT;
    state.PauseTiming();
    state.counters["wound_atlas_pages"] = game::Pixel2DCaculate::WoundAtlas().pageCount();
    yard.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpawnPile)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0);
BENCHMARK(BM_SpawnPile)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
