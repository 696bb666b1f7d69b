// Remote loads against real servers on the loopback interface.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "platform/http/http_client.h"
#include "platform/http/loader.h"
#include "platform/http/url.h"
#include "runtime/loop/event_loop.h"
#include "test_servers.h"

namespace plat {
namespace {

using httptest::RawServer;
using httptest::Recorder;
using httptest::TestServer;
using Shape = std::vector<std::string>;

class RemoteLoad : public ::testing::Test {
 protected:
  void SetUp() override { useOptions(HttpOptions{}); }

  void useOptions(const HttpOptions& options) {
    // The loader refers to the client, so it is dropped before the client is replaced and made
    // again on the new one.
    loader.reset();
    http = std::make_unique<HttpClient>(loop, options);
    loader = std::make_unique<Loader>(loop, *http, LoaderPaths{});
  }

  // The deque keeps earlier recorders in place, so several references can be held at once and
  // callbacks in flight stay valid.
  Recorder& record() { return recorders.emplace_back(); }

  Recorder& start(const std::string& url, LoadKind kind = LoadKind::Text, rt::OwnerId owner = 0) {
    Recorder& r = record();
    loader->load({url, kind}, r.callbacks(), owner == 0 ? loop.rootOwner() : owner);
    return r;
  }

  // The wait is bounded by the default of ten real seconds. False means that neither data nor an
  // error came, so callers assert on the result before they read it.
  bool drive(const Recorder& r) {
    return httptest::driveUntil(loop, *http, [&] { return r.finished(); });
  }

  // Members are destroyed in reverse order: the loader goes before its client, the client before
  // the loop, and the server last.
  TestServer server;
  // Only the loop's clock is virtual. The network is real, which is why the waits are measured on
  // the steady clock.
  rt::EventLoop loop{rt::ClockMode::Virtual};
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<Loader> loader;
  std::deque<Recorder> recorders;
};

struct TextCase {
  const char* name;
  std::string body;
  std::string text;
};

TEST_F(RemoteLoad, TextArrivesAfterStatusWithoutLeadingByteOrderMark) {
  // At most one mark is removed, and only at the very start: two marks leave one, and a mark after
  // "a" stays.
  const TextCase cases[] = {
      {"plain", "key,ENGLISH\nL1_task_1,Find the key\n", "key,ENGLISH\nL1_task_1,Find the key\n"},
      {"leading mark", "\xEF\xBB\xBFkey,ENGLISH\n", "key,ENGLISH\n"},
      {"mark only", "\xEF\xBB\xBF", ""},
      {"mark inside kept", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
      {"two marks, one removed", "\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("/text/") + c.name;
    server.serve(path, c.body);
    Recorder& r = start(server.url(path));
    ASSERT_TRUE(drive(r));
    // A body may arrive in any number of pieces, so repeated progress events are merged before
    // comparing. The body with only a mark still reports progress, because three bytes came
    // although the text is empty.
    EXPECT_EQ(r.shape(), (Shape{"status 200", "progress", "complete"}));
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.data->kind, LoadKind::Text);
    EXPECT_EQ(r.data->text, c.text);
  }
}

TEST_F(RemoteLoad, BytesArriveExactlyAsSent) {
  // The body opens with a byte order mark and then holds each byte value once, 259 bytes in all.
  // This shows that a byte load neither strips the mark nor stops at a zero.
  std::string body = "\xEF\xBB\xBF";
  for (int i = 0; i < 256; ++i) body += static_cast<char>(i);
  server.serve("/DE_5", body);
  Recorder& r = start(server.url("/DE_5"), LoadKind::Bytes);
  ASSERT_TRUE(drive(r));
  ASSERT_TRUE(r.data);
  EXPECT_EQ(r.data->kind, LoadKind::Bytes);
  ASSERT_NE(r.data->bytes, nullptr);
  EXPECT_EQ(std::string(r.data->bytes->begin(), r.data->bytes->end()), body);
}

TEST_F(RemoteLoad, ProgressRisesAndEndsAtTheTotal) {
  // This must equal the number in both paths below, which is the length the server is asked to
  // send.
  constexpr std::uint64_t n = 300000;
  struct Case {
    const char* path;
    bool lengthKnown;
  } cases[] = {{"/paced/300000", true}, {"/chunked/300000", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Recorder& r = start(server.url(c.path), LoadKind::Bytes);
    ASSERT_TRUE(drive(r));
    ASSERT_TRUE(r.data);
    EXPECT_EQ(std::string(r.data->bytes->begin(), r.data->bytes->end()), TestServer::patternBody(n));
    // Two events are the least that gives the loops below something to compare.
    ASSERT_GE(r.progress.size(), 2u);
    // The loaded count may stay equal between events, but the pair must change. Without a length,
    // (300000, 0) may be followed by (300000, 300000) when the end makes the total known.
    for (std::size_t i = 1; i < r.progress.size(); ++i) {
      EXPECT_LE(r.progress[i - 1].first, r.progress[i].first) << i;
      EXPECT_NE(r.progress[i - 1], r.progress[i]) << "repeated event " << i;
    }
    // Without a length the total is unknown (0) until the body has ended.
    for (std::size_t i = 0; i + 1 < r.progress.size(); ++i) {
      EXPECT_EQ(r.progress[i].second, c.lengthKnown ? n : 0u) << "total before the end, event " << i;
    }
    // Whether or not the length was announced, the last event has loaded and total both at the
    // full size.
    EXPECT_EQ(r.progress.back(), std::make_pair(n, n));
    EXPECT_EQ(r.events.back(), "complete");
  }
}

TEST_F(RemoteLoad, StatusOutsideSuccessIsStatusThenErrorNeverComplete) {
  struct Case {
    int code;
    Shape shape;
  } cases[] = {
      {404, {"status 404", "error"}},
      {500, {"status 500", "error"}},
      {403, {"status 403", "error"}},
      {410, {"status 410", "error"}},
      {204, {"status 204", "complete"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Recorder& r = start(server.url("/status/" + std::to_string(c.code)));
    ASSERT_TRUE(drive(r));
    // The raw events are compared, not the merged shape, so a progress event for an error page
    // would fail too. The 204 counts as success and completes with an empty text and no progress.
    EXPECT_EQ(r.events, c.shape);
    if (c.code >= 300) {
      EXPECT_NE(r.error.find(std::to_string(c.code)), std::string::npos) << r.error;
    } else {
      EXPECT_EQ(r.data->text, "");
    }
  }
}

// The level download: a 404 from the primary base starts the request to the
// fallback base from the status handler; the primary's error still follows.
TEST_F(RemoteLoad, RequestStartedFromA404StatusHandlerCompletes) {
  server.serve("/fallback/DE_7", "level seven");
  Recorder& primary = record();
  // Both recorders exist before either request starts, as the second load begins inside a handler
  // of the first.
  Recorder& fallback = record();
  LoadCallbacks callbacks = primary.callbacks();
  // The wrapper records the status and then calls load() from within the handler, so the loader
  // has to accept a new request while it is delivering an event.
  callbacks.onStatus = [&, inner = callbacks.onStatus](int code) {
    inner(code);
    if (code == 404) loader->load({server.url("/fallback/DE_7"), LoadKind::Bytes}, fallback.callbacks(), loop.rootOwner());
  };
  loader->load({server.url("/primary/DE_7"), LoadKind::Bytes}, callbacks, loop.rootOwner());
  // The primary's error and the fallback's completion may come in either order, so the wait is for
  // both.
  ASSERT_TRUE(httptest::driveUntil(loop, *http, [&] { return primary.finished() && fallback.finished(); }));
  EXPECT_EQ(primary.events, (Shape{"status 404", "error"}));
  EXPECT_EQ(fallback.shape(), (Shape{"status 200", "progress", "complete"}));
  EXPECT_EQ(std::string(fallback.data->bytes->begin(), fallback.data->bytes->end()), "level seven");
  // One hit each shows that neither request was repeated.
  EXPECT_EQ(server.hits("/primary/DE_7"), 1);
  EXPECT_EQ(server.hits("/fallback/DE_7"), 1);
}

TEST_F(RemoteLoad, BodyCutShortIsAnErrorNeverComplete) {
  // Each response promises more than it holds. Chunk sizes are hexadecimal, so the "10" in the
  // last case announces 16 bytes, of which three are sent.
  struct Case {
    const char* name;
    std::string response;
  } cases[] = {
      {"length 1000, 400 sent", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(400, 'x')},
      {"length 10, nothing sent", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n"},
      {"chunked without last chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n"},
      {"chunk cut inside", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nhel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The raw server writes the bytes as they stand. The request head is read first, so the
    // response answers a request already received.
    RawServer raw([&](int fd, const RawServer&) {
      RawServer::readRequestHead(fd);
      RawServer::sendAll(fd, c.response);
    });
    Recorder& r = start(raw.url("/DE_9"), LoadKind::Bytes);
    ASSERT_TRUE(drive(r));
    EXPECT_FALSE(r.data);
    // The head is complete in each case, so the status is delivered before the shortage can be
    // known.
    EXPECT_EQ(r.events.front(), "status 200");
    EXPECT_EQ(r.events.back(), "error");
    // Equal counts would look like a finished load to a progress bar, so they must not appear for
    // a body that was cut.
    for (const auto& [loaded, total] : r.progress) EXPECT_NE(loaded, total);
  }
}

TEST_F(RemoteLoad, RefusedConnectionIsAnErrorWithoutStatus) {
  Recorder& r = start("http://127.0.0.1:" + std::to_string(httptest::unusedLoopbackPort()) + "/DE_3");
  ASSERT_TRUE(drive(r));
  // With no server behind the port there is no response, hence no status event before the error.
  EXPECT_EQ(r.events, (Shape{"error"}));
}

TEST_F(RemoteLoad, StalledServerTimesOut) {
  struct Case {
    const char* name;
    HttpOptions options;
    std::string sendFirst;
    Shape shape;
  };
  // The first set of options ends a transfer that stays under 1000 bytes per second for one
  // second.
  HttpOptions lowSpeed;
  lowSpeed.lowSpeedBytesPerSec = 1000;
  lowSpeed.lowSpeedTimeSec = 1;
  HttpOptions total;
  // The low-speed rule is turned off here, which leaves the total limit of 1000 ms to end the
  // request.
  total.lowSpeedTimeSec = 0;
  total.totalTimeoutMs = 1000;
  const Case cases[] = {
      {"stops after part of the body", lowSpeed, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789",
       {"status 200", "progress", "error"}},
      {"never answers", total, "", {"error"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    useOptions(c.options);
    RawServer raw([&](int fd, const RawServer& self) {
      RawServer::readRequestHead(fd);
      RawServer::sendAll(fd, c.sendFirst);
      // The connection is held open for up to 20 s, longer than the 8 s the test waits. The
      // request can therefore end in time only if the client gives up by itself.
      self.waitUntilStopping(20000);
    });
    Recorder& r = start(raw.url("/GetDate1.php"));
    ASSERT_TRUE(httptest::driveUntil(loop, *http, [&] { return r.finished(); }, 8000));
    EXPECT_EQ(r.shape(), c.shape);
    // Leaving out the first letter lets the text match both "Timeout" and "timeout".
    EXPECT_NE(r.error.find("imeout"), std::string::npos) << r.error;
  }
}

TEST_F(RemoteLoad, RedirectsAreFollowedOnlyToHttpAndWithinTheLimit) {
  server.serve("/ok", "arrived");
  // The redirect must be refused for its scheme; nothing listens on this port in any case.
  const std::string ftp = "ftp://127.0.0.1:" + std::to_string(httptest::unusedLoopbackPort()) + "/x";
  struct Case {
    const char* name;
    std::string url;
    Shape shape;
  } cases[] = {
      {"to http", withQuery(server.url("/redirect"), {{"to", server.url("/ok")}}),
       {"status 200", "progress", "complete"}},
      {"relative", withQuery(server.url("/redirect"), {{"to", "/ok"}}), {"status 200", "progress", "complete"}},
      {"endless", server.url("/loop"), {"status 302", "error"}},
      {"to ftp", withQuery(server.url("/redirect"), {{"to", ftp}}), {"status 302", "error"}},
      {"to a local file", withQuery(server.url("/redirect"), {{"to", "file:///etc/hostname"}}),
       {"status 302", "error"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder& r = start(c.url);
    ASSERT_TRUE(drive(r));
    // A followed redirect reports only the final status, so its own 302 does not appear. Where the
    // redirect is refused or the limit is reached, the 302 is the last response and is reported
    // before the error.
    EXPECT_EQ(r.shape(), c.shape);
    if (r.data) {
      EXPECT_EQ(r.data->text, "arrived");
    }
  }
  // The server sees the first request and then one for each redirect that was followed, so a limit
  // of five would give six hits.
  EXPECT_EQ(server.hits("/loop"), 1 + HttpOptions{}.maxRedirects);
}

TEST_F(RemoteLoad, HttpsWithoutAVerifiedServerIsAnError) {
  server.serve("/ok", "plain");
  // The https address points at the port of the plain server, so the TLS handshake fails and no
  // status can arrive.
  Recorder& r = start("https://127.0.0.1:" + std::to_string(server.port()) + "/ok");
  ASSERT_TRUE(drive(r));
  EXPECT_EQ(r.events, (Shape{"error"}));
}

TEST_F(RemoteLoad, QueryValuesReachTheServerIntact) {
  // The note holds the characters that would split or end a query, a two-byte UTF-8 letter, and a
  // plus sign that must not come back as a space.
  const std::string url =
      withQuery(server.url("/echo"), {{"id", "1700000000123"}, {"note", "a b&c=d/\xC3\xA9?#+%"}});
  Recorder& r = start(url);
  ASSERT_TRUE(drive(r));
  ASSERT_TRUE(r.data);
  // The server answers with one name=value line for each field as it decoded it, so the comparison
  // covers the whole way there.
  EXPECT_EQ(r.data->text, "id=1700000000123\nnote=a b&c=d/\xC3\xA9?#+%\n");
}

TEST_F(RemoteLoad, RequestsInFlightTogetherAllComplete) {
  server.serve("/Duskhollow_Language - Level_4.csv", "sheet four");
  server.serve("/DE_4", "movie four");
  Recorder& slow = start(server.url("/paced/200000"), LoadKind::Bytes);
  Recorder& sheet = start(server.url("/Duskhollow_Language - Level_4.csv"));
  Recorder& movie = start(server.url("/DE_4"), LoadKind::Bytes);
  // Both counts are read before the loop has had a turn, so none of the three can have finished
  // yet.
  EXPECT_EQ(http->inFlight(), 3u);
  EXPECT_EQ(loader->inFlight(), 3u);
  ASSERT_TRUE(httptest::driveUntil(loop, *http,
                                   [&] { return slow.finished() && sheet.finished() && movie.finished(); }));
  EXPECT_EQ(slow.events.back(), "complete");
  EXPECT_EQ(sheet.data->text, "sheet four");
  EXPECT_EQ(std::string(movie.data->bytes->begin(), movie.data->bytes->end()), "movie four");
  EXPECT_EQ(http->inFlight(), 0u);
  EXPECT_EQ(loader->inFlight(), 0u);
}

// Where a request is stopped: before anything arrived, or from inside one of
// its own handlers. The body is sent in one piece, so that the later events
// are usually ready in the same poll as the one whose handler stops them.
enum class StopAt { Start, Status, FirstProgress };

struct StopCase {
  const char* name;
  StopAt at;
  Shape seen;
};

// The event whose handler does the stopping is still recorded; what must be missing is everything
// after it.
const StopCase kStopCases[] = {
    {"right after load", StopAt::Start, {}},
    {"in the status handler", StopAt::Status, {"status 200"}},
    {"in the first progress handler", StopAt::FirstProgress, {"status 200", "progress"}},
};

TEST_F(RemoteLoad, CancelledRequestRunsNoFurtherHandler) {
  server.serve("/DE_20", TestServer::patternBody(200000));
  for (const auto& c : kStopCases) {
    SCOPED_TRACE(c.name);
    Recorder& r = record();
    // The handler captures this variable by reference. It is filled when load() returns, before
    // any handler can run.
    LoadHandle handle = 0;
    LoadCallbacks cb = r.callbacks();
    if (c.at == StopAt::Status) {
      // The inner handler is copied out before the member is replaced, so the recorder still notes
      // the status and the cancel comes second.
      cb.onStatus = [&, inner = cb.onStatus](int code) {
        inner(code);
        loader->cancel(handle);
      };
    } else if (c.at == StopAt::FirstProgress) {
      cb.onProgress = [&, inner = cb.onProgress](std::uint64_t a, std::uint64_t b) {
        inner(a, b);
        loader->cancel(handle);
      };
    }
    handle = loader->load({server.url("/DE_20"), LoadKind::Bytes}, cb, loop.rootOwner());
    if (c.at == StopAt::Start) loader->cancel(handle);
    // The result is left unchecked here because the in-flight counts are tested below. The extra
    // 150 ms give an event that slipped through time to show up.
    httptest::driveUntil(loop, *http, [&] { return http->inFlight() == 0; });
    httptest::driveFor(loop, *http, 150);
    // The events are compared unmerged, so a second progress event after the cancel would be
    // noticed.
    EXPECT_EQ(r.events, c.seen);
    EXPECT_EQ(http->inFlight(), 0u);
    EXPECT_EQ(loader->inFlight(), 0u);
    loader->cancel(handle);  // a second cancel is harmless
  }
}

TEST_F(RemoteLoad, ReleasedOwnerRunsNoFurtherHandler) {
  server.serve("/DE_20", TestServer::patternBody(200000));
  for (const auto& c : kStopCases) {
    SCOPED_TRACE(c.name);
    // The owner is a child of the root, so releasing it ends only what was started under it.
    const rt::OwnerId owner = loop.createOwner(loop.rootOwner());
    Recorder& r = record();
    // This second load belongs to the root owner and has to finish, which shows that the release
    // does not reach other requests.
    Recorder& other = record();
    LoadCallbacks cb = r.callbacks();
    if (c.at == StopAt::Status) {
      cb.onStatus = [&, inner = cb.onStatus](int code) {
        inner(code);
        loop.releaseOwner(owner);
      };
    } else if (c.at == StopAt::FirstProgress) {
      cb.onProgress = [&, inner = cb.onProgress](std::uint64_t a, std::uint64_t b) {
        inner(a, b);
        loop.releaseOwner(owner);
      };
    }
    loader->load({server.url("/DE_20"), LoadKind::Bytes}, cb, owner);
    loader->load({server.url("/chunked/1000"), LoadKind::Bytes}, other.callbacks(), loop.rootOwner());
    if (c.at == StopAt::Start) loop.releaseOwner(owner);
    ASSERT_TRUE(drive(other));
    httptest::driveUntil(loop, *http, [&] { return http->inFlight() == 0; });
    httptest::driveFor(loop, *http, 150);
    EXPECT_EQ(r.events, c.seen);
    EXPECT_EQ(other.events.back(), "complete");
    EXPECT_EQ(http->inFlight(), 0u);
  }
}

TEST_F(RemoteLoad, LoadForAReleasedOwnerSendsNothing) {
  const rt::OwnerId owner = loop.createOwner(loop.rootOwner());
  loop.releaseOwner(owner);
  // start() reads 0 as the root owner, so the test relies on createOwner() having returned another
  // value.
  Recorder& r = start(server.url("/DE_30"), LoadKind::Bytes, owner);
  EXPECT_EQ(http->inFlight(), 0u);
  httptest::driveFor(loop, *http, 100);
  EXPECT_TRUE(r.events.empty());
  // The hit count shows that the request never left, where the empty event list alone would only
  // show that no handler ran.
  EXPECT_EQ(server.hits("/DE_30"), 0);
}

TEST_F(RemoteLoad, NothingIsDeliveredInsideLoad) {
  // The last two addresses, one with an unclosed bracket and one with no host, can be refused
  // without any network. Their error must still wait for a turn of the loop, so callers see the
  // same order in each case.
  struct Case {
    const char* name;
    std::string url;
    const char* last;
  } cases[] = {
      {"reachable", server.url("/status/200"), "complete"},
      {"malformed address", "http://[::1/x", "error"},
      {"empty host", "http:///x", "error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder& r = start(c.url);
    EXPECT_TRUE(r.events.empty());
    ASSERT_TRUE(drive(r));
    EXPECT_EQ(r.events.back(), c.last);
  }
}

TEST_F(RemoteLoad, BodyOverTheLimitIsAnError) {
  HttpOptions small;
  // This limit belongs to the client and holds for a load that sets none of its own.
  small.maxBodyBytes = 1000;
  useOptions(small);
  Recorder& r = start(server.url("/paced/5000"), LoadKind::Bytes);
  ASSERT_TRUE(drive(r));
  EXPECT_FALSE(r.data);
  EXPECT_NE(r.error.find("larger than 1000"), std::string::npos) << r.error;
}

TEST_F(RemoteLoad, ClientDestroyedWithRequestsInFlightRunsNothing) {
  Recorder& r = start(server.url("/paced/200000"), LoadKind::Bytes);
  // Waiting for a first event makes sure the request is really under way when its client goes
  // away.
  ASSERT_TRUE(httptest::driveUntil(loop, *http, [&] { return !r.events.empty(); }));
  // The loader refers to the client and has to be destroyed first.
  loader.reset();
  http.reset();
  // Twenty turns with pauses of 5 ms give anything still queued about 100 ms to run.
  for (int i = 0; i < 20; ++i) {
    loop.runDue();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_NE(r.events.back(), "complete");
}

TEST(HttpClientOnRealClock, LoopTurnsDeliverTheEvents) {
  TestServer server;
  server.serve("/duskhollowLevelVersionCheck.xml", "<v><L1>1</L1></v>");
  // Here the loop runs on real time and is turned by runOnce(), as in a running program, and the
  // client is used without a loader.
  rt::EventLoop loop(rt::ClockMode::Real);
  HttpClient http(loop);
  std::string body;
  int status = 0;
  HttpHandlers handlers;
  handlers.onStatus = [&](int code) { status = code; };
  handlers.onComplete = [&](std::string b) { body = std::move(b); };
  http.get(server.url("/duskhollowLevelVersionCheck.xml"), handlers, loop.rootOwner());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // A filled body ends the wait, so the served text must not be empty. No error handler is set, so
  // a failed request runs into the deadline and then fails the checks.
  while (body.empty() && std::chrono::steady_clock::now() < deadline) {
    http.waitForActivity(20);
    loop.runOnce(5);
  }
  EXPECT_EQ(status, 200);
  EXPECT_EQ(body, "<v><L1>1</L1></v>");
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST(HttpClientIdle, WaitForActivityReturnsAtOnceWithNothingInFlight) {
  rt::EventLoop loop;
  HttpClient http(loop);
  const auto before = std::chrono::steady_clock::now();
  // With no request in flight the answer is false at once, not after the 5000 ms asked for. The
  // two-second bound leaves room for a slow machine. The test driver relies on this result to do
  // its own short sleep.
  EXPECT_FALSE(http.waitForActivity(5000));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// A body larger than the request's own limit ends the request: at once when
// the length is announced (the server, which would send it slowly, has sent
// hardly any of it), as the bytes arrive when it is not (the request ends a
// little past the limit, far from the whole body).
TEST_F(RemoteLoad, ABodyOverTheRequestsLimitEndsItAnnouncedOrNot) {
  constexpr std::uint64_t kBody = 200ull * 1024 * 1024;
  constexpr std::uint64_t kLimit = 64ull * 1024 * 1024;
  struct Case {
    const char* name;
    bool announced;
  } cases[] = {{"announced", true}, {"unannounced", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The server's thread adds to the counter while the test reads it, hence the atomic. It is
    // declared before the server, so it outlives the handler that uses it.
    std::atomic<std::uint64_t> sent{0};
    RawServer raw([&](int fd, const RawServer& self) {
      RawServer::readRequestHead(fd);
      // Without a Content-Length the body ends when the connection closes, so the client cannot
      // know the size beforehand.
      RawServer::sendAll(fd, c.announced ? "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBody) + "\r\n\r\n"
                                         : std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"));
      // Chunks of 64 KiB with a pause of 100 ms make about 640 KiB a second, so 64 MiB would take
      // over 100 seconds.
      const std::string chunk(64 * 1024, 'm');
      while (sent < kBody && !self.stopping()) {
        // The client hangs up in the middle of the body. MSG_NOSIGNAL turns that into a failed
        // send, where a SIGPIPE would end the whole test process.
        const ssize_t n = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::uint64_t>(n);
        // Announced, the body comes slowly: a client that waited for it to
        // pass the limit would wait for minutes.
        if (c.announced) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
    Recorder& r = record();
    LoadRequest request{raw.url("/DE_2.movie"), LoadKind::Bytes};
    // The limit is set on this one request, while the client keeps its default options.
    request.maxBytes = kLimit;
    loader->load(request, r.callbacks(), loop.rootOwner());
    ASSERT_TRUE(httptest::driveUntil(loop, *http, [&] { return r.finished(); }, 20000));
    EXPECT_FALSE(r.data);
    EXPECT_NE(r.error.find("larger than " + std::to_string(kLimit)), std::string::npos) << r.error;
    if (c.announced) {
      // 4 MiB is 64 chunks, more than six seconds of sending, so staying below it means that the
      // client left on the announced length.
      EXPECT_LT(sent.load(), 4u * 1024 * 1024);
    } else {
      // The counter holds what the system accepted for sending, which can run ahead of what the
      // client has read. The bound is therefore only the whole body.
      EXPECT_LT(sent.load(), kBody);
    }
  }
}

// A server that trickles a few bytes a second fails like a network failure
// under the low-speed rule (1 KB/s), here with a one-second window.
TEST_F(RemoteLoad, ATrickleBelowAKilobyteASecondFails) {
  RawServer raw([](int fd, const RawServer& self) {
    RawServer::readRequestHead(fd);
    RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
    // One byte every 50 ms is about 20 bytes a second. The connection is never silent for long, so
    // only a rule on the rate can end it.
    while (!self.stopping()) {
      if (::send(fd, "x", 1, MSG_NOSIGNAL) <= 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  bool failed = false, completed = false;
  std::string error;
  // The request goes straight to the client, with the shorter window passed as an option of this
  // one request.
  HttpHandlers handlers;
  handlers.onComplete = [&](std::string) { completed = true; };
  handlers.onError = [&](const std::string& message) {
    failed = true;
    error = message;
  };
  HttpRequestOptions request;
  request.lowSpeedTimeSec = 1;
  http->get(raw.url("/DE_2.movie"), handlers, loop.rootOwner(), request);
  // Either outcome ends the wait, so a wrong completion is reported by the check below and not as
  // a wait that ran out.
  ASSERT_TRUE(httptest::driveUntil(loop, *http, [&] { return failed || completed; }, 8000)) << "the trickle went on";
  EXPECT_TRUE(failed);
  EXPECT_NE(error.find("imeout"), std::string::npos) << error;
}

}  // namespace
}  // namespace plat
