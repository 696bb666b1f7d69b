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
#include "platform/sound/sound_system.h"
#include "platform/storage/storage.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "runtime/value/amf3.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
#include "support/placed_level.h"
#include "tests/support/headless_run.h"
#include "tests/support/start_record.h"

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

  // For prepareStorage: a record with 40 coins whose player has seen the
  // language panel, and level 1's saved game in its band file when given.
  void writeStartRecord(const rt::ObjectRef& game1 = nullptr) {
    ASSERT_TRUE(test_support::writeSettledRecord(storage_.string()));
    if (!game1) return;
    plat::Storage storage(storage_.string());
    rt::ObjectRef band = rt::makeObject();
    band->set("Game1", rt::Value(game1));
    ASSERT_TRUE(storage.write("File1to10.conf", rt::amf3::encode(rt::Value(band))).ok());
  }
  // Level 1 from the title screen, as a player reaches it: a saved game
  // goes on in play at once. Returns within 50 ms of the first room's entry.
  level1::Rgamecontainer1* playLevel1ToARoom() {
    if (g_->currentLabel() == "Title") ask(*driver_, "click game_select1.game_select.game1.levelse1");
    ask(*driver_, "click mMc2.levePanel.TotalLevel.L1");
    for (int step = 0; step < 200; ++step) {
      auto* c = dynamic_cast<level1::Rgamecontainer1*>(rt::partOf(g_->MainRefMc, "gamecontainer").get());
      if (c && c->gameMc && c->gameMc->currentLabel().starts_with("main")) return c;
      ask(*driver_, "advance 50");
    }
    ADD_FAILURE() << "level 1 did not reach a room";
    return nullptr;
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
  // A sheet whose text of each key, in column 1, is the key itself.
  static rt::ObjectRef keySheet(const std::vector<std::string>& keys) {
    rt::ObjectRef s = rt::makeObject();
    for (const std::string& key : keys) s->set(key, rt::Value(rt::makeList({rt::Value(key), rt::Value(key)})));
    return s;
  }
  // The fixture movie of a level 1 container placed (in place of the one
  // placed before) with its progress object `state`, handed over and in play
  // on "game", which leads on to the resume label; its sheet `sheet` read in
  // column 1; effects, voice and music on.
  level1::Rgamecontainer1& playFixture(const std::string& name, const std::string& text, rt::ObjectRef state,
                                       rt::ObjectRef sheet) {
    if (level_.root)
      if (auto layer = level_.root->parent()) layer->removeChild(level_.root.get());
    level_ = PlacedLevel::place(*driver_->application(), *g_, 1, name, text, state);
    EXPECT_FALSE(level_.error) << *level_.error;
    level1::Rgamecontainer1& c = *level_.container;
    g_->effctsound = true;
    g_->voicesound = true;
    g_->bgsoundon = true;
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
  // The sounds started since the mark, by name.
  static std::size_t soundMark() { return shell::Environment::current().sound->records().size(); }
  static std::vector<std::string> soundsSince(std::size_t mark) {
    std::vector<std::string> names;
    const auto& records = shell::Environment::current().sound->records();
    for (std::size_t i = mark; i < records.size(); ++i) names.push_back(records[i].name);
    return names;
  }

  std::unique_ptr<app::HeadlessDriver> driver_;
  std::shared_ptr<shell::GameShell> g_;
  PlacedLevel level_;
};

}  // namespace test_support
