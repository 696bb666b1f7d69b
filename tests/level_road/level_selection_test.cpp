// The level selection screen through the headless driver: the slot states
// of restored records, the pages per chapter and their memory, the unlock
// lists over repeated visits, locked and open slot presses, the screen
// without a chosen chapter, the home button, the side buttons' row and the
// drawn screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/headless_driver.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/storage/storage.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
#include "tests/support/headless_run.h"
#include "tests/support/start_record.h"

namespace {

constexpr const char* kGrid = "mMc2.levePanel.TotalLevel";
constexpr const char* kTiles = "game_select1.game_select";

rt::ListRef listOf(std::initializer_list<int> levels) {
  rt::ListRef list = rt::makeList();
  for (int n : levels) list->push(rt::Value(std::int32_t{n}));
  return list;
}

class LevelSelectionTest : public HeadlessRunTest {
 protected:
  using Keys = std::vector<std::pair<std::string, rt::Value>>;

  // A record of a player who confirmed a language, so the walk ends on
  // "Title"; more keys on top.
  void writeTitleRecord(const Keys& keys = {}) const {
    rt::ObjectRef record = shell::record::freshHolder();
    record->set("tcoin", rt::Value(std::int32_t{40}));
    test_support::settledPlayer(record);
    record->set("ArrayChecked1", rt::Value(true));
    for (const auto& [key, value] : keys) record->set(key, value);
    plat::Storage storage(storage_.string());
    ASSERT_TRUE(shell::record::write(storage, record));
  }
  static void walkToTitle(app::HeadlessDriver& d) {
    ask(d, "advance 9000");
    ASSERT_EQ(label(d), "Title");
  }
  // From the title (or "chapterselects") through chapter tile c.
  static void chooseChapter(app::HeadlessDriver& d, int c) {
    ask(d, std::string("release ") + kTiles + ".game" + std::to_string(c) + ".levelse" + std::to_string(c));
    ASSERT_EQ(label(d), "selectionLevel");
  }
  static std::string label(app::HeadlessDriver& d) { return ask(d, "get .")["currentLabel"]; }
  static std::string slot(int k) { return std::string(kGrid) + ".L" + std::to_string(k); }
  static bool visible(app::HeadlessDriver& d, const std::string& path) { return ask(d, "get " + path)["visible"]; }
  // The numbers of the visible slots, each with its state frame: "1:3 2:1 ...".
  static std::string grid(app::HeadlessDriver& d) {
    std::string out;
    for (int k = 1; k <= 15; ++k) {
      if (!visible(d, slot(k))) continue;
      const std::string number = ask(d, "get " + slot(k) + ".Txt")["text"];
      const int frame = ask(d, "get " + slot(k) + ".Mc")["currentFrame"];
      out += (out.empty() ? "" : " ") + number + ":" + std::to_string(frame);
    }
    return out;
  }
  static std::shared_ptr<shell::GameShell> hubOf(app::HeadlessDriver& d) {
    return std::dynamic_pointer_cast<shell::GameShell>(d.application()->mainTimeline()->self());
  }
  static int count(const json& list, int n) {
    int found = 0;
    for (const json& v : list) found += v == n ? 1 : 0;
    return found;
  }
  static int count(const rt::ListRef& list, int n) {
    int found = 0;
    if (list) {
      for (const rt::Value& v : *list) found += v.strictEquals(rt::Value(std::int32_t{n})) ? 1 : 0;
    }
    return found;
  }
};

rt::ObjectRef completed(std::initializer_list<int> levels) {
  rt::ObjectRef map = rt::makeObject();
  for (int n : levels) map->set("Game" + std::to_string(n), rt::Value(true));
  return map;
}

// The state of each slot by the restored record, the rules in their order:
// unlocked < started < completed < last entered.
TEST_F(LevelSelectionTest, SlotStatesFollowTheRecord) {
  struct Case {
    const char* name;
    Keys keys;
    int chapter;
    bool secondPage;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"first run, chapter 1", {}, 1, false, "1:3 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1"},
      {"first run, chapter 2", {}, 2, false, "1:3 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1"},
      {"first run, chapter 3: fifteen slots",
       {},
       3,
       false,
       "1:3 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1 11:1 12:1 13:1 14:1 15:1"},
      {"first run, chapter 3, page 2", {}, 3, true, "16:1 17:1 18:1 19:1 20:1 21:1 22:1 23:1 24:1 25:1"},
      {"first run, chapter 5", {}, 5, false, "1:3 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1"},
      {"progress in chapter 1",
       {{"completed", rt::Value(completed({1, 2, 3, 4}))},
        {"RarrWaitingRemove", rt::Value(listOf({1, 2, 3, 4, 5, 6, 7}))},
        {"LevelOpenedArr", rt::Value(listOf({1, 2, 3, 4, 5, 6, 7}))},
        {"PlayingLevel", rt::Value(listOf({1, 2, 3, 5, 6}))},
        {"lastEntryNo", rt::Value(std::int32_t{6})}},
       1,
       false,
       "1:4 2:4 3:4 4:4 5:5 6:3 7:2 8:1 9:1 10:1"},
      {"last entered beats completed",
       {{"completed", rt::Value(completed({11, 12}))},
        {"RarrWaitingRemove", rt::Value(listOf({11, 12, 13}))},
        {"lastEntryNo1", rt::Value(std::int32_t{12})}},
       2,
       false,
       "1:4 2:3 3:2 4:1 5:1 6:1 7:1 8:1 9:1 10:1"},
      {"chapter 3 page 2 shows its completed levels",
       {{"completed", rt::Value(completed({40, 46, 50, 55}))},
        {"RarrWaitingRemove", rt::Value(listOf({47}))},
        {"PlayingLevel", rt::Value(listOf({48}))},
        {"lastEntryNo3", rt::Value(std::int32_t{49})}},
       3,
       true,
       "16:4 17:2 18:5 19:3 20:4 21:1 22:1 23:1 24:1 25:4"},
      {"chapter 3 page 1 with the last entry on page 2",
       {{"completed", rt::Value(completed({40, 46}))}, {"lastEntryNo3", rt::Value(std::int32_t{49})}},
       3,
       false,
       "1:2 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:4 11:1 12:1 13:1 14:1 15:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeTitleRecord(c.keys);
    app::HeadlessDriver d(options());
    walkToTitle(d);
    chooseChapter(d, c.chapter);
    if (c.secondPage) ask(d, "click mMc2.levePanel.nextBtn");
    EXPECT_EQ(grid(d), c.expected);
    EXPECT_EQ(field(d, "countvalue"), 15);
  }
}

// Chapter 1 has one page and no arrows; the others show the arrow to their
// other page. The page shown is remembered per chapter for the run only.
TEST_F(LevelSelectionTest, PagesAreRememberedPerChapterUntilTheRestart) {
  writeTitleRecord();
  {
    app::HeadlessDriver d(options());
    walkToTitle(d);
    chooseChapter(d, 1);
    EXPECT_FALSE(visible(d, "mMc2.levePanel.prevBtn"));
    EXPECT_FALSE(visible(d, "mMc2.levePanel.nextBtn"));
    ask(d, "press home");
    ASSERT_EQ(label(d), "chapterselects");

    chooseChapter(d, 2);
    EXPECT_FALSE(visible(d, "mMc2.levePanel.prevBtn"));
    EXPECT_TRUE(visible(d, "mMc2.levePanel.nextBtn"));
    ask(d, "click mMc2.levePanel.nextBtn");
    EXPECT_EQ(field(d, "pageNumberc2"), 2);
    EXPECT_EQ(grid(d), "11:1 12:1 13:1 14:1 15:1 16:1 17:1 18:1 19:1 20:1");
    ask(d, "press home");
    chooseChapter(d, 4);
    EXPECT_EQ(grid(d).substr(0, 3), "1:3");  // another chapter: its own page 1
    ask(d, "press home");
    chooseChapter(d, 2);
    EXPECT_EQ(grid(d), "11:1 12:1 13:1 14:1 15:1 16:1 17:1 18:1 19:1 20:1");
    EXPECT_TRUE(visible(d, "mMc2.levePanel.prevBtn"));
    EXPECT_FALSE(visible(d, "mMc2.levePanel.nextBtn"));
    // Back to page 1.
    ask(d, "click mMc2.levePanel.prevBtn");
    EXPECT_EQ(grid(d).substr(0, 3), "1:3");
    EXPECT_FALSE(visible(d, "mMc2.levePanel.prevBtn"));
    EXPECT_TRUE(visible(d, "mMc2.levePanel.nextBtn"));
    ask(d, "click mMc2.levePanel.nextBtn");
  }
  app::HeadlessDriver d(options());
  walkToTitle(d);
  chooseChapter(d, 2);
  EXPECT_EQ(field(d, "pageNumberc2"), 1);
  EXPECT_EQ(grid(d).substr(0, 3), "1:3");
}

// Every entry lists the chapters' first levels as open; however often the
// screen is entered, each list holds each level once, in memory and in the
// saved record.
TEST_F(LevelSelectionTest, RepeatedVisitsListEachLevelOnce) {
  writeTitleRecord({{"LevelOpenedArr", rt::Value(listOf({1, 2}))}, {"RarrWaitingRemove", rt::Value(listOf({2}))}});
  app::HeadlessDriver d(options());
  walkToTitle(d);
  for (int visit = 0; visit < 3; ++visit) {
    chooseChapter(d, 1 + visit);
    ask(d, "press home");
  }
  hubOf(d)->MainStorage();
  const rt::ObjectRef saved = readRecord();
  for (const char* list : {"LevelOpenedArr", "RarrWaitingRemove"}) {
    SCOPED_TRACE(list);
    const json inMemory = field(d, list);
    for (int n : {1, 2, 11, 31, 56, 76}) {
      EXPECT_EQ(count(inMemory, n), 1) << n;
      EXPECT_EQ(count(saved->getList(list), n), 1) << n;
    }
    EXPECT_EQ(inMemory.size(), 6u);
  }
}

// A locked slot shows the locked-level panel on its unlock frame and leaves
// the grid as it was; the level becomes the current one in memory only and
// its sheet is asked for.
TEST_F(LevelSelectionTest, ALockedSlotShowsTheLockedPanelAndWritesNothing) {
  writeTitleRecord({{"ssst", rt::Value(std::int32_t{1})}});
  app::HeadlessDriver d(options());
  walkToTitle(d);
  chooseChapter(d, 2);
  const std::string before = grid(d);
  const rt::Bytes file = fileBytes("duskhollow.conf");
  ask(d, "click " + slot(4));
  EXPECT_EQ(label(d), "selectionLevel");
  EXPECT_EQ(grid(d), before);
  EXPECT_EQ(field(d, "ssst"), 14);
  EXPECT_EQ(field(d, "st"), 14);
  EXPECT_EQ(field(d, "languagesheetlevelno"), 14);
  EXPECT_EQ(fileBytes("duskhollow.conf"), file);
  EXPECT_EQ(readRecord()->getInt("ssst"), 1);
  const json panel = ask(d, "get cantUse_Panel");
  EXPECT_TRUE(panel["visible"]);
  EXPECT_EQ(panel["currentFrame"], 3);
  EXPECT_FALSE(field(d, "PlayingLevel").size() > 0);
}

// An open slot saves the level, lists it as opened and started (once) and
// goes to the game page.
TEST_F(LevelSelectionTest, AnOpenSlotSavesTheLevelAndGoesToTheGamePage) {
  struct Case {
    int chapter;
    bool secondPage;
    int slotNumber;
    int level;
  } cases[] = {{1, false, 1, 1}, {2, true, 3, 23}, {3, true, 1, 46}, {5, false, 1, 76}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    writeTitleRecord({{"LevelOpenedArr", rt::Value(listOf({23, 46}))},
                      {"RarrWaitingRemove", rt::Value(listOf({23, 46}))},
                      {"PlayingLevel", rt::Value(listOf({46}))},
                      {"levelComplete", rt::Value(true)}});
    app::HeadlessDriver d(options());
    walkToTitle(d);
    chooseChapter(d, c.chapter);
    if (c.secondPage) ask(d, "click mMc2.levePanel.nextBtn");
    ask(d, "click " + slot(c.slotNumber));
    EXPECT_EQ(label(d), "game page");
    EXPECT_EQ(field(d, "ssst"), c.level);
    const rt::ObjectRef record = readRecord();
    EXPECT_EQ(record->getInt("ssst"), c.level);
    EXPECT_EQ(record->getBool("levelComplete"), false);
    EXPECT_EQ(count(record->getList("LevelOpenedArr"), c.level), 1);
    EXPECT_EQ(count(record->getList("PlayingLevel"), c.level), 1);
  }
}

// Before any chapter tile the screen shows chapter 1.
TEST_F(LevelSelectionTest, NoChosenChapterShowsChapterOne) {
  for (std::int32_t chosen : {0, 6}) {
    SCOPED_TRACE(chosen);
    writeTitleRecord();
    app::HeadlessDriver d(options());
    walkToTitle(d);
    auto hub = hubOf(d);
    hub->gameno = chosen;
    hub->gotoAndStop(std::string("selectionLevel"));
    EXPECT_EQ(field(d, "gameno"), 1);
    EXPECT_EQ(grid(d), "1:3 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1");
    ask(d, "click " + slot(1));
    EXPECT_EQ(label(d), "game page");
    EXPECT_EQ(field(d, "ssst"), 1);
  }
}

// The news button shows from 3 completed levels and the row of contact,
// settings, share and home makes room for it; the silver-key counter shows
// from 10 keys; the counters show the balances.
TEST_F(LevelSelectionTest, SideButtonsAndCountersFollowProgressAndBalances) {
  struct Case {
    std::int32_t completedLevels;
    double silverKeys;
    bool news;
    double rowX[4];
  } cases[] = {{2, 9, false, {670, 885, 1100, 1295}}, {3, 10, true, {578, 793, 1007, 1203}}};
  const char* row[] = {"contactbtn", "setting_mc2", "sharebtn", "home"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completedLevels);
    writeTitleRecord({{"LearderValue", rt::Value(c.completedLevels)},
                      {"TotalsilverkeyCount", rt::Value(c.silverKeys)},
                      {"NewTotalHintCount", rt::Value(123.0)},
                      {"NewTotalKeyCount", rt::Value(4.0)},
                      {"TotalsilvercoinCount", rt::Value(56.0)}});
    app::HeadlessDriver d(options());
    walkToTitle(d);
    chooseChapter(d, 1);
    EXPECT_EQ(visible(d, "newsbtn"), c.news);
    EXPECT_EQ(visible(d, "skmc"), c.silverKeys >= 10);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ask(d, std::string("get ") + row[i])["x"], c.rowX[i]) << row[i];
    EXPECT_EQ(ask(d, "get coins_mc.txtCoins")["text"], "123");
    EXPECT_EQ(ask(d, "get coins_mc3.txtCoins")["text"], "4");
    EXPECT_EQ(ask(d, "get scmc.sctxt")["text"], "56");
    EXPECT_EQ(ask(d, "get skmc.sktxt")["text"], std::to_string(static_cast<int>(c.silverKeys)));
    EXPECT_EQ(field(d, "earncoinvalue"), 2);
  }
}

// A restart asked for from inside the level passes straight on to the game
// page with the same level, once.
TEST_F(LevelSelectionTest, ARestartRequestPassesOnToTheGamePage) {
  writeTitleRecord({{"ssst", rt::Value(std::int32_t{12})}});
  app::HeadlessDriver d(options());
  walkToTitle(d);
  auto hub = hubOf(d);
  hub->gameno = 2;
  hub->ResetClicked = true;
  hub->gotoAndStop(std::string("selectionLevel"));
  EXPECT_EQ(label(d), "game page");
  EXPECT_FALSE(hub->ResetClicked);
  EXPECT_EQ(field(d, "ssst"), 12);
  hub->gotoAndStop(std::string("selectionLevel"));
  EXPECT_EQ(label(d), "selectionLevel");
}

// The home button leads back to "chapterselects".
TEST_F(LevelSelectionTest, HomeButtonGoesBackToTheChapters) {
  writeTitleRecord();
  app::HeadlessDriver d(options());
  walkToTitle(d);
  chooseChapter(d, 3);
  ask(d, "press home");
  EXPECT_EQ(label(d), "chapterselects");
  EXPECT_TRUE(visible(d, kTiles));
}

// The screen is drawn: slots, arrows, counters and side buttons.
TEST_F(LevelSelectionTest, TheScreenIsDrawn) {
  writeTitleRecord({{"completed", rt::Value(completed({31, 32}))}, {"LearderValue", rt::Value(std::int32_t{3})}});
  app::HeadlessDriver d(options());
  walkToTitle(d);
  chooseChapter(d, 3);
  ask(d, "screenshot " + (storage_ / "levels.png").string());
  EXPECT_FALSE(fileBytes("levels.png").empty());

  plat::Renderer renderer;
  plat::Image image(1920, 1100);
  renderer.renderStage(d.application()->stage(), image);
  // 15 numbers and 15 state captions, the arrow's caption, the counters,
  // the side buttons.
  EXPECT_GE(renderer.stats().textRuns, 40);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image.height(); y += 10) {
    for (int x = 0; x < image.width(); x += 10) {
      const std::uint8_t* p = image.row(y) + x * 4;
      colours.insert(std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
    }
  }
  EXPECT_GT(colours.size(), 20u);
}

}  // namespace
