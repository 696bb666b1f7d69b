/*
 * Checks the URL helpers against tables of inputs and expected results, then checks that an HTTP
 * client restricted to loopback turns down another host. The table tests are independent and print
 * the failing input, so a new case is just a new row. The client test is the one that needs an
 * event loop, which it steps by hand until the error handler has run.
 */
#include "platform/http/url.h"
#include "platform/http/http_client.h"
#include "runtime/loop/event_loop.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

// Shared by the urlEncode and escapeUnsafeUrlChars tests.
struct EncodeCase {
  std::string in;
  std::string out;
};

// Encoding works byte by byte, so the two UTF-8 bytes of one accented letter become two escapes.
// The row with a zero byte passes its length explicitly, since the string would otherwise end at
// that byte.
TEST(UrlEncode, EncodesEverythingButUnreserved) {
  const EncodeCase cases[] = {
      {"", ""},
      {"1700000000123", "1700000000123"},
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"a b", "a%20b"},
      {"a+b&c=d", "a%2Bb%26c%3Dd"},
      {"/?#%", "%2F%3F%23%25"},
      {"\xC3\xA9", "%C3%A9"},
      {std::string("\0x", 2), "%00x"},
      {"\n\r\t", "%0A%0D%09"},
  };
  for (const auto& c : cases) EXPECT_EQ(urlEncode(c.in), c.out) << c.in;
}

struct QueryCase {
  std::string url;
  QueryParams params;
  std::string out;
};

// The separator depends on how the URL ends: '?' when there is no query, '&' after an existing
// one, and none after a trailing '?' or '&'. A fragment stays last, and an empty parameter list
// leaves the URL as it was.
TEST(WithQuery, AppendsEncodedPairsInTheRightPlace) {
  const QueryCase cases[] = {
      {"http://h/d/GetDate1.php", {{"id", "1700000000123"}}, "http://h/d/GetDate1.php?id=1700000000123"},
      {"http://h/p?a=1", {{"id", "5"}}, "http://h/p?a=1&id=5"},
      {"http://h/p?", {{"id", "5"}}, "http://h/p?id=5"},
      {"http://h/p?a=1&", {{"id", "5"}}, "http://h/p?a=1&id=5"},
      {"http://h/p#frag", {{"id", "5"}}, "http://h/p?id=5#frag"},
      {"http://h/p?a=1#frag", {{"b", "2"}}, "http://h/p?a=1&b=2#frag"},
      {"http://h/p", {{"a", "x y"}, {"k&=", "v&="}}, "http://h/p?a=x%20y&k%26%3D=v%26%3D"},
      {"http://h/p", {{"empty", ""}}, "http://h/p?empty="},
      {"http://h/p#f", {}, "http://h/p#f"},
  };
  for (const auto& c : cases) EXPECT_EQ(withQuery(c.url, c.params), c.out) << c.url;
}

struct SchemeCase {
  std::string url;
  std::string scheme;
  bool http;
};

// A scheme alone does not make an HTTP URL: "https:example.org" has one but lacks the "//". A
// single letter before the colon counts as a drive, and a colon after a slash belongs to the path.
TEST(UrlScheme, TellsRemoteAddressesFromLocalNames) {
  const SchemeCase cases[] = {
      {"http://example.org/a", "http", true},
      {"HTTPS://example.org/a", "https", true},
      {"https:example.org", "https", false},
      {"ftp://example.org/a", "ftp", false},
      {"file:///tmp/x", "file", false},
      {"Duskhollow_Language - Level_3.csv", "", false},
      {"DE_5", "", false},
      {"/var/lib/x", "", false},
      {"C:/x", "", false},
      {"movies/a:b", "", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(urlScheme(c.url), c.scheme) << c.url;
    EXPECT_EQ(isHttpUrl(c.url), c.http) << c.url;
  }
}

// Unlike urlEncode, this leaves delimiters and existing escapes alone, so "%41%20" does not become
// "%2541%2520".
TEST(EscapeUnsafeUrlChars, EscapesOnlyWhatMayNotStandRaw) {
  const EncodeCase cases[] = {
      {"http://h/a/b?c=d&e=f#g", "http://h/a/b?c=d&e=f#g"},
      {"http://h/Level 3.csv", "http://h/Level%203.csv"},
      {"http://h/%41%20", "http://h/%41%20"},
      {"http://h/\xC3\xA9", "http://h/%C3%A9"},
      {"http://h/a\"<>\\^`{|}", "http://h/a%22%3C%3E%5C%5E%60%7B%7C%7D"},
      {"http://h/\x7F\x01", "http://h/%7F%01"},
  };
  for (const auto& c : cases) EXPECT_EQ(escapeUnsafeUrlChars(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace plat

TEST(LoopbackUrl, OnlyThisMachineCounts) {
  struct Case {
    const char* url;
    bool loopback;
  } cases[] = {
      {"http://127.0.0.1:8080/x.xml", true},   {"http://localhost/a", true},
      {"https://LOCALHOST:9/a", true},          {"http://127.255.0.9/", true},
      {"http://[::1]:80/", true},               {"http://assets.example.com/x", false},
      {"http://127.0.0.1.example.com/", false}, {"http://128.0.0.1/", false},
      {"http://127.0.0.256/", false},           {"http://localhost.example.org/", false},
      {"not a url", false},                     {"http://10.0.0.1/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::isLoopbackUrl(c.url), c.loopback) << c.url;
}

TEST(LoopbackUrl, AClientLimitedToLoopbackRefusesOtherHostsWithAnError) {
  rt::EventLoop loop;
  plat::HttpOptions options;
  options.loopbackOnly = true;
  plat::HttpClient client(loop, options);
  std::string error;
  bool completed = false;
  plat::HttpHandlers h;
  h.onError = [&](const std::string& m) { error = m; };
  h.onComplete = [&](std::string) { completed = true; };
  client.get("http://assets.example.com/duskhollowLevelVersionCheck.xml", h, loop.rootOwner());
  // The error may arrive only once the loop runs, so it is stepped up to ten times and stops at
  // the first message.
  for (int i = 0; i < 10 && error.empty(); ++i) loop.advance(1);
  EXPECT_FALSE(completed);
  // Matching the wording tells the refusal apart from an ordinary failure, such as a name that
  // does not resolve.
  EXPECT_NE(error.find("only servers on this machine"), std::string::npos) << error;
}
