/*
 * Runs one reachability probe at a time: start() arms the monitor and a timeout, and whichever of
 * an available report and the timeout comes first ends the probe. A nonzero window_ marks a probe
 * under way, so both endings zero it.
 */
#include "shell/network_probe.h"

#include <utility>

#include "runtime/core/log.h"

namespace shell {

NetworkProbe::NetworkProbe(std::string passedNote, double windowMs)
    : passedNote_(std::move(passedNote)), windowMs_(windowMs) {}

void NetworkProbe::start(rt::EventLoop& loop, rt::OwnerId owner, std::function<void()> onAvailable) {
  if (!monitor_ || window_ != 0) return;
  onAvailable_ = std::move(onAvailable);
  loop_ = &loop;
  monitor_->onStatus.add(listener());
  monitor_->start();
  window_ = loop.setTimeout(owner, windowMs_, [this] { windowPassed(); });
}

void NetworkProbe::statusChanged(bool available) {
  if (!available) return;
  loop_->clearTimeout(window_);
  window_ = 0;
  // With window_ already 0, a start() made inside the handler is accepted.
  stopMonitor();
  // The handler may start the next probe.
  std::function<void()> handler = std::move(onAvailable_);
  if (handler) handler();
}

void NetworkProbe::windowPassed() {
  window_ = 0;
  stopMonitor();
  onAvailable_ = nullptr;
  rt::log::debug(passedNote_);
}

void NetworkProbe::stopMonitor() {
  if (!monitor_) return;
  monitor_->stop();
  monitor_->onStatus.remove(listener());
}

}  // namespace shell
