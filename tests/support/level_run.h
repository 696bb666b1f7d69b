// A headless run of the game started in each test (on a fresh storage
// folder, HeadlessRunTest) and walked to the end of its start-up, for tests
// that place a level in it (PlacedLevel) or reach one by its road. A test
// that needs a record or data of its own before the run starts overrides
// prepareStorage, or starts the run again with other options.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "platform/storage/storage.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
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
  // A returning player's record (the language chosen, 40 coins): the run
  // starts on the title screen.
  void writeReturningPlayer() {
    rt::ObjectRef record = shell::record::freshHolder();
    record->set("tcoin", rt::Value(std::int32_t{40}));
    record->set("LangPanelSaw", rt::Value(true));
    plat::Storage storage(storage_.string());
    ASSERT_TRUE(shell::record::write(storage, record));
  }
  // Level 1 from the title screen or the level selection, as a player
  // reaches it; null (with a failure) when it did not load.
  level1::Rgamecontainer1* enterLevel1() {
    if (g_->currentLabel() == "Title") ask(*driver_, "click game_select1.game_select.game1.levelse1");
    EXPECT_EQ(g_->currentLabel(), "selectionLevel");
    ask(*driver_, "click mMc2.levePanel.TotalLevel.L1");
    ask(*driver_, "advance 3000");
    auto* c = dynamic_cast<level1::Rgamecontainer1*>(rt::partOf(g_->MainRefMc, "gamecontainer").get());
    EXPECT_TRUE(c) << "level 1 did not load";
    return c;
  }
  // A new run with these options (the earlier one ended first).
  void startRun(const app::Options& o) {
    stopRun();
    driver_ = std::make_unique<app::HeadlessDriver>(o);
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
