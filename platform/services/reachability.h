// Network reachability monitors on one address.
//
// A started monitor probes its address at once and reports the result through
// onStatus(available); after that it reports only changes. With a poll
// interval it probes again every interval while running; stop() ends it (a
// probe still under way is then ignored).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/call_log.h"
#include "platform/services/loop_bound.h"
#include "platform/services/server_time.h"
#include "platform/services/signal.h"

namespace plat {

class ReachabilityMonitor {
 public:
  virtual ~ReachabilityMonitor() = default;
  virtual const std::string& url() const = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual bool running() const = 0;
  // The last probe's result (false before the first).
  virtual bool available() const = 0;

  Signal<bool> onStatus;
};

class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual std::unique_ptr<ReachabilityMonitor> createMonitor(const std::string& url) = 0;
};

// Answers whether url can be reached; calls done once, now or later.
using ProbeFunction = std::function<void(const std::string& url, std::function<void(bool)> done)>;

// A probe over HTTP: any HTTP answer means reachable, a transport error not.
ProbeFunction fetchProbe(FetchFunction fetch);
// A probe of this machine's network interfaces: reachable while some
// interface other than loopback is up and has an address. Touches no network.
ProbeFunction interfaceProbe();

// Monitors that probe through a probe function; pollMs 0 means no polling
// (the doubles: status changes are pushed with recheck()).
class ProbeReachability : public Reachability, private LoopBound {
 public:
  ProbeReachability(rt::EventLoop& loop, ProbeFunction probe, double pollMs, CallLog* log);
  ~ProbeReachability() override;
  std::unique_ptr<ReachabilityMonitor> createMonitor(const std::string& url) override;
  // Every running monitor probes again now.
  void recheck();

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace plat
