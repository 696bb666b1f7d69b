#include "runtime/core/not_built.h"

#include <string>

namespace rt {

namespace {
// Runs are counted from 1, so an operation's record 0 means "never warned".
std::uint64_t& currentRun() {
  static std::uint64_t run = 1;
  return run;
}
}  // namespace

void notBuiltNewRun() { ++currentRun(); }

void notBuiltCalled(std::uint64_t& lastRun, std::string_view name) {
  const std::string line = std::string(name) + " is not built yet";
  if (lastRun != currentRun()) {
    lastRun = currentRun();
    log::warn(line);
  } else {
    log::debug(line);
  }
}

}  // namespace rt
