// The start-up walk through the headless driver, on the virtual clock: the
// logo, the 700 ms steps, the wait for both packaged movies, the debug log,
// "Maintitle" and where it leads, failed and late movie loads, and the
// debug controls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_driver.h"
#include "platform/lifecycle/lifecycle.h"
#include "platform/storage/storage.h"
#include "runtime/value/amf3.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The logo shows its frames 2 to 100 at 24 frames per second.
constexpr double kLogoBoundMs = 4200;

// The helpers drive and read the shell through the driver's text commands, whose answers are JSON.
// Times are absolute on the virtual clock, so a test first finds when "declaration" began and then
// counts its steps from there.
class StartupTest : public HeadlessRunTest {
 protected:
  static std::string label(app::HeadlessDriver& d) { return ask(d, "get .")["currentLabel"]; }
  static int frame(app::HeadlessDriver& d) { return ask(d, "get .")["currentFrame"]; }
  // Advancing by 0 leaves the clock where it is; the answer carries the current time.
  static double now(app::HeadlessDriver& d) { return ask(d, "advance 0")["time"]; }

  // Steps 1 ms at a time until the shell leaves frame 1; the time it did.
  static double untilDeclaration(app::HeadlessDriver& d) {
    // The frame is read before each step, so the result is the first whole step at which frame 2
    // was seen. Steps of 1 ms are needed because tests check both sides of a boundary, such as
    // +699 and +700. Frame 2 lasts 700 ms and so cannot be stepped over.
    for (int ms = 0; ms < kLogoBoundMs + 100; ++ms) {
      if (frame(d) == 2) return now(d);
      d.execute("advance 1");
    }
    // ADD_FAILURE does not end the test; the caller goes on with a time of 0.
    ADD_FAILURE() << "the logo never moved the shell to \"declaration\"";
    return 0;
  }
  // Advances to exactly `at` ms of the run's clock.
  static void advanceTo(app::HeadlessDriver& d, double at) {
    const double t = now(d);
    // The clock cannot go back, so targets must be given in rising order; an equal one is allowed.
    // A failure here returns from this helper only, and the calling test runs on.
    ASSERT_LE(t, at);
    ask(d, "advance " + std::to_string(at - t));
  }
  // Enough for the whole start: the logo ends before 4200 ms and the last step comes 4210 ms after
  // it, at 8410 ms at the latest.
  static void walk(app::HeadlessDriver& d) { ask(d, "advance 9000"); }

  // Hides the base method of the same name to take an object directly; the qualified call reaches
  // the base version, which takes a value.
  void writeRecord(const rt::ObjectRef& record) const { HeadlessRunTest::writeRecord(rt::Value(record)); }
};

TEST_F(StartupTest, StepsFollowTheLogoAtTheirDelaysAndMaintitleWaitsForTheMovies) {
  app::HeadlessDriver d(options());
  EXPECT_EQ(frame(d), 1);
  EXPECT_EQ(ask(d, "get QMB")["currentFrame"], 2);  // played from frame 2
  const double t0 = untilDeclaration(d);
  // 98 frames at 24 per second take about 4083 ms, which lies between the two bounds.
  EXPECT_GT(t0, 4000);  // 98 frames of logo at 24 per second
  EXPECT_LT(t0, kLogoBoundMs);

  // Pairs such as 699 and 700, or 4199 and 4200, pin a step from both sides, so a delay that is 1
  // ms off fails. The first six steps take 700 ms each, hence 6 x 700 = 4200 for "preloader",
  // which then waits 10 ms more. Rows must stay in rising order for advanceTo.
  struct Step {
    double at;  // ms after "declaration"
    int frame;
    const char* label;
  } steps[] = {
      {699, 2, "declaration"}, {700, 3, "uiLibrary"},  {1399, 3, "uiLibrary"}, {1400, 4, "ganalytics"},
      {2100, 5, "admob"},      {2800, 6, "promote"},   {3500, 7, "coremob"},   {4199, 7, "coremob"},
      {4200, 8, "preloader"},  {4209, 8, "preloader"}, {4210, 18, "LangBg"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    advanceTo(d, t0 + s.at);
    EXPECT_EQ(frame(d), s.frame);
    EXPECT_EQ(label(d), s.label);
  }
  // The menu music was started on the way out of "preloader".
  EXPECT_EQ(field(d, "mySoundChanel"), "bgSnd");
  ask(d, "advance 5000");
  EXPECT_EQ(label(d), "LangBg");  // the walk never comes back
}

TEST_F(StartupTest, TheDebugLogHoldsTheSevenStepLinesAtTheEnd) {
  app::HeadlessDriver d(options());
  walk(d);
  // Six labels give seven lines because "preloader" is logged twice. The whole text is compared,
  // so a missing, extra or misplaced line fails.
  const std::string lines = "uiLibrary\nganalytics\nadmob\npromote\ncoremob\npreloader\npreloader\n";
  EXPECT_EQ(field(d, "alertmsg"), lines);
  // The text on the timeline keeps them too, hidden outside a debug run.
  json log = ask(d, "get alertmsg");
  EXPECT_EQ(log["text"], lines);
  EXPECT_FALSE(log["visible"]);
}

// The launch is counted in every case, whichever screen follows. A panelvis of 1 becomes 2 only
// when the language was confirmed: with langPanelSaw false it stays 1, and the values 0 and 3 stay
// as they are even on the way to "Title".
TEST_F(StartupTest, MaintitleCountsTheLaunchAndChoosesLanguagePanelOrTitle) {
  struct Case {
    const char* name;
    std::optional<bool> langPanelSaw;  // nullopt: no record at all
    std::uint32_t sessions;            // SessionNumber in the record
    std::int32_t panelvis;
    const char* screen;
    std::uint32_t sessionsAfter;
    std::int32_t panelvisAfter;
  } cases[] = {
      {"first launch", std::nullopt, 0, 0, "LangBg", 1, 0}, {"language never confirmed", false, 6, 1, "LangBg", 7, 1},
      {"language confirmed", true, 3, 0, "Title", 4, 0},    {"panelvis 1 moves on", true, 9, 1, "Title", 10, 2},
      {"other panelvis stays", true, 9, 3, "Title", 10, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty folder, or the counter and the flags saved by the case before
    // would be restored into it.
    fs::remove_all(storage_);
    fs::create_directories(storage_);
    // Tests whether there is a value, not what it is: a case holding false still writes a record,
    // and only nullopt leaves the folder empty.
    if (c.langPanelSaw) {
      rt::ObjectRef record = rt::makeObject();
      // A record without tcoin is not restored at the same launch, so without this key the values
      // below would have no effect on the run.
      record->set("tcoin", rt::Value(40));
      record->set("LangPanelSaw", rt::Value(*c.langPanelSaw));
      record->set("SessionNumber", rt::Value(c.sessions));
      record->set("panelvis", rt::Value(c.panelvis));
      writeRecord(record);
    }
    app::HeadlessDriver d(options());
    walk(d);
    EXPECT_EQ(label(d), c.screen);
    EXPECT_EQ(field(d, "SessionNumber"), c.sessionsAfter);
    EXPECT_EQ(field(d, "panelvis"), c.panelvisAfter);
    // The counter is in the file at once.
    rt::ObjectRef saved = readRecord();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getUInt("SessionNumber"), c.sessionsAfter);
  }
}

TEST_F(StartupTest, EachLaunchCountsOnceMore) {
  app::HeadlessDriver d(options());
  walk(d);
  // Restart keeps the storage folder, so the second walk reads the 1 that the first one saved and
  // counts on to 2.
  ASSERT_TRUE(ask(d, "restart")["ok"]);
  walk(d);
  EXPECT_EQ(field(d, "SessionNumber"), 2);
  EXPECT_EQ(readRecord()->getUInt("SessionNumber"), 2u);
}

// Each row names a holder on the stage, the class of the panel made for it and the hub's field
// that must refer to that panel.
TEST_F(StartupTest, TheHelpPanelsAreMadeByClassNameHiddenInTheirHolders) {
  app::HeadlessDriver d(options());
  walk(d);
  struct Panel {
    const char* holder;
    const char* className;
    const char* field;
  } panels[] = {
      {"Hmc2", "mcHintPuzzleContainer_mc1", "mcHintPuzzleContainer1"},
      {"Smc1", "mcSkipPuzzleContainer_mc", "mcSkipPuzzleContainer"},
      {"Lskip", "levelskip_mc", "mcSkiplevelContainer"},
      {"Wmc1", "mcWalkthrough_mc", "mcWalkthrough"},
      {"Vmc1", "mcVideoPuzzleContainer_mc", "mcVideoPuzzleContainer"},
      {"Hmc1", "mcHintPuzzleContainer_mc", "mcHintPuzzleContainer"},
      {"Spmc1", "specialobject_mc", "SpecialobjectContainer"},
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.className);
    json tree = ask(d, std::string("tree ") + p.holder)["tree"];
    // Exactly one child: an empty holder means the class was not made, and a second child that it
    // was made twice.
    ASSERT_EQ(tree["children"].size(), 1u) << tree.dump();
    json panel = tree["children"][0];
    EXPECT_EQ(panel["class"], p.className);
    EXPECT_FALSE(panel["visible"]);
    EXPECT_EQ(panel["frame"], 1);
    // The field has to refer to the child itself and not to another instance of the class. For
    // Hmc2 the expected path is "Hmc2.#0", the child at index 0 of that holder.
    EXPECT_EQ(field(d, p.field), std::string(p.holder) + ".#0");
  }
  EXPECT_EQ(field(d, "TotalList"), 15);
  EXPECT_EQ(field(d, "RewardCountHint"), 5);
  EXPECT_EQ(field(d, "RewardCountKey"), 1);
  EXPECT_EQ(field(d, "minsilverkeyvalue"), 10);
  EXPECT_EQ(field(d, "arrWalkthroughUrl"), json::array());
}

TEST_F(StartupTest, TheSolutionVideoTableHasTheLinksOfTheFirstFiftyLevels) {
  app::HeadlessDriver d(options());
  walk(d);
  json table = field(d, "arrskipvideoUrl");
  ASSERT_TRUE(table.is_array());
  ASSERT_EQ(table.size(), 2u);
  // Index 0 is filled with an empty string at each depth, so level and puzzle numbers serve
  // directly as indices: table[1][1][2] is puzzle 2 of level 1.
  EXPECT_EQ(table[0], "");
  json levels = table[1];
  ASSERT_EQ(levels.size(), 51u);  // "" then levels 1 to 50: none above 50
  EXPECT_EQ(levels[0], "");
  int links = 0, withNone = 0;
  for (std::size_t n = 1; n < levels.size(); ++n) {
    const json& puzzles = levels[n];
    ASSERT_TRUE(puzzles.is_array());
    // One entry is the least allowed, for the filler at index 0; a level without links may hold
    // nothing more.
    ASSERT_GE(puzzles.size(), 1u);
    ASSERT_LE(puzzles.size(), 6u);  // puzzles 1 to at most 5
    EXPECT_EQ(puzzles[0], "");
    // Empty strings inside a level are gaps that keep the numbering of the later puzzles, so links
    // are counted by content and not by array size.
    int here = 0;
    for (std::size_t p = 1; p < puzzles.size(); ++p)
      if (!puzzles[p].get<std::string>().empty()) ++here;
    links += here;
    if (here == 0) ++withNone;
  }
  // With 7 of the 50 levels having no link, the 81 links are spread over the other 43. Both totals
  // have to be changed along with the table.
  EXPECT_EQ(links, 81);
  EXPECT_EQ(withNone, 7);
  // Level 1: puzzles 1 and 2 only.
  ASSERT_EQ(levels[1].size(), 3u);
  EXPECT_FALSE(levels[1][1].get<std::string>().empty());
  EXPECT_FALSE(levels[1][2].get<std::string>().empty());
}

TEST_F(StartupTest, AMovieThatDoesNotLoadStopsTheWalkOnAnErrorScreen) {
  for (const char* movie : {"DesignPanel", "CL_UI"}) {
    SCOPED_TRACE(movie);
    app::HeadlessDriver d(options());
    // The stub is set before the clock moves, because the movies are asked for during the walk.
    ask(d, std::string("stub load ") + movie + " fail");
    walk(d);
    // Waits far beyond the normal end of the walk, to show that it stays on "preloader" and is not
    // just late.
    ask(d, "advance 20000");
    EXPECT_EQ(label(d), "preloader");
    json screen = ask(d, "get startupError");
    EXPECT_TRUE(screen["visible"]);
    json text = ask(d, "get startupError.txt");
    const std::string said = text["text"];
    EXPECT_NE(said.find(movie), std::string::npos) << said;
    EXPECT_NE(said.find("stubbed to fail"), std::string::npos) << said;
    // It lies over everything: a press in the middle of the stage lands on it.
    json hit = ask(d, "pointer 960 550 down");
    // rfind with position 0 tests for a prefix, so a hit on the error screen itself or on one of
    // its children counts.
    EXPECT_EQ(hit["hit"].get<std::string>().rfind("startupError", 0), 0u) << hit.dump();
  }
}

TEST_F(StartupTest, ALateUiLibraryHoldsThePreloaderUntilItArrives) {
  app::HeadlessDriver d(options());
  // The request goes out 700 ms after "declaration", so the movie arrives at 700 + 10000 = 10700
  // ms and the shell can move on at 10710.
  ask(d, "stub load CL_UI delay 10000");
  const double t0 = untilDeclaration(d);
  // CL_UI is asked for at +700 and arrives at +10700; the design panel long before.
  advanceTo(d, t0 + 4300);
  // An undelayed walk would have reached "LangBg" at +4210, so at +4300 it is the missing library
  // that holds it.
  EXPECT_EQ(label(d), "preloader");
  advanceTo(d, t0 + 10699);
  EXPECT_EQ(label(d), "preloader");
  EXPECT_TRUE(field(d, "commonObj").is_null());
  advanceTo(d, t0 + 10709);  // arrived; the 10 ms wait runs from here
  EXPECT_EQ(label(d), "preloader");
  advanceTo(d, t0 + 10710);
  EXPECT_EQ(label(d), "LangBg");
  // The library's own completion gave the shell its CommonCode, although the
  // shared loader then held the design panel.
  EXPECT_EQ(field(d, "commonObj"), "CommonCode");
  // The help panels come after the library as well: the holder has its single panel although the
  // movie was late.
  EXPECT_EQ(ask(d, "tree Hmc1")["tree"]["children"].size(), 1u);
}

TEST_F(StartupTest, TheDebugControlsActOnlyInADebugRun) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug run" : "player's run");
    fs::remove_all(storage_);
    fs::create_directories(storage_);
    app::HeadlessDriver d(options(debug));
    walk(d);
    const double gold = field(d, "NewTotalHintCount");
    // The starting gold must be above 0, or the reset to 0 below would prove nothing.
    ASSERT_GT(gold, 0);
    EXPECT_EQ(ask(d, "get rst")["visible"], debug);
    EXPECT_EQ(ask(d, "get btn")["visible"], debug);
    EXPECT_EQ(ask(d, "get alertmsg")["visible"], debug);
    // The answer is parsed directly because a refusal is an expected result here: outside a debug
    // run the press must come back with ok false.
    json pressed = json::parse(d.execute("press rst"));
    EXPECT_EQ(pressed["ok"], debug) << pressed.dump();
    if (debug) {
      EXPECT_EQ(field(d, "NewTotalHintCount"), 0);
      EXPECT_EQ(field(d, "NewTotalKeyCount"), 0);
      // The reset has to reach the saved record too, or the old gold would return at the next
      // start.
      EXPECT_EQ(readRecord()->getNumber("NewTotalHintCount"), 0);
      ask(d, "press btn");
      EXPECT_EQ(field(d, "alertmsg"), "");
      EXPECT_EQ(ask(d, "get alertmsg")["text"], "");
    } else {
      EXPECT_EQ(field(d, "NewTotalHintCount"), gold);
      EXPECT_NE(field(d, "alertmsg"), "");
    }
  }
}

// Each case sets what the platform services answer, runs the whole walk and then looks through the
// calls the service doubles noted. "Not asked yet" and "refused at an earlier launch" use the same
// permission stub and differ only in the record, which shows that a saved refusal is enough to
// keep the shell from asking again.
TEST_F(StartupTest, ServiceOutcomesDecideWhatTheStepsAskFor) {
  struct Case {
    const char* name;
    std::vector<std::string> stubs;
    bool refusedBefore;  // the record says notifications were refused
    std::vector<std::string> asked;
    std::vector<std::string> notAsked;
    bool deniedAfter;
  } cases[] = {
      {"update available",
       {"store update available"},
       false,
       {"store.checkForUpdate", "store.startUpdateFlow"},
       {},
       false},
      {"no update", {"store update none"}, false, {"store.checkForUpdate"}, {"store.startUpdateFlow"}, false},
      {"no update service", {"store update unsupported"}, false, {}, {"store.checkForUpdate"}, false},
      {"analytics", {"analytics supported yes"}, false, {"analytics.initialise"}, {}, false},
      {"no analytics", {"analytics supported no"}, false, {}, {"analytics.initialise"}, false},
      {"notifications granted",
       {"push permission granted"},
       false,
       {"push.registerDevice"},
       {"push.requestAuthorisation"},
       false},
      {"not asked yet",
       {"push permission notdetermined"},
       false,
       {"push.requestAuthorisation"},
       {"push.registerDevice"},
       false},
      {"refused at an earlier launch",
       {"push permission notdetermined"},
       true,
       {},
       {"push.requestAuthorisation", "push.registerDevice"},
       true},
      {"refused now",
       {"push permission denied"},
       false,
       {},
       {"push.requestAuthorisation", "push.registerDevice"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(storage_);
    fs::create_directories(storage_);
    if (c.refusedBefore) {
      rt::ObjectRef record = rt::makeObject();
      // Needed for the restore, as above: without tcoin the saved refusal would not be read at
      // this launch.
      record->set("tcoin", rt::Value(40));
      record->set("isNotificationDenied", rt::Value(true));
      writeRecord(record);
    }
    app::HeadlessDriver d(options());
    // The answers must be in place before the walk starts, as the steps ask the services on their
    // way.
    for (const std::string& stub : c.stubs) ask(d, "stub " + stub);
    walk(d);
    const std::vector<std::string>& calls = d.application()->doubles()->calls();
    auto called = [&](const std::string& what) {
      // A prefix is enough for a match, so a noted call may carry arguments after its name.
      for (const std::string& line : calls)
        if (line.rfind(what, 0) == 0) return true;
      return false;
    };
    for (const std::string& what : c.asked) EXPECT_TRUE(called(what)) << what;
    for (const std::string& what : c.notAsked) EXPECT_FALSE(called(what)) << what;
    EXPECT_EQ(field(d, "isNotificationDenied"), c.deniedAfter);
    // A record without the key counts as not refused, so cases that expect false pass whether or
    // not the flag was written.
    EXPECT_EQ(readRecord()->getBool("isNotificationDenied").value_or(false), c.deniedAfter);
  }
}

TEST_F(StartupTest, TheDisplayIsFullScreenAndTheMenusRunAt24FramesPerSecond) {
  app::HeadlessDriver d(options());
  plat::Lifecycle& lifecycle = d.application()->lifecycle();
  // 30 differs from the expected 24, so the final rate must have been set during the walk and
  // cannot be left over from the start.
  lifecycle.setFrameRate(30);  // whatever the run started with
  walk(d);
  // The menu has to be reached first; on any other screen the checks below would say nothing about
  // the menus.
  ASSERT_EQ(label(d), "LangBg");
  EXPECT_EQ(lifecycle.frameRate(), 24);
  EXPECT_TRUE(lifecycle.immersiveFullScreen());
  EXPECT_TRUE(lifecycle.useDisplayCutouts());
  EXPECT_EQ(lifecycle.scaleMode(), plat::ScaleMode::ExactFit);
}

}  // namespace
