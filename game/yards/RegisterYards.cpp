#include "yards/RegisterYards.h"

#include "engine/serialize.h"
#include "yards/YardSystem.h"

namespace game {

void RegisterYards() { engine::RegisterComponent<YardSystem>("YardSystem"); }

}  // namespace game
