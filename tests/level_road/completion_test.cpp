// The completion of a level on the shell's side, on level 1 reached by its
// road through the headless driver: the record, the level-complete panel,
// its star chain, the first-clear reward and the panel's ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "platform/services/service_doubles.h"
#include "runtime/core/log.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/value/amf3.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
#include "support/level_completion.h"
#include "support/level_run.h"

namespace {

using level_road::LevelRoadPart;
using test_support::Completion;

const std::string kPanel = "MC1.#0.gamecontainer.gameMc.congUI.mcGameCong";

class CompletionTest : public test_support::LevelRunTest {
 protected:
  void prepareStorage() override { writeStartRecord(); }
  // The player has agreed to rate (the rate prompt would cover the panel)
  // unless a test asks for the prompt.
  bool agreedToRate = true;
  bool complete(const Completion& c = {}) {
    g_->ratemeshowyes = agreedToRate;
    return test_support::completeRunningLevel(*driver_, *g_, c);
  }
  std::shared_ptr<rt::MovieClip> panel() { return rt::pathAs<rt::MovieClip>(g_->MainRefMc, "gamecontainer.gameMc.congUI.mcGameCong"); }
  std::string text(const std::string& path) {
    auto t = rt::pathAs<rt::TextField>(panel(), path);
    return t ? t->text() : "<none>";
  }
  std::shared_ptr<rt::MovieClip> reward() { return rt::pathAs<rt::MovieClip>(g_.get(), "reward"); }
  bool flag(const std::string& key) {
    rt::ObjectRef map = g_->sharedobj->getObject("data");
    return map && map->getBool(key).value_or(false);
  }
  int sounds(const std::string& name) {
    int n = 0;
    for (const plat::SoundRecord& r : driver_->application()->sound().records())
      if (r.name == name) ++n;
    return n;
  }
  std::vector<std::string> analytics() { return driver_->application()->doubles()->calls("analytics"); }
  bool said(const std::string& text) {
    for (const std::string& line : analytics())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  int litStars() {
    int n = 0;
    for (const char* s : {"star.s1", "star.s2", "star.s3"})
      if (auto star = rt::pathOf(panel(), s); star && star->visible()) ++n;
    return n;
  }
  // The stars' chain to its end and the reward box to its claim.
  void runStars() { ask(*driver_, "advance 1000"); }
  void runToClaim() { ask(*driver_, "advance 2000"); }
  void claim() {
    ask(*driver_, "press reward.claim");
    ask(*driver_, "advance 1000");
  }
};

// The first completion of level 1 in 500 s on a fresh record.
TEST_F(CompletionTest, TheFirstClearOfLevel1RecordsItAndGrantsTheReward) {
  ASSERT_TRUE(enterLevel1());
  const double silverBefore = g_->TotalsilvercoinCount;
  ASSERT_TRUE(complete());
  EXPECT_TRUE(flag("Game1"));
  EXPECT_TRUE(g_->AchievementSuccess[1]);
  EXPECT_TRUE(g_->AchievementSuccess[14]);
  EXPECT_FALSE(g_->AchievementSuccess[2]);
  EXPECT_TRUE(g_->Achievementexm);
  EXPECT_EQ(g_->LearderValue, 1);
  EXPECT_EQ(g_->cntt, 1);
  EXPECT_EQ(g_->tcntt, 1);
  EXPECT_TRUE(g_->LevelOpenedArr->contains(rt::Value(std::int32_t{2})));
  EXPECT_TRUE(g_->RarrWaitingRemove->contains(rt::Value(std::int32_t{2})));
  EXPECT_EQ(g_->PROGRESS_COUNT->at(1).toNumber(), 100);
  EXPECT_EQ(text("timeText"), "00:08:20");
  EXPECT_EQ(g_->StarArray1->at(1).toNumber(), 5);
  EXPECT_EQ(g_->starCount, 3);
  EXPECT_EQ(text("scorepan.score1"), "10823");
  EXPECT_EQ(text("lnum.txt"), "1");
  EXPECT_TRUE(g_->rewardcheck);
  EXPECT_FALSE(rt::pathOf(panel(), "promo1a")->visible());
  EXPECT_FALSE(rt::pathOf(panel(), "promo2a.promo2")->visible());
  EXPECT_TRUE(said("Level 1 Coins Spent 0"));
  EXPECT_TRUE(said("Level 1 Completed"));
  EXPECT_TRUE(said("Level1 Completed"));

  // The record and the band as written, decoded on their own.
  rt::ObjectRef record = readRecord();
  ASSERT_TRUE(record);
  ASSERT_TRUE(record->get("completed").isObject());
  EXPECT_TRUE(record->get("completed").object()->getBool("Game1").value_or(false));
  EXPECT_TRUE(record->get("LearderValue").isNumeric()) << "saved as an integer";
  EXPECT_EQ(record->get("LearderValue").toInt(), 1);
  EXPECT_EQ(record->get("PROGRESS_COUNT").list()->at(1).toNumber(), 100);
  EXPECT_NE(record->get("PROGRESS_COUNT").list(), g_->PROGRESS_COUNT) << "the record keeps a copy";
  EXPECT_TRUE(record->get("AchievementSuccess14").toBoolean());
  ASSERT_TRUE(record->get("Game1").isObject());
  EXPECT_TRUE(record->get("Game1").object()->empty()) << "the level's state emptied";
  for (const std::string& call : driver_->application()->doubles()->calls("games"))
    EXPECT_EQ(call.find("submitScore"), std::string::npos) << "signed out: " << call;
  rt::amf3::DecodeResult band = rt::amf3::decode(fileBytes("File1to10.conf"), true);
  ASSERT_TRUE(band.ok) << band.error;

  // The stars, then the reward box.
  runStars();
  EXPECT_EQ(litStars(), 3);
  EXPECT_EQ(sounds("starfix"), 4);
  runToClaim();
  ASSERT_TRUE(reward()->visible());
  const double granted = g_->TotalsilvercoinCount - silverBefore;
  EXPECT_GE(granted, 25);
  EXPECT_LE(granted, 30);
  EXPECT_EQ(g_->rewardsilvercoin, granted);
  auto amount = rt::pathAs<rt::TextField>(reward(), "scoin.txt");
  ASSERT_TRUE(amount);
  EXPECT_EQ(amount->text(), std::to_string(static_cast<int>(granted)));
  EXPECT_FALSE(rt::pathOf(reward(), "gcoin")->visible());
  EXPECT_FALSE(rt::pathOf(reward(), "skey")->visible());
  claim();
  EXPECT_FALSE(reward()->visible());
  record = readRecord();
  EXPECT_TRUE(record->get("completed").object()->getBool("Rew1").value_or(false));
  EXPECT_TRUE(record->get("completed").object()->getBool("SGame1").value_or(false));
  EXPECT_EQ(record->get("TotalsilvercoinCount").toNumber(), g_->TotalsilvercoinCount);
  EXPECT_EQ(text("silverc_txt"), rt::Value(g_->TotalsilvercoinCount).toString());

  // Home: the level selection with slot 2 open.
  ask(*driver_, "press " + kPanel + ".Home_btn");
  EXPECT_EQ(g_->currentLabel(), "selectionLevel");
  auto slot2 = rt::pathAs<rt::MovieClip>(g_.get(), "mMc2.levePanel.TotalLevel.L2.Mc");
  ASSERT_TRUE(slot2);
  EXPECT_EQ(slot2->currentFrame(), static_cast<int>(LevelRoadPart::LevelSlotState::unlocked));
}

// Completing level 1 again: nothing counted twice, the best grade kept, no
// reward.
TEST_F(CompletionTest, ASecondClearChangesNoFlagAndGrantsNoReward) {
  ASSERT_TRUE(enterLevel1());
  ASSERT_TRUE(complete());
  runStars();
  runToClaim();
  claim();
  ask(*driver_, "press " + kPanel + ".playagnbtn1");
  ask(*driver_, "advance 3000");
  ASSERT_TRUE(test_support::runningLevel1(*g_));
  const double silver = g_->TotalsilvercoinCount;
  const std::size_t opened = g_->LevelOpenedArr->size();
  ASSERT_TRUE(complete({3000}));
  EXPECT_EQ(g_->LearderValue, 1);
  EXPECT_EQ(g_->cntt, 1);
  EXPECT_EQ(g_->tcntt, 1);
  EXPECT_EQ(g_->LevelOpenedArr->size(), opened);
  EXPECT_EQ(g_->StarArray1->at(1).toNumber(), 5) << "a 5 is kept";
  EXPECT_FALSE(g_->rewardcheck);
  runStars();
  runToClaim();
  EXPECT_FALSE(reward()->visible());
  EXPECT_EQ(g_->TotalsilvercoinCount, silver);
  EXPECT_EQ(litStars(), 2);
}

TEST(CompletionTexts, TheTimeText) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "00 : 00 : 00"}, {-5, "00 : 00 : 00"}, {59, "00:00:59"}, {3600, "01:00:00"}, {3725, "01:02:05"}, {36000, "10:00:00"}};
  for (const auto& [t, shown] : cases) EXPECT_EQ(LevelRoadPart::timeText(t), shown) << t;
}

TEST(CompletionTexts, ThePanelGrade) {
  const std::pair<std::int32_t, int> cases[] = {{2400, 3}, {2401, 2}, {3600, 2}, {3601, 1}};
  for (const auto& [t, grade] : cases) EXPECT_EQ(LevelRoadPart::panelGrade(t), grade) << t;
}

TEST(CompletionTexts, TheDisplayedScore) {
  struct Case {
    double score, grade, shown;
  };
  // 9000 s with the reference time of 600 s: 4000 - 8400.
  const Case cases[] = {{-4400, 0, -61}, {4800, 2, 5345}, {5200, 2, 5200}, {4100, 5, 10823}, {3400.4, 3, 10123}};
  for (const Case& c : cases) EXPECT_EQ(LevelRoadPart::displayedScore(c.score, c.grade), c.shown) << c.score;
}

TEST(CompletionTexts, TheNumberWithinTheChapter) {
  const std::pair<std::int32_t, int> cases[] = {{1, 1}, {10, 10}, {11, 1}, {30, 20}, {31, 1}, {55, 25}, {56, 1}, {76, 1}, {95, 20}};
  for (const auto& [n, shown] : cases) EXPECT_EQ(LevelRoadPart::numberInChapter(n), shown) << n;
}

// The tile shows frames 1 to 12 in turn, one a completion, also past level 1
// (where it is hidden); the second counter wraps at 11.
TEST_F(CompletionTest, ThePromotionTileTurnsOverCompletions) {
  ASSERT_TRUE(enterLevel1());
  std::vector<int> frames;
  for (int k = 0; k < 13; ++k) {
    g_->ssst = k == 0 ? 1 : 2;
    g_->walkNO = g_->ssst;
    ASSERT_TRUE(complete());
    frames.push_back(rt::pathAs<rt::MovieClip>(panel(), "promo1a.promo1")->currentFrame());
    if (k > 0) { EXPECT_TRUE(rt::pathOf(panel(), "promo1a")->visible()); }
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}));
  EXPECT_EQ(g_->fpromo1, 2u);
  EXPECT_EQ(g_->fpromo2, 5u) << "from 2, thirteen steps wrapping at 11";
}

// The star chain for each grade: the "starfix" cues, the lit stars at the
// end, the whole game without pointer input while it runs.
TEST_F(CompletionTest, TheStarChainLightsTheGradesStarsWithInputOff) {
  struct Case {
    std::int32_t seconds;
    int stars, cues;
  };
  const Case cases[] = {{4000, 1, 2}, {3000, 2, 3}, {500, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    if (!test_support::runningLevel1(*g_)) { ASSERT_TRUE(enterLevel1()); }
    const int before = sounds("starfix");
    ASSERT_TRUE(complete({c.seconds}));
    ask(*driver_, "advance 42");
    EXPECT_FALSE(g_->mouseChildren()) << "no input while the stars come";
    runStars();
    EXPECT_TRUE(g_->mouseChildren());
    EXPECT_EQ(sounds("starfix") - before, c.cues);
    EXPECT_EQ(litStars(), c.stars);
    g_->MainMenu();
  }
}

// A star clip without one of the chain's labels ("s4", its frame still
// stopping the clip): the stars show at once, the game keeps its input and
// the reward follows.
TEST_F(CompletionTest, AStarClipWithoutALabelShowsTheStarsAtOnce) {
  const std::filesystem::path overlay = storage_.string() + "-data";
  std::filesystem::create_directories(overlay / "movies");
  {
    std::ifstream in(std::string(DH_SOURCE_DATA_DIR) + "/movies/CL_UI.movie");
    std::ofstream out(overlay / "movies" / "CL_UI.movie");
    for (std::string line; std::getline(in, line);)
      if (line != "  label 4 s4") out << line << "\n";
  }
  app::Options o = options();
  o.data = overlay.string();
  startRun(o);
  ASSERT_TRUE(enterLevel1());
  ASSERT_TRUE(complete({3000}));
  runStars();
  EXPECT_TRUE(g_->mouseChildren());
  EXPECT_TRUE(g_->mouseEnabled());
  EXPECT_EQ(litStars(), 2);
  EXPECT_EQ(sounds("starfix"), 0);
  runToClaim();
  EXPECT_TRUE(reward()->visible()) << "the reward follows the stars";
  stopRun();
  std::filesystem::remove_all(overlay);
}

// No reward: a skipped level, level 95, a level rewarded before.
TEST_F(CompletionTest, SkippedLastAndRewardedLevelsGetNoReward) {
  struct Case {
    const char* name;
    std::int32_t level;
    bool skipped, rewardedBefore;
  };
  const Case cases[] = {{"skipped", 1, true, false}, {"level 95", 95, false, false}, {"rewarded before", 7, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(enterLevel1());
    g_->ssst = c.level;
    g_->walkNO = c.level;
    g_->levelComplete = c.skipped;
    if (c.rewardedBefore) g_->sharedobj->getObject("data")->set("Rew7", rt::Value(true));
    const double silver = g_->TotalsilvercoinCount;
    ASSERT_TRUE(complete());
    runStars();
    runToClaim();
    EXPECT_FALSE(reward()->visible());
    EXPECT_EQ(g_->TotalsilvercoinCount, silver);
    EXPECT_TRUE(flag("Game" + std::to_string(c.level)));
    if (c.skipped) { EXPECT_EQ(text("scorepan.score1"), "0"); }
    if (c.level == 95) {
      EXPECT_TRUE(flag("SGame95"));
      EXPECT_FALSE(flag("Rew95"));
      EXPECT_FALSE(rt::pathOf(panel(), "mcNext")->visible());
      const auto& opened = g_->LevelOpenedArr->items();
      EXPECT_EQ(std::count_if(opened.begin(), opened.end(), [](const rt::Value& v) { return v.toInt() == 96; }), 1)
          << "96 listed once";
    }
    if (c.rewardedBefore) { EXPECT_TRUE(flag("SGame7")); }
    g_->levelComplete = false;
    g_->MainMenu();
  }
}

// 100 silver coins or more collected in the level: granted, not shown, and
// the claim goes from "z2" straight to "z3".
TEST_F(CompletionTest, ManyCollectedCoinsAreGrantedWithoutBeingShown) {
  ASSERT_TRUE(enterLevel1());
  g_->Silvercoincollectcount->set(1, rt::Value(std::int32_t{120}));
  const double silver = g_->TotalsilvercoinCount;
  ASSERT_TRUE(complete());
  runStars();
  runToClaim();
  ASSERT_TRUE(reward()->visible());
  EXPECT_FALSE(rt::pathOf(reward(), "scoin")->visible());
  EXPECT_FALSE(rt::pathOf(reward(), "scoinani")->visible());
  EXPECT_GE(g_->TotalsilvercoinCount - silver, 25);
  ask(*driver_, "press reward.claim");
  EXPECT_FALSE(reward()->visible()) << "z2, z3 and a5 at once";
}

// Next: the title after a chapter's last level; else the next level's game
// page, ssst raised once.
TEST_F(CompletionTest, NextLeadsToTheNextLevelOrToTheTitle) {
  struct Case {
    std::int32_t level;
    const char* screen;
  };
  const Case cases[] = {{10, "Title"}, {30, "Title"}, {55, "Title"}, {75, "Title"}, {11, "game page"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    if (g_->currentLabel() != "Title" && g_->currentLabel() != "selectionLevel") g_->gotoAndStop(std::string("Title"));
    ASSERT_TRUE(enterLevel1());
    g_->ssst = c.level;
    g_->walkNO = c.level;
    ASSERT_TRUE(complete());
    runStars();
    runToClaim();
    if (reward()->visible()) claim();
    ask(*driver_, "press " + kPanel + ".mcNext");
    EXPECT_EQ(g_->currentLabel(), c.screen);
    if (c.level == 11) { EXPECT_EQ(g_->ssst, 12); }
    g_->MainMenu();
  }
}

// Play again after a skipped level clears the skip flag.
TEST_F(CompletionTest, PlayAgainAfterASkipClearsTheSkipFlag) {
  ASSERT_TRUE(enterLevel1());
  g_->levelComplete = true;
  ASSERT_TRUE(complete());
  ask(*driver_, "press " + kPanel + ".playagnbtn1");
  EXPECT_FALSE(g_->levelComplete);
  EXPECT_FALSE(readRecord()->get("levelComplete").toBoolean());
  EXPECT_EQ(g_->currentLabel(), "game page");
}

// The sign-in pop-up after the stars: on level 3 signed out, not on level 4
// nor signed in; the leaderboard score goes only signed in.
TEST_F(CompletionTest, TheSignInPopUpOpensOnLevel3SignedOut) {
  struct Case {
    std::int32_t level;
    bool signedIn;
    bool popUp;
  };
  const Case cases[] = {{3, false, true}, {4, false, false}, {3, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", signed in " << c.signedIn);
    ask(*driver_, std::string("stub games signedin ") + (c.signedIn ? "yes" : "no"));
    ASSERT_TRUE(enterLevel1());
    g_->ssst = c.level;
    g_->walkNO = c.level;
    g_->sharedobj->getObject("data")->set("Rew" + std::to_string(c.level), rt::Value(true));
    rt::hide(rt::partOf(g_.get(), "loginpopup"));
    const auto submits = [this] {
      int n = 0;
      for (const std::string& call : driver_->application()->doubles()->calls("games"))
        n += call.find("games.submitScore") != std::string::npos;
      return n;
    };
    const int before = submits();
    ASSERT_TRUE(complete());
    EXPECT_EQ(submits() - before, c.signedIn ? 1 : 0);
    runStars();
    EXPECT_EQ(rt::partOf(g_.get(), "loginpopup")->visible(), c.popUp);
    rt::hide(rt::partOf(g_.get(), "loginpopup"));
    g_->MainMenu();
  }
}

}  // namespace

namespace {

// The promotion tile of a level after 1: its button, wired once however often
// the panel's buttons are wired, opens the store link of the frame shown.
TEST_F(CompletionTest, ThePromotionTileOpensTheLinkOfItsFrameOnce) {
  ASSERT_TRUE(enterLevel1());
  g_->ssst = 2;
  g_->walkNO = 2;
  ASSERT_TRUE(complete());
  runStars();
  runToClaim();
  claim();
  ask(*driver_, "advance 100");  // the panel's buttons wired again after the close
  const int frame = rt::pathAs<rt::MovieClip>(panel(), "promo1a.promo1")->currentFrame();
  const std::string link = g_->newpromarr->at(static_cast<std::size_t>(frame)).toString();
  const std::size_t before = driver_->application()->doubles()->calls("links").size();
  ask(*driver_, "press " + kPanel + ".promo1a.promo1.btn");
  const auto links = driver_->application()->doubles()->calls("links");
  ASSERT_EQ(links.size(), before + 1);
  EXPECT_NE(links.back().find(link), std::string::npos) << links.back();
}

}  // namespace

namespace {

// The completion sound: "congg" while effects are on, but not for level 1
// finished by a skip.
TEST_F(CompletionTest, TheCompletionSoundFollowsTheLevelAndTheSkip) {
  struct Case {
    std::int32_t level;
    bool skipped;
    int congg;
  };
  const Case cases[] = {{1, false, 1}, {1, true, 0}, {2, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.skipped ? " skipped" : " played"));
    ASSERT_TRUE(enterLevel1());
    ASSERT_TRUE(g_->effctsound);
    g_->ssst = c.level;
    g_->walkNO = c.level;
    g_->levelComplete = c.skipped;
    const int before = sounds("congg");
    ASSERT_TRUE(complete());
    EXPECT_EQ(sounds("congg") - before, c.congg);
    g_->levelComplete = false;
    g_->MainMenu();
  }
}

}  // namespace

namespace {

// A restart asked for from inside the level: the way out wipes the level's
// progress, and the level starts again from nothing.
TEST_F(CompletionTest, ARestartFromTheLevelWipesItsProgress) {
  level1::Rgamecontainer1* c = enterLevel1();
  ASSERT_TRUE(c);
  c->sharedobj->data->set("saved", rt::Value("saved"));
  c->puzzle91 = 4;
  c->keepProgress(level1::key::puzzle91);
  g_->ResetClicked = true;
  g_->MainMenu();
  EXPECT_EQ(g_->currentLabel(), "game page");
  ask(*driver_, "advance 3000");
  level1::Rgamecontainer1* again = test_support::runningLevel1(*g_);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->gameMc->currentLabel(), "zoom1") << "the level begins with its intro";
  EXPECT_LE(again->puzzle91, 1) << "the intro from its start (its first page raises the counter to 1)";
  rt::amf3::DecodeResult band = rt::amf3::decode(fileBytes("File1to10.conf"), true);
  ASSERT_TRUE(band.ok) << band.error;
  EXPECT_NE(band.value.object()->get("Game1").object()->get("puzzle91").toInt(), 4);
}

}  // namespace

namespace {

// The rate prompt after the stars of a level rewarded before, but no prompt
// at all after a played completion of level 95.
TEST_F(CompletionTest, Level95EndsWithoutPrompts) {
  struct Case {
    std::int32_t level;
    bool prompted;
  };
  const Case cases[] = {{95, false}, {7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    startRun(options());
    ASSERT_TRUE(enterLevel1());
    g_->ssst = c.level;
    g_->walkNO = c.level;
    g_->sharedobj->getObject("data")->set("Rew7", rt::Value(true));
    agreedToRate = false;
    ASSERT_TRUE(complete());
    runStars();
    runToClaim();
    auto prompt = g_->getChildByName("ratemepanel");
    EXPECT_EQ(prompt && prompt->visible(), c.prompted);
  }
}

}  // namespace

namespace {

// The maker's social pages and the support mail, each opened once through
// the link opener; nothing while the completion is being recorded.
TEST_F(CompletionTest, TheSocialLinksOpenTheirPages) {
  struct Case {
    void (LevelRoadPart::*link)(rt::Event&);
    const char* opened;  // a part of the link opened
  };
  const Case cases[] = {{&LevelRoadPart::FbQmb, "social.example.com/maker"},
                        {&LevelRoadPart::TweetQmb, "short.example.com/maker"},
                        {&LevelRoadPart::InstaQmb, "photos.example.com/maker"},
                        {&LevelRoadPart::WappFQmb, "chat.example.com/send"},
                        {&LevelRoadPart::EmailQmb, "mailto:support@example.com"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened);
    rt::Event press(rt::events::press);
    const std::size_t before = driver_->application()->doubles()->calls("links").size();
    g_->nextstop = true;
    (static_cast<LevelRoadPart&>(*g_).*c.link)(press);
    EXPECT_EQ(driver_->application()->doubles()->calls("links").size(), before);
    g_->nextstop = false;
    (static_cast<LevelRoadPart&>(*g_).*c.link)(press);
    const auto links = driver_->application()->doubles()->calls("links");
    ASSERT_EQ(links.size(), before + 1);
    EXPECT_NE(links.back().find(c.opened), std::string::npos) << links.back();
  }
}

}  // namespace
