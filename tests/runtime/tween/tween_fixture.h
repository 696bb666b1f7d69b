// A stage on a virtual loop ticking every 100 ms, a tween manager on it and
// builders for plain boxes, for the tween, scroller and scroll bar tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/display.h"
#include "runtime/loop/event_loop.h"
#include "runtime/tween/tween_manager.h"

namespace tw {

// A named container at x, y holding one filled w x h rectangle at its origin.
inline std::shared_ptr<rt::Container> box(const std::string& name, double x, double y, double w, double h) {
  auto c = std::make_shared<rt::Container>();
  c->setName(name);
  c->setX(x);
  c->setY(y);
  auto s = std::make_shared<rt::Shape>();
  s->addRect(0, 0, w, h, 0x336699);
  c->addChild(s);
  return c;
}

class TweenTest : public ::testing::Test {
 protected:
  static constexpr double kFrameMs = 100;

  rt::EventLoop loop{rt::ClockMode::Virtual};
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop);
  rt::TweenManager tweens{loop};
  std::vector<std::string> log;

  void SetUp() override { loop.setFrameRate(1000 / kFrameMs); }

  // Runs the next n frame ticks (the first falls at the next multiple of 100 ms).
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) loop.advance(loop.nextFrameDueMs() - loop.nowMs());
  }
  // Moves the clock between frames without reaching the next tick.
  void advanceTo(double ms) { loop.advance(ms - loop.nowMs()); }

  std::function<void()> logs(const std::string& tag) {
    return [this, tag] { log.push_back(tag); };
  }
};

}  // namespace tw
