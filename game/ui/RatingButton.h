#pragma once
// A store-rating link outside the rating popup: a tap opens the store page and remembers it
// under "Rated". It leaves "Rate" and the rating popup's timer alone.
#include "engine/component.h"
#include "engine/serialize_fwd.h"

namespace game {

class RatingButton : public engine::Behaviour {
 public:
  static void Reflect(engine::Fields<RatingButton>&) {}
  const char* TypeName() const override { return "RatingButton"; }

  // Stored "Rated" (false when absent).
  static bool Rated();
  static void SetRated(bool value);
  void OnClick();

 protected:
  void Start() override;
};

}  // namespace game
