/*
 * Checks the app services' dependencies in the background and, on its own timer, sets the
 * Manager's services flag. The answer comes back through the main-thread queue, so `app` is set
 * there.
 */
#include "ads/ServicesBootstrap.h"

#include "ads/AdSystems.h"
#include "ads/MainThreadQueue.h"
#include "appservices/app.h"
#include "core/Manager.h"
#include "engine/context.h"
#include "engine/log.h"
#include "util/WaitForSecondCache.h"

namespace game {

void ServicesBootstrap::Awake() {
  GlobalSingleton::Awake();
  // The base Awake can leave this object no longer alive, in which case nothing more is set up.
  if (!IsAlive()) return;
  InstallAdSystems(gameObject().context());
}

void ServicesBootstrap::Start() { StartRoutine(StartSequence()); }

engine::Routine ServicesBootstrap::StartSequence() {
  engine::Ref<ServicesBootstrap> self(this);
  // Wrapped here, on the main thread, because OnMainThread looks up the current context's queue
  // when called; the continuation then only posts to it.
  auto onMain = OnMainThread<appservices::DependencyStatus>([self](appservices::DependencyStatus status) {
    if (!self) return;
    if (status == appservices::DependencyStatus::Available) {
      self->app = appservices::App::DefaultInstance();
    } else {
      engine::Log::Error(std::string("Could not resolve all app services dependencies: ") +
                         appservices::DependencyStatusName(status));
    }
  });
  appservices::App::CheckAndFixDependenciesAsync().ContinueWith(
      [onMain](const appservices::Task<appservices::DependencyStatus>& task) { onMain(task.Result()); });

  co_await WaitForSecondCache::WAIT_TIME_ONE;
  if (Manager* m = Manager::Instance()) m->IsServices = true;
}

}  // namespace game
