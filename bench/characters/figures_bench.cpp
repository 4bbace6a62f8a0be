// deps: ry_stage game_characters engine_physics engine_render engine_tween
// What the figures cost on top of Box2D. A play field of standing figures (10, and 50 and 100
// past the cap as a stress scene) and 40 loose items, settled for 2 s, then run for 250 frames
// of 0.02 s (one physics step a frame) with a light shot every 10th frame (a wound painted, a
// spray attached). In the same run, a bare Box2D world holding the same bodies, fixtures and
// hinges, copied from the settled field with the same pair filter (a figure's parts never
// touch each other), is stepped 250 times with the same balance drive applied to its bodies'
// angular velocity as the game's move-rotation applies, so it stays a field of standing
// figures and its step does the same work.
//
//   raw     b2World::Step alone
//   tick    the game's physics tick: behaviours' FixedUpdate (the balance among them), the
//           engine's step (transforms in, Box2D, poses out, contact dispatch to the parts)
//   frame   the whole frame: also frame ticks, routines, tweens, painting, particles and the
//           render preparation (headless: prepared, not drawn)
// BM_FiguresOverRaw/<figures> reports tick/raw and frame/raw by wall time.
// BM_Instructions/<what>/<figures> collects only <what> (0 raw, 1 tick, 2 frame) under
// callgrind; bench/characters/figures_callgrind.py runs them and prints the same ratios by
// instruction counts. BM_InputDamage times one wound and counts the bytes it uploads.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "characters/CharacterBalance.h"
#include "characters/Pixel2DCaculate.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/FigureStage.h"
#include "objects/ObjectCore.h"
#include "tick_probe.h"

namespace {

using figures_test::FigureStage;

constexpr int kItems = 40;
constexpr int kFrames = 250;
constexpr float kDt = 0.02f;
constexpr int kShotEvery = 10;
constexpr int kTurn = 25;
constexpr float kDeg = 0.017453292f;

using bench_figures::Clock;
using bench_figures::Collect;
using bench_figures::Probe;
using bench_figures::Seconds;
using bench_figures::Toggle;

struct Field {
  std::unique_ptr<FigureStage> stage;
  Probe* probe = nullptr;
  std::vector<game::CharacterControl*> figures;
  std::vector<engine::Rigidbody2D*> items;
  int shots = 0;
  int frames = 0;  // measured so far
};

std::unique_ptr<Field> BuildField(int figures) {
  auto f = std::make_unique<Field>();
  f->stage = std::make_unique<FigureStage>();
  FigureStage& s = *f->stage;
  // A hundred figures do not fit between the shipped map's walls: its floor goes on both ways
  // past them, and the walls are taken away.
  for (const char* wall : {"Map/Blocks/Left", "Map/Blocks/Right"})
    if (engine::GameObject* w = s.Find(wall)) w->SetActive(false);
  engine::GameObject* wide = engine::GameObject::Create("Wide Floor");
  wide->SetTag(s.ground->tag());
  wide->transform().SetPosition({0, s.floor - 0.5f, 0});
  wide->AddComponent<engine::BoxCollider2D>()->SetSize({400, 1});
  f->probe = &s.ctx.AddSystem<Probe>();
  const float spacing = 1.4f;
  const float left = -static_cast<float>(figures - 1) * spacing / 2;
  const game::PoolName kinds[] = {game::PoolName::Character, game::PoolName::Zombie, game::PoolName::Robot};
  for (int i = 0; i < figures; ++i) f->figures.push_back(s.Spawn(kinds[i % 3], left + static_cast<float>(i) * spacing));
  // The items lie in a row on the ground beyond the last figure, as dropped weapons do.
  struct ItemKind {
    const char* sprite;
    engine::Vec2 size;
  } const kinds2[] = {{"items/melee/axe", {1.25f, 0.625f}},
                      {"items/firearms/pistol", {0.75f, 0.5f}},
                      {"items/explosives/grenade", {0.5f, 0.6875f}},
                      {"items/melee/hammer", {1.125f, 0.75f}}};
  float x = left + static_cast<float>(figures) * spacing;
  for (int k = 0; k < kItems; ++k) {
    const ItemKind& kind = kinds2[k % 4];
    engine::GameObject* item = engine::GameObject::Create("Item");
    item->SetActive(false);
    item->SetTag("Weapon");
    x += kind.size.x / 2 + 0.2f;
    item->transform().SetPosition({x, s.floor + kind.size.y / 2 + 0.01f, 0});
    x += kind.size.x / 2;
    auto* rb = item->AddComponent<engine::Rigidbody2D>();
    item->AddComponent<engine::BoxCollider2D>()->SetSize(kind.size);
    item->AddComponent<engine::SpriteRenderer>()->sprite = engine::SpriteAssets::Load(kind.sprite);
    item->AddComponent<game::ObjectCore>();
    item->SetActive(true);
    f->items.push_back(rb);
  }
  s.ctx.RunFrames(100, kDt);  // settled: standing, parts ignoring each other, items at rest
  return f;
}

// A light shot: a small wound on one part, a spray the first time. Every figure in turn.
void Shoot(Field& f) {
  game::CharacterControl* fig = f.figures[static_cast<std::size_t>(f.shots) % f.figures.size()];
  static const char* const kParts[] = {"upper-leg-L", "body-2", "upper-arm-R", "lower-leg-R", "body-1"};
  game::CharacterPart* p = FigureStage::Part(fig, kParts[(f.shots / f.figures.size()) % 5]);
  ++f.shots;
  if (!p) return;
  p->CaculateDamage(10, {-1, 0, 0}, p->transform().position() + engine::Vec3{0.05f, 0.05f, 0}, 30);
}

struct GameTimes {
  double tick = 0, frame = 0;
};

__attribute__((noinline)) GameTimes RunGameFrames(Field& f, int frames, Collect collect) {
  GameTimes t;
  f.probe->collect = collect;
  f.probe->measuring = true;
  f.probe->tick = 0;
  for (int i = 0; i < frames; ++i) {
    if (f.frames++ % kShotEvery == 0) Shoot(f);
    Toggle(collect, Collect::Frame);
    const auto t0 = Clock::now();
    f.stage->ctx.Step(kDt);
    t.frame += Seconds(t0, Clock::now());
    Toggle(collect, Collect::Frame);
  }
  t.tick += f.probe->tick;
  f.probe->measuring = false;
  return t;
}

// ---------- the same bodies in bare Box2D ----------

class SameFigureFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const auto fa = a->GetUserData().pointer, fb = b->GetUserData().pointer;
    return fa == 0 || fa != fb;
  }
};

struct Drive {
  b2Body* body;
  float target, force;
  float saved = 0, required = 0;
};

struct RawWorld {
  std::unique_ptr<b2World> world;
  SameFigureFilter filter;
  std::vector<Drive> drives;
  int bodies = 0;
};

b2Body* CopyBody(b2World& w, engine::Rigidbody2D* rb, engine::BoxCollider2D* box, std::uintptr_t group) {
  b2BodyDef def;
  def.type =
      rb ? (rb->bodyType() == engine::RigidbodyType2D::Dynamic ? b2_dynamicBody : b2_kinematicBody) : b2_staticBody;
  const engine::Vec3 p = box->transform().position();
  def.position.Set(p.x, p.y);
  def.angle = box->transform().rotation() * kDeg;
  if (rb) {
    def.position.Set(rb->position().x, rb->position().y);
    def.angle = rb->rotation() * kDeg;
    def.linearVelocity.Set(rb->velocity().x, rb->velocity().y);
    def.angularVelocity = rb->angularVelocity() * kDeg;
    def.linearDamping = rb->linearDrag();
    def.angularDamping = rb->angularDrag();
    def.gravityScale = rb->gravityScale();
    def.awake = rb->IsAwake();
  }
  b2Body* b = w.CreateBody(&def);
  b2PolygonShape shape;
  const engine::Vec3 scale = box->transform().lossyScale();
  shape.SetAsBox(box->size().x * 0.5f * scale.x, box->size().y * 0.5f * scale.y,
                 b2Vec2(box->offset().x, box->offset().y), 0);
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = 1;
  fd.friction = box->friction();
  fd.restitution = box->bounciness();
  fd.userData.pointer = group;
  b->CreateFixture(&fd);
  if (rb && def.type == b2_dynamicBody) {
    b2MassData md;
    b->GetMassData(&md);
    md.I *= rb->mass() / md.mass;
    md.mass = rb->mass();
    b->SetMassData(&md);
  }
  return b;
}

std::unique_ptr<RawWorld> CopyField(Field& f) {
  auto r = std::make_unique<RawWorld>();
  const engine::Vec2 g = engine::Physics2D::gravity();
  r->world = std::make_unique<b2World>(b2Vec2(g.x, g.y));
  r->world->SetContinuousPhysics(false);
  r->world->SetContactFilter(&r->filter);
  CopyBody(*r->world, nullptr, f.stage->ground->GetComponent<engine::BoxCollider2D>(), 0);
  std::uintptr_t group = 0;
  for (game::CharacterControl* fig : f.figures) {
    ++group;
    std::unordered_map<engine::Rigidbody2D*, b2Body*> copies;
    for (auto& ref : fig->characterParts) {
      game::CharacterPart* part = ref.Get();
      if (!part || !part->gameObject().activeInHierarchy()) continue;
      engine::Rigidbody2D* rb = part->rb.Get();
      b2Body* b = CopyBody(*r->world, rb, part->gameObject().GetComponent<engine::BoxCollider2D>(), group);
      copies[rb] = b;
      ++r->bodies;
      if (auto* bal = part->gameObject().GetComponent<game::CharacterBalance>(); bal && bal->isBalance)
        r->drives.push_back({b, bal->targetRotation, bal->force * bal->forceRate});
    }
    for (auto& ref : fig->characterParts) {
      game::CharacterPart* part = ref.Get();
      auto* hinge = part ? part->gameObject().GetComponent<engine::HingeJoint2D>() : nullptr;
      if (!hinge || !hinge->isAttached()) continue;
      b2Body* own = copies[part->rb.Get()];
      b2Body* other = copies[hinge->connectedBody()];
      if (!own || !other) continue;
      b2RevoluteJointDef d;
      d.bodyA = other;
      d.bodyB = own;
      d.localAnchorA.Set(hinge->connectedAnchor().x, hinge->connectedAnchor().y);
      d.localAnchorB.Set(hinge->anchor().x, hinge->anchor().y);
      d.referenceAngle = own->GetAngle() - other->GetAngle() - hinge->jointAngle() * kDeg;
      d.enableLimit = hinge->useLimits();
      d.lowerAngle = hinge->limits().min * kDeg;
      d.upperAngle = hinge->limits().max * kDeg;
      r->world->CreateJoint(&d);
    }
  }
  for (engine::Rigidbody2D* rb : f.items) {
    CopyBody(*r->world, rb, rb->gameObject().GetComponent<engine::BoxCollider2D>(), 0);
    ++r->bodies;
  }
  return r;
}

// The move-rotation of the engine, by hand: for one step the body turns by the balance's share
// through its angular velocity, and gets back what it had plus what the solver added.
__attribute__((noinline)) double RunRawSteps(RawWorld& r, int steps, Collect collect) {
  double raw = 0;
  for (int i = 0; i < steps; ++i) {
    for (Drive& d : r.drives) {
      const float a = d.body->GetAngle() / kDeg;
      const float t = std::clamp(d.force * kDt, 0.0f, 1.0f);
      const float goal = game::CharacterBalance::Step(a, d.target, t) * kDeg;
      const float delta = std::remainder(goal - d.body->GetAngle(), 2.0f * 3.14159265f);
      d.saved = d.body->GetAngularVelocity();
      d.required = delta / kDt;
      d.body->SetAngularVelocity(d.required * (1 + kDt * d.body->GetAngularDamping()));
      d.body->SetAwake(true);
    }
    Toggle(collect, Collect::Raw);
    const auto t0 = Clock::now();
    r.world->Step(kDt, 8, 3);
    raw += Seconds(t0, Clock::now());
    Toggle(collect, Collect::Raw);
    for (Drive& d : r.drives) d.body->SetAngularVelocity(d.saved + d.body->GetAngularVelocity() - d.required);
  }
  return raw;
}

int RawContacts(b2World& w) {
  int n = 0;
  for (b2Contact* c = w.GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
  return n;
}

int StandingCount(Field& f) {
  int n = 0;
  for (auto* fig : f.figures) n += FigureStage::Standing(fig, 10);
  return n;
}

// ---------- benchmarks ----------

void BM_FiguresOverRaw(benchmark::State& state) {
  const int figures = static_cast<int>(state.range(0));
  double raw = 0, tick = 0, frame = 0;
  int standing = 0, contacts = 0, rawContacts = 0;
  for ([[maybe_unused]] auto _ : state) {
    state.PauseTiming();
    auto field = BuildField(figures);
    auto copy = CopyField(*field);
    state.ResumeTiming();
    // In turns of 25 frames, so the drifts of a busy machine hit both alike.
    for (int done = 0; done < kFrames; done += kTurn) {
      raw += RunRawSteps(*copy, kTurn, Collect::None);
      const GameTimes g = RunGameFrames(*field, kTurn, Collect::None);
      tick += g.tick;
      frame += g.frame;
    }
    state.PauseTiming();
    standing = StandingCount(*field);
    contacts = engine::PhysicsSystem::Of(field->stage->ctx)->contactCount();
    rawContacts = RawContacts(*copy->world);
    field.reset();
    copy.reset();
    state.ResumeTiming();
  }
  const double steps = static_cast<double>(state.iterations()) * kFrames;
  state.counters["raw_ms_per_step"] = raw * 1e3 / steps;
  state.counters["tick_ms"] = tick * 1e3 / steps;
  state.counters["frame_ms"] = frame * 1e3 / steps;
  state.counters["tick_over_raw"] = raw > 0 ? tick / raw : 0;
  state.counters["frame_over_raw"] = raw > 0 ? frame / raw : 0;
  state.counters["standing_at_end"] = standing;
  state.counters["contacts_game"] = contacts;
  state.counters["contacts_raw"] = rawContacts;
}
BENCHMARK(BM_FiguresOverRaw)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(10)->Arg(50)->Arg(100);

// One of raw / tick / frame collected under callgrind (--collect-atstart=no); natively a
// plain run.
void BM_Instructions(benchmark::State& state) {
  const auto what = static_cast<Collect>(state.range(0));
  const int figures = static_cast<int>(state.range(1));
  for ([[maybe_unused]] auto _ : state) {
    auto field = BuildField(figures);
    auto copy = CopyField(*field);
    RunRawSteps(*copy, kFrames, what);
    RunGameFrames(*field, kFrames, what);
  }
}
BENCHMARK(BM_Instructions)->Unit(benchmark::kMillisecond)->Iterations(1)->ArgsProduct({{0, 1, 2}, {10, 50, 100}});

// One wound on a figure's chest (12 x 7 pixels) and on a 64 x 64 sprite, drawn once so the
// atlas page has its device copy (headless software renderer). Every sixth wound the part gets a
// new life (not timed), so each timed call paints fresh pixels.
void BM_InputDamage(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  engine::RenderOptions o;
  o.backend = engine::RenderBackend::Offscreen;
  o.width = 320;
  o.height = 180;
  FigureStage stage(o);
  game::Pixel2DCaculate* painter = nullptr;
  if (side == 0) {
    game::CharacterControl* fig = stage.Spawn(game::PoolName::Character, 0);
    painter = FigureStage::Part(fig, "body-1")->pixel2d.Get();
  } else {
    engine::GameObject* go = engine::GameObject::Create("plain");
    go->transform().SetPosition({0, 2, 0});
    auto tex = engine::Texture2D::Create(side, side, "plain");
    tex->Fill({0.8f, 0.6f, 0.4f, 1});
    go->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(tex, 16.0f);
    painter = go->AddComponent<game::Pixel2DCaculate>();
    painter->InitializedPixel();
  }
  stage.ctx.Step(1.0f / 60);
  engine::Texture2D& t = *painter->_tex;
  const engine::Vec3 c = painter->transform().position();
  const float w = static_cast<float>(painter->workingRect().width) / painter->pixelPerUnit;
  const float h = static_cast<float>(painter->workingRect().height) / painter->pixelPerUnit;
  const engine::Vec3 spots[] = {{-w / 3, -h / 4, 0}, {0, 0, 0},          {w / 3, h / 4, 0},
                                {-w / 3, h / 4, 0},  {w / 3, -h / 4, 0}, {0, h / 3, 0}};
  const engine::Color blood{0.62f, 0.04f, 0.04f, 1};
  std::int64_t bytes = 0, calls = 0;
  int i = 0;
  for ([[maybe_unused]] auto _ : state) {
    const std::int64_t before = t.uploadedPixels();
    painter->InputDamage(10, c + spots[i], blood);
    bytes += (t.uploadedPixels() - before) * 4;
    ++calls;
    if (++i == 6) {
      state.PauseTiming();
      i = 0;
      painter->InitializedPixel();
      state.ResumeTiming();
    }
  }
  state.counters["bytes_uploaded_per_wound"] = calls ? static_cast<double>(bytes) / static_cast<double>(calls) : 0;
  // The part's own pixels (its room on the atlas page).
  state.counters["texture_bytes"] = painter->workingRect().width * painter->workingRect().height * 4;
}
BENCHMARK(BM_InputDamage)->Arg(0)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
