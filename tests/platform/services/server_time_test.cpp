/*
 * Tests the server clock query: how the request URL is built, how the answer text is read and when
 * the caller hears of it. The fixture swaps the HTTP client for a lambda that stores each URL and
 * completion callback, so a test decides when and in what order answers arrive. A completion
 * callback does not hand the result over itself; the result comes on a later run of the loop, so a
 * test calls loop.runDue() before it looks at results. The last test goes through the service
 * doubles instead, where stub() picks the outcome.
 */
#include "platform/services/server_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/service_doubles.h"
#include "runtime/loop/event_loop.h"
#include "runtime/value/value.h"

namespace {

std::string describe(const plat::ServerTimeResult& r) {
  return r.ok ? "seconds " + rt::numberToString(r.seconds) : "error " + r.error;
}

TEST(ServerSeconds, OnlyPlainDecimalSecondsAreAnAnswer) {
  struct Case {
    const char* body;
    std::optional<double> seconds;
  };
  // An empty optional stands for a refused body, which keeps a refusal apart from the valid answer
  // 0. Surrounding blanks and line ends are dropped, while a sign, a fraction or an exponent is
  // refused. The 16-digit body is refused as well, although a double could hold that number
  // exactly.
  const Case cases[] = {
      {"1700000000", 1700000000.0},
      {" 1700000000\r\n", 1700000000.0},
      {"0", 0.0},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-5", std::nullopt},
      {"17.5", std::nullopt},
      {"1e9", std::nullopt},
      {"12abc", std::nullopt},
      {"<html>", std::nullopt},
      {"1234567890123456", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::parseServerSeconds(c.body), c.seconds) << '"' << c.body << '"';
}

TEST(ServerTimeUrl, CarriesTheClientTimeAsId) {
  // The fraction is cut, not rounded: 1700000000123.75 gives an id ending in 123, where rounding
  // would give 124.
  EXPECT_EQ(plat::serverTimeQueryUrl("https://www.example.org/maker/GetDate1.php", 1700000000123.75),
            "https://www.example.org/maker/GetDate1.php?id=1700000000123");
  // The base URL already has a query here, so the id must be joined with an ampersand instead of a
  // second question mark.
  EXPECT_EQ(plat::serverTimeQueryUrl("https://x.example.org/GetDate1.php?v=2", 5),
            "https://x.example.org/GetDate1.php?v=2&id=5");
}

class FetchedServerTime : public ::testing::Test {
 protected:
  rt::EventLoop loop{rt::ClockMode::Virtual, 1700000000000.0};
  std::vector<std::string> urls;
  std::vector<plat::FetchDone> pending;
  // Declared after loop, urls and pending, which it is built from or writes to, and therefore
  // destroyed before them.
  plat::FetchServerTime service{loop, "https://www.example.org/maker/GetDate1.php",
                                [this](const std::string& url, plat::FetchDone done) {
                                  urls.push_back(url);
                                  pending.push_back(std::move(done));
                                },
                                nullptr};
  std::vector<std::string> results;

  plat::ServerTimeDone collect(const std::string& tag) {
    return [this, tag](const plat::ServerTimeResult& r) { results.push_back(tag + " " + describe(r)); };
  }
};

TEST_F(FetchedServerTime, AnswersAreClassifiedAndNeverGivenInsideTheFetchCallback) {
  struct Case {
    plat::FetchResponse response;
    std::string expected;
  };
  // The 404 row carries a well-formed time on purpose: the status decides before the body is read.
  // Status 0 comes with the transport's own error text, which is passed on.
  const std::vector<Case> cases = {
      {{200, "1700000042", ""}, "q seconds 1700000042"},
      {{200, "not a time", ""}, "q error server time: the answer is not a number of seconds"},
      {{200, "", ""}, "q error server time: the answer is not a number of seconds"},
      {{404, "1700000042", ""}, "q error server time: HTTP status 404"},
      {{0, "", "connection refused"}, "q error server time: connection refused"},
  };
  for (const Case& c : cases) {
    results.clear();
    service.query(collect("q"));
    ASSERT_FALSE(pending.empty());
    // pending also keeps the callbacks of earlier cases, so back() is the one from the query just
    // made.
    pending.back()(c.response);
    EXPECT_TRUE(results.empty()) << "delivered inside the fetch callback";
    loop.runDue();
    EXPECT_EQ(results, (std::vector<std::string>{c.expected}));
  }
  EXPECT_EQ(urls.front(), "https://www.example.org/maker/GetDate1.php?id=1700000000000");
}

TEST_F(FetchedServerTime, TwoQueriesInFlightAreAnsweredSeparately) {
  service.query(collect("startup"));
  // The id is the loop's time in milliseconds, so without this step both URLs would be the same.
  loop.advance(5);
  service.query(collect("opening"));
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_NE(urls[0], urls[1]) << "each request is unique";
  // Answered in reverse order. Each callback must find its own caller, and results follow the
  // order of the answers, not of the queries.
  pending[1]({200, "222", ""});
  pending[0]({200, "111", ""});
  loop.runDue();
  EXPECT_EQ(results, (std::vector<std::string>{"opening seconds 222", "startup seconds 111"}));
}

TEST_F(FetchedServerTime, AnswerAfterTheServiceIsGoneIsDropped) {
  auto gone = std::make_unique<plat::FetchServerTime>(
      loop, "https://www.example.org/GetDate1.php",
      [this](const std::string&, plat::FetchDone done) { pending.push_back(std::move(done)); }, nullptr);
  gone->query(collect("late"));
  gone.reset();
  // The callback outlives the service in pending, so calling it now must neither touch the
  // destroyed object nor reach the caller.
  pending.back()({200, "1", ""});
  loop.runDue();
  EXPECT_TRUE(results.empty());
}

TEST(ServerTimeWithoutHttpClient, FailsOnALaterTurn) {
  rt::EventLoop loop;
  plat::FetchServerTime service(loop, "https://www.example.org/GetDate1.php", nullptr, nullptr);
  std::vector<std::string> results;
  service.query([&](const plat::ServerTimeResult& r) { results.push_back(describe(r)); });
  EXPECT_TRUE(results.empty());
  loop.runDue();
  EXPECT_EQ(results, (std::vector<std::string>{"error server time: no HTTP client"}));
}

TEST(ServerTimeDoubles, DefaultIsTheLoopsEpochTimeAndStubsBreakIt) {
  // The 999 ms part shows that the double cuts down to whole seconds: the answer is 1700000000,
  // not 1700000001.
  rt::EventLoop loop(rt::ClockMode::Virtual, 1700000000999.0);
  auto services = plat::Services::createDoubles(loop);
  std::vector<std::string> results;
  const auto ask = [&] {
    services->serverTime().query([&](const plat::ServerTimeResult& r) { results.push_back(describe(r)); });
  };
  ask();
  loop.runDue();
  loop.setEpochMs(1700086401000.0);  // one day and a second later
  ask();
  loop.runDue();
  ASSERT_TRUE(services->stub("servertime", "query", "fail"));
  ask();
  // The failed query is still waiting for the loop when the stub changes. Its result stays
  // "connection refused", so an outcome is fixed when the query is made.
  ASSERT_TRUE(services->stub("servertime", "query", "garbage"));
  ask();
  loop.runDue();
  EXPECT_EQ(results, (std::vector<std::string>{"seconds 1700000000", "seconds 1700086401",
                                               "error server time: connection refused",
                                               "error server time: the answer is not a number of seconds"}));
  EXPECT_EQ(services->calls()[0], "servertime.query https://servertime.test/GetDate1.php?id=1700000000999");
}

}  // namespace
