#pragma once
// Runs a check as an ordinary user in a child process. Root may read and search any folder, so
// a test of a folder the player cannot read (as after running the game once with sudo) makes
// its attempt as `nobody`.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/log.h"

namespace testing_support {

// The child's exit code: what `check` returned (0 for success), 9 when it threw (the exception
// must not reach the test framework, which would go on running tests in the child), 10 when
// there is no ordinary user to become; -1 when the child crashed.
inline int RunAsOrdinaryUser(const std::function<int()>& check) {
  pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    engine::Log::SetEcho(false);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    engine::Log::Clear();
    int result = 9;
    try {
      result = check();
    } catch (...) {
    }
    ::_exit(result);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace testing_support
