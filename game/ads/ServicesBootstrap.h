#pragma once
// Starts the app-services SDK (analytics and crash reporting) at boot: asks it to check and fix
// its dependencies, keeps its default application object when they are all available, and
// after a second reports to the Manager, whose loading screen waits for it, whether or not
// the check has answered by then.
#include <memory>

#include "core/GlobalSingleton.h"
#include "engine/routine.h"

namespace appservices {
class App;
}

namespace game {

class ServicesBootstrap : public GlobalSingleton<ServicesBootstrap> {
 public:
  engine::Routine StartSequence();
  // The SDK's default application object; none until the check has said available.
  const std::shared_ptr<appservices::App>& defaultApp() const { return app; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::shared_ptr<appservices::App> app;
};

}  // namespace game
