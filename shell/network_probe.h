// A network probe before cloud work: a reachability monitor watched for a
// window of time.
//
// start() starts the monitor and opens the window. The first report within
// the window that the network is available ends the probe (the window
// closed, the monitor stopped) and runs the probe's handler; a window that
// passes without one ends the probe and says so at debug level. A start
// while a probe is under way joins it: nothing more starts, and only the
// first start's handler runs. Without a monitor nothing starts.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/reachability.h"
#include "runtime/core/callback.h"
#include "runtime/loop/event_loop.h"

namespace shell {

class NetworkProbe {
 public:
  // passedNote is the debug line of a window that passes without the network.
  NetworkProbe(std::string passedNote, double windowMs);
  NetworkProbe(const NetworkProbe&) = delete;
  NetworkProbe& operator=(const NetworkProbe&) = delete;

  // The monitor the probes start, replacing any earlier one.
  void setMonitor(std::unique_ptr<plat::ReachabilityMonitor> monitor) { monitor_ = std::move(monitor); }
  const std::unique_ptr<plat::ReachabilityMonitor>& monitor() const { return monitor_; }

  // Starts a probe whose window is a timeout of the owner on the loop, or
  // joins the one under way.
  void start(rt::EventLoop& loop, rt::OwnerId owner, std::function<void()> onAvailable);

  // The window's timeout while a probe is under way, else 0.
  rt::TimerHandle window() const { return window_; }
  bool running() const { return window_ != 0; }

 private:
  void statusChanged(bool available);
  void windowPassed();
  // The monitor stopped and no longer heard.
  void stopMonitor();
  rt::Callback<bool> listener() { return rt::Callback<bool>::method(this, &NetworkProbe::statusChanged); }

  std::string passedNote_;
  double windowMs_;
  std::unique_ptr<plat::ReachabilityMonitor> monitor_;
  rt::EventLoop* loop_ = nullptr;
  rt::TimerHandle window_ = 0;
  std::function<void()> onAvailable_;
};

}  // namespace shell
