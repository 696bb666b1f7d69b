/*
 * Keeps the quality setting and tells one listener about changes, while frame rate and closing are
 * passed straight to the event loop, which holds that state.
 */
#include "platform/lifecycle/lifecycle.h"

#include <algorithm>
#include <cctype>

#include "runtime/loop/event_loop.h"

namespace plat {

const char* qualityName(Quality q) {
  switch (q) {
    case Quality::Low: return "LOW";
    case Quality::Medium: return "MEDIUM";
    case Quality::High: return "HIGH";
  }
  // Reached only by a value outside the enum.
  return "HIGH";
}

bool parseQuality(const std::string& text, Quality& out) {
  std::string up = text;
  std::transform(up.begin(), up.end(), up.begin(), [](unsigned char c) { return std::toupper(c); });
  if (up == "LOW") out = Quality::Low;
  else if (up == "MEDIUM") out = Quality::Medium;
  else if (up == "HIGH") out = Quality::High;
  else return false;
  return true;
}

Lifecycle::Lifecycle(rt::EventLoop& loop) : loop_(loop) {}

void Lifecycle::setFrameRate(double fps) { loop_.setFrameRate(fps); }
double Lifecycle::frameRate() const { return loop_.frameRate(); }

void Lifecycle::setQuality(Quality q) {
  // Setting the same quality again does not call the listener, and neither does registering one.
  if (q == quality_) return;
  quality_ = q;
  if (qualityChanged_) qualityChanged_(q);
}

void Lifecycle::requestClose() { loop_.requestQuit(); }
bool Lifecycle::closeRequested() const { return loop_.quitRequested(); }

}  // namespace plat
