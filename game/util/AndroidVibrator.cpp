/*
 * Forwards vibration requests by method name to a plug-in object that Awake looks up once and all
 * callers share. A missing class is reported at start-up, a missing method at each call.
 */
#include "util/AndroidVibrator.h"

#include "engine/log.h"
#include "engine/serialize.h"
#include "sdk/vibration/platform_plugin.h"

namespace game {

void AndroidVibrator::Reflect(engine::Fields<AndroidVibrator>& f) {
  f("pluginClassName", &AndroidVibrator::pluginClassName);
}

void AndroidVibrator::Awake() {
  GlobalSingleton::Awake();
  // An instance that is not alive after the base Awake must leave the shared plug-in untouched.
  if (!IsAlive()) return;
  plugin = sdk::PluginClasses::GetStaticInstance(pluginClassName);
  if (!plugin) engine::Log::Warning("The vibration plug-in class " + pluginClassName + " was not found");
}

void AndroidVibrator::Send(const char* method, const std::vector<std::int64_t>& args) {
  if (plugin && !plugin->Call(method, args))
    engine::Log::Warning(std::string("The vibration plug-in has no method ") + method);
}

void AndroidVibrator::VibrateForGivenDuration(int DurationInMilliseconds) {
  // The braces make a one-element argument list, widening the int to 64 bits.
  Send("VibrateForGivenDuration", {DurationInMilliseconds});
}

void AndroidVibrator::StopVibrate() { Send("StopVibrate", {}); }

void AndroidVibrator::CustomVibrate(const std::vector<std::int64_t>& Pattern) { Send("CustomVibrate", Pattern); }

}  // namespace game
