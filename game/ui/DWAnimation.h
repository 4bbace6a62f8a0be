#pragma once
// Canned interface animations, played in list order when the behaviour starts: each entry
// starts when the one before has completed, 0.1 s later. Loops never complete, so an entry
// after a loop never plays. The names and the axes go crosswise: LoopHorizontal bobs up and
// down, LoopVertical sways sideways, MoveVerticalToCenter moves along X (to local X 0).
// Only Scale stops the object's running tweens first.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/serialize_fwd.h"

namespace game {

enum class DWAnimtionType : std::int32_t {
  Scale = 0,
  LoopScale = 1,
  LoopHorizontal = 2,
  LoopVertical = 3,
  MoveVerticalToCenter = 4,
};

class DWAnimation : public engine::Behaviour {
 public:
  std::vector<DWAnimtionType> dWAnimtionTypes;

  static void Reflect(engine::Fields<DWAnimation>& f);
  const char* TypeName() const override { return "DWAnimation"; }

  void PlayAnimation(DWAnimtionType type, std::function<void()> onComplete);

 protected:
  void Start() override;

 private:
  engine::Routine Sequence();
  engine::Vec3 _originalScale{1, 1, 1};
  engine::Vec3 _toScale{1.2f, 1.2f, 1.2f};
  float maxY = 0, minY = 0, maxX = 0, minX = 0;
  bool boundsY_ = false, boundsX_ = false;
  bool stepDone_ = false;  // the entry playing now has completed
};

}  // namespace game
