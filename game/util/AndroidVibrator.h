#pragma once
// A global service around the platform's vibration plug-in. Not part of the game's own flow;
// scene controls may call it. Without the plug-in (its class is not found) every call does
// nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalSingleton.h"
#include "engine/serialize_fwd.h"

namespace sdk {
class PluginObject;
}

namespace game {

class AndroidVibrator : public GlobalSingleton<AndroidVibrator> {
 public:
  // The platform plug-in class whose static instance does the work.
  std::string pluginClassName = "com.ragdollyard.vibration.Vibrator";

  static void Reflect(engine::Fields<AndroidVibrator>& f);

  void VibrateForGivenDuration(int DurationInMilliseconds);
  void StopVibrate();
  void CustomVibrate(const std::vector<std::int64_t>& Pattern);

  static const std::shared_ptr<sdk::PluginObject>& Plugin() { return plugin; }

 protected:
  void Awake() override;

 private:
  void Send(const char* method, const std::vector<std::int64_t>& args);
  static inline std::shared_ptr<sdk::PluginObject> plugin;
};

}  // namespace game
