/*
 * Turns SIGINT and SIGTERM into a flag that ordinary code reads later. The handler does nothing
 * but set the flag; the close action runs from check(), on the loop's poll or by a direct call.
 */
#include "platform/lifecycle/close_signals.h"

#include "runtime/loop/event_loop.h"

namespace plat {

namespace {

volatile std::sig_atomic_t g_received = 0;

extern "C" void noteCloseSignal(int) { g_received = 1; }

void install(int signal, struct sigaction* old) {
  struct sigaction action {};
  action.sa_handler = noteCloseSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking read returns
  sigaction(signal, &action, old);
}

}  // namespace

CloseSignals::CloseSignals() {
  // Cleared before the handlers go in; afterwards it could wipe out a signal that had just
  // arrived.
  g_received = 0;
  install(SIGINT, &oldInt_);
  install(SIGTERM, &oldTerm_);
}

CloseSignals::CloseSignals(rt::EventLoop& loop, std::function<void()> onClose) : CloseSignals() {
  loop_ = &loop;
  onClose_ = std::move(onClose);
  poller_ = loop_->addPoller([this] { check(); });
}

CloseSignals::~CloseSignals() {
  if (loop_) loop_->removePoller(poller_);
  sigaction(SIGINT, &oldInt_, nullptr);
  sigaction(SIGTERM, &oldTerm_, nullptr);
}

bool CloseSignals::received() { return g_received != 0; }

void CloseSignals::check() {
  if (closed_ || !received()) return;
  // Set before the action, so a check() made from within it returns at once.
  closed_ = true;
  if (onClose_) onClose_();
}

}  // namespace plat
