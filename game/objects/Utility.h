#pragma once
// The object core of a figure: what its body parts report to and what a touch selects. Its
// subclass is the figure controller.
#include <string>
#include <vector>

#include "objects/ObjectCore.h"

namespace game {

class Utility : public ObjectCore {
 public:
  // Set in template data: while set, the object's body parts ignore contacts.
  bool IsMovement = false;

  static void Reflect(engine::Fields<Utility>& f);
  const char* TypeName() const override { return "Utility"; }

  // A body part's report: its position kind and its state, by name ("Head", "Dead").
  virtual void Report(const std::vector<std::string>& /*message*/) {}
  virtual void ReportWeapon(const std::vector<engine::GameObject*>& /*gos*/) {}
  // Selection while a finger holds the object.
  virtual void Selection(bool isSelection);
};

}  // namespace game
