// The level version check against a loopback server: which stored level
// movies the sweep deletes, what a failed fetch leaves, and the completion
// clean-up of stored movies.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_driver.h"
#include "platform/http/http_client.h"
#include "platform/http/loader.h"
#include "platform/services/settings.h"
#include "platform/storage/storage.h"
#include "runtime/core/log.h"
#include "runtime/loop/event_loop.h"
#include "runtime/value/value.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
#include "tests/support/asset_server.h"

namespace shell {
namespace {

// A loopback port on which nothing listens.
int unusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

constexpr const char* kAssets = "/android_assets/";

class LevelVersions : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("dh-level-versions-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    storage.emplace(dir.string());
    loader.emplace(loop, http, plat::LoaderPaths{{}, dir});
    Environment env;
    env.loop = &loop;
    env.storage = &*storage;
    env.http = &http;
    env.loader = &*loader;
    environment.emplace(env);

    hub = makeHub(server.url(kAssets));
  }
  // A hub as the first frame and the declaration pass leave it: saved fields
  // at their defaults (L1 to L50 are 1), offcount 1, the asset base given.
  static std::unique_ptr<GameShell> makeHub(const std::string& assetBase) {
    auto h = std::make_unique<GameShell>();
    record::applyDefaults(*h);
    h->sharedobj3 = record::freshHolder();
    h->offcount = 1;
    h->srcUrl = assetBase;
    return h;
  }
  void TearDown() override {
    hub.reset();
    environment.reset();
    loader.reset();
    storage.reset();
    std::filesystem::remove_all(dir);
  }

  void store(int n) { ASSERT_TRUE(storage->write(LevelVersionsPart::storedLevelMovieName(n), "movie")); }
  bool stored(int n) const { return storage->exists(LevelVersionsPart::storedLevelMovieName(n)); }

  // Starts the fetch and runs the loop until the loader has nothing in flight.
  void fetch() {
    hub->levelVersionCheckFun();
    ASSERT_EQ(loader->inFlight(), 1u);
    drive();
  }
  void drive() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((loader->inFlight() > 0 || http.inFlight() > 0) && std::chrono::steady_clock::now() < deadline) {
      loop.runDue();
      http.waitForActivity(10);
    }
    loop.runDue();
    ASSERT_EQ(loader->inFlight(), 0u) << "the version fetch did not finish";
  }

  void serveVersions(const std::string& xml) { server.serve(std::string(kAssets) + LevelVersionsPart::kVersionFileName, xml); }

  test_support::AssetServer server;
  rt::EventLoop loop{rt::ClockMode::Virtual};
  plat::HttpClient http{loop};
  std::filesystem::path dir;
  std::optional<plat::Storage> storage;
  std::optional<plat::Loader> loader;
  std::optional<Environment::Scope> environment;
  std::unique_ptr<GameShell> hub;
};

// One level of the version file against one stored movie.
struct SweepCase {
  const char* name;
  int level;
  const char* child;                       // the element in the file, "" for none
  std::optional<rt::Value> openRecorded;   // a restored L<n> above 50
  int recorded;                            // L<n> for levels 1 to 50
  bool deleted;
};

TEST_F(LevelVersions, StartupSweepDeletesOnlyMoviesWhoseRecordedVersionIsLower) {
  const SweepCase cases[] = {
      {"outdated", 7, "<L7>3</L7>", std::nullopt, 1, true},
      {"current", 8, "<L8>1</L8>", std::nullopt, 1, false},
      {"recorded ahead of the file", 9, "<L9>2</L9>", std::nullopt, 4, false},
      {"missing child", 12, "", std::nullopt, 1, false},
      {"not a number", 13, "<L13>v2</L13>", std::nullopt, 1, false},
      {"empty child", 14, "<L14/>", std::nullopt, 1, false},
      {"empty child reads as 0", 19, "<L19></L19>", std::nullopt, -1, true},
      {"missing child, recorded below 0", 20, "", std::nullopt, -1, false},
      // An entry that is no plain version number never counts as newer.
      {"blanks around the number", 15, "<L15> 4 </L15>", std::nullopt, 1, false},
      {"Infinity", 21, "<L21>Infinity</L21>", std::nullopt, 1, false},
      {"hexadecimal", 22, "<L22>0x10</L22>", std::nullopt, 1, false},
      {"exponent past the reals", 23, "<L23>1e400</L23>", std::nullopt, 1, false},
      {"signed", 24, "<L24>+2</L24>", std::nullopt, 1, false},
      {"with a fraction", 25, "<L25>2.5</L25>", std::nullopt, 2, true},
      {"repeated child", 16, "<L16>5</L16><L16>6</L16>", std::nullopt, 1, false},
      {"child with an attribute", 17, "<L17 kind=\"movie\">2</L17>", std::nullopt, 1, true},
      {"child with elements", 18, "<L18><v>5</v></L18>", std::nullopt, 1, false},
      {"packaged level 1", 1, "<L1>9</L1>", std::nullopt, 1, false},
      {"level 50, last with a field", 50, "<L50>2</L50>", std::nullopt, 1, true},
      {"level 60 without a recorded version", 60, "<L60>5</L60>", std::nullopt, 0, false},
      {"level 61 with a restored version", 61, "<L61>5</L61>", rt::Value(std::int32_t{2}), 0, true},
      {"level 62 restored as null", 62, "<L62>5</L62>", rt::Value(nullptr), 0, false},
      {"level 95 restored as text", 95, "<L95>5</L95>", rt::Value("3"), 0, true},
  };
  std::string xml = "<versions><note>ignored</note>";
  for (const auto& c : cases) {
    xml += c.child;
    store(c.level);
    if (c.level <= 50) hub->L[static_cast<std::size_t>(c.level)] = c.recorded;
    if (c.openRecorded) hub->members().set("L" + std::to_string(c.level), *c.openRecorded);
  }
  xml += "</versions>";
  serveVersions(xml);

  rt::log::Capture log;
  fetch();

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(stored(c.level), !c.deleted);
  }
  for (const char* ignored : {"L15", "L21", "L22", "L23", "L24"})
    EXPECT_TRUE(log.contains(std::string("entry ") + ignored + " holds")) << ignored;
  EXPECT_FALSE(log.contains("entry L25 holds"));
  EXPECT_EQ(hub->LevelVersionCheck.rootName, "versions");
  // The sweep leaves the recorded versions as they were, and creates none.
  EXPECT_EQ(hub->L[7], 1);
  EXPECT_FALSE(hub->members().has("L60"));
  EXPECT_EQ(server.hits(std::string(kAssets) + LevelVersionsPart::kVersionFileName), 1);
}

TEST_F(LevelVersions, TitleSweepDeletesAnewUntilTheRecordedVersionIsRaised) {
  serveVersions("<versions><L7>3</L7></versions>");
  store(7);
  fetch();
  EXPECT_FALSE(stored(7));

  // The level road downloads the movie again without raising L7.
  store(7);
  hub->sweepOutdatedLevelMovies();
  EXPECT_FALSE(stored(7));

  // A background download raises the recorded version to the file's.
  store(7);
  hub->L[7] = 3;
  hub->sweepOutdatedLevelMovies();
  EXPECT_TRUE(stored(7));
}

TEST_F(LevelVersions, ResponseAfterTheHubIsGoneTouchesNothing) {
  serveVersions("<versions><L7>3</L7></versions>");
  store(7);
  hub->levelVersionCheckFun();
  hub.reset();
  drive();
  EXPECT_TRUE(stored(7));
}

TEST_F(LevelVersions, SweepBeforeTheFileArrivesDeletesNothing) {
  store(7);
  hub->L[7] = 0;
  hub->sweepOutdatedLevelMovies();
  EXPECT_TRUE(stored(7));
  EXPECT_TRUE(hub->LevelVersionCheck.root.isObject());
  EXPECT_TRUE(hub->LevelVersionCheck.root.object()->empty());
}

struct FailureCase {
  const char* name;
  bool reachable;
  std::optional<std::string> body;  // nothing: the server answers 404
  bool drips = false;               // the server sends a byte now and then, without end
};

TEST_F(LevelVersions, FailedFetchDeletesNothingAndLaterSweepsDeleteNothing) {
  const FailureCase cases[] = {
      {"404", true, std::nullopt},
      {"unreachable server", false, std::nullopt},
      {"body that is not XML", true, std::string("<html><body>Service unavailable")},
      {"empty body", true, std::string("")},
      {"server that drips a byte at a time", true, std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hub = makeHub(c.reachable ? server.url(std::string("/case-") + std::to_string(&c - cases) + "/")
                              : "http://127.0.0.1:" + std::to_string(unusedPort()) + "/");
    for (std::size_t n = 1; n < hub->L.size(); ++n) hub->L[n] = 0;
    const std::string path =
        std::string("/case-") + std::to_string(&c - cases) + "/" + LevelVersionsPart::kVersionFileName;
    if (c.body) server.serve(path, *c.body);
    if (c.drips) {
      server.drip(path);
      // Far below the fetch's own limit, so that the test does not wait for
      // it; far above what a loopback answer takes.
      hub->versionFetchTimeoutMs = 1000;
    }
    store(2);
    store(30);

    fetch();
    hub->sweepOutdatedLevelMovies();

    EXPECT_TRUE(stored(2));
    EXPECT_TRUE(stored(30));
    EXPECT_TRUE(hub->LevelVersionCheck.root.object()->empty());
  }
}

TEST_F(LevelVersions, FetchErrorPointsTheLevelAddressAtTheStoredMovieOfADownloadedLevel) {
  struct Case {
    const char* name;
    int ssst;
    bool pointed;
  } cases[] = {
      {"downloaded level", 5, true},
      {"packaged level", 1, false},
      {"no level", 0, false},
  };
  auto& h = *hub;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.ssst = c.ssst;
    h.strUrl = "before";
    h.srcUrl = "http://127.0.0.1:" + std::to_string(unusedPort()) + "/";
    fetch();
    if (c.pointed) {
      EXPECT_EQ(h.strUrl, (dir / ("DE_" + std::to_string(c.ssst) + ".movie")).string());
    } else {
      EXPECT_EQ(h.strUrl, "before");
    }
  }
}

TEST_F(LevelVersions, DeleteFileKeepsPackagedMoviesAndIgnoresMissingOnes) {
  struct Case {
    const char* name;
    int offcount;
    int level;
    bool storedBefore;
    bool storedAfter;
  } cases[] = {
      {"downloaded level", 1, 4, true, false},
      {"no movie stored", 1, 4, false, false},
      {"packaged level 1", 1, 1, true, true},
      {"level 0", 1, 0, true, true},
      {"negative level", 1, -2, true, true},
      {"within a larger offcount", 3, 3, true, true},
      {"just above a larger offcount", 3, 4, true, false},
      {"with offcount 0, level 0 still kept", 0, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hub->offcount = c.offcount;
    const std::string name = LevelVersionsPart::storedLevelMovieName(c.level);
    storage->remove(name);
    if (c.storedBefore) {
      ASSERT_TRUE(storage->write(name, "movie"));
    }
    hub->DeleteFile(c.level);
    EXPECT_EQ(storage->exists(name), c.storedAfter);
  }
}

TEST_F(LevelVersions, CompletionCleanUpKeepsOnlyTheLevelJustCompleted) {
  // What the level road does on a completion: record it, then clean up.
  auto complete = [&](int level) {
    hub->DeleteCheckArray->push(rt::Value(std::int32_t{level}));
    hub->DeleteFileCheck(level);
  };
  store(3);
  store(4);
  store(5);
  store(70);

  complete(3);
  EXPECT_TRUE(stored(3));
  EXPECT_TRUE(stored(4));

  complete(4);
  EXPECT_FALSE(stored(3));
  EXPECT_TRUE(stored(4));

  store(3);  // downloaded again for the replay
  complete(3);
  EXPECT_TRUE(stored(3));
  EXPECT_FALSE(stored(4));
  EXPECT_TRUE(stored(5));  // never completed

  // Levels above 50 are cleaned up too; a restored list may hold numbers of
  // another kind.
  hub->DeleteCheckArray->push(rt::Value(70.0));
  complete(1);
  EXPECT_FALSE(stored(70));
  EXPECT_FALSE(stored(3));
}

TEST_F(LevelVersions, CompletionCleanUpTrimsTheDownloadListAtEachLevelPosition) {
  struct Case {
    const char* name;
    std::vector<int> completed;  // DeleteCheckArray, the last entry just completed
    int listLength;
    std::vector<int> remaining;  // download_completedArr afterwards (elements are their first positions)
    bool keySet;
  } cases[] = {
      {"one earlier level", {2, 6}, 8, {0, 1, 3, 4, 5, 6, 7}, true},
      // Removing position 2 first shifts what position 4 then names.
      {"two earlier levels, ascending", {4, 2, 9}, 8, {0, 1, 3, 4, 6, 7}, true},
      {"list too short", {9, 3}, 5, {0, 1, 2, 3, 4}, true},
      {"nothing earlier", {6}, 4, {0, 1, 2, 3}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hub->sharedobj3 = std::make_shared<rt::Object>();
    hub->DeleteCheckArray = rt::makeList();
    for (int n : c.completed) hub->DeleteCheckArray->push(rt::Value(std::int32_t{n}));
    hub->download_completedArr = rt::makeList();
    for (int i = 0; i < c.listLength; ++i) hub->download_completedArr->push(rt::Value(std::int32_t{i}));

    hub->DeleteFileCheck(c.completed.back());

    std::vector<int> remaining;
    for (const auto& v : *hub->download_completedArr) remaining.push_back(v.toInt());
    EXPECT_EQ(remaining, c.remaining);
    EXPECT_EQ(hub->sharedobj3->has("download_completedArr"), c.keySet);
    if (c.keySet) {
      EXPECT_EQ(hub->sharedobj3->getList("download_completedArr"), hub->download_completedArr);
    }
  }
}

// A run's folder: its settings (the shipped ones with the asset base given)
// and its storage folder under root.
void writeSettingsWithAssetBase(const std::filesystem::path& root, const std::string& assetBase) {
  std::ifstream in(plat::Settings::shippedPath());
  nlohmann::json settings = nlohmann::json::parse(in);
  settings["assets"]["primary"] = assetBase;
  std::ofstream(root / "settings.json") << settings.dump();
}

app::Options headlessOptions(const std::filesystem::path& root) {
  app::Options options;
  options.headless = true;
  options.storage = (root / "storage").string();
  options.settings = (root / "settings.json").string();
  options.nowEpochMs = 1767225600000.0;
  options.timeZone = "UTC";
  return options;
}

// The whole start-up: the record restores the recorded versions, the
// "declaration" frame requests the version file from the asset base of the
// settings, and its arrival deletes the outdated stored movies.
TEST(LevelVersionsStartup, VersionFileFromTheSettingsAssetBaseSweepsRestoredVersions) {
  test_support::AssetServer server;
  server.serve(std::string(kAssets) + LevelVersionsPart::kVersionFileName,
               "<versions><L1>5</L1><L7>2</L7><L8>2</L8><L60>9</L60></versions>");

  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("dh-level-versions-startup-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "storage");
  writeSettingsWithAssetBase(root, server.url(kAssets));
  plat::Storage storage((root / "storage").string());
  rt::ObjectRef record = record::freshHolder();
  record->set("tcoin", rt::Value(std::int32_t{40}));
  record->set("L8", rt::Value(std::int32_t{2}));
  ASSERT_TRUE(record::write(storage, record));
  for (int n : {1, 7, 8, 60}) ASSERT_TRUE(storage.write(LevelVersionsPart::storedLevelMovieName(n), "movie"));

  const app::Options options = headlessOptions(root);
  {
    app::HeadlessDriver driver(options);
    ASSERT_NE(driver.application(), nullptr);
    const std::string versions = std::string(kAssets) + LevelVersionsPart::kVersionFileName;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline &&
           (server.hits(versions) == 0 || driver.application()->http().inFlight() > 0 ||
            driver.application()->loader().inFlight() > 0)) {
      driver.execute("advance 100");
      driver.application()->http().waitForActivity(5);
    }
    driver.execute("advance 100");
    ASSERT_EQ(server.hits(versions), 1);

    EXPECT_FALSE(storage.exists(LevelVersionsPart::storedLevelMovieName(7)));  // recorded 1 (default) < 2
    EXPECT_TRUE(storage.exists(LevelVersionsPart::storedLevelMovieName(8)));   // recorded 2, restored
    EXPECT_TRUE(storage.exists(LevelVersionsPart::storedLevelMovieName(1)));   // packaged
    EXPECT_TRUE(storage.exists(LevelVersionsPart::storedLevelMovieName(60)));  // no recorded version

    const nlohmann::json check = nlohmann::json::parse(driver.execute("field LevelVersionCheck"));
    EXPECT_TRUE(check["ok"]) << check.dump();
    EXPECT_EQ(check["value"]["L7"], "2") << check.dump();
  }
  std::filesystem::remove_all(root);
}

// The driver's settle counts the version fetch in flight once: it is a load of
// the loader and, underneath, a request of the HTTP client.
TEST(LevelVersionsStartup, SettleCountsTheVersionFetchInFlightOnce) {
  test_support::AssetServer server;
  const std::string versions = std::string(kAssets) + LevelVersionsPart::kVersionFileName;
  server.drip(versions);

  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("dh-level-versions-settle-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "storage");
  writeSettingsWithAssetBase(root, server.url(kAssets));
  const app::Options options = headlessOptions(root);
  {
    app::HeadlessDriver driver(options);
    ASSERT_NE(driver.application(), nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && server.hits(versions) == 0) {
      driver.execute("advance 100");
      driver.application()->http().waitForActivity(5);
    }
    ASSERT_EQ(server.hits(versions), 1);
    const nlohmann::json settled = nlohmann::json::parse(driver.execute("settle 0"));
    ASSERT_TRUE(settled["ok"]) << settled.dump();
    EXPECT_EQ(settled["pending"], 1) << settled.dump();
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace shell
