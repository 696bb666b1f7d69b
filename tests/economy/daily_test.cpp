// The daily reward on the server-time double, its opening condition and its
// claims; the day check's periods on the virtual clock; the player type and
// the beginner's free offer; the news button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/sound/sound_system.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/saved_keys.h"
#include "tests/economy/economy_run.h"
#include "tests/support/headless_run.h"

namespace {

using economy_test::EconomyRunTest;
constexpr double kDayMs = 86400000;

class DailyTest : public EconomyRunTest {
 protected:
  Keys recordKeys() const override { return keys_; }
  void beforeStartUp(app::HeadlessDriver& d) override { ask(d, "stub servertime query " + serverMode_); }
  // A run from a record of a player who chose a language only, with these
  // keys on top.
  void runWith(Keys keys, std::string serverMode = "ok") {
    keys_ = {{"playertype", rt::Value(false)},
             {"ExpertPlayer", rt::Value(false)},
             {"isDailyRewardShow", rt::Value(false)},
             {"gift_opened_server_Time", rt::Value(0.0)}};
    keys_.insert(keys_.end(), keys.begin(), keys.end());
    serverMode_ = std::move(serverMode);
    restartWith({});
  }
  // The server's seconds at the start-up query of a run from the fixed start.
  double serverNowAtStartUp() {
    runWith({});
    return g_->numCurrentTime;
  }
  bool panelShown() { return visible("dailyreward") && frameOf("dailyreward") == 2; }
  // The title screen entered again (from the level selection).
  void enterChapterScreen() {
    ask(*driver_, "press game_select1.game_select.game1.levelse1");
    ask(*driver_, "release game_select1.game_select.game1.levelse1");
    ask(*driver_, "advance 1000");
    ask(*driver_, "press home");
    ask(*driver_, "advance 1000");
  }
  void pressChild(const char* panel, const char* child) {
    rt::Event event(rt::events::press);
    auto object = rt::pathOf(g_->getChildByName(panel), child);
    ASSERT_TRUE(object) << child;
    object->dispatchEvent(event);
  }

  Keys keys_;
  std::string serverMode_ = "ok";
};

const rt::Value yes(true);

// The start-up reset test over the stored stamp and the server's answer.
TEST_F(DailyTest, TheResetTestOverTheStampAndTheAnswer) {
  const double now = serverNowAtStartUp();
  ASSERT_GT(now, 1.7e9);
  struct Case {
    const char* what;
    double stamp;
    const char* server;
    bool reset;
  } cases[] = {
      {"exactly a day", now - 86400, "ok", false},
      {"a day and a second", now - 86401, "ok", true},
      {"never opened", 0, "ok", true},
      {"server unreachable", 0, "fail", false},
      {"not a number", 0, "garbage", false},
      {"an answer before the stamp", now + 5000, "ok", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    runWith({{"playertype", yes},
             {"isDailyRewardShow", yes},
             {"hintcollect", yes},
             {"keycollect", yes},
             {"Dayvalue4", yes},
             {"gift_opened_server_Time", rt::Value(c.stamp)}},
            c.server);
    for (bool flag : {g_->isDailyRewardShow, g_->hintcollect, g_->keycollect, g_->Dayvalue4})
      EXPECT_EQ(flag, !c.reset);
    EXPECT_EQ(g_->gift_opened_server_Time, c.stamp) << "nothing stamped yet";
    enterChapterScreen();
    EXPECT_EQ(panelShown(), c.reset);
    if (c.reset) {
      // Stamped with the server's time of the opening.
      const double server = std::floor(driver_->application()->loop().epochMs() / 1000);
      EXPECT_LE(g_->gift_opened_server_Time, server);
      EXPECT_GT(g_->gift_opened_server_Time, server - 5);
    }
    // An opening with a server clock behind the stamp does not move it back.
    g_->DailyRewardFun();
    ask(*driver_, "advance 100");
    EXPECT_GE(g_->gift_opened_server_Time, c.stamp);
  }
}

// The opening at the title's entry over the conditions.
TEST_F(DailyTest, TheOpeningConditionAtTheTitle) {
  struct Case {
    bool shownBefore, language, type, enteredLevel, opens;
  } cases[] = {
      {false, true, true, false, true},
      {false, true, false, true, true},  // entered a level before choosing: no longer askable
      {false, true, false, false, false},
      {true, true, true, false, false},
      {false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shownBefore << c.language << c.type << c.enteredLevel);
    // A stamp ahead of the server so that the reset test leaves the flags.
    runWith({{"isDailyRewardShow", rt::Value(c.shownBefore)},
             {"LangPanelSaw", rt::Value(c.language)},
             {"playertype", rt::Value(c.type)},
             {"adsshow", rt::Value(c.enteredLevel)},
             {"gift_opened_server_Time", rt::Value(4e9)}});
    EXPECT_EQ(panelShown(), c.opens);
  }
}

TEST_F(DailyTest, ClaimsPayOnceAndAreDimmed) {
  runWith({{"playertype", yes}});
  ASSERT_TRUE(panelShown());
  const double coins = g_->NewTotalHintCount, keys = g_->NewTotalKeyCount;
  EXPECT_EQ(get("dailyreward.c1")["alpha"], 1.0);
  ask(*driver_, "click dailyreward.c1");
  pressChild("dailyreward", "c1");  // again, during the animation
  EXPECT_EQ(g_->NewTotalHintCount, coins + 5);
  ask(*driver_, "advance 3000");
  pressChild("dailyreward", "c1");
  EXPECT_EQ(g_->NewTotalHintCount, coins + 5);
  EXPECT_EQ(get("dailyreward.c1")["alpha"], 0.5);
  EXPECT_EQ(get("dailyreward.c2")["alpha"], 1.0);
  ask(*driver_, "click dailyreward.c2");
  ask(*driver_, "advance 3000");
  EXPECT_EQ(g_->NewTotalKeyCount, keys + 1);
  EXPECT_EQ(get("dailyreward.p2")["alpha"], 0.5);
  EXPECT_EQ(get("dailyreward.htxt")["text"], std::to_string(static_cast<int>(coins + 5)));
  EXPECT_EQ(countCalls("DAILYREWARD_FREEHINT"), 1);
  EXPECT_EQ(countCalls("DAILYREWARD_FREEKEY"), 1);
  const rt::ObjectRef record = readRecord();
  EXPECT_EQ(record->get("NewTotalHintCount").toNumber(), coins + 5);
  EXPECT_EQ(record->get("NewTotalKeyCount").toNumber(), keys + 1);
  EXPECT_TRUE(record->get("hintcollect").toBoolean());
  EXPECT_TRUE(record->get("keycollect").toBoolean());
}

// Closing after one claim forfeits the other in this period.
TEST_F(DailyTest, ClosingAfterOneClaimKeepsThePanelClosed) {
  runWith({{"playertype", yes}});
  ask(*driver_, "click dailyreward.c1");
  ask(*driver_, "advance 3000");
  ask(*driver_, "click dailyreward.btnclose");
  EXPECT_FALSE(visible("dailyreward"));
  enterChapterScreen();
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(g_->keycollect);
}

// Each period with its start recorded `elapsed` before this run's start-up.
TEST_F(DailyTest, TheDayCheckEndsEachPeriodAtItsLength) {
  runWith({});
  const double startUp = g_->CurrentDayDate;
  ASSERT_GT(startUp, 0);
  struct Period {
    const char* what;
    double length;
    Keys running;  // the period running, its start recorded
    const char* startKey;
    bool (*ended)(const shell::GameShell&);
  } periods[] = {
      {"multipliers", kDayMs, {{"rewards3X", yes}, {"Dayvalue", yes}}, "entry2",
       [](const shell::GameShell& g) { return !g.rewards3X; }},
      {"lives refill", kDayMs, {{"currentLives", rt::Value(std::int32_t{5})}, {"LifeDayvalue", yes}}, "entry4",
       [](const shell::GameShell& g) { return g.currentLives == 10 && g.life10collect; }},
      {"wheel tier", 7 * kDayMs, {{"wheelpurchase", rt::Value(std::int32_t{2})}, {"SpinDayvalue", yes}}, "entry3",
       [](const shell::GameShell& g) { return g.wheelpurchase == 0; }},
      {"ad-free", 7 * kDayMs, {{"adsFreed", yes}, {"Dayvalue2", yes}}, "entry3",
       [](const shell::GameShell& g) { return !g.adsFreed; }},
  };
  for (const Period& p : periods) {
    for (const auto& [elapsed, ends] : std::vector<std::pair<double, bool>>{
             {p.length - 1, false}, {p.length, true}, {-kDayMs, false}}) {
      SCOPED_TRACE(testing::Message() << p.what << " " << elapsed);
      Keys keys = p.running;
      keys.emplace_back(p.startKey, rt::Value(startUp - elapsed));
      runWith(keys);
      ask(*driver_, "advance 1000");
      EXPECT_EQ(p.ended(*g_), ends);
      g_->MainStorage();
      EXPECT_EQ(readRecord()->get(p.startKey).toNumber(), startUp - elapsed) << "the start stays";
    }
  }
}

// The period's first opening records the local date of the chosen zone
// (2026-01-01 00:00 UTC is still 31 December in New York).
TEST_F(DailyTest, TheFirstOpeningRecordsTheLocalDate) {
  keys_ = {{"isDailyRewardShow", yes}, {"Dayvalue4", rt::Value(false)}};
  stopRun();
  std::filesystem::remove(storage_ / "duskhollow.conf");
  prepareStorage();
  app::Options o = options();
  o.timeZone = "America/New_York";
  startRun(o);
  EXPECT_TRUE(g_->Dayvalue4);
  EXPECT_EQ(g_->rewarddays, 31);
  EXPECT_EQ(g_->rewardmonth, 12);
  EXPECT_EQ(g_->rewardyear, 2025);
}

// The multipliers' end on the title refreshes its badge (3x to none).
TEST_F(DailyTest, TheMultipliersEndOnTheTitleRefreshesItsBadge) {
  runWith({{"rewards3X", yes}, {"Dayvalue", yes}});
  ASSERT_TRUE(g_->rewards3X) << "a start without its time ends nothing";
  EXPECT_EQ(frameOf("rwdbtn"), 2);
  g_->entry2 = g_->CurrentDayDate - kDayMs;
  ask(*driver_, "advance 1000");
  EXPECT_FALSE(g_->rewards3X);
  EXPECT_EQ(frameOf("rwdbtn"), 4);
}

// A period found running is stamped with the run's start-up and ends only at
// a start-up its length later.
TEST_F(DailyTest, APeriodNeverEndsInTheRunOfItsStart) {
  runWith({{"rewards2X", yes}});
  ask(*driver_, "advance 1000");
  EXPECT_TRUE(g_->Dayvalue);
  EXPECT_EQ(g_->entry2, g_->CurrentDayDate);
  // Later ticks of the run compare the same start-up time.
  g_->entry2 = g_->CurrentDayDate - kDayMs / 2;
  ask(*driver_, "advance 5000");
  EXPECT_TRUE(g_->rewards2X);
  g_->MainStorage();
  EXPECT_TRUE(readRecord()->get("Dayvalue").toBoolean());
}

TEST_F(DailyTest, SpinPurchaseRestartsTheTierWeek) {
  runWith({{"wheelpurchase", rt::Value(std::int32_t{1})}, {"SpinDayvalue", yes}, {"entry3", rt::Value(1.0)}});
  ask(*driver_, "advance 1000");
  ASSERT_EQ(g_->wheelpurchase, 0);
  g_->wheelpurchase = 3;
  g_->spinpurchasefun();
  ask(*driver_, "advance 1000");
  EXPECT_EQ(g_->entry3, g_->CurrentDayDate);
  EXPECT_EQ(g_->wheelpurchase, 3);
}

// The tier's end shows the daily wheel again when its panel was made.
TEST_F(DailyTest, TheTierEndShowsTheWheelPanelWhenMade) {
  for (const bool made : {false, true}) {
    SCOPED_TRACE(made);
    runWith({{"wheelpurchase", rt::Value(std::int32_t{2})}, {"SpinDayvalue", yes}});
    // The title made the wheel's panel; without one nothing opens.
    if (!made) g_->spinmcPanel = nullptr;
    rt::hide(rt::partOf(&*g_, "spinmc"));
    g_->entry3 = g_->CurrentDayDate - 7 * kDayMs;
    ask(*driver_, "advance 1000");
    EXPECT_EQ(g_->wheelpurchase, 0);
    EXPECT_EQ(visible("spinmc"), made);
  }
}

// The player type, asked with the language chosen and no level entered.
TEST_F(DailyTest, ThePlayerTypeIsAskedOnceAndKept) {
  struct Case {
    const char* button;
    bool beginner;
    const char* item;
  } cases[] = {{"p1", false, "EXPERT_PLAYER"}, {"p2", true, "BIGINNER_PLAYER"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    runWith({});
    ASSERT_TRUE(visible("playerpopup"));
    ask(*driver_, std::string("click playerpopup.") + c.button);
    EXPECT_FALSE(visible("playerpopup"));
    EXPECT_TRUE(g_->playertype);
    EXPECT_EQ(g_->BiginnerPlayer, c.beginner);
    EXPECT_EQ(g_->ExpertPlayer, !c.beginner);
    EXPECT_EQ(countCalls(std::string("\"") + c.item + "\""), 1);
    g_->MainStorage();
    EXPECT_EQ(readRecord()->get("BiginnerPlayer").toBoolean(), c.beginner);
  }
  runWith({{"adsshow", yes}});
  EXPECT_FALSE(visible("playerpopup")) << "a level entered: not asked";
}

// A beginner short of coins for a hint sees the offer once, also after a
// restart; an expert the no-coins page.
TEST_F(DailyTest, TheFreeOfferOnceForABeginner) {
  for (const bool beginner : {false, true}) {
    SCOPED_TRACE(beginner);
    runWith({{"playertype", yes}, {"BiginnerPlayer", rt::Value(beginner)}, {"isDailyRewardShow", yes},
             {"gift_opened_server_Time", rt::Value(4e9)}});
    placeLevelInPlay();
    g_->NewTotalHintCount = 0;
    g_->deductHintPuzzleCoins(answer(), 1, 12, 2);
    EXPECT_EQ(visible("offermc"), beginner);
    if (!beginner) continue;
    EXPECT_EQ(frameOf("offermc"), 2);
    rt::log::Capture log;
    ask(*driver_, "click offermc.claim1");
    EXPECT_FALSE(visible("offermc"));
    EXPECT_EQ(frameOf("offermc"), 1);
    EXPECT_TRUE(g_->OfferPopUpShow);
    EXPECT_EQ(countCalls("EXPERT_PLAYER_OFFERCLAIMED"), 1);
    // The claim's 30 minutes: taken by the booster tick half a second later,
    // then free hints, and the HUD's box counting down in play.
    EXPECT_EQ(g_->hcc, 5);
    ask(*driver_, "advance 1600");
    EXPECT_TRUE(g_->halfhrpurchase);
    EXPECT_TRUE(g_->norestriction);
    EXPECT_GT(g_->hrstime, 1800000 - 2000);
    EXPECT_LE(g_->hrstime, 1800000);
    const double left = g_->hrstime;
    const std::int32_t coins = g_->totalCoins;
    answers.clear();
    g_->deductHintPuzzleCoins(answer(), 1, 12, 2);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "free during the booster";
    EXPECT_EQ(g_->totalCoins, coins);
    EXPECT_FALSE(visible("offermc"));
    ask(*driver_, "advance 3000");
    EXPECT_EQ(g_->hrstime, left - 3000);
    EXPECT_TRUE(visible(hud("timebox")));
    g_->MainStorage();
    const rt::Value kept = readRecord()->get("OfferPopUpShow");
    runWith({{"playertype", yes}, {"BiginnerPlayer", yes}, {"OfferPopUpShow", kept}, {"isDailyRewardShow", yes},
             {"gift_opened_server_Time", rt::Value(4e9)}});
    placeLevelInPlay();
    g_->NewTotalHintCount = 0;
    g_->deductHintPuzzleCoins(answer(), 1, 12, 2);
    EXPECT_FALSE(visible("offermc")) << "after a restart";
  }
}

// The news button: the click, then the news panel made and filled, or
// filled.
TEST_F(DailyTest, TheNewsButtonRunsTheNewsPanel) {
  runWith({{"playertype", yes}, {"isDailyRewardShow", yes}, {"gift_opened_server_Time", rt::Value(4e9)}});
  // The first press makes the panel in its holder; a later press shows the
  // same panel again.
  std::shared_ptr<rt::MovieClip> first;
  for (const bool made : {false, true}) {
    SCOPED_TRACE(made);
    plat::SoundSystem& sound = *shell::Environment::current().sound;
    sound.clearRecords();
    rt::Event event(rt::events::press);
    g_->onclicknews(event);
    int clicks = 0;
    for (const plat::SoundRecord& r : sound.records()) clicks += r.name == "arrowsnd";
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(g_->Newspanel);
    EXPECT_TRUE(g_->Newspanel->visible());
    EXPECT_EQ(g_->Newspanel->parent(), rt::pathOf(&*g_, "Newspanelv").get());
    if (made) { EXPECT_EQ(g_->Newspanel, first) << "made once"; }
    first = g_->Newspanel;
  }
}

}  // namespace

namespace {

class DailyFirstRunTest : public HeadlessRunTest {};

// A first run: the language, the player type, then the daily reward at the
// next entry of the chapter screen with both claims, paid and in the file.
TEST_F(DailyFirstRunTest, TheTypeThenTheRewardAtTheNextTitleEntry) {
  app::HeadlessDriver d(options());
  ask(d, "advance 10000");
  ask(d, "click Lmc.#0.Titlecontinue");
  ask(d, "advance 1000");
  EXPECT_TRUE(ask(d, "get playerpopup")["visible"]);
  ask(d, "click playerpopup.p2");
  ask(d, "advance 500");
  EXPECT_FALSE(ask(d, "get dailyreward")["visible"]) << "not before the next entry";
  ask(d, "press game_select1.game_select.game1.levelse1");
  ask(d, "release game_select1.game_select.game1.levelse1");
  ask(d, "advance 1000");
  ask(d, "press home");
  ask(d, "advance 1000");
  ASSERT_EQ(ask(d, "get dailyreward")["currentFrame"], 2);
  const double coins = field(d, "NewTotalHintCount"), keys = field(d, "NewTotalKeyCount");
  for (const char* claim : {"c1", "c2"}) {
    EXPECT_EQ(ask(d, std::string("get dailyreward.") + claim)["alpha"], 1.0);
    ask(d, std::string("click dailyreward.") + claim);
    ask(d, "advance 3000");
    EXPECT_EQ(ask(d, std::string("get dailyreward.") + claim)["alpha"], 0.5);
  }
  const rt::ObjectRef record = readRecord();
  EXPECT_EQ(record->get("NewTotalHintCount").toNumber(), coins + 5);
  EXPECT_EQ(record->get("NewTotalKeyCount").toNumber(), keys + 1);
  EXPECT_TRUE(record->get("BiginnerPlayer").toBoolean());
}

}  // namespace
