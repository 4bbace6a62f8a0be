/*
 * Maps class names to functions that yield an instance. One mutex guards the map, and both are
 * function-local statics, so they are ready even for a registration made during static
 * initialisation.
 */
#include "sdk/vibration/platform_plugin.h"

#include <map>
#include <mutex>

namespace sdk {
namespace {

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, std::function<std::shared_ptr<PluginObject>()>>& Classes() {
  static std::map<std::string, std::function<std::shared_ptr<PluginObject>()>> c;
  return c;
}

}  // namespace

void PluginClasses::Register(const std::string& className, std::function<std::shared_ptr<PluginObject>()> instance) {
  std::lock_guard lock(Mutex());
  Classes()[className] = std::move(instance);
}

void PluginClasses::Unregister(const std::string& className) {
  std::lock_guard lock(Mutex());
  Classes().erase(className);
}

std::shared_ptr<PluginObject> PluginClasses::GetStaticInstance(const std::string& className) {
  std::function<std::shared_ptr<PluginObject>()> make;
  {
    std::lock_guard lock(Mutex());
    auto it = Classes().find(className);
    if (it == Classes().end()) return nullptr;
    // Copied out so it runs without the lock; a function that itself registers or looks up a class
    // would otherwise deadlock.
    make = it->second;
  }
  return make ? make() : nullptr;
}

}  // namespace sdk
