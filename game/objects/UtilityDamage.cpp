/*
 * Finds the Utility above a body part when first needed and passes reports up to it. A reference
 * that reads as none is searched for again on the next call.
 */
#include "objects/UtilityDamage.h"

#include "engine/game_object.h"
#include "objects/Utility.h"

namespace game {

game::Utility* UtilityDamage::GetUtility() {
  if (!Utility) Utility = gameObject().GetComponentInParent<game::Utility>();
  return Utility.Get();
}

void UtilityDamage::Report(const std::vector<std::string>& message) {
  if (game::Utility* u = GetUtility()) u->Report(message);
}

void UtilityDamage::ReportWeapon(const std::vector<engine::GameObject*>& gos) {
  if (game::Utility* u = GetUtility()) u->ReportWeapon(gos);
}

}  // namespace game
