#pragma once
// A multi-body prop (a "skin" of several rigid bodies, such as a crate of planks): it is
// selected by a touch on any of its pieces, its pieces do not collide with one another, and
// wind and gravity push or pull each piece in reach on their own. Unlike a figure's parts,
// the pieces' speed is not capped.
//
// While enabled it also listens to OnTouchBegan and OnTouchEnded (after the base's events).
#include <vector>

#include "characters/IgnoreCollision.h"
#include "engine/ref.h"
#include "objects/ObjectCore.h"

namespace engine {
class Rigidbody2D;
struct RaycastHit2D;
}  // namespace engine

namespace game {

class SkinHandle : public ObjectCore {
 public:
  engine::Ref<IgnoreCollision> ignoreCollision;

  static void Reflect(engine::Fields<SkinHandle>& f);
  const char* TypeName() const override { return "SkinHandle"; }

  // Its piece "body-1", which moves with the prop (the root stays where it was placed).
  engine::Transform& GetCenter() override;
  void WindPower() override;
  void GravityPower() override;

  // --- bus handlers ---
  void OnTouchBegan(const engine::RaycastHit2D& hit);
  void OnTouchEnded(engine::Vec2 touchPosition);

  const std::vector<engine::Ref<engine::Rigidbody2D>>& Bodies() const { return rigidbody2Ds; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // sign +1 pulls towards the power's centre, -1 pushes away.
  void Push(float sign);

  std::vector<engine::Ref<engine::Rigidbody2D>> rigidbody2Ds;
  engine::Ref<engine::GameObject> center_;
};

}  // namespace game
