#pragma once
// The crowded yard of the stress benchmarks and tests: the shipped play scene on the headless
// stage holding 100 figures and 200 items from the shipped templates, all in the play
// camera's view. The figures stand in rows, every other row lifted so it falls onto the one
// below; weapons, fire bottles, time bombs and crates drop onto them, and bullets cross the
// top of the view. The fuses are long enough that nothing goes off in the first four seconds.
#include <vector>

#include "stage/Stage.h"

namespace game {
class ObjectCore;
}

namespace scenarios {

struct StressYardShape {
  int figures = 100;
  int items = 200;  // a tenth of them bullets in flight, the rest dropped
};

// The stage options of the yard: the play scene's camera rig, map, pools and spawner.
stage::StageOptions StressYardOptions(const engine::RenderOptions& render = {engine::RenderBackend::Null, 1280, 720});

struct StressYard {
  std::vector<game::ObjectCore*> figures;
  std::vector<game::ObjectCore*> items;  // dropped ones
  int bullets = 0;
};

// Fills the yard on `s` (made with StressYardOptions) and runs its first frame; the objects
// are placed, not yet settled.
StressYard BuildStressYard(stage::Stage& s, const StressYardShape& shape = {});

}  // namespace scenarios
