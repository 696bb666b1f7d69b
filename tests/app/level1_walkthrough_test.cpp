// Level 1's walkthrough script (tests/walkthrough/level1.txt) run through the
// headless driver on an empty storage folder, as a person runs it: every
// command answers ok, the level reaches "cong" with its congratulation panel,
// and the record and the band file, decoded on their own, hold the
// completion.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless_driver.h"
#include "runtime/value/amf3.h"
#include "tests/support/headless_run.h"

namespace {

const std::string kScript = std::string(DH_TEST_DATA_DIR) + "/../../walkthrough/level1.txt";

class Level1WalkthroughTest : public HeadlessRunTest {};

TEST_F(Level1WalkthroughTest, TheHardModeScriptPlaysLevelOneToItsCompletion) {
  std::ifstream script(kScript);
  ASSERT_TRUE(script) << "cannot read " << kScript;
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
    ASSERT_TRUE(a["ok"]) << "line " << line << ": " << text << "\n" << answer;
    if (a.value("currentLabel", "") == "cong") sawCong = true;
  }
  EXPECT_GT(commands, 400);
  EXPECT_TRUE(sawCong) << "the script never read the level on \"cong\"";

  // Where the script leaves the game: the level on "cong" and its
  // congratulation panel shown.
  const json level = ask(*d, "get MC1.#0.gamecontainer.gameMc");
  EXPECT_EQ(level["currentLabel"], "cong");
  EXPECT_TRUE(ask(*d, "get MC1.#0.gamecontainer.gameMc.congUI.mcGameCong")["visible"]);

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

}  // namespace
