#pragma once
// A simple particle system: particles are born at the object (inside a circle of `radius`),
// leave along `direction` (degrees from the object's local +x, so a mirrored object sprays the
// other way) within `spread` degrees, fall with gravity, slow with drag, and fade or shrink
// over their lifetime. Enough for blood sprays, flames, frost, sparks and blasts.
//
// Sizes, speeds and the spawn circle follow the object's scale. Particles move in world space
// (they stay where they were born when the object moves) unless simulationSpace is Local.
// Time is game time (paused with the game) unless useUnscaledTime. Particle systems do not
// tick: the render system steps the playing ones each frame after the behaviours' Update.
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/serialize_fwd.h"

namespace engine {

// A value picked evenly between min and max for each particle; data gives a number or [min, max].
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT(google-explicit-constructor)
  constexpr MinMax(float a, float b) : min(a), max(b) {}
  constexpr bool operator==(const MinMax&) const = default;
};

template <>
struct FieldTraits<MinMax> {
  static void Read(const Json& j, MinMax& v, LoadContext& ctx);
  static void Remap(MinMax&, const Remap&) {}
  static Json Write(MinMax v);
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  static void Reflect(Fields<ParticleBurst>& f);
};

enum class SimulationSpace { World, Local };

class ParticleSystem : public Renderer {
 public:
  // --- main ---
  float duration = 1.0f;  // seconds of one cycle
  bool looping = true;
  bool playOnAwake = true;  // plays whenever the object becomes active
  float startDelay = 0;
  MinMax startLifetime{1.0f};
  MinMax startSpeed{2.0f};    // world units per second
  MinMax startSize{0.1f};     // world units
  MinMax startRotation{0};    // degrees
  MinMax angularVelocity{0};  // degrees per second
  Color startColor = Color::White();
  // When set, each particle's colour is picked between startColor and startColor2.
  bool randomStartColor = false;
  Color startColor2 = Color::White();
  float gravityModifier = 0;  // times 9.81 world units/s^2 downwards
  float drag = 0;             // fraction of speed lost per second
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::World;
  bool useUnscaledTime = false;

  // --- emission ---
  float rateOverTime = 10.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;

  // --- shape ---
  float direction = 90.0f;  // degrees from local +x
  float spread = 30.0f;     // full cone angle in degrees; 360 for all round
  float radius = 0;         // spawn circle radius, world units

  // --- over lifetime: colour and size at the end of a particle's life, as multipliers ---
  Color colorOverLifetime = Color(1, 1, 1, 0);  // fades out by default
  float sizeOverLifetime = 1.0f;

  // --- look ---
  SpritePtr sprite;  // none: square particles
  BlendMode blend = BlendMode::Alpha;

  static void Reflect(Fields<ParticleSystem>& f);
  const char* TypeName() const override { return "ParticleSystem"; }
  ParticleSystem();

  // Starts (or restarts after Stop) emitting, on this system and the ones below it.
  void Play(bool withChildren = true);
  // Stops emitting; live particles run out unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits `count` particles now (also when not playing).
  void Emit(int count);
  // Advances by `dt` seconds (the render system calls it each frame; tests call it directly).
  void Simulate(float dt);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool isAlive() const { return isEmitting() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return cycleTime_; }  // seconds into the current cycle
  void SetStartColor(Color c) { startColor = c; }

  struct Particle {
    Vec2 position;  // world (or local, in Local space)
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float size = 0.1f;
    float rotation = 0, angularVelocity = 0;
    Color32 color;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  Bounds bounds() const override;
  const Texture2D* batchTexture() const override { return sprite ? sprite->texture().get() : nullptr; }
  void Draw(DrawList& list, const Transform::Affine& worldToScreen) override;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  ParticleSystem* stepped() override { return this; }

 private:
  void SpawnOne(const Transform::Affine& toWorld, float scale);
  float Rand01();
  float Pick(const MinMax& m) { return m.min + (m.max - m.min) * Rand01(); }

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  float cycleTime_ = 0;
  float delayLeft_ = 0;
  float emitCarry_ = 0;
  std::size_t nextBurst_ = 0;
  std::uint64_t rng_ = 0;
};

}  // namespace engine
