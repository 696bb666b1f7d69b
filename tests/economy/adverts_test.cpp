// The adverts on the platform's doubles: the consent flow at start-up, the
// interstitial at a level's entry and at a task, the rewarded adverts'
// payments by the reward table, and the claim pop-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/advert_rewards.h"
#include "level/level_container.h"
#include "levels/level1/rgamecontainer1.h"
#include "platform/services/adverts.h"
#include "platform/services/service_doubles.h"
#include "runtime/display/container.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
#include "economy/economy_run.h"
#include "support/fake_level.h"
#include "tests/support/headless_run.h"
#include "tests/support/screen_check.h"

namespace {

// A run started from a record of the test's keys with the doubles stubbed
// before the start-up.
class AdvertRunTest : public economy_test::EconomyRunTest {
 protected:
  void start(const std::vector<std::string>& stubs, const Keys& keys = {}) {
    stubs_ = stubs;
    restartWith(keys);
  }
  void beforeStartUp(app::HeadlessDriver& d) override {
    for (const std::string& stub : stubs_) ask(d, "stub " + stub);
  }
  bool called(const std::string& service, const std::string& line) {
    for (const std::string& l : driver_->application()->doubles()->calls(service))
      if (l == line) return true;
    return false;
  }
  int count(const std::string& service, const std::string& line) {
    int n = 0;
    for (const std::string& l : driver_->application()->doubles()->calls(service))
      if (l.find(line) != std::string::npos) ++n;
    return n;
  }
  level1::Rgamecontainer1* enterLevel1() {
    ask(*driver_, "click game_select1.game_select.game1.levelse1");
    ask(*driver_, "click mMc2.levePanel.TotalLevel.L1");
    ask(*driver_, "advance 3000");
    return dynamic_cast<level1::Rgamecontainer1*>(rt::partOf(g_->MainRefMc, "gamecontainer").get());
  }

  std::vector<std::string> stubs_;
};

// The consent flow: (update, status, form) -> the form shown, the adverts
// made, consent_showed in the file.
TEST_F(AdvertRunTest, TheConsentFlow) {
  struct Case {
    const char *update, *status, *form;
    bool formShown, adverts, saved;
  };
  const Case cases[] = {
      {"ok", "notrequired", "available", false, true, false},
      {"ok", "unknown", "available", false, true, false},
      {"ok", "obtained", "available", false, true, true},
      {"ok", "required", "available", true, true, true},
      {"ok", "required", "unavailable", false, true, false},
      {"ok", "required", "loadfail", false, false, false},
      {"fail", "required", "available", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.update) + " " + c.status + " " + c.form);
    start({std::string("consent update ") + c.update, std::string("consent status ") + c.status,
           std::string("consent form ") + c.form});
    EXPECT_EQ(called("consent", "consent.showForm"), c.formShown);
    EXPECT_EQ(count("ads", "ads.createInterstitial"), c.adverts ? 1 : 0);
    EXPECT_EQ(count("ads", "ads.createRewarded "), c.adverts ? 2 : 0);
    EXPECT_EQ(called("ads", "ads.loadInterstitial"), c.adverts);
    rt::ObjectRef record = readRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->get("consent_showed").getBool().value_or(false), c.saved);
  }
}

// The entry interstitial of level 1 once a level was ever loaded, by the
// interstitial's outcome: shown or not, and the level at "game" at the end.
TEST_F(AdvertRunTest, TheEntryInterstitial) {
  struct Case {
    const char* outcome;
    bool adsFreed, shown, closed;
  };
  const Case cases[] = {
      {"fill", false, true, true},
      {"noreward", false, true, true},
      {"showfail", false, false, false},
      {"nofill", false, false, false},
      {"fill", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.outcome) + (c.adsFreed ? " ad-free" : ""));
    start({std::string("ads interstitial ") + c.outcome},
          {{"initial_level_loaded", rt::Value(true)}, {"adsFreed", rt::Value(c.adsFreed)}});
    auto* level = enterLevel1();
    ASSERT_TRUE(level);
    ask(*driver_, "advance 3000");
    EXPECT_EQ(count("analytics", "INTERSTITIAL_AD-SUCCESS"), c.shown ? 1 : 0);
    EXPECT_EQ(g_->numLastAdsSeenTime != 0, c.shown || std::string(c.outcome) == "showfail");
    EXPECT_EQ(count("analytics", "Level 1 Started"), 1) << "the level shown once";
    EXPECT_NE(level->gameMc->currentLabel(), "start");
    EXPECT_EQ(level->gameMc->alpha(), 1);
    EXPECT_FALSE(g_->adloading);
    if (c.adsFreed) {
      EXPECT_EQ(count("ads", "ads.loadInterstitial"), 0) << "nothing requested while ad-free";
      EXPECT_EQ(count("ads", "ads.showInterstitial"), 0);
    }
  }
}

// A level whose answers to the task checks are counted, placed in play.
class AnsweringLevel : public test_support::FakeLevel {
 public:
  int answers = 0;
  void funActionTaskCompleted() override { ++answers; }
};

class TaskAdvertTest : public AdvertRunTest {
 protected:
  void place() {
    if (g_->currentFrame() != 14) g_->gotoAndStop(14);
    root_ = std::make_shared<rt::MovieClip>();
    level_ = std::make_shared<AnsweringLevel>();
    level_->setName("gamecontainer");
    root_->addChild(level_);
    std::dynamic_pointer_cast<rt::Container>(rt::partOf(g_.get(), "MC1"))->addChild(root_);
    g_->MainRefMc = root_;
  }
  void TearDown() override {
    level_.reset();
    root_.reset();
    AdvertRunTest::TearDown();
  }
  std::shared_ptr<rt::MovieClip> root_;
  std::shared_ptr<AnsweringLevel> level_;
};

// The task stage by the interstitial's outcome: answered exactly once, the
// advert shown or not, nothing left on screen.
TEST_F(TaskAdvertTest, EachTaskCheckIsAnsweredOnce) {
  struct Case {
    const char* outcome;
    bool shown;
  };
  for (const Case& c : {Case{"fill", true}, Case{"noreward", true}, Case{"nofill", false}, Case{"showfail", false}}) {
    SCOPED_TRACE(c.outcome);
    start({std::string("ads interstitial ") + c.outcome}, {{"consent_showed", rt::Value(true)}});
    place();
    g_->TaskcompletedFun();
    EXPECT_EQ(level_->answers, 0) << "the answer waits for the advert";
    ask(*driver_, "advance 5000");
    EXPECT_EQ(level_->answers, 1);
    EXPECT_EQ(count("analytics", "INTERSTITIAL_AD-SUCCESS"), c.shown ? 1 : 0);
    EXPECT_FALSE(g_->adloading);
    EXPECT_FALSE(g_->_isTaskCompletionStage);
    EXPECT_FALSE(g_->adload && g_->adload->visible()) << "the waiting overlay went";
  }
}

// A second check while the first one's advert is on its way is answered at
// once, the first at its advert's end.
TEST_F(TaskAdvertTest, ASecondCheckDuringTheWaitIsAnsweredAtOnce) {
  start({});
  place();
  g_->TaskcompletedFun();
  ask(*driver_, "advance 1000");
  g_->TaskcompletedFun();
  EXPECT_EQ(level_->answers, 1);
  ask(*driver_, "advance 5000");
  EXPECT_EQ(level_->answers, 2);
  EXPECT_EQ(count("analytics", "INTERSTITIAL_AD-SUCCESS"), 1);
}

// Ad-free from within the 2000 ms wait: no advert, the task answered.
TEST_F(TaskAdvertTest, AdFreeDuringTheWaitAnswersWithoutAnAdvert) {
  start({});
  place();
  g_->TaskcompletedFun();
  ask(*driver_, "advance 1000");
  g_->adsFreed = true;
  ask(*driver_, "advance 3000");
  EXPECT_EQ(level_->answers, 1);
  EXPECT_EQ(count("ads", "ads.showInterstitial"), 0);
}

// A level left while its advert shows gets nothing at the close.
TEST_F(TaskAdvertTest, ALevelLeftBeforeTheCloseGetsNothing) {
  start({});
  place();
  g_->TaskcompletedFun();
  ask(*driver_, "advance 2200");
  ASSERT_TRUE(g_->adloading);
  g_->MainMenu();
  ask(*driver_, "advance 3000");
  EXPECT_EQ(level_->answers, 0);
  EXPECT_FALSE(g_->adloading);
}

// ---- rewarded adverts ----

class RewardTest : public economy_test::EconomyRunTest {
 public:
  // The cases of the reward table open their panels through these.
  using LevelRunTest::g_;
  using LevelRunTest::level_;
  // Shows the panel of a row (a stand-in where the panel is not made).
  void open(std::shared_ptr<rt::DisplayObject>& holder) {
    if (!holder) {
      auto stand = std::make_shared<rt::MovieClip>();
      g_->addChild(stand);
      holder = stand;
      standIns_.push_back(&holder);
    }
    holder->setVisible(true);
  }
  void closeAll() {
    for (auto* holder : standIns_) {
      if (*holder && (*holder)->parent()) (*holder)->parent()->removeChild(holder->get());
      holder->reset();
    }
    standIns_.clear();
    for (const economy::AdRewardRow& row : economy::kAdRewardRows) rt::hide(row.panel(*g_));
    if (auto wheel = std::dynamic_pointer_cast<rt::Container>(g_->getChildByName("spinmcfree")))
      while (wheel->numChildren() > 0) wheel->removeChildAt(0);
    rt::hide(g_->getChildByName("adrewardpopup"));
  }
  // A press and the advert watched to its end.
  void watch() {
    g_->displayIncentivizedAd();
    ask(*driver_, "advance 2000");
  }
  std::vector<std::shared_ptr<rt::DisplayObject>*> standIns_;
};

// Each row of the reward table with no multiplier: what the press pays.
TEST_F(RewardTest, TheRewardTable) {
  placeLevelInPlay();
  struct Case {
    int row;
    std::function<void(RewardTest&)> open;
    double coins, keys, videos;
    bool claim, spin;
  };
  auto holder = [](std::shared_ptr<rt::DisplayObject> shell::StartupPart::*m) {
    return [m](RewardTest& t) { t.open(static_cast<shell::StartupPart&>(*t.g_).*m); };
  };
  const Case cases[] = {
      {1, [](RewardTest& t) { t.g_->getChildByName("cantUse_Panel")->setVisible(true); }, 0, 1, 0, false, false},
      {2, holder(&shell::StartupPart::mcHintPuzzleContainer), 5, 0, 0, false, false},
      {3, holder(&shell::StartupPart::mcHintPuzzleContainer1), 5, 0, 0, false, false},
      {4, holder(&shell::StartupPart::mcSkipPuzzleContainer), 5, 0, 0, false, false},
      {5, holder(&shell::StartupPart::mcSkiplevelContainer), 5, 0, 0, false, false},
      {6, holder(&shell::StartupPart::mcWalkthrough), 0, 0, 1, false, false},
      {7, holder(&shell::StartupPart::mcVideoPuzzleContainer), 0, 0, 1, false, false},
      {8, [](RewardTest& t) { t.open(t.g_->mcEarnCoins); }, 0, 0, 0, true, false},
      {9,
       [](RewardTest& t) {
         auto layer = std::dynamic_pointer_cast<rt::Container>(t.g_->getChildByName("spinmcfree"));
         layer->addChild(std::make_shared<rt::MovieClip>());
         layer->setVisible(true);
       },
       0, 0, 0, false, true},
      {10, holder(&shell::StartupPart::SpecialobjectContainer), 5, 0, 0, false, false},
      // The HUD's hint panel, a stand-in until the HUD makes one.
      {11,
       [](RewardTest& t) {
         auto hud = std::dynamic_pointer_cast<rt::Container>(t.level_.container->mcGamePlayUI);
         auto panel = std::make_shared<rt::MovieClip>();
         panel->setName("hintpanel");
         hud->addChild(panel);
       },
       5, 0, 0, false, false},
      {12, [](RewardTest& t) { t.g_->getChildByName("minigametitle")->setVisible(true); }, 0, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    closeAll();
    g_->NewTotalKeyCount = 0;
    // Too few gold coins for the panels' prices even after the reward, so the
    // re-offer leaves each panel open and the reward's marks stay to be seen.
    g_->NewTotalHintCount = 0;
    g_->keep<shell::saved::Key::NewTotalHintCount>();
    g_->MainStorage();
    g_->REQUIRED_SKIP_PUZZLE_COINS = 20;
    g_->spincountfree = 0;
    g_->videoseen = false;
    c.open(*this);
    ASSERT_EQ(economy::openAdRewardRow(*g_), economy::adRewardRow(c.row)) << "the row's panel opens its row";
    const double coins = g_->NewTotalHintCount, videos = g_->videoadcount;
    watch();
    EXPECT_EQ(g_->NewTotalHintCount - coins, c.coins);
    EXPECT_EQ(g_->NewTotalKeyCount, c.keys);
    EXPECT_EQ(g_->videoadcount - videos, c.videos);
    EXPECT_EQ(g_->videoseen, c.coins > 0 || c.videos > 0) << "the help panels' mark";
    EXPECT_EQ(visible("adrewardpopup"), c.claim);
    EXPECT_EQ(g_->spincountfree == 1, c.spin);
    if (c.row == 4) {
      EXPECT_EQ(g_->REQUIRED_SKIP_PUZZLE_COINS, 10);
    }
    rt::ObjectRef record = readRecord();
    EXPECT_EQ(record->get("NewTotalHintCount").getNumeric().value_or(-1), g_->NewTotalHintCount) << "written";
  }
}

// The multiplier on the hint row and the claim: 4, 3, 2, 1 by the highest flag.
TEST_F(RewardTest, TheMultiplier) {
  placeLevelInPlay();
  struct Case {
    bool x2, x3, x4;
    double coins;
  };
  for (const Case& c : {Case{false, false, false, 5}, Case{true, false, false, 10}, Case{false, true, false, 15},
                        Case{true, false, true, 20}}) {
    SCOPED_TRACE(c.coins);
    closeAll();
    g_->rewards2X = c.x2;
    g_->rewards3X = c.x3;
    g_->rewards4X = c.x4;
    open(g_->mcHintPuzzleContainer);
    const double coins = g_->NewTotalHintCount;
    watch();
    EXPECT_EQ(g_->NewTotalHintCount - coins, c.coins);
    closeAll();
    g_->adrewardpopuppanel();
    EXPECT_EQ(g_->newadrewardpopupcount, c.coins);
  }
}

// Four watched walkthrough adverts pay one video credit, unmultiplied.
TEST_F(RewardTest, EveryFourthWalkthroughAdvertPaysAVideoCredit) {
  placeLevelInPlay();
  g_->rewards4X = true;
  g_->videoadcount = 0;
  const double credits = g_->TotalGemCount;
  for (int i = 0; i < 4; ++i) {
    open(i % 2 ? g_->mcVideoPuzzleContainer : g_->mcWalkthrough);
    watch();
    closeAll();
  }
  EXPECT_EQ(g_->TotalGemCount - credits, 1);
  EXPECT_EQ(g_->videoadcount, 0);
}

// One payment per press: a panel closed before the reward pays nothing, a
// second reward event pays nothing, a reward after the level was left pays
// nothing.
TEST_F(RewardTest, OnePaymentPerWatchedAdvert) {
  placeLevelInPlay();
  open(g_->mcHintPuzzleContainer);
  double coins = g_->NewTotalHintCount;
  g_->displayIncentivizedAd();
  rt::hide(g_->mcHintPuzzleContainer);
  ask(*driver_, "advance 2000");
  EXPECT_EQ(g_->NewTotalHintCount, coins) << "closed before the reward";

  open(g_->mcHintPuzzleContainer);
  g_->displayIncentivizedAd();
  g_->rewardHandler(plat::AdReward{});
  g_->rewardHandler(plat::AdReward{});
  g_->riadshow = true;
  ask(*driver_, "advance 2000");
  EXPECT_EQ(g_->NewTotalHintCount - coins, 5) << "one payment";
  EXPECT_FALSE(g_->riadshow);

  coins = g_->NewTotalHintCount;
  g_->displayIncentivizedAd();
  g_->MainMenu();
  open(g_->mcHintPuzzleContainer);
  ask(*driver_, "advance 2000");
  EXPECT_EQ(g_->NewTotalHintCount, coins) << "the level was left";
}

// Without a rewarded slot a press pays nothing and leaves no spinner running.
TEST_F(RewardTest, NoRewardedSlotStopsTheSpinner) {
  auto panel = std::dynamic_pointer_cast<rt::MovieClip>(g_->getChildByName("cantUse_Panel"));
  panel->setVisible(true);
  panel->gotoAndStop(4);
  g_->cantUsefun();
  g_->rewardedVideoAd.reset();
  ask(*driver_, "press cantUse_Panel.wad");
  EXPECT_FALSE(visible("cantUse_Panel.pros1"));
  EXPECT_EQ(g_->NewTotalKeyCount, 0);
}

// The claim pop-up: look by the keys tab, base and box, one payment.
TEST_F(RewardTest, TheClaimPopup) {
  struct Case {
    bool keyLook, x3;
    int frame;
    double base, amount;
    bool box;
  };
  for (const Case& c : {Case{false, false, 1, 5, 5, false}, Case{true, true, 2, 1, 3, true}}) {
    SCOPED_TRACE(c.keyLook ? "keys" : "coins");
    g_->StoreAdkeyClick = c.keyLook;
    g_->rewards3X = c.x3;
    g_->adrewardpopuppanel();
    for (const std::string& fault : test_support::coveredControls(*driver_, "adrewardpopup")) ADD_FAILURE() << fault;
    if (const char* shots = std::getenv("DH_ADVERT_SHOTS"))
      ask(*driver_, std::string("screenshot ") + shots + "/claim-" + (c.keyLook ? "keys" : "coins") + ".png");
    EXPECT_EQ(frameOf("adrewardpopup"), c.frame);
    EXPECT_EQ(get("adrewardpopup.scoin.txt")["text"], std::to_string(static_cast<int>(c.base)));
    EXPECT_EQ(visible("adrewardpopup.scoin.txt1"), c.box);
    const double keys = g_->NewTotalKeyCount, coins = g_->NewTotalHintCount;
    ask(*driver_, "press adrewardpopup.claim");
    ask(*driver_, "press adrewardpopup.claim");
    ask(*driver_, "advance 1500");
    EXPECT_EQ(g_->NewTotalKeyCount - keys, c.keyLook ? c.amount : 0);
    EXPECT_EQ(g_->NewTotalHintCount - coins, c.keyLook ? 0 : c.amount);
    EXPECT_FALSE(visible("adrewardpopup"));
    EXPECT_FALSE(g_->StoreAdkeyClick);
  }
}

}  // namespace

namespace {

// The locked-level panel's watch button with 1 gold key, through the
// driver: (rewarded outcome, multiplier) -> unlocked or back on frame 4.
TEST_F(AdvertRunTest, TheLockedLevelPanelsAdvert) {
  struct Case {
    const char* outcome;
    bool x3;
    bool unlocked;
    double keysLeft;
  };
  const Case cases[] = {
      {"fill", false, true, 0},
      {"fill", true, true, 2},
      {"noreward", false, false, 1},
      {"nofill", false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.outcome) + (c.x3 ? " 3x" : ""));
    start({std::string("ads rewarded ") + c.outcome},
          {{"NewTotalKeyCount", rt::Value(1.0)}, {"rewards3X", rt::Value(c.x3)}});
    ask(*driver_, "click game_select1.game_select.game1.levelse1");
    ask(*driver_, "advance 1000");
    ask(*driver_, "click mMc2.levePanel.TotalLevel.L2");
    ask(*driver_, "advance 500");
    ask(*driver_, "click cantUse_Panel.cbtn");
    ask(*driver_, "advance 500");
    ask(*driver_, "click cantUse_Panel.wad");
    ask(*driver_, "advance 2000");
    EXPECT_EQ(g_->NewTotalKeyCount, c.keysLeft);
    const bool opened = g_->LevelOpenedArr && g_->LevelOpenedArr->contains(rt::Value(std::int32_t{2}));
    EXPECT_EQ(opened, c.unlocked);
    rt::ObjectRef record = readRecord();
    EXPECT_EQ(record->get("NewTotalKeyCount").getNumeric().value_or(-1), c.keysLeft);
    if (c.unlocked) {
      EXPECT_EQ(g_->currentLabel(), "game page");
    } else {
      EXPECT_EQ(ask(*driver_, "get cantUse_Panel")["currentFrame"], 4);
      EXPECT_FALSE(ask(*driver_, "get cantUse_Panel.pros1")["visible"]) << "the spinner stopped";
    }
  }
}

}  // namespace

namespace {

// A press with no advert loaded asks for one; the first to load shows and
// its reward pays.
TEST_F(AdvertRunTest, APressWithNothingLoadedShowsTheFirstToLoad) {
  start({"ads rewarded nofill"}, {{"NewTotalKeyCount", rt::Value(0.0)}});
  auto panel = std::dynamic_pointer_cast<rt::MovieClip>(g_->getChildByName("cantUse_Panel"));
  panel->setVisible(true);
  panel->gotoAndStop(4);
  g_->cantUsefun();
  ask(*driver_, "stub ads rewarded fill");
  ask(*driver_, "press cantUse_Panel.wad");
  EXPECT_TRUE(g_->IWantToSeeVideoNow);
  ask(*driver_, "advance 2000");
  EXPECT_FALSE(g_->IWantToSeeVideoNow);
  EXPECT_EQ(count("ads", "ads.showRewarded"), 1);
  EXPECT_EQ(g_->NewTotalKeyCount, 1);
}

}  // namespace
