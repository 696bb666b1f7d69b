// The cloud copy of the save record through the headless driver, with the
// game-services double on the virtual clock: the decision by completed
// levels, the creation of the saved game, copies that are no save record,
// an automatic save that never gets an answer, a save conflict and the
// choice pop-up's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/application.h"
#include "app/headless_driver.h"
#include "platform/services/service_doubles.h"
#include "platform/services/services.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/value/amf3.h"
#include "runtime/value/json.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
#include "tests/support/headless_run.h"
#include "tests/support/start_record.h"

namespace {

constexpr const char* kName = "brambleoutingsSaveFile";
constexpr const char* kPop = "SYNC_POPv.SYNC_POP";
constexpr int kLocalLevels = 5;

// The cloud copy of another device: its keys and their values.
std::string cloudCopy(int levels, bool withTcoin = true) {
  nlohmann::ordered_json j = {{"LearderValue", levels},
                          {"TotalHintCount", 920},
                          {"TotalGemCount", 12},
                          {"NewTotalHintCount", 920},
                          {"NewTotalSkipCount", 13},
                          {"NewTotalKeyCount", 14},
                          {"SessionNumber", 33},
                          {"LangPanelSaw", true}};
  if (withTcoin) j["tcoin"] = 930;
  return j.dump();
}
// The fields that the copy above restores, with their cloud values.
const std::vector<std::pair<std::string, double>> kCloudFields = {
    {"TotalHintCount", 920}, {"TotalGemCount", 12},    {"NewTotalHintCount", 920},
    {"NewTotalSkipCount", 13}, {"NewTotalKeyCount", 14}, {"SessionNumber", 33}};

class CloudSaveTest : public HeadlessRunTest {
 protected:
  // A player signed in on the device, recognised at the first "Title"; the
  // first automatic check that this starts is over when start returns.
  void start() {
    rt::ObjectRef record = shell::record::freshHolder();
    record->set("tcoin", rt::Value(std::int32_t{40}));
    test_support::settledPlayer(record);
    record->set("LearderValue", rt::Value(std::int32_t{kLocalLevels}));
    record->set("NewTotalHintCount", rt::Value(75.0));
    plat::Storage storage(storage_.string());
    ASSERT_TRUE(shell::record::write(storage, record));
    d = std::make_unique<app::HeadlessDriver>(options());
    ask(*d, "stub games signedin yes");
    ask(*d, "advance 9000");
    ASSERT_EQ(ask(*d, "get .")["currentLabel"], "Title");
    g = dynamic_cast<shell::GameShell*>(d->application()->mainTimeline());
    ASSERT_NE(g, nullptr);
    ask(*d, "advance 4000");
    ASSERT_TRUE(g->isConnectedToGames);
    ASSERT_FALSE(g->isSignInFailed);
    ASSERT_FALSE(g->LoadAndSave);
    doubles().clearCalls();
  }
  // Advances the clock frame by frame, as a tween's steps want it.
  // The account loses the saved game that the first check made.
  void emptyAccount() {
    d->application()->services().games().deleteSavedGame(kName);
    ask(*d, "advance 100");
    ASSERT_FALSE(doubles().savedGame(kName));
    doubles().clearCalls();
  }
  void stepBy(int ms) {
    for (int t = 0; t < ms; t += 50) ask(*d, "advance 50");
  }
  plat::ServiceDoubles& doubles() { return *d->application()->doubles(); }
  std::vector<std::string> gamesCalls() { return doubles().calls("games"); }
  int count(const std::string& call) {
    auto calls = gamesCalls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  bool popShown() { return g->SYNC_POP && g->SYNC_POP->visible(); }
  int popFrame() { return rt::pathAs<rt::MovieClip>(g->SYNC_POP.get(), "cloud_alert")->currentFrame(); }
  // "selectionLevel" with a level movie in the level layer.
  void loadLevel() {
    g->gotoAndStop("selectionLevel");
    auto layer = std::dynamic_pointer_cast<rt::Container>(rt::partOf(g, "MC1"));
    ASSERT_TRUE(layer);
    layer->addChild(std::make_shared<rt::MovieClip>());
  }
  rt::ObjectRef storedCloud() {
    auto stored = doubles().savedGame(kName);
    EXPECT_TRUE(stored);
    if (!stored) return nullptr;
    auto v = rt::json::parse(stored->data);
    EXPECT_TRUE(v && v->isObject()) << stored->data;
    return v ? v->object() : nullptr;
  }

  std::unique_ptr<app::HeadlessDriver> d;
  shell::GameShell* g = nullptr;
};

enum class Start { FirstCheck, AutoSave, PlayersLoad };
enum class Place { Title, Chapters, LevelSelection, LevelLoaded, LanguageScreen };
enum class Outcome { SilentRestore, Upload, PopUp1, PopUp2, Nothing };

struct DecisionRow {
  const char* name;
  int cloudLevels;
  Start start;
  Place place;
  Outcome outcome;
};

void PrintTo(const DecisionRow& row, std::ostream* os) { *os << row.name; }

class CloudDecisionTest : public CloudSaveTest, public ::testing::WithParamInterface<DecisionRow> {};

TEST_P(CloudDecisionTest, DecidesByCompletedLevels) {
  const DecisionRow& row = GetParam();
  start();
  doubles().putSavedGame(kName, cloudCopy(row.cloudLevels), "old");
  if (row.place == Place::Chapters) g->gotoAndStop("chapterselects");
  if (row.place == Place::LevelSelection) g->gotoAndStop("selectionLevel");
  if (row.place == Place::LanguageScreen) g->gotoAndStop("LangBg");
  if (row.place == Place::LevelLoaded) loadLevel();
  const rt::Bytes fileBefore = fileBytes("duskhollow.conf");
  switch (row.start) {
    case Start::FirstCheck:
      g->isAutoCheck = true;
      g->CheckNetBeforeAutoSave();
      break;
    case Start::AutoSave: g->CheckNetBeforeSave(); break;
    case Start::PlayersLoad: {
      rt::Event press("click");
      g->CheckSnapShots(press);
      break;
    }
  }
  ask(*d, "advance 500");
  EXPECT_FALSE(g->isAutoCheck);
  EXPECT_FALSE(g->LoadAndSave);
  const bool uploaded = count(std::string("games.saveSavedGame ") + kName) > 0;
  const bool restored = g->LearderValue == row.cloudLevels && row.cloudLevels != kLocalLevels;
  switch (row.outcome) {
    case Outcome::Upload: {
      EXPECT_TRUE(uploaded);
      rt::ObjectRef cloud = storedCloud();
      ASSERT_TRUE(cloud);
      EXPECT_EQ(cloud->find("LearderValue")->toNumber(), kLocalLevels);
      EXPECT_EQ(doubles().savedGame(kName)->description, "Saved game of 1000");
      EXPECT_FALSE(popShown());
      EXPECT_EQ(g->LearderValue, kLocalLevels);
      break;
    }
    case Outcome::SilentRestore: {
      EXPECT_FALSE(uploaded);
      EXPECT_FALSE(popShown());
      EXPECT_EQ(g->LearderValue, row.cloudLevels);
      for (const auto& [name, value] : kCloudFields) EXPECT_EQ(field(*d, name), value) << name;
      EXPECT_EQ(readRecord()->find("LearderValue")->toNumber(), row.cloudLevels);
      break;
    }
    case Outcome::PopUp1:
    case Outcome::PopUp2: {
      EXPECT_FALSE(uploaded);
      ASSERT_TRUE(popShown());
      EXPECT_EQ(popFrame(), row.outcome == Outcome::PopUp1 ? 1 : 2);
      EXPECT_TRUE(g->sync_var);
      EXPECT_EQ(ask(*d, std::string("get ") + kPop + ".lvl_count")["text"], std::to_string(row.cloudLevels));
      EXPECT_EQ(ask(*d, std::string("get ") + kPop + ".lvl_count_local")["text"], std::to_string(kLocalLevels));
      EXPECT_EQ(ask(*d, std::string("get ") + kPop + ".hint_count")["text"], "920");
      EXPECT_EQ(ask(*d, std::string("get ") + kPop + ".hint_count_local")["text"], "75");
      EXPECT_FALSE(restored);
      EXPECT_EQ(fileBytes("duskhollow.conf"), fileBefore);
      break;
    }
    case Outcome::Nothing:
      EXPECT_FALSE(uploaded);
      EXPECT_FALSE(popShown());
      EXPECT_FALSE(restored);
      EXPECT_EQ(fileBytes("duskhollow.conf"), fileBefore);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CloudDecisionTest,
    ::testing::Values(DecisionRow{"FirstCheckBehind", 3, Start::FirstCheck, Place::Title, Outcome::Upload},
                      DecisionRow{"FirstCheckEqual", 5, Start::FirstCheck, Place::Title, Outcome::Upload},
                      DecisionRow{"FirstCheckAhead", 7, Start::FirstCheck, Place::Title, Outcome::SilentRestore},
                      DecisionRow{"FirstCheckAheadInLevel", 7, Start::FirstCheck, Place::LevelLoaded,
                                  Outcome::SilentRestore},
                      DecisionRow{"AutoSaveBehind", 3, Start::AutoSave, Place::Title, Outcome::Upload},
                      DecisionRow{"AutoSaveEqual", 5, Start::AutoSave, Place::Title, Outcome::Upload},
                      DecisionRow{"AutoSaveAhead", 7, Start::AutoSave, Place::Title, Outcome::PopUp2},
                      DecisionRow{"AutoSaveAheadOnChapters", 7, Start::AutoSave, Place::Chapters, Outcome::PopUp2},
                      DecisionRow{"AutoSaveAheadOnLevelSelection", 7, Start::AutoSave, Place::LevelSelection,
                                  Outcome::PopUp2},
                      DecisionRow{"AutoSaveAheadInLevel", 7, Start::AutoSave, Place::LevelLoaded, Outcome::Nothing},
                      DecisionRow{"AutoSaveAheadOnLanguageScreen", 7, Start::AutoSave, Place::LanguageScreen,
                                  Outcome::Nothing},
                      DecisionRow{"PlayersLoadEqual", 5, Start::PlayersLoad, Place::Title, Outcome::PopUp1},
                      DecisionRow{"PlayersLoadBehind", 3, Start::PlayersLoad, Place::Title, Outcome::PopUp1},
                      DecisionRow{"PlayersLoadInLevel", 7, Start::PlayersLoad, Place::LevelLoaded,
                                  Outcome::Nothing}),
    [](const ::testing::TestParamInfo<DecisionRow>& info) { return std::string(info.param.name); });

TEST_F(CloudSaveTest, TheChoicePopUpShowsOnceUntilThePlayersLoadReArmsIt) {
  start();
  doubles().putSavedGame(kName, cloudCopy(7));
  g->CheckNetBeforeSave();
  ask(*d, "advance 500");
  ASSERT_TRUE(popShown());
  ask(*d, std::string("click ") + kPop + ".btnClose");
  EXPECT_FALSE(popShown());
  EXPECT_TRUE(g->sync_var);
  g->CheckNetBeforeSave();
  ask(*d, "advance 500");
  EXPECT_FALSE(popShown());
  rt::Event press("click");
  g->CheckSnapShots(press);
  ask(*d, "advance 500");
  EXPECT_TRUE(popShown());
}

// An account without a saved game gets one named as the game names it,
// holding the record as JSON text from the first byte; 200 ms later the
// record is uploaded again with its description.
TEST_F(CloudSaveTest, AnEmptyAccountGetsTheSavedGameWithTheRecord) {
  start();
  // The first check made one; the account loses it.
  EXPECT_EQ(doubles().savedGame(kName)->description, "Saved game of 1000");
  d->application()->services().games().deleteSavedGame(kName);
  ask(*d, "advance 100");
  ASSERT_FALSE(doubles().savedGame(kName));
  doubles().clearCalls();
  g->CheckNetBeforeSave();
  ask(*d, "advance 50");
  EXPECT_EQ(count(std::string("games.createSavedGame ") + kName), 1);
  ASSERT_TRUE(doubles().savedGame(kName));
  const std::string first = doubles().savedGame(kName)->data;
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), '{');  // no byte-order mark, no framing
  EXPECT_EQ(doubles().savedGame(kName)->description, "");
  const int savesBefore = count(std::string("games.saveSavedGame ") + kName);
  ask(*d, "advance 200");
  EXPECT_EQ(count(std::string("games.saveSavedGame ") + kName), savesBefore + 1);
  EXPECT_EQ(doubles().savedGame(kName)->description, "Saved game of 1000");
  rt::ObjectRef cloud = storedCloud();
  ASSERT_TRUE(cloud);
  EXPECT_EQ(cloud->find("LearderValue")->toNumber(), kLocalLevels);
  EXPECT_EQ(cloud->find("NewTotalHintCount")->toNumber(), 75);
  EXPECT_TRUE(cloud->has("tcoin"));
  EXPECT_FALSE(g->LoadAndSave);
}

// A copy nested deeper than the record's encoder writes is refused as well.
TEST(CloudRecordCheck, ACopyTooDeepToWriteBackIsNoRecord) {
  rt::ObjectRef copy = rt::makeObject();
  copy->set("tcoin", rt::Value(1));
  rt::ListRef inner = rt::makeList();
  copy->set("x", rt::Value(inner));
  for (int depth = 0; depth < rt::amf3::kMaxDepth + 1; ++depth) {
    rt::ListRef next = rt::makeList();
    inner->push(rt::Value(next));
    inner = next;
  }
  rt::log::Capture log;
  EXPECT_FALSE(shell::CloudSavePart::isWholeRecord(copy, "test"));
  EXPECT_TRUE(log.contains("cannot be written as the save record")) << log.text();
  copy->set("x", rt::Value(1));
  EXPECT_TRUE(shell::CloudSavePart::isWholeRecord(copy, "test"));
}

struct ForeignCopy {
  const char* name;
  std::string data;
  const char* logged;
};

// Copies that are no save record of this game change neither the fields nor
// the local file, even after the next write of the record.
TEST_F(CloudSaveTest, ACopyThatIsNoRecordLeavesTheLocalRecordUntouched) {
  const std::vector<ForeignCopy> copies = {{"no tcoin", cloudCopy(9, false), "no tcoin"},
                                           {"empty", "", "empty"},
                                           {"not JSON", "{\"LearderValue\": 9,", "not a JSON object"}};
  for (const ForeignCopy& copy : copies) {
    SCOPED_TRACE(copy.name);
    start();
    doubles().putSavedGame(kName, copy.data);
    g->MainStorage();
    const rt::Bytes before = fileBytes("duskhollow.conf");
    rt::log::Capture log;
    g->isAutoCheck = true;
    g->CheckNetBeforeAutoSave();
    ask(*d, "advance 500");
    g->MainStorage();
    EXPECT_EQ(fileBytes("duskhollow.conf"), before);
    EXPECT_EQ(g->LearderValue, kLocalLevels);
    EXPECT_EQ(field(*d, "NewTotalHintCount"), 75);
    EXPECT_TRUE(log.contains(copy.logged)) << log.text();
    d.reset();
    TearDown();
    SetUp();
  }
}

// The cloud choice refuses a copy without tcoin in the same way.
TEST_F(CloudSaveTest, TakingACloudCopyWithoutTcoinKeepsTheLocalRecord) {
  start();
  doubles().putSavedGame(kName, cloudCopy(9, false));
  rt::Event press("click");
  g->CheckSnapShots(press);
  ask(*d, "advance 500");
  ASSERT_TRUE(popShown());
  g->MainStorage();
  const rt::Bytes before = fileBytes("duskhollow.conf");
  ask(*d, std::string("click ") + kPop + ".LoadcloudSave");
  ask(*d, std::string("click ") + kPop + ".alert.yes");
  g->MainStorage();
  EXPECT_EQ(fileBytes("duskhollow.conf"), before);
  EXPECT_EQ(g->LearderValue, kLocalLevels);
}

struct StuckRow {
  const char* name;
  const char* stub;  // "" for none
  bool storedGame;
  std::string data;
};

// An automatic save that gets no decision is given up when the saving
// toast's time limit passes; an answer that comes later changes nothing, and
// the next save point saves again.
TEST_F(CloudSaveTest, AnUnansweredAutomaticSaveIsGivenUpAfterTheToastsLimit) {
  const std::vector<StuckRow> rows = {{"create fails", "create fail", false, ""},
                                      {"open fails", "open fail", true, cloudCopy(3)},
                                      {"listing never answers", "savedgames no", false, ""},
                                      {"copy does not parse", "", true, "not json"}};
  for (const StuckRow& row : rows) {
    SCOPED_TRACE(row.name);
    start();
    if (row.storedGame) doubles().putSavedGame(kName, row.data);
    else emptyAccount();
    if (*row.stub) ask(*d, std::string("stub games ") + row.stub);
    g->CheckNetBeforeSave();
    ask(*d, "advance 500");
    EXPECT_TRUE(g->LoadAndSave);
    ask(*d, "advance 8400");
    EXPECT_TRUE(g->LoadAndSave);
    ask(*d, "advance 200");  // 9000 ms after the save began
    EXPECT_FALSE(g->LoadAndSave);
    // The late answers.
    doubles().clearCalls();
    plat::GameServices& games = d->application()->services().games();
    games.onSavedGamesListed.emit({});
    games.onSavedGameOpened.emit(std::make_shared<plat::SavedGame>(kName, "", cloudCopy(9), 1, 0));
    ask(*d, "advance 500");
    EXPECT_TRUE(gamesCalls().empty());
    EXPECT_EQ(g->LearderValue, kLocalLevels);
    EXPECT_FALSE(popShown());
    // The next save point tries again.
    ask(*d, "stub games savedgames yes");
    g->CheckNetBeforeSave();
    ask(*d, "advance 500");
    EXPECT_GE(count("games.listSavedGames reload"), 1);
    d.reset();
    TearDown();
    SetUp();
  }
}

TEST_F(CloudSaveTest, ASaveConflictIsLoggedAndClearsTheFlag) {
  start();
  doubles().putSavedGame(kName, cloudCopy(3));
  ask(*d, "stub games save conflict");
  rt::log::Capture log;
  g->CheckNetBeforeSave();
  ask(*d, "advance 500");
  EXPECT_GE(count(std::string("games.saveSavedGame ") + kName), 1);
  EXPECT_FALSE(g->LoadAndSave);
  EXPECT_TRUE(log.contains("newer cloud copy")) << log.text();
  EXPECT_EQ(storedCloud()->find("LearderValue")->toNumber(), 3);  // the cloud copy stays
}

TEST_F(CloudSaveTest, TakingTheCloudCopyRestoresEveryFieldAndTheFile) {
  start();
  doubles().putSavedGame(kName, cloudCopy(7));
  g->CheckNetBeforeSave();
  ask(*d, "advance 500");
  ASSERT_TRUE(popShown());
  ask(*d, std::string("screenshot ") + (storage_ / "choice.png").string());
  const std::string pop = kPop;
  // Choosing, then no: nothing changes; the local button asks frame 1.
  ask(*d, "click " + pop + ".LoadcloudSave");
  EXPECT_TRUE(ask(*d, "get " + pop + ".alert")["visible"]);
  EXPECT_EQ(ask(*d, "get " + pop + ".alert.sure_txt")["currentFrame"], 2);
  EXPECT_EQ(g->CloudOrLocal, 2u);
  ask(*d, "click " + pop + ".alert.no");
  EXPECT_EQ(g->CloudOrLocal, 0u);
  EXPECT_FALSE(ask(*d, "get " + pop + ".alert")["visible"]);
  EXPECT_TRUE(popShown());
  ask(*d, "click " + pop + ".LoadlocalSave");
  EXPECT_EQ(ask(*d, "get " + pop + ".alert.sure_txt")["currentFrame"], 1);
  ask(*d, "click " + pop + ".alert.no");
  // Take the cloud copy.
  ask(*d, "click " + pop + ".LoadcloudSave");
  ask(*d, "click " + pop + ".alert.yes");
  EXPECT_FALSE(popShown());
  EXPECT_EQ(g->CloudOrLocal, 0u);
  EXPECT_EQ(g->LearderValue, 7);
  for (const auto& [name, value] : kCloudFields) EXPECT_EQ(field(*d, name), value) << name;
  rt::ObjectRef file = readRecord();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->find("LearderValue")->toNumber(), 7);
  for (const auto& [name, value] : kCloudFields) EXPECT_EQ(file->find(name)->toNumber(), value) << name;
  // The restore notice: in at y 80, out 1800 ms after arriving.
  stepBy(600);
  EXPECT_EQ(ask(*d, "get RS_POP")["y"], 80);
  stepBy(1700);
  EXPECT_EQ(ask(*d, "get RS_POP")["y"], 80);
  stepBy(700);
  EXPECT_EQ(ask(*d, "get RS_POP")["y"], -120);
  EXPECT_EQ(count(std::string("games.saveSavedGame ") + kName), 0);
}

TEST_F(CloudSaveTest, KeepingTheLocalCopyUploadsIt) {
  start();
  doubles().putSavedGame(kName, cloudCopy(7));
  g->CheckNetBeforeSave();
  ask(*d, "advance 500");
  ASSERT_TRUE(popShown());
  const rt::Bytes before = fileBytes("duskhollow.conf");
  ask(*d, std::string("click ") + kPop + ".LoadlocalSave");
  ask(*d, std::string("click ") + kPop + ".alert.yes");
  ask(*d, "advance 500");
  EXPECT_FALSE(popShown());
  EXPECT_EQ(count(std::string("games.saveSavedGame ") + kName), 1);
  EXPECT_EQ(storedCloud()->find("LearderValue")->toNumber(), kLocalLevels);
  EXPECT_EQ(g->LearderValue, kLocalLevels);
  EXPECT_EQ(fileBytes("duskhollow.conf"), before);
  // Its buttons are unwired after the choice.
  g->SYNC_POP->setVisible(true);
  ask(*d, std::string("click ") + kPop + ".LoadcloudSave");
  EXPECT_EQ(g->CloudOrLocal, 0u);
}

// The saving toast without an answer: gone 9000 ms after the cloud work began.
TEST_F(CloudSaveTest, TheSavingToastGoesAfterItsTimeLimit) {
  start();
  emptyAccount();
  ask(*d, "stub games create fail");
  g->CheckNetBeforeSave();
  stepBy(700);
  EXPECT_TRUE(ask(*d, "get saveMc")["visible"]);
  EXPECT_EQ(ask(*d, "get saveMc")["x"], 40);
  stepBy(8400);
  EXPECT_EQ(ask(*d, "get saveMc")["x"], -100);
  EXPECT_FALSE(ask(*d, "get saveMc")["visible"]);
}

// A save point during a probe joins it: one report of network, one save.
TEST_F(CloudSaveTest, ASavePointDuringAProbeJoinsIt) {
  start();
  ask(*d, "stub net status down");
  g->CheckNetBeforeSave();
  ask(*d, "advance 1000");
  g->CheckNetBeforeSave();
  ask(*d, "advance 2100");  // the probe's 3000 ms are over
  EXPECT_EQ(count("games.listSavedGames reload"), 0);
  EXPECT_FALSE(g->LoadAndSave);
  ask(*d, "stub net status up");
  g->CheckNetBeforeSave();
  ask(*d, "advance 500");
  EXPECT_EQ(count("games.listSavedGames reload"), 1);
}

}  // namespace

namespace {

// A nested list `depth` deep, as JSON text.
std::string deepList(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct HostileCopy {
  const char* name;
  std::string data;
  bool taken;  // the first check takes it over (its checked level count is ahead)
  // Keys the local file holds afterwards, with their values (decoded from
  // the file itself).
  std::vector<std::pair<std::string, double>> numbers;
  std::vector<std::string> absent;  // keys the file must not hold
};

// Hostile copies at the first automatic check: only keys of the record that
// keep to their type and range reach it, a key the copy lacks keeps its local
// value, and whatever is taken, the record as it was is kept aside first.
TEST_F(CloudSaveTest, HostileCopiesReachTheRecordOnlyThroughTheKeyTable) {
  std::string bigList = "[0";
  for (int i = 1; i < 2000000; ++i) bigList += ",0";
  bigList += "]";
  const std::string megabyteKey(1024 * 1024, 'k');
  const std::vector<HostileCopy> copies = {
      {"only tcoin, a count past the game and a deep list",
       "{\"tcoin\":930,\"LearderValue\":99,\"x\":" + deepList(200) + "}",
       false,
       {{"tcoin", 40}, {"LearderValue", kLocalLevels}, {"NewTotalHintCount", 75}},
       {"x"}},
      {"huge numbers",
       "{\"tcoin\":1e308,\"LearderValue\":1e308,\"SessionNumber\":1e308,\"NewTotalHintCount\":1e308}",
       false,
       {{"tcoin", 40}, {"LearderValue", kLocalLevels}, {"NewTotalHintCount", 75}},
       {}},
      {"5 MB", "{\"tcoin\":930,\"LearderValue\":9,\"nameStr\":\"" + std::string(5 * 1024 * 1024, 'n') + "\"}",
       false,
       {{"tcoin", 40}, {"LearderValue", kLocalLevels}},
       {}},
      {"deeper than a record", "{\"tcoin\":930,\"LearderValue\":9,\"completed\":" + deepList(300) + "}", false,
       {{"tcoin", 40}, {"LearderValue", kLocalLevels}},
       {}},
      {"a level count as text past the game", "{\"tcoin\":930,\"LearderValue\":\"999\"}", false,
       {{"tcoin", 40}, {"LearderValue", kLocalLevels}},
       {}},
      {"wrong types",
       "{\"tcoin\":930,\"LearderValue\":9,\"NewTotalHintCount\":\"lots\",\"LangPanelSaw\":\"yes\","
       "\"PlayingLevel\":{\"a\":1},\"SessionNumber\":-3,\"TotalGemCount\":2.5}",
       true,
       {{"tcoin", 930}, {"LearderValue", 9}, {"NewTotalHintCount", 75}, {"TotalGemCount", 2.5}},
       {}},
      {"missing keys", "{\"tcoin\":930,\"LearderValue\":9}", true,
       {{"tcoin", 930}, {"LearderValue", 9}, {"NewTotalHintCount", 75}},
       {}},
      {"keys of no record", "{\"tcoin\":930,\"LearderValue\":9,\"na\\u0000me\":1,\"" + megabyteKey + "\":1}", true,
       {{"tcoin", 930}, {"LearderValue", 9}},
       {std::string("na\0me", 5), megabyteKey}},
      {"a list of two million items", "{\"tcoin\":930,\"LearderValue\":9,\"PlayingLevel\":" + bigList + "}", true,
       {{"tcoin", 930}, {"LearderValue", 9}},
       {}},
  };
  for (const HostileCopy& copy : copies) {
    SCOPED_TRACE(copy.name);
    start();
    g->MainStorage();
    const rt::ObjectRef before = readRecord();
    ASSERT_TRUE(before);
    doubles().putSavedGame(kName, copy.data);
    g->isAutoCheck = true;
    g->CheckNetBeforeAutoSave();
    ask(*d, "advance 500");
    g->MainStorage();
    rt::ObjectRef after = readRecord();
    ASSERT_TRUE(after);
    for (const auto& [key, value] : copy.numbers) {
      const rt::Value* v = after->find(key);
      ASSERT_TRUE(v) << key;
      EXPECT_EQ(v->toNumber(), value) << key;
    }
    for (const std::string& key : copy.absent) EXPECT_FALSE(after->has(key)) << key.substr(0, 20);
    // No key of the local record is lost, whatever the copy lacks.
    for (const std::string& key : before->keys()) EXPECT_TRUE(after->has(key)) << key;
    if (rt::ListRef playing = after->getList("PlayingLevel")) {
      EXPECT_LT(playing->size(), 100u);
    }
    const bool keptAside = std::filesystem::exists(storage_ / shell::record::kBeforeCopyName);
    EXPECT_EQ(keptAside, copy.taken);
    if (keptAside) {
      rt::amf3::DecodeResult aside = rt::amf3::decode(fileBytes(shell::record::kBeforeCopyName));
      ASSERT_TRUE(aside.ok && aside.value.isObject()) << aside.error;
      EXPECT_EQ(aside.value.object()->get("LearderValue").toNumber(), kLocalLevels);
      EXPECT_EQ(aside.value.object()->get("tcoin").toNumber(), 40);
    }
    d.reset();
    TearDown();
    SetUp();
  }
}

// Only the newest record before a copy is kept aside.
TEST_F(CloudSaveTest, OnlyTheNewestRecordBeforeACopyIsKeptAside) {
  start();
  for (int levels : {7, 9}) {
    doubles().putSavedGame(kName, cloudCopy(levels));
    g->isAutoCheck = true;
    g->CheckNetBeforeAutoSave();
    ask(*d, "advance 500");
    ASSERT_EQ(g->LearderValue, levels);
  }
  rt::amf3::DecodeResult aside = rt::amf3::decode(fileBytes(shell::record::kBeforeCopyName));
  ASSERT_TRUE(aside.ok && aside.value.isObject()) << aside.error;
  EXPECT_EQ(aside.value.object()->get("LearderValue").toNumber(), 7);
  std::size_t kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(storage_))
    if (entry.path().filename().string().rfind("duskhollow.conf.before-cloud", 0) == 0) ++kept;
  EXPECT_EQ(kept, 1u);
}

}  // namespace
