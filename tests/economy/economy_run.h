// A headless run of the game that starts on the title screen from a record
// of the test's choice, with level 1 placed in play when a test asks, and
// the help panels' answers and what they logged at hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/display_paths.h"
#include "runtime/core/callback.h"
#include "runtime/display/container.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/save_record.h"
#include "support/fake_level.h"
#include "support/level_run.h"
#include "tests/support/start_record.h"

namespace economy_test {

class EconomyRunTest : public test_support::LevelRunTest {
 protected:
  using Keys = std::vector<std::pair<std::string, rt::Value>>;

  // The keys of the record the run starts from (a player who chose a
  // language, so the start-up ends on "Title").
  virtual Keys recordKeys() const { return {}; }

  void prepareStorage() override {
    rt::ObjectRef record = shell::record::freshHolder();
    record->set("tcoin", rt::Value(std::int32_t{40}));
    test_support::settledPlayer(record);
    record->set("ArrayChecked1", rt::Value(true));
    for (const auto& [key, value] : recordKeys()) record->set(key, value);
    for (const auto& [key, value] : restartKeys_) record->set(key, value);
    plat::Storage storage(storage_.string());
    ASSERT_TRUE(shell::record::write(storage, record));
  }

  // A new run from a new record with these keys on top.
  void restartWith(Keys keys) {
    restartKeys_ = std::move(keys);
    stopRun();
    std::filesystem::remove(storage_ / "duskhollow.conf");
    prepareStorage();
    startRun(options());
  }

  // Level 1 placed, handed over and standing on its play label.
  void placeLevelInPlay() {
    level_ = test_support::PlacedLevel::place(*driver_->application(), *g_, 1, "DE_1", std::nullopt,
                                              rt::makeObject());
    ASSERT_TRUE(level_.container) << level_.error.value_or("");
    ASSERT_TRUE(level_.container->getAccess(*g_, rt::makeObject(), g_->Language, 1));
    level_.container->gameMc->gotoAndStop(std::string("game"));
    ask(*driver_, "advance 100");
    ASSERT_TRUE(level_.container->inPlay());
  }

  // A level that notes what is asked of it, placed in the level layer as a
  // level movie's container (out of play: it has no timeline).
  std::shared_ptr<test_support::FakeLevel> placeFakeLevel() {
    // The frame that shows the level layer, as for level 1.
    if (g_->currentFrame() != test_support::PlacedLevel::kLevelLayerFrame)
      g_->gotoAndStop(test_support::PlacedLevel::kLevelLayerFrame);
    auto layer = rt::pathAs<rt::Container>(&*g_, "MC1");
    EXPECT_TRUE(layer);
    auto root = std::make_shared<rt::MovieClip>();
    auto fake = std::make_shared<test_support::FakeLevel>();
    fake->setName("gamecontainer");
    root->addChild(fake);
    if (layer) layer->addChild(root);
    g_->MainRefMc = root;
    return fake;
  }

  // An answer function that notes each answer.
  rt::Callback<bool> answer() {
    return rt::Callback<bool>::anonymous([this](bool given) { answers.push_back(given); });
  }

  json get(const std::string& path) { return ask(*driver_, "get " + path); }
  // The driver's path of a child of the running level's play HUD.
  std::string hud(const std::string& child) {
    auto object = rt::pathOf(level_.container->mcGamePlayUI, child);
    EXPECT_TRUE(object) << child;
    return object ? app::pathOf(*object) : std::string("-");
  }
  int frameOf(const std::string& path) { return get(path)["currentFrame"]; }
  bool visible(const std::string& path) { return get(path)["visible"]; }
  std::vector<std::string> analytics() {
    std::vector<std::string> lines;
    const json answer = ask(*driver_, "calls analytics");
    for (const json& line : answer["calls"]) lines.push_back(line.get<std::string>());
    return lines;
  }
  int countCalls(const std::string& part) {
    int n = 0;
    for (const std::string& line : analytics()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  std::vector<bool> answers;

 private:
  Keys restartKeys_;
};

}  // namespace economy_test
