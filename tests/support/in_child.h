// Runs a check in a child process that an alarm ends, so a call that blocks
// for ever fails its test instead of holding the whole test run. Header-only
// and on nothing of the project, for tests of every layer.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace test_support {

enum class ChildOutcome { Passed, Failed, Stuck };

// check runs in a forked child; it passes when it returns true, fails when it
// returns false and is stuck when it has not returned after watchdogSec (far
// beyond what any non-blocking call takes, so load never decides it).
inline ChildOutcome runInChild(const std::function<bool()>& check, unsigned watchdogSec = 30) {
  const pid_t pid = ::fork();
  if (pid < 0) return ChildOutcome::Failed;
  if (pid == 0) {
    ::alarm(watchdogSec);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGALRM ? ChildOutcome::Stuck : ChildOutcome::Failed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildOutcome::Passed : ChildOutcome::Failed;
}

inline const char* childOutcomeName(ChildOutcome o) {
  switch (o) {
    case ChildOutcome::Passed: return "passed";
    case ChildOutcome::Failed: return "failed";
    case ChildOutcome::Stuck: return "stuck (the call blocked)";
  }
  return "?";
}

}  // namespace test_support
