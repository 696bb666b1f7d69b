// Game-services sign-in through the headless driver, with the games double
// on the virtual clock: recognition of a player signed in before the start
// (at "ganalytics" from the second launch on, at the first "Title" on the
// first), the score once a run and its decimal text in the record, the
// availability test, sign-in failure and success from the sign-in pop-up,
// switching accounts, and the leaderboard button signed in and out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/headless_driver.h"
#include "platform/storage/storage.h"
#include "runtime/display/event.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
#include "tests/support/headless_run.h"
#include "tests/support/start_record.h"

namespace {

class GameServicesSigninTest : public HeadlessRunTest {
 protected:
  // A record of a player who confirmed a language, so the walk ends on
  // "Title", with sessions earlier launches and completed levels.
  void writeRecord(std::uint32_t sessions, std::int32_t completed = 7,
                   std::initializer_list<std::pair<const char*, rt::Value>> keys = {}) const {
    rt::ObjectRef record = shell::record::freshHolder();
    record->set("tcoin", rt::Value(std::int32_t{40}));
    test_support::settledPlayer(record);
    record->set("SessionNumber", rt::Value(static_cast<double>(sessions)));
    record->set("LearderValue", rt::Value(completed));
    for (const auto& [key, value] : keys) record->set(key, value);
    plat::Storage storage(storage_.string());
    ASSERT_TRUE(shell::record::write(storage, record));
  }
  static std::shared_ptr<shell::GameShell> hubOf(app::HeadlessDriver& d) {
    return std::dynamic_pointer_cast<shell::GameShell>(d.application()->mainTimeline()->self());
  }
  static std::string label(app::HeadlessDriver& d) { return ask(d, "get .")["currentLabel"]; }
  // Advances in small steps until the timeline shows the frame label.
  static void advanceTo(app::HeadlessDriver& d, const std::string& wanted) {
    for (int i = 0; i < 200 && label(d) != wanted; ++i) ask(d, "advance 50");
    ASSERT_EQ(label(d), wanted);
  }
  static std::vector<std::string> gamesCalls(app::HeadlessDriver& d) {
    return ask(d, "calls games")["calls"].get<std::vector<std::string>>();
  }
  static long countOf(const std::vector<std::string>& calls, const std::string& prefix) {
    return std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  }
  static bool visible(app::HeadlessDriver& d, const std::string& path) { return ask(d, "get " + path)["visible"]; }
  // Leaves "Title" for the level selection and comes back, as the player does.
  static void revisitTitle(app::HeadlessDriver& d) {
    hubOf(d)->gotoAndStop(std::string("selectionLevel"));
    ask(d, "advance 100");
    hubOf(d)->gotoAndStop(std::string("Title"));
    ask(d, "advance 100");
  }
};

// When a player signed in before the start is recognised: from the second
// launch on the initialisation of "ganalytics" recognises them; on the first
// launch (SessionNumber still 0 there) only the first "Title" does. A player
// who is signed out is recognised nowhere and no sign-in starts.
TEST_F(GameServicesSigninTest, ReturningPlayerIsRecognisedByLaunchAndSignIn) {
  struct Case {
    std::uint32_t sessions;
    bool signedIn;
    bool atGanalytics;
    bool atTitle;
  } cases[] = {{0, true, false, true}, {1, true, true, true}, {0, false, false, false}, {3, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sessions " << c.sessions << ", signed in " << c.signedIn);
    writeRecord(c.sessions);
    app::HeadlessDriver d(options());
    ask(d, std::string("stub games signedin ") + (c.signedIn ? "yes" : "no"));
    advanceTo(d, "admob");  // the client has answered "ganalytics" by now
    EXPECT_EQ(field(d, "isConnectedToGames"), c.atGanalytics);
    EXPECT_EQ(field(d, "isSignInFailed"), !c.atGanalytics);
    EXPECT_EQ(field(d, "logcheck"), c.atGanalytics);
    advanceTo(d, "Title");
    ask(d, "advance 100");
    EXPECT_EQ(field(d, "isConnectedToGames"), c.atTitle);
    EXPECT_EQ(field(d, "isSignInFailed"), !c.atTitle);
    // The first automatic cloud check starts with the recognition (and has
    // listed the account's saved games by now).
    EXPECT_EQ(field(d, "CloudCheck1"), c.atTitle);
    const auto calls = gamesCalls(d);
    EXPECT_EQ(countOf(calls, "games.listSavedGames") > 0, c.atTitle);
    EXPECT_EQ(countOf(calls, "games.initialise"), 2);  // "ganalytics" and "Title"
    EXPECT_EQ(countOf(calls, "games.submitScore"), c.atTitle ? 1 : 0);
    EXPECT_EQ(countOf(calls, "games.signIn"), 0);
  }
}

// Three visits of "Title" while signed in: each recognises the player and
// starts another first cloud check, but the score goes to the leaderboard of
// the settings once, as the completed-level count; the record holds that
// count as decimal text, which the next write takes to the file.
TEST_F(GameServicesSigninTest, ScoreIsSubmittedOnceARunAndKeptAsText) {
  writeRecord(2, 23);
  app::HeadlessDriver d(options());
  ask(d, "stub games signedin yes");
  advanceTo(d, "Title");
  ask(d, "advance 100");
  revisitTitle(d);
  revisitTitle(d);
  EXPECT_EQ(field(d, "CloudCheck1"), true);

  const std::string board = field(d, "Lead_ID");
  ASSERT_FALSE(board.empty());
  const auto calls = gamesCalls(d);
  EXPECT_EQ(countOf(calls, "games.initialise"), 4);
  // One first cloud check for each recognition.
  EXPECT_EQ(countOf(calls, "games.listSavedGames"), countOf(calls, "games.initialise"));
  ASSERT_EQ(countOf(calls, "games.submitScore"), 1);
  EXPECT_EQ(countOf(calls, "games.submitScore " + board + " 23"), 1);
  auto* doubles = d.application()->services().doubles();
  ASSERT_NE(doubles, nullptr);
  EXPECT_EQ(doubles->bestScore(board), 23);

  hubOf(d)->MainStorage();
  rt::ObjectRef record = readRecord();
  const rt::Value* kept = record->find("LearderValue");
  ASSERT_NE(kept, nullptr);
  ASSERT_TRUE(kept->isText());
  EXPECT_EQ(*kept->getText(), "23");
  // The next launch reads the text back as the count.
  app::HeadlessDriver again(options());
  advanceTo(again, "Title");
  EXPECT_EQ(field(again, "LearderValue"), 23);
}

// The availability test before the initialisation: an unsupported client or
// a missing games runtime initialises nothing; a runtime the platform can
// repair opens the platform's dialog.
TEST_F(GameServicesSigninTest, UnavailableGamesRuntimeInitialisesNothing) {
  struct Case {
    const char* stub;
    const char* outcome;
    long resolutions;
  } cases[] = {{"supported", "no", 0}, {"available", "unavailable", 0}, {"available", "resolvable", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stub << " " << c.outcome);
    writeRecord(2);
    app::HeadlessDriver d(options());
    ask(d, "stub games signedin yes");
    ask(d, std::string("stub games ") + c.stub + " " + c.outcome);
    advanceTo(d, "Title");
    ask(d, "advance 100");
    const auto calls = gamesCalls(d);
    EXPECT_EQ(countOf(calls, "games.initialise"), 0);
    EXPECT_EQ(countOf(calls, "games.showAvailabilityResolution"), c.resolutions);
    EXPECT_EQ(field(d, "isConnectedToGames"), false);
    EXPECT_EQ(field(d, "isSignInFailed"), true);
  }
}

// The leaderboard button while signed out opens the sign-in pop-up in the
// current language; its sign-in button starts the platform's sign-in. A
// failure only marks the sign-in failed; a success recognises the player,
// closes the pop-up and asks for the player.
TEST_F(GameServicesSigninTest, SignInFromThePopupFailsOrRecognises) {
  struct Case {
    const char* outcome;
    bool recognised;
  } cases[] = {{"fail", false}, {"ok", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    writeRecord(2, 5);
    app::HeadlessDriver d(options());
    advanceTo(d, "Title");
    ask(d, "advance 100");
    rt::Event press("mouseDown");
    hubOf(d)->showLeaderBoard(press);
    ASSERT_TRUE(visible(d, "loginpopup"));
    for (const char* clip : {"txt1", "txt2", "txt4", "loginBtn1.txt.txt3"}) {
      SCOPED_TRACE(clip);
      json got = json::parse(d.execute(std::string("get loginpopup.") + clip));
      if (got["ok"]) {
        EXPECT_EQ(got["currentLabel"], field(d, "Language"));
      }
    }
    EXPECT_EQ(countOf(gamesCalls(d), "games.showLeaderboard"), 0);

    ask(d, std::string("stub games signin ") + c.outcome);
    // A press on the pop-up's sign-in button, through its caption.
    ask(d, "press loginpopup.loginBtn");
    ask(d, "advance 100");
    const auto calls = gamesCalls(d);
    EXPECT_EQ(countOf(calls, "games.signIn"), 1);
    EXPECT_EQ(field(d, "isSignInFailed"), !c.recognised);
    EXPECT_EQ(field(d, "isConnectedToGames"), c.recognised);
    EXPECT_EQ(visible(d, "loginpopup"), !c.recognised);
    EXPECT_EQ(countOf(calls, "games.loadPlayer"), c.recognised ? 1 : 0);
    EXPECT_EQ(countOf(calls, "games.submitScore"), c.recognised ? 1 : 0);
    EXPECT_EQ(field(d, "isAutoCheck"), c.recognised);

    // Signed in now, the button opens the leaderboard of the settings.
    if (c.recognised) {
      hubOf(d)->showLeaderBoard(press);
      ask(d, "advance 100");
      const std::string board = field(d, "Lead_ID");
      EXPECT_EQ(countOf(gamesCalls(d), "games.showLeaderboard " + board), 1);
    }
  }
}

// Switching accounts: the sign-out marks the sign-in failed and 250 ms later
// opens the platform's sign-in again; cancelling it leaves the sign-in failed,
// completing it recognises the player again (the score stays submitted once).
TEST_F(GameServicesSigninTest, SignOutSignsInAgainAfterAQuarterSecond) {
  struct Case {
    const char* outcome;
    bool recognised;
  } cases[] = {{"fail", false}, {"ok", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    writeRecord(2);
    app::HeadlessDriver d(options());
    ask(d, "stub games signedin yes");
    advanceTo(d, "Title");
    ask(d, "advance 100");
    ASSERT_EQ(field(d, "isSignInFailed"), false);
    ask(d, std::string("stub games signin ") + c.outcome);

    hubOf(d)->signout();
    ask(d, "advance 10");  // the sign-out's answer
    EXPECT_EQ(field(d, "isSignInFailed"), true);
    EXPECT_EQ(field(d, "isConnectedToGames"), true);  // stays set for the run
    EXPECT_EQ(countOf(gamesCalls(d), "games.signOut"), 1);
    ask(d, "advance 230");
    EXPECT_EQ(countOf(gamesCalls(d), "games.signIn"), 0);
    ask(d, "advance 20");
    EXPECT_EQ(countOf(gamesCalls(d), "games.signIn"), 1);
    ask(d, "advance 10");
    EXPECT_EQ(field(d, "isSignInFailed"), !c.recognised);
    EXPECT_EQ(countOf(gamesCalls(d), "games.submitScore"), 1);

    // A second switch signs out once more: the sign-out listener was removed
    // and added again, not doubled.
    hubOf(d)->signout();
    ask(d, "advance 300");
    EXPECT_EQ(countOf(gamesCalls(d), "games.signIn"), 2);
  }
}

// The sign-in pop-up the leaderboard button opens is drawn over the title.
TEST_F(GameServicesSigninTest, SignInPopupIsDrawn) {
  writeRecord(2);
  app::HeadlessDriver d(options());
  advanceTo(d, "Title");
  rt::Event press("mouseDown");
  hubOf(d)->showLeaderBoard(press);
  ask(d, "screenshot " + (storage_ / "signin.png").string());
  EXPECT_FALSE(fileBytes("signin.png").empty());
}

}  // namespace
