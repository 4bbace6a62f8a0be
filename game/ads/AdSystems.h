#pragma once
// The two systems every ad behaviour needs, in the order they must run at the start of a
// frame: the stand-in's clock moves on (delivering what became due), then the callbacks are
// handled on the main thread. Call it when the behaviour wakes, not from a system's hook.
namespace engine {
class Context;
}

namespace game {

void InstallAdSystems(engine::Context& ctx);

}  // namespace game
