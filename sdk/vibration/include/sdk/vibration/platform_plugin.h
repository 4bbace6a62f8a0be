#pragma once
// The phone platform's plug-in classes, as the game reaches them: a class is looked up by its
// name and yields its static "instance" object, whose methods are called by name. On a phone
// these are the platform's own classes; here they are registered stand-ins.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

class PluginObject {
 public:
  virtual ~PluginObject() = default;
  // Calls `method` with integer arguments (a duration, or a pattern). False when the object
  // has no such method. May be called from any thread.
  virtual bool Call(const std::string& method, const std::vector<std::int64_t>& args) = 0;
};

class PluginClasses {
 public:
  // Makes `className` known; `instance` yields the class's static instance (asked once per
  // lookup). Registering a name again replaces it.
  static void Register(const std::string& className, std::function<std::shared_ptr<PluginObject>()> instance);
  static void Unregister(const std::string& className);
  // The static instance of `className`, or null when no such class exists.
  static std::shared_ptr<PluginObject> GetStaticInstance(const std::string& className);
};

}  // namespace sdk
