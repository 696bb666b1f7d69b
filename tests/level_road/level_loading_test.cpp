// The game page through the headless driver, with both asset bases on a
// loopback server that the test starts: where a level movie comes from
// (package, storage, download, fallback), what a download stores, the error
// panel and its retries, the slow-load notice, the home button, the
// background fetch of the next level and the developer steppers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_driver.h"
#include "platform/services/settings.h"
#include "platform/storage/storage.h"
#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"
#include "shell/level_versions.h"
#include "shell/save_record.h"
#include "tests/support/asset_server.h"
#include "tests/support/fake_level.h"
#include "tests/support/headless_run.h"
#include "tests/support/start_record.h"

namespace {

using level_road::LevelRoadPart;

using test_support::AssetServer;

constexpr const char* kPrimary = "/android_assets/";
constexpr const char* kFallback = "/maker/duskhollow/androidassets/";

std::string movieFile(int n) { return LevelRoadPart::levelMovieName(n); }

// The level container of the test movies: it takes every hand-over.
constexpr const char* kTestContainer = "LoadingTestLevel";
class LoadingTestLevel : public test_support::FakeLevel {};
const bool kTestContainerRegistered = rt::ClassRegistry::global().add<LoadingTestLevel>(kTestContainer);

// A level container that refuses every hand-over, as one whose play frames
// lack their holders does.
constexpr const char* kRefusingContainer = "LoadingTestRefusingLevel";
class RefusingTestLevel : public test_support::FakeLevel {
 public:
  std::optional<std::string> handOverProblem() const override {
    return std::string("the level timeline has no playbt on its \"start\" frame");
  }
};
const bool kRefusingContainerRegistered = rt::ClassRegistry::global().add<RefusingTestLevel>(kRefusingContainer);

// A small level movie: its root holds the container gamecontainer, whose
// level timeline gameMc has the scenes; `behaviour` names the container's
// class (empty: a plain clip, which no hand-over takes).
std::string levelMovie(int n, const std::string& behaviour = kTestContainer) {
  return "duskhollow-movie 1\nmovie DE_" + std::to_string(n) +
         "\nroot levelRoot\n"
         "clip levelRoot\n  place container name gamecontainer\nend\n"
         "clip container" +
         (behaviour.empty() ? "" : " behaviour " + behaviour) +
         "\n  place timeline name gameMc\nend\n"
         "clip timeline\n  frames 3\n  label 1 start\n  label 3 zoom51\n  action 1 stop\nend\n"
         "end-movie\n";
}

class LevelLoadingTest : public HeadlessRunTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kTestContainerRegistered);
    HeadlessRunTest::SetUp();
    // The settings with both asset bases on the server, and a data folder
    // over the packaged one that holds level 1's movie.
    std::ifstream in(plat::Settings::shippedPath());
    json settings = json::parse(in);
    settings["assets"]["primary"] = server.url(kPrimary);
    settings["assets"]["fallback"] = server.url(kFallback);
    root_ = storage_.string() + "-run";
    std::filesystem::create_directories(root_ / "data" / "movies");
    std::ofstream(root_ / "settings.json") << settings.dump();
    std::ofstream(root_ / "data" / "movies" / movieFile(1)) << levelMovie(1);
    server.serve(std::string(kPrimary) + shell::LevelVersionsPart::kVersionFileName,
                 "<versions><L1>1</L1><L2>3</L2><L3>2</L3><L60>4</L60></versions>");
    writePlayerRecord();
  }
  // A player who confirmed a language (the walk ends on "Title"), with the
  // keys given.
  void writePlayerRecord(std::initializer_list<std::pair<const char*, rt::Value>> keys = {}) const {
    ASSERT_TRUE(test_support::writeSettledRecord(storage_.string(), keys));
  }
  void TearDown() override {
    rt::MovieLoader::clearLoadStubs();
    std::filesystem::remove_all(root_);
    HeadlessRunTest::TearDown();
  }

  app::Options runOptions(bool debug = false) const {
    app::Options o = options(debug);
    o.settings = (root_ / "settings.json").string();
    o.data = (root_ / "data").string();
    return o;
  }
  std::unique_ptr<app::HeadlessDriver> onTitle(bool debug = false) {
    auto d = std::make_unique<app::HeadlessDriver>(runOptions(debug));
    EXPECT_NE(d->application(), nullptr);
    ask(*d, "advance 9000");
    settle(*d);
    EXPECT_EQ(ask(*d, "get .")["currentLabel"], "Title");
    return d;
  }
  static shell::GameShell& hub(app::HeadlessDriver& d) {
    return *dynamic_cast<shell::GameShell*>(d.application()->mainTimeline());
  }
  // Enters the game page for level n, as a slot press on the level
  // selection does.
  static void enter(app::HeadlessDriver& d, int n) {
    shell::GameShell& g = hub(d);
    if (g.currentLabel() != "selectionLevel") g.gotoAndStop(std::string("selectionLevel"));
    g.ssst = n;
    g.GameLoadfun1();
  }
  // Lets the requests in flight answer and the loads they start finish.
  static void settle(app::HeadlessDriver& d) {
    for (int i = 0; i < 3; ++i) {
      ask(d, "settle 5000");
      ask(d, "advance 10");
    }
  }
  static bool visible(app::HeadlessDriver& d, const std::string& path) { return ask(d, "get " + path)["visible"]; }
  static bool loaded(app::HeadlessDriver& d) {
    shell::GameShell& g = hub(d);
    return g.MainRefMc != nullptr && g.AD != nullptr && g.AD != shell::Environment::current().shellDomain;
  }
  static bool errorPanel(app::HeadlessDriver& d) {
    return visible(d, "txtInfo1") && visible(d, "refresBtn") && visible(d, "LHomebtn");
  }
  static int analytics(app::HeadlessDriver& d, const std::string& event) {
    int n = 0;
    const json calls = ask(d, "calls analytics")["calls"];
    for (const auto& line : calls)
      if (line.get<std::string>().find(event) != std::string::npos) ++n;
    return n;
  }
  bool stored(int n) const { return plat::Storage(storage_.string()).exists(movieFile(n)); }
  void store(int n, const std::string& body) const {
    ASSERT_TRUE(plat::Storage(storage_.string()).write(movieFile(n), body));
  }
  int primaryHits(int n) const { return server.hits(std::string(kPrimary) + movieFile(n)); }
  int fallbackHits(int n) const { return server.hits(std::string(kFallback) + movieFile(n)); }
  void servePrimary(int n, std::string body) { server.serve(std::string(kPrimary) + movieFile(n), std::move(body)); }
  void serveFallback(int n, std::string body) { server.serve(std::string(kFallback) + movieFile(n), std::move(body)); }

  AssetServer server;
  std::filesystem::path root_;
};

// Level 1 comes from the package when the loading clip reaches its frame
// 42: no request for it, and then level 2 is fetched in the background, once.
TEST_F(LevelLoadingTest, PackagedLevelOneLoadsWithoutARequestThenLevelTwoIsFetchedOnce) {
  servePrimary(2, levelMovie(2));
  auto d = onTitle();
  rt::log::Capture log;
  enter(*d, 1);
  EXPECT_TRUE(visible(*d, "board1"));
  EXPECT_FALSE(visible(*d, "LHomebtn"));
  ask(*d, "advance 2500");
  settle(*d);
  EXPECT_TRUE(loaded(*d));
  EXPECT_TRUE(log.contains("level 1 loaded from the package: handed over"));
  EXPECT_FALSE(visible(*d, "board1"));
  EXPECT_EQ(primaryHits(1) + fallbackHits(1), 0);
  EXPECT_EQ(primaryHits(2), 1);
  EXPECT_EQ(fallbackHits(2), 0);
  EXPECT_TRUE(stored(2));
  EXPECT_EQ(field(*d, "L2"), 3);  // the version file's value
  EXPECT_EQ(analytics(*d, "ORU_GAME_SERVER"), 0);  // the background fetch logs nothing
}

// A stored movie loads with no request for itself (its recorded version is
// the server's, so the start-up sweep keeps it); the next level is then
// fetched once; level 95 has no next level.
TEST_F(LevelLoadingTest, StoredMovieLoadsWithoutARequestForItself) {
  struct Case {
    int level;
    int next;  // 0: none fetched
  } cases[] = {{2, 3}, {94, 95}, {95, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    writePlayerRecord({{"L2", rt::Value(std::int32_t{3})}});
    store(c.level, levelMovie(c.level));
    if (c.next) {
      plat::Storage(storage_.string()).remove(movieFile(c.next));
      servePrimary(c.next, levelMovie(c.next));
    }
    const int ownBefore = primaryHits(c.level) + fallbackHits(c.level);
    const int nextBefore = c.next ? primaryHits(c.next) : 0;
    auto d = onTitle();
    enter(*d, c.level);
    settle(*d);
    EXPECT_TRUE(loaded(*d));
    EXPECT_EQ(primaryHits(c.level) + fallbackHits(c.level), ownBefore);
    if (c.next) {
      EXPECT_EQ(primaryHits(c.next) - nextBefore, 1);
      EXPECT_TRUE(stored(c.next));
    }
    EXPECT_EQ(primaryHits(96) + fallbackHits(96), 0);
  }
}

// Downloads: at most two requests (the fallback base only after a 404 from
// the primary); a movie is stored only when its bytes are a package this
// application can load; every failure ends on the error panel.
TEST_F(LevelLoadingTest, DownloadsStoreOnlyWholePackagesAndEveryFailureShowsTheErrorPanel) {
  struct Case {
    const char* what;
    std::optional<std::string> primary;   // body; none: 404
    std::optional<std::string> fallback;  // body; none: 404
    int fallbackRequests;
    bool stored;
    const char* event;  // the analytics event of a completed download
  } cases[] = {
      {"the primary base answers", levelMovie(2), std::nullopt, 0, true, "ORU_GAME_SERVER"},
      {"404, then the fallback base answers", std::nullopt, levelMovie(2), 1, true, "CLOUD_SERVER"},
      {"404 from both bases", std::nullopt, std::nullopt, 1, false, nullptr},
      {"an error page instead of a movie", std::string("<html>busy</html>"), std::nullopt, 0, false, "ORU_GAME_SERVER"},
      {"a movie cut short", levelMovie(2).substr(0, 120), std::nullopt, 0, false, "ORU_GAME_SERVER"},
      {"a movie naming a class the application does not have", levelMovie(2, "Downloaded_Code"), std::nullopt, 0,
       false, "ORU_GAME_SERVER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writePlayerRecord();
    plat::Storage(storage_.string()).remove(movieFile(2));
    for (const char* base : {kPrimary, kFallback}) server.unserve(std::string(base) + movieFile(2));
    if (c.primary) servePrimary(2, *c.primary);
    if (c.fallback) serveFallback(2, *c.fallback);
    auto d = onTitle();
    const int primaryBefore = primaryHits(2), fallbackBefore = fallbackHits(2);
    enter(*d, 2);
    settle(*d);
    EXPECT_EQ(primaryHits(2) - primaryBefore, 1);
    EXPECT_EQ(fallbackHits(2) - fallbackBefore, c.fallbackRequests);
    EXPECT_EQ(stored(2), c.stored);
    EXPECT_EQ(loaded(*d), c.stored);
    EXPECT_EQ(errorPanel(*d), !c.stored);
    EXPECT_EQ(field(*d, "L2"), c.stored ? 3 : 1);
    if (c.event) {
      EXPECT_EQ(analytics(*d, c.event), 1);
    }
    EXPECT_EQ(field(*d, "load_error"), false);
  }
}

// A package the container cannot take is never stored, whether the player
// waits for it or it comes in the background while the level before plays.
TEST_F(LevelLoadingTest, APackageTheHandOverWouldRefuseIsNeverStored) {
  ASSERT_TRUE(kRefusingContainerRegistered);
  struct Case {
    const char* what;
    std::string body;
  } cases[] = {
      {"the container is no level container", levelMovie(2, "")},
      {"the container refuses its timeline", levelMovie(2, kRefusingContainer)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::Storage(storage_.string()).remove(movieFile(2));
    servePrimary(2, c.body);
    {
      SCOPED_TRACE("background");
      auto d = onTitle();
      const int before = primaryHits(2);
      enter(*d, 1);
      ask(*d, "advance 2500");
      settle(*d);
      ASSERT_TRUE(loaded(*d));
      EXPECT_EQ(primaryHits(2) - before, 1);
      EXPECT_FALSE(stored(2));
      EXPECT_EQ(field(*d, "L2"), 1);
    }
    {
      SCOPED_TRACE("foreground");
      auto d = onTitle();
      rt::log::Capture log;
      enter(*d, 2);
      settle(*d);
      EXPECT_FALSE(stored(2));
      EXPECT_TRUE(errorPanel(*d));
      EXPECT_EQ(field(*d, "L2"), 1);
      EXPECT_TRUE(log.contains("no level its container can take, nothing stored")) << log.text();
    }
  }
}

// A stored movie still loading after 30 000 ms shows the slow-connection
// notice; the load goes on and completes.
TEST_F(LevelLoadingTest, SlowStoredLoadShowsTheNoticeAfterThirtySecondsAndCompletes) {
  writePlayerRecord({{"L2", rt::Value(std::int32_t{3})}});
  store(2, levelMovie(2));
  auto d = onTitle();
  rt::log::Capture log;
  ask(*d, "stub load DE_2 delay 40000");
  enter(*d, 2);
  ask(*d, "advance 29900");
  EXPECT_FALSE(visible(*d, "weak"));
  EXPECT_FALSE(loaded(*d));
  ask(*d, "advance 200");
  EXPECT_TRUE(visible(*d, "weak"));
  EXPECT_FALSE(loaded(*d));
  ask(*d, "advance 10000");
  settle(*d);
  EXPECT_TRUE(loaded(*d));
  EXPECT_TRUE(log.contains("level 2 loaded from storage: handed over"));
  EXPECT_FALSE(errorPanel(*d));
}

// A download still running after 30 000 ms shows the same slow-connection
// notice; it goes on and the level loads when the answer comes.
TEST_F(LevelLoadingTest, SlowDownloadShowsTheNoticeAfterThirtySeconds) {
  servePrimary(2, levelMovie(2));
  server.hold(std::string(kPrimary) + movieFile(2));
  auto d = onTitle();
  enter(*d, 2);
  ask(*d, "advance 29900");
  EXPECT_FALSE(visible(*d, "weak"));
  ask(*d, "advance 200");
  EXPECT_TRUE(visible(*d, "weak"));
  EXPECT_FALSE(loaded(*d));
  server.release(std::string(kPrimary) + movieFile(2));
  settle(*d);
  EXPECT_TRUE(loaded(*d));
  EXPECT_TRUE(stored(2));
}

// The home button abandons the load and deletes nothing, even after a
// download earlier in the run; a download it interrupts stores nothing.
TEST_F(LevelLoadingTest, HomeStopsTheLoadAndKeepsWhatIsStored) {
  // Ad-free: no entry advert covers the home button.
  writePlayerRecord({{"L2", rt::Value(std::int32_t{3})}, {"adsFreed", rt::Value(true)}});
  servePrimary(2, levelMovie(2));
  servePrimary(3, levelMovie(3));
  auto d = onTitle();
  // Level 1, whose background fetch downloads level 2.
  enter(*d, 1);
  ask(*d, "advance 2500");
  settle(*d);
  ASSERT_TRUE(stored(2));
  {
    SCOPED_TRACE("home during the load of the stored level 2");
    ask(*d, "stub load DE_2 delay 40000");
    enter(*d, 2);
    ask(*d, "advance 100");
    ask(*d, "click LHomebtn");
    ask(*d, "advance 499");
    EXPECT_EQ(ask(*d, "get .")["currentLabel"], "game page");
    ask(*d, "advance 1");
    EXPECT_EQ(ask(*d, "get .")["currentLabel"], "selectionLevel");
    ask(*d, "advance 60000");
    EXPECT_TRUE(stored(2));
    EXPECT_FALSE(loaded(*d) && hub(*d).MainRefMc->name() == "DE_2");
  }
  {
    SCOPED_TRACE("home during the download of level 3");
    server.hold(std::string(kPrimary) + movieFile(3));
    const int before = primaryHits(3);
    enter(*d, 3);
    for (int i = 0; i < 200 && primaryHits(3) == before; ++i) ask(*d, "settle 10");
    ASSERT_EQ(primaryHits(3), before + 1);
    ask(*d, "click LHomebtn");
    server.release(std::string(kPrimary) + movieFile(3));
    settle(*d);
    ask(*d, "advance 600");
    EXPECT_EQ(ask(*d, "get .")["currentLabel"], "selectionLevel");
    EXPECT_FALSE(stored(3));
    EXPECT_EQ(field(*d, "downloadLoader"), 0);
  }
}

// The background fetch of level 3 (from level 2) is still running when the
// player enters level 3: the foreground download takes over, the background
// one stops, and the level loads from the foreground download alone.
TEST_F(LevelLoadingTest, ForegroundDownloadSupersedesTheBackgroundFetchOfTheSameLevel) {
  writePlayerRecord({{"L2", rt::Value(std::int32_t{3})}});
  store(2, levelMovie(2));
  const std::string primary3 = std::string(kPrimary) + movieFile(3);
  serveFallback(3, levelMovie(3));  // the primary base answers 404
  server.hold(primary3);
  auto d = onTitle();
  enter(*d, 2);
  for (int i = 0; i < 200 && server.hits(primary3) == 0; ++i) ask(*d, "settle 10");
  ASSERT_TRUE(loaded(*d));
  ASSERT_EQ(server.hits(primary3), 1);
  ASSERT_NE(field(*d, "nextlevelDownloadLoader"), 0);

  enter(*d, 3);
  EXPECT_EQ(field(*d, "nextlevelDownloadLoader"), 0);  // the background fetch stopped
  EXPECT_NE(field(*d, "downloadLoader"), 0);
  for (int i = 0; i < 200 && server.hits(primary3) < 2; ++i) ask(*d, "settle 10");
  server.release(primary3);
  settle(*d);
  EXPECT_EQ(server.hits(primary3), 2);
  EXPECT_EQ(fallbackHits(3), 1);  // the foreground's fallback request alone
  EXPECT_TRUE(stored(3));
  EXPECT_TRUE(loaded(*d));
  EXPECT_FALSE(errorPanel(*d));
  EXPECT_EQ(analytics(*d, "CLOUD_SERVER"), 1);
  EXPECT_EQ(field(*d, "load_error"), false);
  EXPECT_EQ(field(*d, "nextload_error"), false);
}

// Every retry asks for the level's sheet again and downloads afresh: after a
// failed download, and after a stored movie that does not load (it is
// deleted, so the retry does not load the same bytes again).
TEST_F(LevelLoadingTest, RetryAfterAnErrorDownloadsAgain) {
  struct Case {
    const char* what;
    std::optional<std::string> storedBody;  // a stored movie that fails to load
  } cases[] = {
      {"a failed download", std::nullopt},
      {"a stored movie that does not parse", std::string("duskhollow-movie 1\nmovie DE_2\n")},
      {"a stored movie naming a class the application does not have", levelMovie(2, "Downloaded_Code")},
      {"a stored movie whose container no hand-over takes", levelMovie(2, "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writePlayerRecord({{"L2", rt::Value(std::int32_t{3})}});
    plat::Storage(storage_.string()).remove(movieFile(2));
    if (c.storedBody) store(2, *c.storedBody);
    server.unserve(std::string(kPrimary) + movieFile(2));
    auto d = onTitle();
    const int before = primaryHits(2);
    enter(*d, 2);
    settle(*d);
    ASSERT_TRUE(errorPanel(*d));
    EXPECT_FALSE(loaded(*d));
    EXPECT_EQ(stored(2), false);
    const int afterError = primaryHits(2);
    servePrimary(2, levelMovie(2));
    ask(*d, "press refresBtn");
    EXPECT_EQ(field(*d, "languagesheetlevelno"), 2);
    EXPECT_FALSE(visible(*d, "refresBtn"));
    settle(*d);
    EXPECT_EQ(primaryHits(2), afterError + 1);
    EXPECT_EQ(afterError - before, c.storedBody ? 0 : 1);
    EXPECT_TRUE(stored(2));
    EXPECT_TRUE(loaded(*d));
    EXPECT_FALSE(errorPanel(*d));
  }
}

// A download records the version file's version of the level: levels 51 to
// 95 have no recorded version before (none is judged outdated), and get one
// with their first download, saved with the record.
TEST_F(LevelLoadingTest, ADownloadRecordsTheServersVersionAlsoAboveLevelFifty) {
  servePrimary(60, levelMovie(60));
  auto d = onTitle();
  EXPECT_FALSE(hub(*d).recordedLevelVersion(60).has_value());
  enter(*d, 60);
  settle(*d);
  ASSERT_TRUE(loaded(*d));
  EXPECT_EQ(hub(*d).recordedLevelVersion(60), 4);
  rt::ObjectRef record = readRecord();
  ASSERT_NE(record, nullptr);
  const rt::Value* saved = record->find("L60");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->toNumber(), 4);
  EXPECT_FALSE(hub(*d).levelOutdated(60));
}

// The developer steppers show and act only in a debug run.
TEST_F(LevelLoadingTest, SteppersAreHiddenAndInertWithoutDebug) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "--debug" : "no --debug");
    auto d = onTitle(debug);
    enter(*d, 1);
    for (const char* stepper : {"nextbtn", "prevbtn", "prevbtn1"}) {
      SCOPED_TRACE(stepper);
      EXPECT_EQ(visible(*d, stepper), debug);
      auto button = rt::partOf(hub(*d).self(), stepper);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->hasEventListener(rt::events::press), debug);
    }
  }
}

// The game page drawn while a download runs and with the error panel.
TEST_F(LevelLoadingTest, GamePageIsDrawnWhileLoadingAndWithTheErrorPanel) {
  const std::string primary2 = std::string(kPrimary) + movieFile(2);
  servePrimary(2, std::string(200000, 'x'));
  auto d = onTitle();
  hub(*d).gameno = 1;
  enter(*d, 2);
  hub(*d).displayDownloadprogress(hub(*d).downloadLoader, 45, 100);
  EXPECT_EQ(ask(*d, "get LoaderBar3")["currentFrame"], 45);
  EXPECT_EQ(ask(*d, "get board")["currentFrame"], 45);
  ask(*d, "screenshot " + (storage_ / "game-page-loading.png").string());
  EXPECT_FALSE(fileBytes("game-page-loading.png").empty());
  settle(*d);
  ASSERT_TRUE(errorPanel(*d));
  ask(*d, "screenshot " + (storage_ / "game-page-error.png").string());
  EXPECT_FALSE(fileBytes("game-page-error.png").empty());
  if (const char* keep = std::getenv("DH_KEEP_SCREENSHOTS")) {
    for (const char* f : {"game-page-loading.png", "game-page-error.png"})
      std::filesystem::copy_file(storage_ / f, std::filesystem::path(keep) / f,
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
