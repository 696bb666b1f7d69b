// A small scripting harness for loop tests: named owners, named scheduled
// items whose callbacks log "name@time" and then run an action, and helpers
// that build the common actions.
#pragma once

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/loop/event_loop.h"

namespace looptest {

// "41.67" for fractional times, "10" for whole ones.
inline std::string at(double ms) {
  char buf[64];
  if (ms == std::floor(ms)) {
    std::snprintf(buf, sizeof buf, "%.0f", ms);
  } else {
    std::snprintf(buf, sizeof buf, "%.2f", ms);
  }
  return buf;
}

enum class Kind { Timeout, Interval, Post };

struct Script;
using Action = std::function<void(Script&)>;

struct Row {
  std::string name;
  std::string owner;  // "" is the root owner
  Kind kind = Kind::Timeout;
  double delay = 0;
  Action action;  // runs after the item has logged itself
};

struct Script {
  rt::EventLoop loop{rt::ClockMode::Virtual};
  std::vector<std::string> log;
  std::map<std::string, rt::OwnerId> owners{{"", loop.rootOwner()}};
  std::map<std::string, rt::TimerHandle> handles;
  std::map<std::string, int> fired;

  void note(const std::string& what) { log.push_back(what + "@" + at(loop.nowMs())); }

  void addOwner(const std::string& name, const std::string& parent) {
    owners[name] = loop.createOwner(owners.at(parent));
  }

  void schedule(const Row& row) {
    auto task = [this, row] {
      ++fired[row.name];
      note(row.name);
      if (row.action) row.action(*this);
    };
    const rt::OwnerId owner = owners.at(row.owner);
    switch (row.kind) {
      case Kind::Timeout:
        handles[row.name] = loop.setTimeout(owner, row.delay, task);
        break;
      case Kind::Interval:
        handles[row.name] = loop.setInterval(owner, row.delay, task);
        break;
      case Kind::Post:
        loop.post(owner, task);
        break;
    }
  }
};

// ---- actions ----
inline Action schedules(Row row) {
  return [row](Script& s) { s.schedule(row); };
}
inline Action notes(std::string what) {
  return [what](Script& s) { s.note(what); };
}
inline Action clears(std::string name) {
  return [name](Script& s) { s.loop.clearTimeout(s.handles.at(name)); };
}
inline Action releases(std::string owner) {
  return [owner](Script& s) { s.loop.releaseOwner(s.owners.at(owner)); };
}
// Runs action when the item running it has fired n times.
inline Action onFiring(std::string self, int n, Action action) {
  return [self, n, action](Script& s) {
    if (s.fired[self] == n) action(s);
  };
}
inline Action all(std::vector<Action> actions) {
  return [actions](Script& s) {
    for (const auto& a : actions) a(s);
  };
}

}  // namespace looptest
