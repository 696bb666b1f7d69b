// The title screens through the headless driver: "Title" after the start-up
// walk of a player who confirmed a language before, its controls by the
// saved progress and balances, the per-level stars of an older record, the
// chapter tiles' counts and presses, and what "chapterselects" leaves out.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>

#include "app/application.h"
#include "app/headless_driver.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/storage/storage.h"
#include "runtime/value/xml.h"
#include "shell/game_shell.h"
#include "shell/level_versions.h"
#include "shell/save_record.h"
#include "tests/support/headless_run.h"
#include "tests/support/start_record.h"

namespace {

using shell::LevelVersionsPart;

constexpr const char* kTiles = "game_select1.game_select";

class TitleFramesTest : public HeadlessRunTest {
 protected:
  // A record of a player who confirmed a language, so the walk ends on
  // "Title"; more keys on top.
  void writeTitleRecord(std::initializer_list<std::pair<const char*, rt::Value>> keys = {},
                        bool withStars = true) const {
    rt::ObjectRef record = shell::record::freshHolder();
    record->set("tcoin", rt::Value(std::int32_t{40}));
    test_support::settledPlayer(record);
    if (withStars) record->set("StarArray1", rt::Value(rt::makeList({rt::Value(0), rt::Value(3)})));
    for (const auto& [key, value] : keys) record->set(key, value);
    plat::Storage storage(storage_.string());
    ASSERT_TRUE(shell::record::write(storage, record));
  }
  static void walkToTitle(app::HeadlessDriver& d) {
    ask(d, "advance 9000");
    ASSERT_EQ(ask(d, "get .")["currentLabel"], "Title");
  }
  static bool visible(app::HeadlessDriver& d, const std::string& path) { return ask(d, "get " + path)["visible"]; }
  static std::string text(app::HeadlessDriver& d, const std::string& path) { return ask(d, "get " + path)["text"]; }
  static std::string tile(int k, const std::string& part) {
    return std::string(kTiles) + ".game" + std::to_string(k) + "." + part;
  }
  static std::shared_ptr<shell::GameShell> hubOf(app::HeadlessDriver& d) {
    return std::dynamic_pointer_cast<shell::GameShell>(d.application()->mainTimeline()->self());
  }
};

// News shows from 3 completed levels; the silver-key counter and its
// convertor button from 10 silver keys; on both title frames.
TEST_F(TitleFramesTest, NewsAndSilverKeyControlsFollowProgressAndBalance) {
  struct Case {
    std::int32_t completed;
    double silverKeys;
    bool news;
    bool silver;
  } cases[] = {{2, 9, false, false}, {3, 9, true, false}, {2, 10, false, true}, {3, 10, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "LearderValue " << c.completed << ", silver keys " << c.silverKeys);
    writeTitleRecord({{"LearderValue", rt::Value(c.completed)}, {"TotalsilverkeyCount", rt::Value(c.silverKeys)}});
    app::HeadlessDriver d(options());
    walkToTitle(d);
    for (const char* screen : {"Title", "chapterselects"}) {
      SCOPED_TRACE(screen);
      // The level selection's home button leads to "chapterselects".
      if (std::string(screen) == "chapterselects") hubOf(d)->gotoAndStop(std::string(screen));
      EXPECT_EQ(visible(d, "newsbtn"), c.news);
      EXPECT_EQ(visible(d, "newsbutton"), c.news);
      EXPECT_EQ(visible(d, "keyvaluet"), c.silver);
      EXPECT_EQ(visible(d, "mcearn3"), c.silver);
      if (c.silver) {
        EXPECT_EQ(text(d, "keyvaluet.starTextslk"), std::to_string(static_cast<int>(c.silverKeys)));
      }
    }
  }
}

// What "Title" gives on entry: the wheels' stop angles and no angle drawn,
// the next cloud check re-armed, the mini-game page's way back, the version
// text and the per-level stars kept from the record.
TEST_F(TitleFramesTest, TitleSetsItsValuesOnEntry) {
  writeTitleRecord({{"CloudCheck1", rt::Value(true)}, {"earncoinvalue", rt::Value(2)}});
  app::HeadlessDriver d(options());
  walkToTitle(d);
  EXPECT_EQ(field(d, "CloudCheck1"), false);
  EXPECT_EQ(field(d, "earncoinvalue"), 1);
  EXPECT_EQ(field(d, "spinrandomss"), 100000);
  EXPECT_EQ(field(d, "originalArray"), json::parse("[720,756,792,828,864,900,576,612]"));
  EXPECT_EQ(field(d, "originalArrayfreeh"), json::parse("[720,765,810,855,900,945,990,1035,1080]"));
  EXPECT_EQ(field(d, "originalArrayfreem"), json::parse("[720,765,810,855,900,945,990,1035,1080]"));
  EXPECT_EQ(field(d, "shuffledArray"), json::array());
  EXPECT_EQ(field(d, "nameStr"), "PLAYER001");  // the default is not empty
  const json promotions = field(d, "newpromarr");
  ASSERT_EQ(promotions.size(), 14u);
  EXPECT_EQ(promotions[0], "");
  EXPECT_EQ(text(d, "vTxt"), field(d, "ver_bit"));
  EXPECT_FALSE(text(d, "vTxt").empty());
  // The record had per-level stars: they stay as they were.
  EXPECT_EQ(field(d, "StarArray1"), json::parse("[0,3]"));
  EXPECT_TRUE(visible(d, kTiles));
  EXPECT_EQ(ask(d, "get rwdbtn")["currentFrame"], 4);  // no multiplier
}

// A record from before the per-level stars: "Title" sets entries 0 to 95
// to zero, and the next save writes them.
TEST_F(TitleFramesTest, RecordWithoutStarsGetsNinetySixZeros) {
  writeTitleRecord({}, /*withStars=*/false);
  app::HeadlessDriver d(options());
  walkToTitle(d);
  const json stars = field(d, "StarArray1");
  ASSERT_EQ(stars.size(), 96u);
  for (const json& s : stars) EXPECT_EQ(s, 0);
  // updateCoins on the same entry wrote the record.
  rt::ListRef saved = readRecord()->getList("StarArray1");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->size(), 96u);
}

// Each tile counts the completed levels of its chapter from the completion
// map, with two digits; a chapter's key is set only when it has one.
TEST_F(TitleFramesTest, ChapterTilesCountCompletedLevelsWithTwoDigits) {
  rt::ObjectRef completed = rt::makeObject();
  for (int n = 1; n <= 7; ++n) completed->set("Game" + std::to_string(n), rt::Value(true));    // chapter 1: 07
  for (int n = 31; n <= 42; ++n) completed->set("Game" + std::to_string(n), rt::Value(true));  // chapter 3: 12
  completed->set("Game8", rt::Value(false));
  completed->set("Rew9", rt::Value(true));
  writeTitleRecord({{"completed", rt::Value(completed)}});
  app::HeadlessDriver d(options());
  walkToTitle(d);
  const char* expected[] = {"07", "00", "12", "00", "00"};
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(text(d, tile(k, "ltxt1")), expected[k - 1]);
  }
  EXPECT_EQ(field(d, "ct1"), 7);
  EXPECT_EQ(field(d, "ct3"), 12);
  // The keys are set in the record; the next save writes them.
  const rt::ObjectRef record = hubOf(d)->sharedobj3;
  EXPECT_EQ(record->getInt("ct1"), 7);
  EXPECT_EQ(record->getInt("ct3"), 12);
  EXPECT_FALSE(record->has("ct2"));  // no completed level: key untouched
}

// The name clips of tiles 1, 2, 3 and 6 show the current language.
TEST_F(TitleFramesTest, TileNamesShowTheCurrentLanguage) {
  writeTitleRecord({{"Language", rt::Value("german")}});
  app::HeadlessDriver d(options());
  walkToTitle(d);
  for (int k : {1, 2, 3, 6}) EXPECT_EQ(ask(d, "get " + tile(k, "txt1"))["currentLabel"], "german") << k;
  for (int k : {4, 5}) EXPECT_EQ(ask(d, "get " + tile(k, "txt1"))["currentFrame"], 1) << k;
}

// Tile 6 opens the store page of another game and stays on the title; a
// chapter tile hides the strip and leads to the level selection, and
// "chapterselects" shows the strip again.
TEST_F(TitleFramesTest, TileReleasesOpenTheStoreOrTheLevelSelection) {
  writeTitleRecord();
  app::HeadlessDriver d(options());
  walkToTitle(d);
  // A press alone chooses nothing: the tiles act on the release.
  ask(d, "press " + tile(6, "levelse6"));
  EXPECT_EQ(field(d, "gameno"), 0);
  ask(d, "release " + tile(6, "levelse6"));
  EXPECT_EQ(field(d, "gameno"), 6);
  EXPECT_EQ(ask(d, "get .")["currentLabel"], "Title");
  EXPECT_EQ(ask(d, "get " + tile(6, "levelse6"))["currentFrame"], 2);
  const json links = ask(d, "calls links")["calls"];
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0], "links.open https://store.example.com/apps/details?id=com.example.lanternkeep");
  EXPECT_TRUE(visible(d, kTiles));

  ask(d, "release " + tile(2, "levelse2"));
  EXPECT_EQ(field(d, "gameno"), 2);
  EXPECT_EQ(ask(d, "get .")["currentLabel"], "selectionLevel");
  // Back through the level selection's home button.
  hubOf(d)->gotoAndStop(std::string("chapterselects"));
  EXPECT_TRUE(visible(d, kTiles));
  EXPECT_EQ(ask(d, "get " + tile(2, "levelse2"))["currentFrame"], 1);
  EXPECT_FALSE(visible(d, tile(2, "sel")));
  ask(d, "release " + tile(4, "levelse4"));
  EXPECT_EQ(field(d, "gameno"), 4);
  EXPECT_EQ(ask(d, "get .")["currentLabel"], "selectionLevel");
}

// "chapterselects" redoes only its part of the title's set-up: no
// outdated-movie sweep, no re-armed cloud check, no new wheels; the
// mini-game page's way back it sets again. "Title" sweeps on every entry.
TEST_F(TitleFramesTest, ChapterselectsLeavesOutWhatOnlyTitleRedoes) {
  writeTitleRecord();
  app::HeadlessDriver d(options());
  walkToTitle(d);
  auto hub = hubOf(d);
  auto versions = rt::xml::parseDocument("<versions><L7>2</L7><L8>1</L8></versions>");
  ASSERT_TRUE(versions);
  hub->LevelVersionCheck = *versions;
  plat::Storage storage(storage_.string());
  for (int n : {7, 8}) ASSERT_TRUE(storage.write(LevelVersionsPart::storedLevelMovieName(n), "movie"));

  hub->CloudCheck1 = true;
  hub->earncoinvalue = 2;
  hub->spinrandomss = 40;
  hub->isMiniGameSelect = true;
  hub->gotoAndStop(std::string("chapterselects"));
  EXPECT_TRUE(storage.exists(LevelVersionsPart::storedLevelMovieName(7)));
  EXPECT_TRUE(hub->CloudCheck1);
  EXPECT_EQ(hub->spinrandomss, 40);
  EXPECT_TRUE(hub->isMiniGameSelect);
  EXPECT_EQ(hub->earncoinvalue, 1);
  hub->gotoAndStop(std::string("Title"));
  EXPECT_FALSE(storage.exists(LevelVersionsPart::storedLevelMovieName(7)));  // recorded 1 < 2
  EXPECT_TRUE(storage.exists(LevelVersionsPart::storedLevelMovieName(8)));   // up to date
}

// The multiplier badge beside the tiles: the highest multiplier wins.
TEST_F(TitleFramesTest, MultiplierBadgeShowsTheHighestMultiplier) {
  struct Case {
    bool x2, x3, x4;
    int frame;
  } cases[] = {{false, false, false, 4}, {true, false, false, 1}, {true, true, false, 2}, {true, false, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x2 << c.x3 << c.x4);
    writeTitleRecord({{"rewards2X", rt::Value(c.x2)}, {"rewards3X", rt::Value(c.x3)}, {"rewards4X", rt::Value(c.x4)}});
    app::HeadlessDriver d(options());
    walkToTitle(d);
    EXPECT_EQ(ask(d, "get rwdbtn")["currentFrame"], c.frame);
    hubOf(d)->gotoAndStop(std::string("chapterselects"));
    EXPECT_EQ(ask(d, "get rwdbtn")["currentFrame"], c.frame);
  }
}

// The ad-free grant switches the adverts off and starts a new period each
// time: a grant while they are off restamps its start at this launch.
TEST_F(TitleFramesTest, AdFreeGrantStartsANewPeriod) {
  writeTitleRecord({{"entry3", rt::Value(5.0)}, {"Dayvalue2", rt::Value(true)}});
  app::HeadlessDriver d(options());
  walkToTitle(d);
  auto hub = hubOf(d);
  hub->AdsFreeFin();
  EXPECT_TRUE(hub->adsFreed);
  EXPECT_FALSE(hub->Dayvalue2);
  EXPECT_EQ(hub->entry3, 5.0);  // the first grant leaves the stamp to the day check
  EXPECT_EQ(readRecord()->getBool("adsFreed"), true);
  hub->Dayvalue2 = true;
  hub->AdsFreeFin();
  EXPECT_EQ(hub->entry3, hub->CurrentDayDate);
  EXPECT_GT(hub->entry3, 0);
  EXPECT_FALSE(hub->Dayvalue2);
  EXPECT_EQ(readRecord()->getNumber("entry3"), hub->CurrentDayDate);
}

// Frame 16 ("profilepanel") wires its buttons and passes on to the level
// selection.
TEST_F(TitleFramesTest, ProfileFramePassesOnToTheLevelSelection) {
  writeTitleRecord();
  app::HeadlessDriver d(options());
  walkToTitle(d);
  hubOf(d)->gotoAndStop(std::string("profilepanel"));
  EXPECT_EQ(ask(d, "get .")["currentLabel"], "selectionLevel");
}

// The title screen is drawn: its shapes and texts, not one colour.
TEST_F(TitleFramesTest, TitleScreenIsDrawn) {
  writeTitleRecord({{"TotalsilverkeyCount", rt::Value(12.0)}, {"LearderValue", rt::Value(std::int32_t{4})}});
  app::HeadlessDriver d(options());
  walkToTitle(d);
  ask(d, "screenshot " + (storage_ / "title.png").string());
  EXPECT_FALSE(fileBytes("title.png").empty());

  plat::Renderer renderer;
  plat::Image image(1920, 1100);
  renderer.renderStage(d.application()->stage(), image);
  // The counters, the menu buttons, the tiles' names, counts and buttons.
  EXPECT_GE(renderer.stats().textRuns, 30);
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
