#pragma once
// One body part of a ragdoll figure: a sprite on its own rigid body, usually hung on a
// neighbour by a hinge joint, sometimes kept upright by a CharacterBalance, always painted on
// by a Pixel2DCaculate. All damage lands here: it lowers the hit points, paints the wound,
// bleeds once per life, burns, freezes, flashes the skeleton, breaks the joint and finally
// shrinks away (or shatters when frozen) and switches the part off. Every recomputation of the
// hit points is reported to the figure as the pair of names (position, state), e.g. "Head",
// "Dead"; the figure decides when it has died.
//
// Hit points and state, after each change:
//   below 60   a balancing part sags (balance rate 0.5)
//   below 30   Dead: the joint breaks, balance goes off
//   0 or less  Destroy: the part goes (not while the player holds the figure: it then stays
//              Dead at 0 until the next hit after release)
//   above 999  capped at 999, no threshold checks
// Damage and powers are ignored once the part is Destroy; pushes and hit effects still apply.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/PoolName.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/serialize_fwd.h"
#include "objects/UtilityDamage.h"

namespace engine {
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class CharacterBalance;
class Pixel2DCaculate;

class CharacterPart : public UtilityDamage {
 public:
  // --- template data ---
  CharacterJoint joint = CharacterJoint::Normal;
  CharacterSupport support = CharacterSupport::Normal;
  CharacterPosition position = CharacterPosition::Body;
  float hp = 130;
  // Neighbours that fire and ice spread to.
  std::vector<engine::Ref<CharacterPart>> connects;
  std::string colorBrown = "66331A";  // the lightning flash, hexadecimal

  // --- run time ---
  CharacterState state = CharacterState::Strong;
  float _hp = 0;
  PowerType powerType = PowerType::None;
  float powerDps = 0;                         // what the burn or freeze on the part takes each cycle
  engine::Color injuredColor{1, 0, 0, 1};     // from the figure
  PoolName collisionEffect = PoolName::None;  // from the figure
  bool isCreatedBloodEffect = false;
  engine::RoutineHandle FireEffectCorotine, IceEffectCorotine;

  CharacterPart() { SetTicks(0); }
  static void Reflect(engine::Fields<CharacterPart>& f);
  const char* TypeName() const override { return "CharacterPart"; }

  // The figure's blood colour and hit effect, given at its first initialisation.
  void SetupCharacter(engine::Color color, PoolName effect);
  // A new life: full hit points, no effect, body still for 0.1 s, joint re-attached at the
  // restored pose, clean pixels, the pose and scale the template gave.
  void InitializedPart();
  // World x-y of the part.
  engine::Vec2 GetPosition() const;

  // --- damage receiver ---
  void AddForce(engine::Vec3 direction, float forceScale, float maxForce) override;
  void AddParticle(ParticleType type, float dps) override;
  // Impacts: the damage is scaled by |clamp(force, 0, 70) - 50| / 25 (2 at rest, 0 at 50,
  // 0.8 from 70), and the wound is as wide as half that damage.
  void CaculateDamage(float damage, engine::Vec3 collitionDirection, engine::Vec3 collitionPostion,
                      float collisionForce) override;
  // Darts, blasts, lasting contact: the damage as it is, a wound of size 10 at the part.
  void CaculateDamage(float damage, engine::Vec3 direction) override;
  // The figure's hit effect at the part, facing back along `direction`, for 1 s; an effect
  // that carries an EffectHandle takes the blood colour.
  void CaculateEffect(engine::Vec3 direction) override;

  // --- elements ---
  // Lightning, fire or ice (other kinds only mark the part); see the table in the .cpp.
  void AddPower(PowerType type, float dps);
  // The skeleton flash of a lightning strike.
  void LightingEffect();
  // Stops the burn and freeze cycles and hands attached effects back to their pools.
  void ClearEffect();

  // --- internal steps (public for the figure and tests) ---
  void CaculateHpAndSetState(float forceMagnitude);
  void DisableJoint();
  void DestroyObject(float forceMagnitude);
  engine::RoutineHandle DpsActive(PowerType type, float dps);
  void SpawnPoint(engine::Vec2 worldPosition);
  void SpawnBleedingEffect(engine::Vec2 localPosition);
  engine::Vec2 caculateBloodPostion(int size, engine::Vec2 localPosition) const;

  // The effective damage of an impact of `damage` at `collisionForce`.
  static float CollisionDamage(float damage, float collisionForce);

  // --- cached at the first initialisation ---
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<Pixel2DCaculate> pixel2d;
  engine::Ref<CharacterBalance> balance;  // none on a part that does not balance
  engine::Ref<engine::HingeJoint2D> joint2D;
  engine::Vec3 postition{};                  // local position in the figure
  float rotation = 0;                        // local rotation, degrees
  engine::Ref<engine::GameObject> point;     // the marker child "Point", made at the first hit
  engine::Ref<engine::GameObject> skeleton;  // the child "skeleton", found at the first flash

 protected:
  void OnDisable() override;

 private:
  void FirstTimeSetUp();
  void StartTorch(PoolName kind, float scale);
  engine::Routine DpsCycle(PowerType type, float dps);
  engine::Routine BecomeDynamicAfter(float seconds);
  engine::Routine ReattachJoint();
  engine::Routine SwitchOffAfter(float seconds);
  bool FigureHeld();

  bool initializeForTheFirstFime = false;
};

// The enumerator names a report carries, and back (false for a name that is none of them).
const char* CharacterPositionName(CharacterPosition p);
const char* CharacterStateName(CharacterState s);
bool ParseCharacterPosition(const std::string& text, CharacterPosition& out);
bool ParseCharacterState(const std::string& text, CharacterState& out);

}  // namespace game
