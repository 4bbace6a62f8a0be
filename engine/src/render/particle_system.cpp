/*
 * Emits, moves and draws short-lived square particles. Play starts a cycle, Simulate spends each
 * time step on spawning and then on ageing and moving, and Draw turns the survivors into quads.
 * Three flags steer this: emitting_ lets new particles come, playing_ stays set after that until
 * the last one is gone, and paused_ freezes Simulate. Random choices are made once, at birth, and
 * the simulation space decides whether a particle is stored in world or in local coordinates.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/game_object.h"
#include "engine/render/render_fields.h"
#include "engine/serialize.h"
#include "engine/time.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr int kParticleCap = 100000;
std::atomic<std::uint64_t> g_seed{0x9E3779B97F4A7C15ull};

// A small hard-edged disc: particles read as drops and sparks, not squares.
const Texture2D* DefaultParticleTexture() {
  // Built on first use and shared by the systems that have no sprite texture; the static keeps it
  // alive, so the raw pointer stays good.
  static TexturePtr tex = [] {
    TexturePtr t = Texture2D::Create(8, 8, "particle-disc");
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        float dx = static_cast<float>(x) - 3.5f, dy = static_cast<float>(y) - 3.5f;
        float d2 = dx * dx + dy * dy;
        // The limit takes in pixel (0, 3), at exactly 12.5, but not (0, 2), at 14.5. Pixels
        // outside stay white with zero alpha, so a filtered edge does not darken.
        t->SetPixel32(x, y, d2 <= 12.5f ? Color32{255, 255, 255, 255} : Color32{255, 255, 255, 0});
      }
    return t;
  }();
  return tex.get();
}

// The square root of the area scale: a stretch of 2 by 8 counts as 4. The absolute value allows
// for mirrored transforms.
float UniformScale(const Transform::Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

}  // namespace

// Takes one number or a pair in either order, so [5, 2] reads as 2 to 5. The value is assigned
// only after the checks pass.
void FieldTraits<MinMax>::Read(const Json& j, MinMax& v, LoadContext& ctx) {
  if (j.is_number()) {
    float f = j.get<float>();
    if (!std::isfinite(f)) return ctx.Fail("number is not finite");
    v = MinMax(f);
    return;
  }
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    float a = j[0].get<float>(), b = j[1].get<float>();
    if (!std::isfinite(a) || !std::isfinite(b)) return ctx.Fail("number is not finite");
    v = MinMax(std::min(a, b), std::max(a, b));
    return;
  }
  ctx.Fail("expected a number or [min, max]");
}

Json FieldTraits<MinMax>::Write(MinMax v) { return v.min == v.max ? Json(v.min) : Json::array({v.min, v.max}); }

void ParticleBurst::Reflect(Fields<ParticleBurst>& f) {
  f("time", &ParticleBurst::time);
  f("count", &ParticleBurst::count);
}

void ParticleSystem::Reflect(Fields<ParticleSystem>& f) {
  f("duration", &ParticleSystem::duration);
  f("looping", &ParticleSystem::looping);
  f("playOnAwake", &ParticleSystem::playOnAwake);
  f("startDelay", &ParticleSystem::startDelay);
  f("startLifetime", &ParticleSystem::startLifetime);
  f("startSpeed", &ParticleSystem::startSpeed);
  f("startSize", &ParticleSystem::startSize);
  f("startRotation", &ParticleSystem::startRotation);
  f("angularVelocity", &ParticleSystem::angularVelocity);
  f("startColor", &ParticleSystem::startColor);
  f("randomStartColor", &ParticleSystem::randomStartColor);
  f("startColor2", &ParticleSystem::startColor2);
  f("gravityModifier", &ParticleSystem::gravityModifier);
  f("drag", &ParticleSystem::drag);
  f("maxParticles", &ParticleSystem::maxParticles);
  f("simulationSpace", &ParticleSystem::simulationSpace);
  f("useUnscaledTime", &ParticleSystem::useUnscaledTime);
  f("rateOverTime", &ParticleSystem::rateOverTime);
  f("bursts", &ParticleSystem::bursts);
  f("direction", &ParticleSystem::direction);
  f("spread", &ParticleSystem::spread);
  f("radius", &ParticleSystem::radius);
  f("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  f("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
  f("sprite", &ParticleSystem::sprite);
  f("blend", &ParticleSystem::blend);
  f("sortingOrder", &ParticleSystem::sortingOrder);
  f("sortingLayer", &ParticleSystem::sortingLayer);
}

// Each system starts at a different point. The low bit is forced on because an xorshift state of
// zero would stay zero for good.
ParticleSystem::ParticleSystem() { rng_ = g_seed.fetch_add(0x9E3779B97F4A7C15ull) | 1u; }

float ParticleSystem::Rand01() {
  // xorshift64*: particles keep their own sequence, so effects never shift the game's random numbers.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  std::uint64_t r = rng_ * 0x2545F4914F6CDD1Dull;
  // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but never rounds up
  // to 1.
  return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

template <class F>
static void ForTree(ParticleSystem& root, bool withChildren, F&& f) {
  if (!withChildren) return f(root);
  // The root is not called separately here; it is reached only as part of the search result.
  for (ParticleSystem* p : root.gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

// A paused system carries on where it was, one that is emitting is left alone, and otherwise a new
// cycle starts beside particles still alive. If it was paused after emission ended, this call only
// lets the remaining particles finish.
void ParticleSystem::Play(bool withChildren) {
  ForTree(*this, withChildren, [](ParticleSystem& p) {
    if (p.paused_) {
      p.paused_ = false;
      if (p.playing_) return;
    }
    if (p.playing_ && p.emitting_) return;
    p.playing_ = true;
    p.emitting_ = true;
    p.cycleTime_ = 0;
    p.delayLeft_ = std::max(p.startDelay, 0.0f);
    p.emitCarry_ = 0;
    p.nextBurst_ = 0;
  });
}

// Without clear, live particles play out and Simulate ends playing_ when the last one dies. The
// pause is lifted too, or they would hang frozen.
void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForTree(*this, withChildren, [clear](ParticleSystem& p) {
    p.emitting_ = false;
    p.paused_ = false;
    if (clear) p.particles_.clear();
    if (p.particles_.empty()) p.playing_ = false;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForTree(*this, withChildren, [](ParticleSystem& p) {
    if (p.playing_) p.paused_ = true;
  });
}

// Removes the particles but leaves emission and its timing running.
void ParticleSystem::Clear(bool withChildren) {
  ForTree(*this, withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

// Works without Play, since Simulate ages particles whether or not the system is playing.
void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  Transform::Affine toWorld = transform().LocalToWorld();
  float scale = UniformScale(toWorld);
  for (int i = 0; i < count; ++i) SpawnOne(toWorld, scale);
}

void ParticleSystem::SpawnOne(const Transform::Affine& toWorld, float scale) {
  int cap = std::clamp(maxParticles, 0, kParticleCap);
  // At the cap the new particle is dropped and the old ones stay.
  if (static_cast<int>(particles_.size()) >= cap) return;
  Particle p;
  // The spread is the whole angle, centred on the direction: 90 with a spread of 30 gives 75 to
  // 105 degrees.
  float ang = (direction + (Rand01() - 0.5f) * spread) * kDeg2Rad;
  Vec2 dir{std::cos(ang), std::sin(ang)};
  Vec2 offset{};
  if (radius > 0) {
    // The square root spreads particles evenly over the disc's area; a plain random radius would
    // crowd the centre.
    float a = Rand01() * 2 * kPi, r = radius * std::sqrt(Rand01());
    offset = {std::cos(a) * r, std::sin(a) * r};
  }
  float speed = Pick(startSpeed);
  // World particles take the emitter's place and scale once, at birth, and stay behind when it
  // moves. Local ones keep raw values and follow it, because Draw applies the transform.
  if (simulationSpace == SimulationSpace::World) {
    Vec3 w = toWorld.Apply(Vec3{offset.x, offset.y, 0});
    Vec3 v = toWorld.ApplyVector(Vec3{dir.x * speed, dir.y * speed, 0});
    p.position = {w.x, w.y};
    p.velocity = {v.x, v.y};
    p.size = Pick(startSize) * scale;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
    p.size = Pick(startSize);
  }
  // The floor keeps Draw from dividing an age by zero.
  p.lifetime = std::max(Pick(startLifetime), 0.001f);
  p.rotation = Pick(startRotation);
  p.angularVelocity = Pick(angularVelocity);
  Color c = randomStartColor ? Color::Lerp(startColor, startColor2, Rand01()) : startColor;
  p.color = Color32::From(c);
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negated test so that NaN is turned away as well.
  if (paused_ || !(dt > 0) || !std::isfinite(dt)) return;
  if (playing_ && emitting_) {
    Transform::Affine toWorld = transform().LocalToWorld();
    float scale = UniformScale(toWorld);
    float left = dt;
    // The delay uses up only its share of the step: with 0.3 left and a step of 0.5, the other 0.2
    // goes to emission.
    if (delayLeft_ > 0) {
      float used = std::min(delayLeft_, left);
      delayLeft_ -= used;
      left -= used;
    }
    float cycle = std::max(duration, 0.01f);
    // The step is cut at each cycle end, so a long one runs through several cycles: 2.5 seconds
    // from the start of a 1 second loop goes as 1, 1 and 0.5.
    while (left > 0 && emitting_) {
      float step = std::min(left, cycle - cycleTime_);
      float end = cycleTime_ + step;
      // Fractions carry over between steps. At 10 a second and steps of 0.016 each adds 0.16, so
      // the first particle comes on the seventh step and 0.12 remains.
      emitCarry_ += std::max(rateOverTime, 0.0f) * step;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      for (int i = 0; i < n; ++i) SpawnOne(toWorld, scale);
      // Walks the list forward only, so bursts must be in time order: a later one placed first
      // holds back those behind it. A burst at time 0 fires in the first step.
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end) {
        for (int i = 0; i < bursts[nextBurst_].count; ++i) SpawnOne(toWorld, scale);
        ++nextBurst_;
      }
      cycleTime_ = end;
      left -= step;
      if (cycleTime_ >= cycle - 1e-6f) {
        // A loop rearms the bursts but keeps the carried fraction, so the steady rate has no hitch
        // at the seam.
        if (looping) {
          cycleTime_ = 0;
          nextBurst_ = 0;
        } else {
          emitting_ = false;
        }
      }
    }
  }
  // Age and move.
  const float g = -kGravity * gravityModifier;
  // Drag 2 with a step of 0.1 keeps 0.8 of the speed. The clamp makes heavy drag stop a particle
  // instead of reversing it.
  const float damp = std::max(0.0f, 1.0f - std::max(drag, 0.0f) * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y += g * dt;
    p.velocity *= damp;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  // Keeps the survivors in their order, so particles do not swap places in the drawing when others
  // die.
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      particles_.end());
  // Must follow the removal, so that the step in which the last particle dies also ends the play.
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return {transform().position(), {}};
  Transform::Affine m = simulationSpace == SimulationSpace::Local ? transform().LocalToWorld() : Transform::Affine{};
  Vec3 lo = m.Apply(Vec3{particles_[0].position.x, particles_[0].position.y, 0}), hi = lo;
  float pad = 0;
  for (const Particle& p : particles_) {
    Vec3 w = m.Apply(Vec3{p.position.x, p.position.y, 0});
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), 0};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), 0};
    pad = std::max(pad, p.size);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vec3{pad, pad, 0}};
}

void ParticleSystem::Draw(DrawList& list, const Transform::Affine& worldToScreen) {
  if (particles_.empty()) return;
  Transform::Affine m =
      simulationSpace == SimulationSpace::Local ? worldToScreen * transform().LocalToWorld() : worldToScreen;
  // For local particles this includes the object's own scale; world particles had it put into
  // their size at birth, so it counts once either way.
  float pxScale = UniformScale(m);
  const Texture2D* tex = sprite && sprite->texture() ? sprite->texture().get() : DefaultParticleTexture();
  std::array<float, 4> uv = sprite && sprite->texture() ? sprite->uv() : std::array<float, 4>{0, 0, 1, 1};
  Color endTint = colorOverLifetime;
  // The blend mode belongs to the shared list, so it is put back after the loop for whatever draws
  // next.
  BlendMode before = list.blendMode();
  list.SetBlendMode(blend);
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // Half the side in pixels: size 0.2 shrinking to 0, at half its life and 100 pixels a unit,
    // gives 5.
    float half = p.size * mathf::LerpUnclamped(1.0f, sizeOverLifetime, t) * pxScale * 0.5f;
    if (half <= 0.01f) continue;
    Vec3 c = m.Apply(Vec3{p.position.x, p.position.y, 0});
    Vec2 centre{c.x, c.y};
    if (!list.Visible(centre - Vec2{half, half}, centre + Vec2{half, half})) continue;
    Color base = p.color.ToColor();
    // The tint starts at white, which leaves the birth colour as it is, and moves to the end tint
    // with age.
    Color tint = Color::Lerp(Color::White(), endTint, t);
    Color32 col = Color32::From(base * tint);
    if (col.a == 0) continue;
    // Most particles never turn: an upright square needs no sine.
    float cs = half, sn = 0;
    if (p.rotation != 0) {
      const float r = p.rotation * kDeg2Rad;
      cs = std::cos(r) * half;
      sn = std::sin(r) * half;
    }
    // The two half edges, at right angles to each other. They follow the particle's own rotation
    // only; turning the object moves local particles but does not turn their squares.
    Vec2 ax{cs, sn}, ay{-sn, cs};
    list.DrawQuad(tex, std::array<Vertex, 4>{Vertex{centre - ax - ay, col, {uv[0], uv[1]}},
                                             Vertex{centre + ax - ay, col, {uv[2], uv[1]}},
                                             Vertex{centre + ax + ay, col, {uv[2], uv[3]}},
                                             Vertex{centre - ax + ay, col, {uv[0], uv[3]}}});
  }
  list.SetBlendMode(before);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) {
    // Resets first, so that Play starts a fresh cycle instead of returning early. Each enabling
    // does this, not just the first.
    particles_.clear();
    playing_ = false;
    Play(false);
  }
}

// Nothing survives being disabled; without playOnAwake the system then stays idle until Play or
// Emit is called.
void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  particles_.clear();
  playing_ = emitting_ = paused_ = false;
}

}  // namespace engine
