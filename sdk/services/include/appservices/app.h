#pragma once
// The app-services SDK's entry point. Before anything else an app asks the SDK to check (and
// where it can, fix) the services it depends on on this device; the answer comes on the SDK's
// worker thread after a latency.
#include <memory>
#include <string>
#include <vector>

#include "appservices/task.h"

namespace appservices {

enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdaterequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};
const char* DependencyStatusName(DependencyStatus status);

class App {
 public:
  static Task<DependencyStatus> CheckAndFixDependenciesAsync();
  // The default application object, made on first use.
  static std::shared_ptr<App> DefaultInstance();
  const std::string& Name() const { return name_; }

  explicit App(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
};

// How the stand-in answers (see sdk/services/README.md):
//   file     <config folder>/app-services.json, e.g. {"dependency-status": "missing"}
//   variable RY_APP_SERVICES, e.g. RY_APP_SERVICES="dependency-status=updating,latency-ms=200"
// The variable's keys override the file's; bad values are reported and the default is kept.
struct ServicesSettings {
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  int latencyMinMs = 50;
  int latencyMaxMs = 250;

  void Apply(const std::string& key, const std::string& value, std::vector<std::string>& problems);
  static ServicesSettings Parse(const std::string& fileText, const std::string& variable,
                                std::vector<std::string>& problems);
};

class ServicesSimulator {
 public:
  static constexpr const char* kSettingsFile = "app-services.json";
  static constexpr const char* kVariable = "RY_APP_SERVICES";

  // Read from the file and the variable on first use.
  static ServicesSettings settings();
  static void Configure(const ServicesSettings& settings);
  // Cancels pending checks (they never complete), joins their threads, and reads the settings
  // again on next use.
  static void Reset();
  static int Checks();
  // True while a check has not answered yet.
  static bool Busy();
};

}  // namespace appservices
