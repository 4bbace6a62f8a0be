#pragma once
// Fire-and-forget for work that completes elsewhere: the caller gets nothing back, and an error
// of the task surfaces on the main thread (in the log) once the task has completed.
#include <future>

namespace game {

class TaskUtils {
 public:
  // Watches `ActionTask` once per frame on the shared routine host. Without a host (outside a
  // run) the task is left to finish on its own and its error is dropped.
  static void PlayTask(std::future<void> ActionTask);
};

}  // namespace game
