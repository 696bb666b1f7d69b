// Level 1's walkthrough scripts (tests/walkthrough/level1.txt in hard mode,
// tests/walkthrough/level1-medium.txt in medium mode) run through the
// headless driver as a person runs them: every command answers ok, the level
// reaches "cong" with its congratulation panel, and the record and the band
// file, decoded on their own, hold the completion.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless_driver.h"
#include "runtime/value/amf3.h"
#include "tests/support/headless_run.h"

namespace {

const std::string kWalkthroughs = std::string(DH_TEST_DATA_DIR) + "/../../walkthrough/";

class Level1WalkthroughTest : public HeadlessRunTest {
 protected:
  // Runs the script on the storage folder as it stands; every command must
  // answer ok and the level must be read on "cong" on the way.
  void playScript(const std::string& name, int leastCommands) {
    const std::string path = kWalkthroughs + name;
    std::ifstream script(path);
    ASSERT_TRUE(script) << "cannot read " << path;
    auto d = std::make_unique<app::HeadlessDriver>(options());
    int line = 0;
    int commands = 0;
    bool sawCong = false;
    for (std::string text; std::getline(script, text);) {
      ++line;
      const std::string answer = d->execute(text);
      if (answer.empty()) continue;  // a blank line or a comment
      ++commands;
      const json a = json::parse(answer);
      ASSERT_TRUE(a["ok"]) << name << " line " << line << ": " << text << "\n" << answer;
      if (a.value("currentLabel", "") == "cong") sawCong = true;
    }
    EXPECT_GT(commands, leastCommands);
    EXPECT_TRUE(sawCong) << "the script never read the level on \"cong\"";
    expectCompletion(*d);
  }

  // Where a script leaves the game: the level on "cong" with its
  // congratulation panel, and the completion in the record and the band.
  void expectCompletion(app::HeadlessDriver& d) {
    const json level = ask(d, "get MC1.#0.gamecontainer.gameMc");
    EXPECT_EQ(level["currentLabel"], "cong");
    EXPECT_TRUE(ask(d, "get MC1.#0.gamecontainer.gameMc.congUI.mcGameCong")["visible"]);

    // The record as written, decoded on its own.
    rt::ObjectRef record = readRecord();
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->get("completed").isObject());
    EXPECT_TRUE(record->get("completed").object()->getBool("Game1").value_or(false));
    EXPECT_EQ(record->get("LearderValue").toInt(), 1);
    const rt::ListRef opened = record->get("LevelOpenedArr").list();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->contains(rt::Value(std::int32_t{2})));
    const rt::ListRef waiting = record->get("RarrWaitingRemove").list();
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->contains(rt::Value(std::int32_t{2})));
    const rt::ListRef progress = record->get("PROGRESS_COUNT").list();
    ASSERT_TRUE(progress && progress->size() > 1);
    EXPECT_EQ(progress->at(1).toNumber(), 100);

    // The band file: level 1's saved game emptied.
    rt::amf3::DecodeResult band = rt::amf3::decode(fileBytes("File1to10.conf"), true);
    ASSERT_TRUE(band.ok) << band.error;
    ASSERT_TRUE(band.value.isObject());
    const rt::Value game1 = band.value.object()->get("Game1");
    ASSERT_TRUE(game1.isObject());
    EXPECT_TRUE(game1.object()->empty()) << "the level's saved game is emptied";
  }
};

TEST_F(Level1WalkthroughTest, TheHardModeScriptPlaysLevelOneToItsCompletion) {
  playScript("level1.txt", 400);
}

// No screen chooses the medium mode: the record of a first launch holds it
// (with its coins, the key that makes the start-up restore a record).
TEST_F(Level1WalkthroughTest, TheMediumModeScriptPlaysLevelOneToItsCompletion) {
  rt::ObjectRef record = rt::makeObject();
  record->set("tcoin", rt::Value(40));
  record->set("Hardmode", rt::Value(false));
  record->set("Mediummode", rt::Value(true));
  writeRecord(rt::Value(record));
  playScript("level1-medium.txt", 200);
}

}  // namespace
