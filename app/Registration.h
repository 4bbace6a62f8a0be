#pragma once

namespace app {

// Registers every component type and enumeration of the engine libraries and game subsystems
// that are part of this build with the data loader. A subsystem joins by providing
// `void game::Register<Name>()` in "<folder>/Register<Name>.h" (RegisterCore in core/, ...).
void RegisterAll();

}  // namespace app
