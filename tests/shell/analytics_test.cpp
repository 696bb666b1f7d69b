// The shell's analytics events as the service receives them: each logging
// operation's event name and parameters, the exit buckets by progress, and
// silence while the service is unsupported or not initialised.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/analytics.h"
#include "platform/services/service_doubles.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "tests/support/inline_hub.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// A plain copy of one recorded event. Params is a vector of pairs, so comparing two of them also
// compares the order of the parameters.
struct Sent {
  std::string name;
  Params params;
};

// Both helpers go through the current shell::Environment. The doubles pointer is dereferenced
// unchecked, so the environment has to be one that runs on service doubles. The service is not
// started by the fixture: a test that expects events calls startService() first.
class AnalyticsTest : public ::testing::Test, public test_support::InlineHub {
 protected:
  AnalyticsTest() : InlineHub({.globalDomain = "analytics-global"}) {}

  plat::ServiceDoubles& doubles() { return *shell::Environment::current().services->doubles(); }
  void startService() { shell::Environment::current().services->analytics().initialise(); }

  // Returns every event the double holds at that moment, not just the newest, so the tests compare
  // the count before and after a call and then look at the last entry.
  std::vector<Sent> sent() {
    std::vector<Sent> out;
    for (const plat::AnalyticsEvent& e : doubles().analyticsEvents()) {
      Sent s{e.name, {}};
      for (const plat::AnalyticsParam& p : e.params) s.params.emplace_back(p.key, p.value);
      out.push_back(std::move(s));
    }
    return out;
  }
  // Lines of the journal for logEvent calls (also made while unsupported).
  std::size_t logCalls() {
    // rfind with start position 0 can match only at the very beginning of the line, which makes it
    // a prefix test; other journal lines of the service are not counted.
    std::size_t n = 0;
    for (const std::string& line : doubles().calls("analytics"))
      if (line.rfind("analytics.log", 0) == 0) ++n;
    return n;
  }

  // The base class is constructed before the members, so the hub is made after InlineHub has done
  // its setup. hubPtr must stay declared above hub, since the reference is bound by dereferencing
  // it.
  std::shared_ptr<shell::GameShell> hubPtr = std::make_shared<shell::GameShell>();
  shell::GameShell& hub = *hubPtr;
};

// One logging call, wrapped so that the table can hold operations with different arguments,
// together with the exact name and parameters it must produce.
struct EventCase {
  const char* what;
  std::function<void(shell::GameShell&)> log;
  const char* name;
  Params params;
};

// Names and values are compared to the letter, with their spelling as it stands, so changing any
// of these strings in the shell fails here. Arguments are joined in places: coins "12" at level
// "7" give 12_in_L7, and the silver variant called with "3", "2", "7" gives 3_in_L7, with the
// middle argument appearing nowhere. A level number can also go into the event name, as 7 does in
// LEVEL_7_ANALYSTICS.
TEST_F(AnalyticsTest, EachOperationSendsItsNameAndParameters) {
  // clang-format off
  const std::vector<EventCase> cases = {
      {"level text", [](shell::GameShell& g) { g.log_LEVEL_EVENT("Level 7 Started", 7); },
       "LEVEL_7_ANALYSTICS", {{"item_id", "Level 7 Started"}, {"content_type", "LEVEL_7_ANALYSTICS"}}},
      {"level start", [](shell::GameShell& g) { g.logLevelStartEvent("Level7 play"); },
       "LEVEL_START", {{"level_name", "Level7 play"}, {"content_type", "LEVEL_STARTED"}}},
      {"level end", [](shell::GameShell& g) { g.logLevelEndEvent("Level7 Completed"); },
       "LEVEL_END", {{"level_name", "Level7 Completed"}, {"content_type", "LEVEL_ENDED"}}},
      {"gold coins spent", [](shell::GameShell& g) { g.logSpendCoinsEvent("12", "7"); },
       "COINS_SPENT", {{"item_id", "12_in_L7"}}},
      {"silver coins, keys never sent", [](shell::GameShell& g) { g.logSpendSilverCoinsKeyEvent("3", "2", "7"); },
       "COINS_SPENT", {{"item_id", "3_in_L7"}}},
      {"hint charged", [](shell::GameShell& g) { g.logHintcoinUsedEvent("skip_puzzle"); },
       "HINT_CASH", {{"item_id", "skip_puzzle"}, {"content_type", "HINT_CASH"}}},
      {"fallback server", [](shell::GameShell& g) { g.logGameCLOUDserver("Level12"); },
       "CLOUD_SERVER", {{"level_name", "Level12"}, {"content_type", "CLOUD_SERVER"}}},
      {"interstitial request", [](shell::GameShell& g) { g.logFullVideoRequestEvent(); },
       "INTERSTITIAL_AD-REQUEST", {{"item_id", "INTERSTITIAL_AD"}, {"content_type", "INTERSTITIAL_AD_REQUEST"}}},
      {"interstitial failed", [](shell::GameShell& g) { g.logFullVideoRequestFailed(); },
       "INTERSTITIALS_FAIL", {{"item_id", "INTERSTITIAL_AD_FAIL"}, {"content_type", "INTERSTITIAL_AD_FAILED"}}},
      {"rewarded open", [](shell::GameShell& g) { g.logRewardVideoOpenedEvent("NoCoinPop_Skip"); },
       "REWARDED_AD_OPEN", {{"item_id", "NoCoinPop_Skip"}, {"content_type", "REWARD_AD_OPEN"}}},
      {"key offer success", [](shell::GameShell& g) { g.logRewardKeySuccessEvent(); },
       "REWARDED_AD_KEY-SUCCESS", {{"item_id", "REWARD_AD"}, {"content_type", "REWARDED_AD_KEY-SUCCESS"}}},
      {"iron interstitial request", [](shell::GameShell& g) { g.logFull_IRON_VideoRequestEvent(); },
       "IRON_INTERSTITIALS_REQ", {{"item_id", "IRON_INTERSTITIAL_AD_REQ"}, {"content_type", "IRON_NTERSTITIAL_AD_REQUEST"}}},
      {"ri presented", [](shell::GameShell& g) { g.LogRIPopPresentedEvent(); },
       "RI_PRESENTED", {{"item_id", "RI_SHOWN"}}},
      {"player entry", [](shell::GameShell& g) { g.logPlayerEntryEvent(); },
       "app_open", {{"value", "Player Entry"}}},
      {"daily reward closed, coins only", [](shell::GameShell& g) { g.logDailyRewardFreeClose("Free_Hint, trueFree_Key, false"); },
       "DailyRewardFreeClose", {{"item_id", "Free_Hint, trueFree_Key, false"}, {"content_type", "DailyRewardFreeClose"}}},
      {"player type", [](shell::GameShell& g) { g.logPlayerTypeEvent("BIGINNER_PLAYER"); },
       "PLAYER_TYPE", {{"item_id", "BIGINNER_PLAYER"}, {"content_type", "PLAYER_TYPE"}}},
      {"language", [](shell::GameShell& g) { g.logLanguageEvent("french"); },
       "LANGUAGE", {{"item_id", "french"}, {"content_type", "LANGUAGE SELECTED"}}},
      {"gift", [](shell::GameShell& g) { g.logGiftOpenEvent(); },
       "GIFT", {{"item_id", "GIFT"}, {"content_type", "GIFTBOX OPENED"}}},
      {"login: nameless, bare", [](shell::GameShell& g) { g.logLoginEvent(); }, "", {}},
      {"rate", [](shell::GameShell& g) { g.logRatingEvent("RatePop_in_L4"); },
       "RATE", {{"item_id", "RatePop_in_L4"}, {"content_type", "RATING_EVENT"}}},
      {"settings link", [](shell::GameShell& g) { g.logSettingEvent("InstaClicked"); },
       "INSTASETTINGS", {{"level_name", "InstaClicked"}, {"content_type", "INSTASETTINGS"}}},
      {"title promotion", [](shell::GameShell& g) { g.logMoreGameTitlePage("game7 1ST DAY promotionshow"); },
       "TITLE_MOREGAMES", {{"item_id", "game7 1ST DAY promotionshow"}}},
      {"exit promotion tile", [](shell::GameShell& g) { g.logGameExit_promo("Moonwell"); },
       "EXIT_PROMO", {{"level_name", "Moonwell"}, {"content_type", "EXIT_PROMO"}}},
      {"congratulation promotion", [](shell::GameShell& g) { g.logGamecongrate_promo("Moonwell"); },
       "CONG_PROMO", {{"level_name", "Moonwell"}, {"content_type", "CONG_PROMO"}}},
  };
  // clang-format on
  startService();
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.what);
    doubles().clearCalls();
    // Counted after clearCalls(), so the comparison below holds whether or not that call also
    // drops recorded events.
    const std::size_t before = sent().size();
    c.log(hub);
    const std::vector<Sent> all = sent();
    // Exactly one event per operation. This is an ASSERT because back() on an empty vector is
    // undefined.
    ASSERT_EQ(all.size(), before + 1);
    EXPECT_EQ(all.back().name, c.name);
    EXPECT_EQ(all.back().params, c.params);
  }
}

// The cases sit on the bucket edges. Upper bounds are inclusive: 10 is still in 1-10% while 11
// opens 11-20%, and 0 falls into the first bucket. 100 is the last value that logs; 101 and 250
// send nothing.
TEST_F(AnalyticsTest, AnExitLogsTheBucketOfTheLevelsProgress) {
  struct Case {
    std::int32_t procount;
    const char* text;  // nullptr: nothing logged
  } cases[] = {
      {0, "Level 3 Exit Below 1-10%"},    {10, "Level 3 Exit Below 1-10%"},    {11, "Level 3 Exit Below 11-20%"},
      {20, "Level 3 Exit Below 11-20%"},  {55, "Level 3 Exit Below 51-60%"},   {90, "Level 3 Exit Below 81-90%"},
      {91, "Level 3 Exit Below 91-1000%"}, {100, "Level 3 Exit Below 91-1000%"}, {101, nullptr},
      {250, nullptr},
  };
  startService();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procount);
    const std::size_t before = sent().size();
    hub.logLevelExitEvent(3, c.procount);
    const std::vector<Sent> all = sent();
    // The case ends here when nothing is expected, because the last recorded event would belong to
    // an earlier case.
    if (!c.text) {
      EXPECT_EQ(all.size(), before);
      continue;
    }
    ASSERT_EQ(all.size(), before + 1);
    EXPECT_EQ(all.back().name, "LEVEL_3_ANALYSTICS");
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(all.back().params, (Params{{"item_id", c.text}, {"content_type", "LEVEL_3_ANALYSTICS"}}));
  }
}

// Each case breaks one condition and leaves the others good, so each is shown to be enough on its
// own to silence the events.
TEST_F(AnalyticsTest, NothingReachesTheServiceUnlessItIsSupportedAndInitialised) {
  struct Case {
    const char* what;
    const char* supported;
    const char* init;
    bool initialise;
  } cases[] = {
      {"unsupported", "no", "ok", true},
      {"initialisation failed", "yes", "fail", true},
      {"never initialised", "yes", "ok", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both stubs are set in every case, so that no setting is carried over from the case before.
    ASSERT_TRUE(doubles().stub("analytics", "supported", c.supported));
    ASSERT_TRUE(doubles().stub("analytics", "init", c.init));
    // The case order matters: the two earlier cases do call startService(), but with support or
    // initialisation failing. A successful start placed ahead of the last case would leave the
    // service running and spoil its premise.
    if (c.initialise) startService();
    // Cleared after the start attempt, so the journal count covers just the three calls below.
    doubles().clearCalls();
    hub.logPlayerEntryEvent();
    hub.log_LEVEL_EVENT("Level 2 Started", 2);
    // Progress 40 lies in the range that logs, so the silence comes from the state of the service
    // and not from the bucket choice.
    hub.logLevelExitEvent(2, 40);
    // Stronger than an empty event list: the shell must not even make the log call, which the
    // journal would show although no event was recorded.
    EXPECT_EQ(logCalls(), 0u);
    EXPECT_TRUE(sent().empty());
  }
}

}  // namespace
