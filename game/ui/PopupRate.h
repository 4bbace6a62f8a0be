#pragma once
// The rating question, opened by the canvas manager's timer. Closing it restarts the timer
// (and so does every other popup shown, since showing one hides this one); either rating
// button marks the game rated, which stops the timer for good.
#include <string>

#include "ui/PopupCanvas.h"

namespace game {

class PopupRate : public PopupCanvas {
 public:
  static void Reflect(engine::Fields<PopupRate>& f);
  const char* TypeName() const override { return "PopupRate"; }

  void Hide() override;
  // Goes to the store page.
  void Rate();
  // Declines without going to the store.
  void Rate1Star();
};

// The rating popup comes back this long after it was last closed (uniformly at random).
inline constexpr float kRateMinSeconds = 490;
inline constexpr float kRateMaxSeconds = 600;

// The store page of this application.
std::string StoreAddress();

}  // namespace game
