/*
 * Watches whether addresses can be reached by running a pluggable probe for each monitor. start()
 * leads to probeNow(), whose answer is posted to the loop and handled in probed(), which sets the
 * next poll timer and emits on a change. Monitors and their factory share the loop, probe and
 * monitor list through one Shared block, which lives as long as the last of them.
 */
#include "platform/services/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <vector>

namespace plat {

ProbeFunction fetchProbe(FetchFunction fetch) {
  return [fetch](const std::string& url, std::function<void(bool)> done) {
    if (!fetch) {
      done(false);
      return;
    }
    // Looks only at the transport error, so a 404 or 500 answer still counts as reachable.
    fetch(url, [done](const FetchResponse& response) { done(response.error.empty()); });
  };
}

ProbeFunction interfaceProbe() {
  return [](const std::string&, std::function<void(bool)> done) {
    ifaddrs* list = nullptr;
    bool up = false;
    if (::getifaddrs(&list) == 0) {
      for (const ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
        // getifaddrs() may list an interface without an address, so the pointer is checked before
        // the family is read.
        if (i->ifa_addr == nullptr) continue;
        const int family = i->ifa_addr->sa_family;
        // IFF_UP means the interface is enabled, IFF_RUNNING that it is operational; an enabled
        // port without a cable can have the first and lack the second.
        up = (family == AF_INET || family == AF_INET6) && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) &&
             !(i->ifa_flags & IFF_LOOPBACK);
      }
      ::freeifaddrs(list);
    }
    done(up);
  };
}

namespace {
class ProbeMonitor;
}

struct ProbeReachability::Shared {
  rt::EventLoop& loop;
  rt::OwnerId owner;
  ProbeFunction probe;
  double pollMs;
  CallLog* log;
  // Not owned: a monitor adds itself when constructed and removes itself when destroyed.
  std::vector<ProbeMonitor*> monitors;
};

namespace {

class ProbeMonitor : public ReachabilityMonitor {
 public:
  ProbeMonitor(std::shared_ptr<ProbeReachability::Shared> shared, std::string url)
      : shared_(std::move(shared)), url_(std::move(url)), owner_(shared_->loop.createOwner(shared_->owner)) {
    shared_->monitors.push_back(this);
  }
  ~ProbeMonitor() override {
    auto& list = shared_->monitors;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (shared_->loop.ownerAlive(owner_)) shared_->loop.releaseOwner(owner_);
  }

  const std::string& url() const override { return url_; }
  bool running() const override { return running_; }
  bool available() const override { return available_; }

  void start() override {
    record(shared_->log, "net.start " + url_);
    if (running_) return;
    running_ = true;
    // Makes the first answer after a restart count as news, even if it equals the last one.
    reported_ = false;
    probeNow();
  }

  void stop() override {
    record(shared_->log, "net.stop " + url_);
    running_ = false;
    ++generation_;  // a probe under way is ignored
    if (pollTimer_ != 0) shared_->loop.clearTimeout(pollTimer_);
    pollTimer_ = 0;
  }

  void probeNow() {
    if (!running_ || !shared_->probe) return;
    if (pollTimer_ != 0) shared_->loop.clearTimeout(pollTimer_);
    pollTimer_ = 0;
    // Numbers each probe so that only the newest counts. If recheck() starts probe 2 while probe 1
    // is under way, the answer tagged 1 is dropped in probed().
    const unsigned generation = ++generation_;
    // Loop and owner are captured by themselves because the answer may come after the monitor is
    // destroyed, when they could not be read through this.
    shared_->probe(url_, [&loop = shared_->loop, owner = owner_, this, generation](bool reachable) {
      // Posted under the monitor's owner: never runs after the monitor is gone.
      loop.post(owner, [this, generation, reachable] { probed(generation, reachable); });
    });
  }

 private:
  void probed(unsigned generation, bool reachable) {
    if (!running_ || generation != generation_) return;
    const bool changed = !reported_ || reachable != available_;
    available_ = reachable;
    reported_ = true;
    // Set before listeners run, so that a listener calling stop() finds the timer and clears it.
    // The interval counts from the answer, so a slow probe is not overtaken by the next poll.
    if (shared_->pollMs > 0) {
      pollTimer_ = shared_->loop.setTimeout(owner_, shared_->pollMs, [this] {
        pollTimer_ = 0;
        probeNow();
      });
    }
    if (changed) onStatus.emit(reachable);
  }

  std::shared_ptr<ProbeReachability::Shared> shared_;
  std::string url_;
  rt::OwnerId owner_;
  bool running_ = false;
  bool available_ = false;
  bool reported_ = false;
  unsigned generation_ = 0;
  rt::TimerHandle pollTimer_ = 0;
};

}  // namespace

ProbeReachability::ProbeReachability(rt::EventLoop& loop, ProbeFunction probe, double pollMs, CallLog* log)
    : LoopBound(loop), shared_(std::make_shared<Shared>(Shared{loop, owner(), std::move(probe), pollMs, log, {}})) {}

ProbeReachability::~ProbeReachability() = default;

std::unique_ptr<ReachabilityMonitor> ProbeReachability::createMonitor(const std::string& url) {
  record(shared_->log, "net.createMonitor " + url);
  return std::make_unique<ProbeMonitor>(shared_, url);
}

void ProbeReachability::recheck() {
  // Copied so that a monitor created while the probes run cannot invalidate the iteration.
  const std::vector<ProbeMonitor*> monitors = shared_->monitors;
  for (ProbeMonitor* m : monitors) m->probeNow();
}

}  // namespace plat
