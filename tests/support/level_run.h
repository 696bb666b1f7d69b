// A headless run of the game started in each test (on a fresh storage
// folder, HeadlessRunTest) and walked to the end of its start-up, for tests
// that place a level in it (PlacedLevel) or reach one by its road. A test
// that needs a record or data of its own before the run starts overrides
// prepareStorage, or starts the run again with other options.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "platform/storage/storage.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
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
  // Commands for the new run before its start-up walks (stubs of the doubles).
  virtual void beforeStartUp(app::HeadlessDriver&) {}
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

  // A saved game standing in `room` (hard mode, the intro seen, the task
  // list introduced), with these counters.
  static rt::ObjectRef savedGame(const char* room,
                                 std::initializer_list<std::pair<const char*, std::int32_t>> counters = {}) {
    rt::ObjectRef state = rt::makeObject();
    state->set("saved", rt::Value("saved"));
    state->set("labelname", rt::Value(room));
    state->set("_Hardmode", rt::Value(true));
    state->set("puzzle91", rt::Value(std::int32_t{9}));
    state->set("task1", rt::Value(std::int32_t{1}));
    for (const auto& [key, value] : counters) state->set(key, rt::Value(value));
    return state;
  }
  // A sheet whose text of each key in column 1 is the key itself.
  static rt::ObjectRef keySheet(const std::vector<std::string>& keys) {
    rt::ObjectRef s = rt::makeObject();
    for (const std::string& key : keys) s->set(key, rt::Value(rt::makeList({rt::Value(key), rt::Value(key)})));
    return s;
  }
  // The level movie `text` placed (the one placed before taken off) with the
  // game `state`, handed over and in play from "game", effects on, its texts
  // from `sheet` in column 1.
  level1::Rgamecontainer1& playFixture(const std::string& name, const std::string& text, rt::ObjectRef state,
                                       rt::ObjectRef sheet) {
    if (level_.root)
      if (auto layer = level_.root->parent()) layer->removeChild(level_.root.get());
    level_ = PlacedLevel::place(*driver_->application(), *g_, 1, name, text, state);
    EXPECT_FALSE(level_.error) << *level_.error;
    level1::Rgamecontainer1& c = *level_.container;
    g_->effctsound = true;
    EXPECT_TRUE(c.getAccess(*g_, rt::makeObject(), g_->Language, 1));
    c.gameMc->gotoAndStop(std::string("game"));
    c.csvDatafinal = std::move(sheet);
    c.col = 1;
    return c;
  }

  // The placed level, its timeline's parts by path, a text field's text
  // ("<none>" without one), and a press through the driver on a part of its
  // timeline.
  level1::Rgamecontainer1& c() { return *level_.container; }
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> at(const std::string& path) {
    return rt::pathAs<T>(c().gameMc, path);
  }
  std::string textAt(const std::string& path) {
    auto t = at<rt::TextField>(path);
    return t ? t->text() : "<none>";
  }
  void press(const std::string& path) {
    EXPECT_TRUE(ask(*driver_, "press MC1.#0.gamecontainer.gameMc." + path)["ok"]);
  }

  std::unique_ptr<app::HeadlessDriver> driver_;
  std::shared_ptr<shell::GameShell> g_;
  PlacedLevel level_;
};

}  // namespace test_support
