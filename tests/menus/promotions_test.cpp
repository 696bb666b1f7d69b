// The promotions through the headless driver, with the promotion bucket, the
// maker's server and the exit-promotion servers on a loopback server: the
// new-game announcement over the title and its answers, the stored movie's
// download, the exit promotion's version file, download and hand-over, the
// remote configuration with its update notice; and the tables of the day
// check, the remote values and the package check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_driver.h"
#include "menus/menus_part.h"
#include "menus/promotions.h"
#include "platform/services/settings.h"
#include "platform/storage/storage.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/display/container.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
#include "tests/support/asset_server.h"
#include "tests/support/menus_run.h"
#include "tests/support/promotion_packages.h"
#include "tests/support/start_record.h"

namespace {

using menus::MenusPart;
using test_support::announcement;

// The first part of a path tells which configured address was used, since SetUp gives the bucket,
// the maker's server, the exit server and its fallback a prefix each. The same movie name under
// two prefixes lets a test count which source was asked.
const std::string kAnnouncement = "/bucket/externaloffers/multipleoffers/newGamePromotion.xml";
const std::string kMakerMovie = "/maker/ingamepromotion/newGamepromotionsize3new.movie";
const std::string kBucketMovie = "/bucket/externaloffers/multipleoffers/newGamepromotionsize3new.movie";
const std::string kConfiguration = "/bucket/android_assets/Duskhollow.xml";
const std::string kExitVersion = "/exit/Exitpromotion.xml";
const std::string kExitMovie = "/exit/Exitpromotion.movie";
const std::string kExitFallbackMovie = "/fallback/Exitpromotion.movie";
const std::string kStoreLink = "https://store.example.com/apps/details?id=com.example.moth";

// The server and the settings file belong to the fixture, while a driver is local to its test, so
// the server outlives the driver that sends it requests.
class PromotionsTest : public MenusRunTest {
 protected:
  void SetUp() override {
    MenusRunTest::SetUp();
    std::ifstream in(plat::Settings::shippedPath());
    // The shipped settings are read and four addresses replaced, so the remaining values are the
    // ones the game ships with.
    json settings = json::parse(in);
    settings["promotion"]["bucket"] = server.url("/bucket/");
    settings["promotion"]["makerServer"] = server.url("/maker/");
    settings["promotion"]["exitServer"] = server.url("/exit/");
    settings["promotion"]["exitFallback"] = server.url("/fallback/");
    // The file lies beside the storage directory and not in it. Several tests empty that directory
    // between cases, and the settings must survive this; for the same reason TearDown removes the
    // file by itself.
    settingsFile_ = storage_.string() + "-settings.json";
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a driver reads it.
    std::ofstream(settingsFile_) << settings.dump();
  }
  void TearDown() override {
    std::filesystem::remove(settingsFile_);
    MenusRunTest::TearDown();
  }

  // A settled player on the title at their next launch, with the keys given.
  void writePlayer(std::initializer_list<std::pair<const char*, rt::Value>> keys = {}) const {
    ASSERT_TRUE(test_support::writeSettledRecord(storage_.string(), keys));
  }
  // A player whose stored new-game movie (version 1) is complete, at their
  // third launch.
  void writeAnnouncedPlayer() const {
    store(MenusPart::newGameMovieName(), test_support::newGamePackage());
    // The record holds the launches already made, and the next start adds one: a saved 2 makes the
    // coming launch the third, and a saved 1 the second.
    writePlayer({{"SessionNumber", rt::Value(2u)},
                 {"FullPromotion", rt::Value(std::int32_t{1})},
                 {"PromotionDownloaded", rt::Value(std::int32_t{1})}});
    }
  void store(const std::string& name, const std::string& body) const {
    ASSERT_TRUE(plat::Storage(storage_.string()).write(name, body));
  }
  bool stored(const std::string& name) const { return plat::Storage(storage_.string()).exists(name); }

  // The start-up walked to the title; with `settled` the answers in flight
  // have come and what they start has finished.
  std::unique_ptr<app::HeadlessDriver> launch(bool settled = true) {
    app::Options o = options();
    o.settings = settingsFile_;
    auto d = std::make_unique<app::HeadlessDriver>(o);
    EXPECT_NE(d->application(), nullptr);
    // Nine seconds of game time bring the start-up to the title. The label is checked after
    // settling, so a promotion that led away from the title would show up here.
    ask(*d, "advance 9000");
    if (settled) settle(*d);
    EXPECT_EQ(ask(*d, "get .")["currentLabel"], "Title");
    return d;
  }
  static void settle(app::HeadlessDriver& d) {
    // One answer can start another request, as the announcement starts the movie's download. Three
    // rounds follow such a chain, and the 10 ms in each let the game act on what has arrived.
    for (int i = 0; i < 3; ++i) {
      ask(d, "settle 5000");
      ask(d, "advance 10");
    }
  }
  static int shownPromotions(app::HeadlessDriver& d) {
    auto holder = rt::pathAs<rt::Container>(&hub(d), "NG");
    // A missing holder gives -1 and not 0, so a test that expects no promotion cannot pass because
    // the holder was not found.
    return holder ? holder->numChildren() : -1;
  }
  static rt::Value recordKey(app::HeadlessDriver& d, const char* key) {
    return hub(d).sharedobj3 ? hub(d).sharedobj3->get(key) : rt::Value();
  }

  test_support::AssetServer server;
  std::string settingsFile_;
};

// ---- tables ----

TEST(PromotionTables, TheDayOfTheCheckFollowsTheElapsedTime) {
  // A day is 86,400,000 ms. The pairs stand on both sides of a limit: 86,399,999 is still the
  // first day and one more millisecond is the second, and at 172,800,000, two full days, the label
  // becomes "2+".
  const std::pair<double, const char*> cases[] = {
      {0, "1ST"}, {86'399'999, "1ST"}, {86'400'000, "2ND"}, {172'799'999, "2ND"}, {172'800'000, "2+"}};
  for (const auto& [elapsed, day] : cases) EXPECT_EQ(MenusPart::promotionDay(elapsed), day) << elapsed;
}

TEST(PromotionTables, RemoteValuesAreTypedAndBounded) {
  // A count is plain digits up to 1,000,000. A sign, a fraction, a leading space, a letter, an
  // empty text or 1,000,001 gives 0; a value out of range is not cut down to the limit.
  const std::pair<const char*, std::int32_t> counts[] = {{"7", 7},  {"x", 0},        {"", 0},       {"-1", 0},
                                                         {"1.5", 0}, {"1000000", 1000000}, {"1000001", 0}, {" 3", 0}};
  for (const auto& [text, n] : counts) EXPECT_EQ(menus::promo::remoteCount(text), n) << text;
  // A version may have two or three parts and 16 characters. A letter in it or a seventeenth
  // character makes the whole text empty.
  const std::pair<std::string, std::string> versions[] = {
      {"5.2", "5.2"}, {"5.1.2", "5.1.2"}, {"5.2a", ""}, {std::string(17, '1'), ""}, {std::string(16, '1'), std::string(16, '1')}};
  for (const auto& [text, kept] : versions) EXPECT_EQ(menus::promo::remoteVersion(text), kept) << text;
  EXPECT_EQ(menus::promo::remoteText(std::string(256, 'a')).size(), 256u);
  // A text one character too long is dropped whole and not shortened to 256.
  EXPECT_EQ(menus::promo::remoteText(std::string(257, 'a')), "");
  EXPECT_FALSE(menus::promo::remoteRoot("<a><b id='1'></a>"));
  // The spaces alone are 65,536 bytes and the tags add 7, so this well-formed document is refused
  // for its size, while the one above is refused for its unclosed tag.
  EXPECT_FALSE(menus::promo::remoteRoot("<a>" + std::string(64 * 1024, ' ') + "</a>"));
}

TEST(PromotionTables, APackageIsCheckedWholeBeforeItIsStoredOrLoaded) {
  const std::string good = test_support::newGamePackage();
  std::string foreign = good;
  // The text "clip promoRoot" is 14 characters long, hence the count. The two altered packages
  // differ from the good one just in the behaviour they name, so their refusal can have no other
  // cause.
  foreign.replace(foreign.find("clip promoRoot"), 14, "clip promoRoot behaviour GameShell");
  std::string shellHandler = good;
  shellHandler.replace(shellHandler.find("clip promoRoot"), 14, "clip promoRoot behaviour Rgamecontainer1");
  struct Case {
    const char* name;
    std::string bytes;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"the new-game movie", good, true},
      {"without newgame1", test_support::newGamePackage(true), true},
      {"the exit movie with its root", test_support::exitPackage(kStoreLink), true},
      {"cut short", good.substr(0, good.size() / 2), false},
      {"not a package", "<html>not found</html>", false},
      {"naming the shell", foreign, false},
      {"naming a level container", shellHandler, false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    const rt::Bytes bytes(c.bytes.begin(), c.bytes.end());
    // The check returns a description of the problem, so an answer without a value means the
    // package is accepted.
    EXPECT_EQ(!menus::promo::packageProblem(bytes, "test").has_value(), c.accepted) << c.name;
  }
  // One byte over the limit is enough for a refusal, whatever the content.
  rt::Bytes tooBig(static_cast<std::size_t>(menus::promo::kMaxPackageBytes) + 1, ' ');
  EXPECT_TRUE(menus::promo::packageProblem(tooBig, "test").has_value());
}

// ---- the new-game promotion ----

TEST_F(PromotionsTest, AtTheThirdLaunchTheAnnouncementShowsOverTheTitleAndItsRemindIsSaved) {
  server.serve(kAnnouncement, announcement());
  writeAnnouncedPlayer();
  // The announcement answers once the title stands, and no time passes
  // until the movie shows.
  server.hold(kAnnouncement);
  auto d = launch(/*settled=*/false);
  EXPECT_EQ(shownPromotions(*d), 0);
  server.release(kAnnouncement);
  // The first call lets the announcement in and the second the movie it asks for. Neither moves
  // the game's clock, so the movie is seen at its very start, before its buttons appear.
  ask(*d, "settle 5000");
  ask(*d, "settle 5000");
  ASSERT_EQ(shownPromotions(*d), 1);
  const std::string movie = "NG.#0";
  EXPECT_FALSE(visible(*d, movie + ".remind_mc"));
  EXPECT_FALSE(visible(*d, movie + ".close_mc"));
  EXPECT_EQ(field(*d, "promoshowed"), 1);
  EXPECT_EQ(calls(*d, "analytics", "moth 1STDAY promotionshow").size(), 1u);
  ask(*d, "advance 1000");
  EXPECT_TRUE(visible(*d, movie + ".remind_mc"));
  // After a second the first showing offers the reminder and no close button; the close button
  // belongs to the fifth showing.
  EXPECT_FALSE(visible(*d, movie + ".close_mc"));
  ask(*d, "click " + movie + ".remind_mc");
  EXPECT_EQ(shownPromotions(*d), 0);
  // The click counts one reminder and sets the flag that makes later launches wait.
  EXPECT_EQ(recordKey(*d, "remind_me").toNumber(), 1);
  EXPECT_EQ(recordKey(*d, "remindLater").toBoolean(), true);
  EXPECT_EQ(calls(*d, "analytics", "moth 1STDAY remind_later 1").size(), 1u);
}

TEST_F(PromotionsTest, TheShowRulesDecideEachCheck) {
  store(MenusPart::newGameMovieName(), test_support::newGamePackage());
  writePlayer();
  auto d = launch();
  shell::GameShell& g = hub(*d);
  using Check = MenusPart::NewGameCheck;
  // The defaults describe a player on the third launch with nothing against a showing, and the
  // expected count is 0. A case names just the fields that matter to its rule, and those that
  // expect a showing say so.
  struct Case {
    const char* name;
    Check check = Check::Later;
    std::uint32_t sessions = 3;
    std::int32_t remindMe = 0;
    bool remindLater = false;
    std::int32_t sessionCheck = 0;
    int maxSessions = 0;
    bool dontShow = false;
    std::string seenId = "1", fileId = "1";
    bool ownGame = false;
    std::string version = "2.6.0";
    int shows = 0;
  };
  std::vector<Case> cases(13);
  cases[0] = {.name = "second launch", .sessions = 2};
  cases[1] = {.name = "third launch", .shows = 1};
  // Four reminders still allow a fifth showing, and a fifth reminder ends them.
  cases[2] = {.name = "fifth showing", .remindMe = 4, .shows = 1};
  cases[3] = {.name = "after five", .remindMe = 5};
  // After a reminder the launches must exceed the last checked one by more than the announced
  // number. With 0 and 3, launch 3 is too soon and launch 4 is in time.
  cases[4] = {.name = "reminded, too soon", .remindLater = true, .maxSessions = 3};
  cases[5] = {.name = "reminded, in time", .sessions = 4, .remindLater = true, .maxSessions = 3, .shows = 1};
  // The outcome is that of comparing the ids as text. "10" sorts before "9", so it does not count
  // as newer and do-not-show holds, while "9" after "10" does count as newer and the movie shows
  // again.
  cases[6] = {.name = "ChangeId 10 after 9", .dontShow = true, .seenId = "9", .fileId = "10"};
  cases[7] = {.name = "ChangeId 9 after 10", .dontShow = true, .seenId = "10", .fileId = "9", .shows = 1};
  cases[8] = {.name = "this game", .ownGame = true};
  // Version 2.7 against the last 2.6 is an update. On the first-day check it overrides
  // do-not-show; on a later check, in the next case, it does not.
  cases[9] = {.name = "day 1 after an update", .check = Check::Day1, .dontShow = true, .version = "2.7", .shows = 1};
  cases[10] = {.name = "later day after an update", .dontShow = true, .version = "2.7"};
  cases[11] = {.name = "level quit", .check = Check::LevelQuit, .shows = 1};
  cases[12] = {.name = "do not show", .dontShow = true};
  auto holder = rt::pathAs<rt::Container>(&g, "NG");
  ASSERT_TRUE(holder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (holder->numChildren() > 0) holder->removeChildAt(0);
    // A showing changes these fields, so they are set anew for each case; otherwise a case would
    // depend on the ones before it.
    g.SessionNumber = c.sessions;
    g.remind_me = c.remindMe;
    g.remindLater = c.remindLater;
    g.SessionCheckFull = c.sessionCheck;
    g.dont_showN = c.dontShow;
    g.ChangeIdNewCheck = c.seenId;
    g.CurrentVer = c.version;
    g.lastVer = 2.6;
    g.promoshowed = 0;
    // The movie is marked as present and complete, so the check decides about showing it and does
    // not turn to the download.
    g.PromotionDownloaded = 1;
    g.FullPromotion = 1;
    // For "this game" the announcement carries the shell's own id, and the game must not promote
    // itself.
    g.announcementRead(c.check, announcement(c.fileId, c.ownGame ? g.MyAirID : "com.example.moth", kStoreLink, c.maxSessions));
    settle(*d);
    EXPECT_EQ(holder->numChildren(), c.shows);
    if (c.shows == 0) {
      EXPECT_EQ(g.promoshowed, 0);
    }
  }
  // The fifth showing offers close, not remind; do-not-show plays the glitter.
  while (holder->numChildren() > 0) holder->removeChildAt(0);
  g.remind_me = 4;
  g.dont_showN = false;
  g.remindLater = false;
  g.ChangeIdNewCheck = "1";
  g.announcementRead(Check::Later, announcement());
  settle(*d);
  ASSERT_EQ(holder->numChildren(), 1);
  ask(*d, "advance 1000");
  EXPECT_TRUE(visible(*d, "NG.#0.close_mc"));
  EXPECT_FALSE(visible(*d, "NG.#0.remind_mc"));
  ask(*d, "click NG.#0.dont_mc");
  EXPECT_EQ(holder->numChildren(), 0);
  EXPECT_EQ(g.dont_showN, true);
  EXPECT_EQ(calls(*d, "analytics", "DAY dont_show").size(), 1u);
  auto glitter = rt::pathAs<rt::Container>(&g, "GL");
  ASSERT_TRUE(glitter);
  EXPECT_EQ(glitter->numChildren(), 1);
  // The glitter takes itself off the stage within a second, with no click or call from the test.
  ask(*d, "advance 1000");
  EXPECT_EQ(glitter->numChildren(), 0);
}

TEST_F(PromotionsTest, TheSecondLaunchShowsNothingAndDownloadsTheMovieFromTheMakersServer) {
  server.serve(kAnnouncement, announcement());
  server.serve(kMakerMovie, test_support::newGamePackage());
  // With one launch saved this is the second, too early for a showing but not for the download, so
  // the movie is ready before it is needed.
  writePlayer({{"SessionNumber", rt::Value(1u)}});
  auto d = launch();
  EXPECT_EQ(shownPromotions(*d), 0);
  EXPECT_TRUE(stored(MenusPart::newGameMovieName()));
  EXPECT_EQ(field(*d, "PromotionDownloaded"), 1);
  EXPECT_EQ(field(*d, "FullPromotion"), 1);
  EXPECT_EQ(server.hits(kMakerMovie), 1);
  EXPECT_EQ(calls(*d, "analytics", "ORU_GAME_SERVER").size(), 1u);
  EXPECT_TRUE(calls(*d, "analytics", "CLOUD_SERVER").empty());
}

TEST_F(PromotionsTest, AfterA404FromTheMakersServerTheBucketIsTriedOnce) {
  server.serve(kAnnouncement, announcement());
  server.serve(kBucketMovie, test_support::newGamePackage());
  writePlayer({{"SessionNumber", rt::Value(1u)}});
  auto d = launch();
  // The maker's path is not served and answers 404, yet the request is counted. One hit shows that
  // the game went on to the bucket without trying the first server again.
  EXPECT_EQ(server.hits(kMakerMovie), 1);
  EXPECT_TRUE(stored(MenusPart::newGameMovieName()));
  EXPECT_EQ(field(*d, "PromotionDownloaded"), 1);
  EXPECT_EQ(calls(*d, "analytics", "CLOUD_SERVER").size(), 1u);
  EXPECT_TRUE(calls(*d, "analytics", "ORU_GAME_SERVER").empty());
}

TEST_F(PromotionsTest, ACorruptMovieAnswerIsNeitherStoredNorShown) {
  server.serve(kAnnouncement, announcement());
  // The text begins like a package but breaks off, so a look at the first line alone would accept
  // it.
  server.serve(kMakerMovie, "duskhollow-movie 1\nmovie cut\nroot r\nclip r\n");
  writePlayer({{"SessionNumber", rt::Value(2u)}});
  auto d = launch();
  EXPECT_FALSE(stored(MenusPart::newGameMovieName()));
  EXPECT_EQ(field(*d, "PromotionDownloaded"), 0);
  // Both flags stay 0, so nothing marks the refused movie as present or complete.
  EXPECT_EQ(field(*d, "FullPromotion"), 0);
  EXPECT_EQ(shownPromotions(*d), 0);
}

TEST_F(PromotionsTest, InstallOpensTheStorePageOnlyAfterYesAndNeverAFileLink) {
  for (const std::string& link : {kStoreLink, std::string("file:///etc/passwd")}) {
    SCOPED_TRACE(link);
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
    server.serve(kAnnouncement, announcement("1", "com.example.moth", link));
    writeAnnouncedPlayer();
    auto d = launch();
    ASSERT_EQ(shownPromotions(*d), 1);
    ask(*d, "advance 1000");
    ask(*d, "click NG.#0.newReleaseButton_mc.newReleaseButton");
    EXPECT_TRUE(calls(*d, "links").empty());
    if (link == kStoreLink) {
      ASSERT_TRUE(visible(*d, "askpanel"));
      EXPECT_EQ(calls(*d, "analytics", "moth 1STDAY  installed remindme0 time").size(), 1u);
      ask(*d, "click askpanel.yes");
      // The game adds its own tag with "&", which fits because the store link already has a query
      // part.
      EXPECT_EQ(calls(*d, "links"), std::vector<std::string>{"links.open " + kStoreLink + "&Dusk_Hollow"});
      EXPECT_EQ(field(*d, "get_now"), true);
      EXPECT_EQ(shownPromotions(*d), 0);
    } else {
      // For a link to a file the player is not even asked, so no answer could open it.
      EXPECT_FALSE(visible(*d, "askpanel"));
      EXPECT_TRUE(calls(*d, "links").empty());
    }
  }
}

// ---- the exit promotion ----

TEST_F(PromotionsTest, TheExitMovieIsFetchedWhenNewerAndTheStoredOneLoadedOtherwise) {
  struct Case {
    const char* name;
    int storedVersion;
    const char* file;  // null: the version file is not served
    int downloads;
    int versionAfter;
  };
  // The movie is fetched when the file's version is above the stored one, as with 2 after 1. With
  // equal versions, no version or no file, nothing is fetched and the stored version stays.
  const Case cases[] = {
      {"stored 1, file 2", 1, "<e><Exitpromo_version id=\"2\"/></e>", 1, 2},
      {"stored 2, file 2", 2, "<e><Exitpromo_version id=\"2\"/></e>", 0, 2},
      {"no version in the file", 1, "<e/>", 0, 1},
      {"no version file", 1, nullptr, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
    // The server lives through the whole loop, so a version file served for an earlier case has to
    // be withdrawn for the case without one.
    if (c.file) server.serve(kExitVersion, c.file);
    else server.unserve(kExitVersion);
    server.serve(kExitMovie, test_support::exitPackage(kStoreLink));
    // The hits add up over the cases, so the downloads of one case are the difference from this
    // number.
    const int before = server.hits(kExitMovie);
    store(MenusPart::exitMovieName(), test_support::exitPackage(kStoreLink));
    writePlayer({{"ExitPromotion_version", rt::Value(std::int32_t{c.storedVersion})}});
    auto d = launch();
    EXPECT_EQ(server.hits(kExitMovie) - before, c.downloads);
    EXPECT_EQ(field(*d, "ExitPromotion_version"), c.versionAfter);
    EXPECT_EQ(field(*d, "promoLoaded"), true);
  }
}

TEST_F(PromotionsTest, Two404sMakeExactlyTwoRequestsAndLeaveTheStoredMovie) {
  server.serve(kExitVersion, "<e><Exitpromo_version id=\"2\"/></e>");
  writePlayer();
  auto d = launch();
  // Neither address serves the movie. Two requests in all and one to the first address leave
  // exactly one for the fallback, so neither is asked twice.
  EXPECT_EQ(server.hits(kExitMovie) + server.hits(kExitFallbackMovie), 2);
  EXPECT_EQ(server.hits(kExitMovie), 1);
  // The record names no version, so 1 is the start value. It does not move to the file's 2 when
  // the download fails.
  EXPECT_EQ(field(*d, "ExitPromotion_version"), 1);
  EXPECT_FALSE(stored(MenusPart::exitMovieName()));
}

TEST_F(PromotionsTest, TheHandedOverTilesOpenStoreLinksAndLogTheirGame) {
  server.serve(kExitVersion, "<e><Exitpromo_version id=\"1\"/></e>");
  const std::string link = "https://store.example.com/apps/details?id=com.example.game02";
  store(MenusPart::exitMovieName(), test_support::exitPackage(link));
  writePlayer({{"Trending_promo_count", rt::Value(std::int32_t{2})}});
  auto d = launch();
  ASSERT_EQ(field(*d, "promoLoaded"), true);
  shell::GameShell& g = hub(*d);
  g.exitOnline_promo();
  auto root = g.exitPromoLoader->content();
  auto container = rt::pathAs<rt::Container>(&g, "NG");
  ASSERT_TRUE(container);
  // The test puts the movie's root on the stage itself, so that its tile can be reached by a path
  // and clicked.
  container->addChild(root);
  ask(*d, "click NG.#0.trending");
  EXPECT_EQ(calls(*d, "links"), std::vector<std::string>{"links.open " + link});
  EXPECT_EQ(calls(*d, "analytics", "EXIT_PROMO").size(), 1u);
  EXPECT_EQ(calls(*d, "analytics", "Cinder Gate").size(), 1u);
  // A counter the movie set out of range names no game.
  g.Trending_promo_count = 40;
  ask(*d, "click NG.#0.trending");
  // The link opens and the general entry is logged again, which makes two of each, while the
  // game's own entry stays at one.
  EXPECT_EQ(calls(*d, "links").size(), 2u);
  EXPECT_EQ(calls(*d, "analytics", "EXIT_PROMO").size(), 2u);
  EXPECT_EQ(calls(*d, "analytics", "Cinder Gate").size(), 1u);
}

// ---- the remote configuration ----

TEST_F(PromotionsTest, ANewerVersionShowsTheNoticeAndTheSettingsOfferTheUpdate) {
  writePlayer();
  auto d = launch();
  shell::GameShell& g = hub(*d);
  EXPECT_FALSE(visible(*d, "updatenotice"));
  // The configuration is served after the launch, so the absence of the notice above is the state
  // before any news. The call to load_newgamefun then fetches it, and 5.2 is newer than 5.1.
  server.serve(kConfiguration, "<c><Cinderfallowsv7 id=\"5.2\"/><UpdatePanel id=\"YES\"/></c>");
  g.CurrentVer = "5.1";
  g.load_newgamefun();
  settle(*d);
  EXPECT_TRUE(visible(*d, "updatenotice"));
  EXPECT_EQ(field(*d, "IsUpdateClicked"), true);
  EXPECT_EQ(field(*d, "version1"), "5.2");
  // Its store button asks first.
  ask(*d, "click updatenotice.goStoreBtn");
  EXPECT_TRUE(visible(*d, "askpanel"));
  EXPECT_TRUE(calls(*d, "links").empty());
  // The question is put away without an answer, so no link leaves before the notice's close button
  // is tried.
  rt::hide(rt::partOf(&g, "askpanel"));
  ask(*d, "click updatenotice.closeBtn");
  EXPECT_FALSE(visible(*d, "updatenotice"));
  walk(*d, "press setting_mc1\nadvance 500\npress settingPanels.S3\nadvance 100\n");
  EXPECT_DOUBLE_EQ(ask(*d, "get settingPanels.updatemc")["alpha"].get<double>(), 1.0);
}

TEST_F(PromotionsTest, TheConfigurationsValuesAreReadTypedAndBounded) {
  writePlayer();
  auto d = launch();
  shell::GameShell& g = hub(*d);
  g.CurrentVer = "5.1";
  struct Case {
    const char* name;
    std::string file;
    std::int32_t upcoming1, upcoming2;
    std::string version1;
    bool notice;
  };
  const std::string big = "<c><Categorycount id1=\"3\"/>" + std::string(70 * 1024, ' ') + "</c>";
  // The cases run in order on one shell and depend on it. A valid file without a version empties
  // version1, while the refused last two leave the "5.2" of the case before, and their counts 3
  // and 9 are not taken. A count of 7 gives 7 and 8; an unreadable one gives 0 and 1.
  const std::vector<Case> cases = {
      {"Categorycount 7", "<c><Categorycount id1=\"7\"/><Cinderfallowsv7 id=\"5.2\"/><UpdatePanel id=\"YES\"/></c>", 7, 8,
       "5.2", true},
      {"Categorycount x", "<c><Categorycount id1=\"x\"/></c>", 0, 1, "", false},
      {"a version of three parts", "<c><Cinderfallowsv7 id=\"5.1.2\"/><UpdatePanel id=\"YES\"/></c>", 0, 1, "5.1.2", false},
      {"UpdatePanel NO", "<c><Cinderfallowsv7 id=\"5.2\"/><UpdatePanel id=\"NO\"/></c>", 0, 1, "5.2", false},
      {"oversized", big, 0, 1, "5.2", false},
      {"malformed", "<c><Categorycount id1=\"9\"></c>", 0, 1, "5.2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The notice is put away before each file, so one shown for an earlier case is not taken for
    // this one's.
    rt::hide(rt::partOf(&g, "updatenotice"));
    g.processXML(c.file);
    EXPECT_EQ(g.upcoming1, c.upcoming1);
    EXPECT_EQ(g.upcoming2, c.upcoming2);
    EXPECT_EQ(g.version1, c.version1);
    EXPECT_EQ(visible(*d, "updatenotice"), c.notice);
  }
}

TEST_F(PromotionsTest, TheUpdateRewardPanelShowsOnceAfterTheUpdateAndItsClaimClosesIt) {
  writePlayer({{"IsUpdateClicked", rt::Value(true)}});
  auto d = launch();
  shell::GameShell& g = hub(*d);
  // The file names the version that is running, and the record says the update was clicked.
  // Together they mean that the player came back with the update, which brings up the reward
  // panel.
  const std::string installed = "<c><Cinderfallowsv7 id=\"" + g.CurrentVer + "\"/></c>";
  g.processXML(installed);
  EXPECT_TRUE(visible(*d, "rewardPanel"));
  EXPECT_EQ(field(*d, "IsUpdateClicked"), false);
  const int coins = field(*d, "totalCoins").get<int>();
  ask(*d, "click rewardPanel.claim");
  EXPECT_FALSE(visible(*d, "rewardPanel"));
  // The claim closes the panel and leaves the coins as they were.
  EXPECT_EQ(field(*d, "totalCoins").get<int>(), coins);
  // The first reading cleared the clicked flag, so the same file read again shows no second
  // reward.
  g.processXML(installed);
  EXPECT_FALSE(visible(*d, "rewardPanel"));
}

// ---- the full-screen new-release promotion ----

TEST_F(PromotionsTest, TheSlotPickStartsAtOneAndNeverRepeatsTheLastSlot) {
  writePlayer();
  auto d = launch();
  shell::GameShell& g = hub(*d);
  rt::Random::global().seed(7);
  g.CheckPromoNumFull();
  EXPECT_EQ(g.PromNumFull, 1);
  EXPECT_EQ(recordKey(*d, "LastClickPromFull").toNumber(), 1);
  EXPECT_EQ(recordKey(*d, "PromNumFullSD").toNumber(), 1);
  // Many seeds stand in for chance: whatever the generator gives, the slot lies between 1 and 4
  // and differs from the last one.
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    rt::Random::global().seed(seed);
    // A pick stores itself as the last slot, so the 3 has to be set again before the next one.
    g.LastClickPromFull = 3;
    g.CheckPromoNumFull();
    EXPECT_NE(g.PromNumFull, 3) << seed;
    EXPECT_GE(g.PromNumFull, 1);
    EXPECT_LE(g.PromNumFull, 4);
    EXPECT_EQ(g.LastClickPromFull, g.PromNumFull);
  }
}

TEST_F(PromotionsTest, ASlotPromotingThisGameGivesWayAndTheStoredMovieIsPreparedHidden) {
  store(MenusPart::fullMovieName(), test_support::fullPackage());
  writePlayer({{"PromNumFullSD", rt::Value(std::int32_t{1})}});
  auto d = launch();
  shell::GameShell& g = hub(*d);
  // Slot 1 carries this game's own id in the file below, so the pick has to move to slot 2. The
  // remembered slot and the link move with it.
  g.PromNumFull = 1;
  g.PromoteXMLFull_Complete("<a><NewLink f1=\"https://store.example.com/a\" f2=\"https://store.example.com/b\"/>"
                            "<PromoID f1=\"" + g.MyAirID + "\" f2=\"com.example.b\"/><ChangedF id=\"1\"/>"
                            "<DisplayFullPromo id=\"YES\"/></a>");
  EXPECT_EQ(g.PromNumFull, 2);
  EXPECT_EQ(g.LastClickPromFull, 2);
  EXPECT_EQ(g.PromoURLFull, "https://store.example.com/b");
  settle(*d);
  EXPECT_EQ(field(*d, "isFullXmlComplete"), true);
  // Loading prepares the movie but keeps it hidden; it takes the separate call to
  // ShowFullPromotion to put it on the screen.
  EXPECT_FALSE(visible(*d, "FullMc"));
  g.ShowFullPromotion();
  EXPECT_TRUE(visible(*d, "FullMc"));
  ask(*d, "click FullMc.#4.newRelease.newReleaseButton");
  EXPECT_TRUE(visible(*d, "askpanel"));
  EXPECT_TRUE(calls(*d, "links").empty());
}

// ---- the icon ----

TEST_F(PromotionsTest, TheIconLoadsIntoTheNewGameBarsAndAPackageWithoutItLeavesIt) {
  server.serve(kAnnouncement, announcement());
  server.serve(kBucketMovie, test_support::newGamePackage());
  writePlayer();
  auto d = launch();
  shell::GameShell& g = hub(*d);
  EXPECT_EQ(field(*d, "newgameswf"), true);
  ASSERT_TRUE(g.iconmc);
  // The pointer is kept so that later checks compare the very object and can tell an icon left in
  // place from an equal one loaded anew.
  const auto first = g.iconmc;
  // A package without newgame1 sets newgameswf and leaves iconmc.
  server.serve(kBucketMovie, test_support::newGamePackage(true));
  g.loadIcon();
  settle(*d);
  EXPECT_EQ(g.iconmc, first);
  EXPECT_EQ(g.getClassA("nothing such"), nullptr);
  // Of two loads the one started later wins, even when the earlier one
  // answers last.
  server.serve(kBucketMovie, test_support::newGamePackage());
  // Just the next request is held, so the first of the two loads below waits at the server while
  // the second is answered.
  server.holdNext(kBucketMovie);
  const int asked = server.hits(kBucketMovie);
  g.loadIcon();
  // The earlier request is held at the server before the later one starts.
  for (int i = 0; i < 1000 && server.hits(kBucketMovie) == asked; ++i) ask(*d, "settle 10");
  // If the first request had not arrived yet, the second could be the one held, and the order
  // under test would be reversed.
  ASSERT_EQ(server.hits(kBucketMovie), asked + 1);
  g.loadIcon();
  // The wait ends as soon as the icon changes. The limit of 200 rounds turns an icon that never
  // comes into a failure instead of an endless loop.
  for (int i = 0; i < 200 && g.iconmc == first; ++i) {
    ask(*d, "settle 100");
    ask(*d, "advance 10");
  }
  const auto later = g.iconmc;
  EXPECT_NE(later, first);
  server.release(kBucketMovie);
  settle(*d);
  // The earlier load has now been answered last, and its result must be dropped, or an older icon
  // would replace the newer one.
  EXPECT_EQ(g.iconmc, later);
  // Announced by the configuration too: tab 3's bar shows the icon.
  g.newgameavailable = "YES";
  walk(*d, "press setting_mc1\nadvance 500\npress settingPanels.S3\nadvance 100\n");
  EXPECT_TRUE(visible(*d, "settingPanels.gamebar"));
  auto holder = rt::pathAs<rt::Container>(&g, "settingPanels.gamebar.ic");
  ASSERT_TRUE(holder);
  // Several loads have run by now, but the bar holds a single icon and not one for each.
  EXPECT_EQ(holder->numChildren(), 1);
}

}  // namespace
