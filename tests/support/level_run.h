// A headless run of the game started in each test (on a fresh storage
// folder, HeadlessRunTest) and walked to the end of its start-up, for tests
// that place a level in it (PlacedLevel) or reach one by its road. A test
// that needs a record or data of its own before the run starts overrides
// prepareStorage, or starts the run again with other options.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/headless_driver.h"
#include "shell/game_shell.h"
#include "support/placed_level.h"
#include "tests/support/headless_run.h"

namespace test_support {

class LevelRunTest : public HeadlessRunTest {
 protected:
  void SetUp() override {
    HeadlessRunTest::SetUp();
    prepareStorage();
    startRun(options());
  }
  void TearDown() override {
    stopRun();
    HeadlessRunTest::TearDown();
  }
  // What the storage folder holds before the run starts.
  virtual void prepareStorage() {}
  // Commands for the new run before its start-up walks (stubs of the doubles).
  virtual void beforeStartUp(app::HeadlessDriver&) {}
  // A new run with these options (the earlier one ended first).
  void startRun(const app::Options& o) {
    stopRun();
    driver_ = std::make_unique<app::HeadlessDriver>(o);
    beforeStartUp(*driver_);
    ask(*driver_, "advance 9000");
    g_ = std::dynamic_pointer_cast<shell::GameShell>(driver_->application()->mainTimeline()->self());
    ASSERT_TRUE(g_);
  }
  void stopRun() {
    level_ = {};
    g_.reset();
    driver_.reset();
  }

  std::unique_ptr<app::HeadlessDriver> driver_;
  std::shared_ptr<shell::GameShell> g_;
  PlacedLevel level_;
};

}  // namespace test_support
