#pragma once
// What must hold in the play scene after every frame, whatever the player does:
//   - for every pool kind, the copies out plus the idle ones are the copies made, and none of
//     the copies made has been destroyed;
//   - the spawner's figure count is the number of living figures in its list;
//   - the spawner's list holds only objects that exist and are active;
//   - every active body has a finite pose and motion, inside a generous bound.
// Each broken rule is one fault: its kind (for grouping) and a line that names what broke.
#include <string>
#include <vector>

namespace engine {
class Context;
}

namespace app {

struct MonkeyFault {
  std::string kind, text;
};

std::vector<MonkeyFault> CheckInvariants(engine::Context& ctx);
// The objects now in the spawner's list (0 without a spawner): how much the run put on the field.
std::size_t ListedObjects(engine::Context& ctx);

}  // namespace app
