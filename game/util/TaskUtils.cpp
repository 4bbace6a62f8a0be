#include "util/TaskUtils.h"

#include <chrono>

#include "engine/routine.h"
#include "util/RoutineHost.h"

namespace game {
namespace {

engine::Routine AwaitTask(std::future<void> task) {
  while (task.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await engine::NextFrame{};
  task.get();  // rethrows the task's error here, on the main thread; the engine logs it
}

}  // namespace

void TaskUtils::PlayTask(std::future<void> ActionTask) {
  if (!ActionTask.valid()) return;
  RoutineHost::StartStaticRoutine(AwaitTask(std::move(ActionTask)));
}

}  // namespace game
