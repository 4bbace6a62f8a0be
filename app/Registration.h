#pragma once

namespace app {

// Registers every component type and enumeration of the engine libraries and game subsystems
// with the data loader. A subsystem provides `void game::Register<Name>()` in
// "<folder>/Register<Name>.h" and is listed in app/CMakeLists.txt and app/Registration.cpp.
void RegisterAll();

}  // namespace app
