#pragma once
// The recoil of a shot, on a weapon's sprite child: the sprite jumps back along the weapon's
// -x by `kick` and slides home over `duration`, and a muzzle flash (`flash`, a named effect
// that returns itself) lights at `muzzle`, facing along the weapon.
#include "core/PoolName.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace game {

class FireAnimation : public engine::Behaviour {
 public:
  float kick = 0.08f;     // world units
  float duration = 0.1f;  // seconds
  PoolName flash = PoolName::MuzzleFlashSpikyRed;
  engine::Ref<engine::GameObject> muzzle;

  static void Reflect(engine::Fields<FireAnimation>& f);
  const char* TypeName() const override { return "FireAnimation"; }

  void Play();
  bool IsPlaying() const { return left_ > 0; }

 protected:
  void Update() override;

 private:
  void Place();
  engine::Vec3 rest_{};
  bool hasRest_ = false;
  float left_ = 0;
};

}  // namespace game
