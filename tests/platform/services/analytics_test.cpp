/*
 * Tests the analytics log as a file with one JSON object per line, and the double that records
 * events in memory. Most file tests log through a local service and read the lines back, so they
 * check what reaches the disk and not what the service reports. A service must be initialised
 * before it logs, and a log that cannot be written must not disturb the caller. The last test
 * checks where the desktop bundle puts the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/file_io.h"
#include "platform/services/local_services.h"
#include "platform/services/service_doubles.h"
#include "runtime/loop/event_loop.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace keys = plat::analytics_keys;

plat::AnalyticsEvent levelStart() {
  return plat::AnalyticsEvent("LEVEL_START")
      .param(keys::kLevelName, "Level1 play")
      .param(keys::kContentType, "LEVEL_STARTED");
}

// A file that is missing or unreadable gives an empty list, and the newline that ends the last
// line adds no extra entry.
std::vector<std::string> lines(const fs::path& file) {
  std::vector<std::string> out;
  std::istringstream in(plat::readWholeFile(file).value_or(""));
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class AnalyticsFile : public ::testing::Test {
 protected:
  test_support::TempFolder folder{"dh-analytics"};
  // The "log" folder is not created here, so the service has to create it before the first write.
  fs::path file = folder / "log" / "analytics.jsonl";
  // A virtual clock with a fixed start makes the timestamps exact: after advance(250) they end in
  // 250 instead of 000.
  rt::EventLoop loop{rt::ClockMode::Virtual, 1700000000000.0};
  // Shared with the service, so a test can change the outcome after the service has been built.
  std::shared_ptr<plat::AnalyticsBehaviour> behaviour = std::make_shared<plat::AnalyticsBehaviour>();
  plat::LocalAnalytics analytics{loop, behaviour, file, nullptr};

};

TEST_F(AnalyticsFile, EachEventIsOneJsonLineWithParametersInOrder) {
  analytics.initialise();
  analytics.logEvent(levelStart());
  loop.advance(250);
  analytics.logEvent(plat::AnalyticsEvent("COINS_SPENT").param(keys::kItemId, "12_in_L7"));
  analytics.logEvent(plat::AnalyticsEvent(keys::kAppOpenEvent).param(keys::kValue, "Player Entry"));
  EXPECT_EQ(
      lines(file),
      (std::vector<std::string>{
          R"({"time":1700000000000.0,"event":"LEVEL_START","params":{"level_name":"Level1 play","content_type":"LEVEL_STARTED"}})",
          R"({"time":1700000000250.0,"event":"COINS_SPENT","params":{"item_id":"12_in_L7"}})",
          R"({"time":1700000000250.0,"event":"app_open","params":{"value":"Player Entry"}})"}));
}

TEST_F(AnalyticsFile, TextsNeedingEscapesAndBadUtf8StillGiveValidJsonLines) {
  analytics.initialise();
  // The line break inside the value must be written as an escape. Written raw, it would split the
  // event in two, and the count of 2 lines below would fail.
  analytics.logEvent(plat::AnalyticsEvent("LANGUAGE").param(keys::kItemId, "quote \" backslash \\ line\nend"));
  // The byte FF cannot occur in valid UTF-8, and nlohmann::json by default throws when asked to
  // write such text. The event still has to end up as a line that parses.
  analytics.logEvent(plat::AnalyticsEvent("RATE").param(keys::kItemId, std::string("bad \xff utf8")));
  const auto written = lines(file);
  ASSERT_EQ(written.size(), 2u);
  for (const std::string& line : written) {
    // With exceptions turned off, bad input gives a discarded value, so the test can print the
    // offending line.
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << line;
  }
  EXPECT_EQ(nlohmann::json::parse(written[0])["params"]["item_id"], "quote \" backslash \\ line\nend");
}

TEST_F(AnalyticsFile, NothingIsWrittenBeforeInitialisationOrWhenItFails) {
  // Logged too early, so it is dropped. The second event is dropped because initialisation failed,
  // and not even an empty file may appear.
  analytics.logEvent(levelStart());
  behaviour->initialiseSucceeds = false;
  analytics.initialise();
  analytics.logEvent(levelStart());
  EXPECT_FALSE(analytics.isInitialised());
  EXPECT_FALSE(fs::exists(file));
}

TEST(AnalyticsFileErrors, AnUnwritableLogNeverReachesTheCaller) {
  rt::EventLoop loop;
  // Folders cannot be created under /proc, even by an administrator, so the write fails whoever
  // runs the test.
  plat::LocalAnalytics analytics(loop, std::make_shared<plat::AnalyticsBehaviour>(),
                                 fs::path("/proc/no-such-folder/analytics.jsonl"), nullptr);
  analytics.initialise();
  ::testing::internal::CaptureStderr();
  analytics.logEvent(levelStart());
  analytics.logEvent(levelStart());
  const std::string said = ::testing::internal::GetCapturedStderr();
  // rfind with position 0 can match only at the very start, so this checks the beginning of the
  // message and leaves the rest open.
  EXPECT_EQ(said.rfind("duskhollow: analytics log not written: ", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "said once, not per event";
}

TEST(AnalyticsDoubles, RecordTheCallWithItsParametersAndKeepTheEvents) {
  rt::EventLoop loop;
  auto services = plat::Services::createDoubles(loop);
  services->analytics().initialise();
  services->analytics().logEvent(levelStart());
  EXPECT_EQ(services->calls(),
            (std::vector<std::string>{
                "analytics.initialise",
                R"(analytics.log LEVEL_START {"level_name":"Level1 play","content_type":"LEVEL_STARTED"})"}));
  ASSERT_EQ(services->analyticsEvents().size(), 1u);
  // Parameters keep the order in which they were added, so index 1 is the content type.
  EXPECT_EQ(services->analyticsEvents()[0].params[1].value, "LEVEL_STARTED");

  ASSERT_TRUE(services->stub("analytics", "supported", "no"));
  EXPECT_FALSE(services->analytics().isSupported());
  services->analytics().logEvent(levelStart());
  EXPECT_EQ(services->analyticsEvents().size(), 1u) << "an unsupported service logs nothing";
  EXPECT_EQ(services->calls().size(), 3u) << "but the call is still recorded";
}

TEST(AnalyticsDesktop, LogGoesToApplicationStorage) {
  rt::EventLoop loop;
  test_support::TempFolder folder{"dh-analytics-desktop"};
  const fs::path storage = folder.path();
  const auto settings = plat::Settings::load(plat::Settings::shippedPath());
  ASSERT_TRUE(settings) << settings.error;
  auto services = plat::Services::createDesktop(loop, *settings.settings, storage);
  services->analytics().initialise();
  services->analytics().logEvent(levelStart());
  // Exactly one line: initialising writes nothing of its own to the log.
  EXPECT_EQ(lines(storage / "analytics.jsonl").size(), 1u);
}

}  // namespace
