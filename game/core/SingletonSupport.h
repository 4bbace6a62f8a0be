#pragma once
// What the two singleton bases share: the log lines, the temporary object, the type's name and
// the quit flag. Not for use outside the bases.
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {
class GameObject;
}

namespace game::detail {

// A current engine context exists and is not being torn down. Outside a run (or while the run
// tears itself down) an Instance lookup yields none and creates nothing.
bool GameIsRunning();

// The registered component name of the type, else its C++ name without namespaces.
std::string SingletonTypeName(const std::type_info& type);

void LogDuplicate(const std::string& typeName);
void LogTemporary(const std::string& typeName);
// "Temp Instance of <type>", a fresh active root object of the current context.
engine::GameObject* CreateTemporaryObject(const std::string& typeName);

// Set once the application quits; never cleared within that run. A flag belongs to the run
// (the engine context) in which it was set, so a later run, as in the next test, starts clear.
class QuitFlag {
 public:
  void Set();
  bool IsSet() const;

 private:
  std::weak_ptr<const void> run_;
};

}  // namespace game::detail
