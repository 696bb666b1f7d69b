#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless_driver.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/dh-driver-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    storage_ = templ;
  }
  void TearDown() override { fs::remove_all(storage_); }

  app::Options options(bool fixture = true) {
    app::Options o;
    o.headless = true;
    o.storage = storage_.string();
    if (fixture) o.data = std::string(DH_TEST_DATA_DIR) + "/driver";
    o.nowEpochMs = 1767225600000.0;  // 2026-01-01 00:00 UTC
    o.timeZone = "UTC";
    return o;
  }

  static json ask(app::HeadlessDriver& d, const std::string& line) {
    std::string answer = d.execute(line);
    EXPECT_EQ(answer.find('\n'), std::string::npos);
    return json::parse(answer);
  }

  fs::path storage_;
};

TEST_F(DriverTest, PressesGoThroughHitTestingLikeATouch) {
  app::HeadlessDriver d(options());
  // 'under' is covered by 'over': the press lands on the cover and fails.
  json covered = ask(d, "press under");
  EXPECT_FALSE(covered["ok"]);
  EXPECT_EQ(covered["hit"], "over");
  // A hidden object cannot be pressed at all.
  json hidden = ask(d, "click shy");
  EXPECT_FALSE(hidden["ok"]);
  EXPECT_NE(hidden["error"].get<std::string>().find("not visible"), std::string::npos);
  // An uncovered one is hit.
  json free = ask(d, "click free");
  EXPECT_TRUE(free["ok"]) << free.dump();
  EXPECT_EQ(free["hit"], "free");
  // A point on nothing but the backdrop hits the backdrop.
  json point = ask(d, "pointer 1800 1000 down");
  EXPECT_TRUE(point["ok"]);
  EXPECT_EQ(point["hit"], "back");
}

TEST_F(DriverTest, NestedGoTosAndSpanChildrenFollowTheTimeline) {
  app::HeadlessDriver d(options());
  json start = ask(d, "get chain");
  EXPECT_EQ(start["currentFrame"], 1);
  EXPECT_FALSE(ask(d, "get spanner.kid")["ok"]);  // not on frame 1

  ask(d, "advance 42");  // one frame at 24 fps
  json chain = ask(d, "get chain");
  EXPECT_EQ(chain["currentFrame"], 5) << chain.dump();
  EXPECT_EQ(chain["currentLabel"], "last");
  EXPECT_TRUE(ask(d, "get chain.mark")["ok"]);
  EXPECT_TRUE(ask(d, "get spanner.kid")["ok"]);

  ask(d, "advance 84");  // frames 3, then 4: the span is left
  EXPECT_EQ(ask(d, "get spanner")["currentFrame"], 4);
  EXPECT_FALSE(ask(d, "get spanner.kid")["ok"]);
  EXPECT_EQ(ask(d, "get chain")["currentFrame"], 5);  // stopped

  ask(d, "advance 42");  // wraps to 1
  ask(d, "advance 42");  // and back into the span
  EXPECT_EQ(ask(d, "get spanner")["currentFrame"], 2);
  json tree = ask(d, "tree spanner");
  ASSERT_TRUE(tree["ok"]);
  ASSERT_EQ(tree["tree"]["children"].size(), 1u);
  EXPECT_EQ(tree["tree"]["children"][0]["name"], "kid");
}

TEST_F(DriverTest, AnswersEveryCommandWithOneJsonObject) {
  app::HeadlessDriver d(options());
  struct Case {
    const char* line;
    bool ok;
  } cases[] = {
      {"advance 1000", true},   {"advance -1", false},         {"advance soon", false},
      {"settle 10", true},      {"get .", true},               {"get stage", true},
      {"get nothing.here", false}, {"tree", true},             {"key back", true},
      {"key home", false},      {"app deactivate", true},      {"app activate", true},
      {"app sleep", false},     {"pointer 10 10 move", true},  {"pointer 10 ten down", false},
      {"field NoSuchField", false}, {"stub ads interstitial nofill", true},
      {"stub ads interstitial", false}, {"stub nosuchservice x y", false},
      {"frobnicate", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    json a = ask(d, c.line);
    EXPECT_EQ(a["ok"].get<bool>(), c.ok) << a.dump();
    if (!c.ok) {
      EXPECT_TRUE(a["error"].is_string());
    }
  }
  EXPECT_EQ(d.execute("   # only a comment"), "");
  EXPECT_EQ(d.execute(""), "");
  EXPECT_EQ(ask(d, "advance 500")["time"], 1500);
}

TEST_F(DriverTest, RestartKeepsTheClockAndStorage) {
  app::HeadlessDriver d(options());
  ask(d, "advance 2000");
  ASSERT_TRUE(ask(d, "restart")["ok"]);
  // A new run: the loop's own time starts again, the main movie is there.
  EXPECT_EQ(ask(d, "advance 0")["time"], 0);
  EXPECT_EQ(ask(d, "get chain")["currentFrame"], 1);
}

TEST_F(DriverTest, MovieLoadsCanBeMadeToFailOrArriveLate) {
  app::HeadlessDriver d(options());
  ASSERT_TRUE(ask(d, "stub load main fail")["ok"]);
  ASSERT_TRUE(ask(d, "restart")["ok"]);
  json failed = ask(d, "get .");
  EXPECT_FALSE(failed["ok"]);
  EXPECT_NE(failed["error"].get<std::string>().find("stubbed to fail"), std::string::npos) << failed.dump();

  ASSERT_TRUE(ask(d, "stub load main delay 300")["ok"]);
  ASSERT_TRUE(ask(d, "restart")["ok"]);
  EXPECT_FALSE(ask(d, "get .")["ok"]);
  ask(d, "advance 299");
  EXPECT_FALSE(ask(d, "get .")["ok"]);
  ask(d, "advance 1");
  EXPECT_TRUE(ask(d, "get .")["ok"]);
  EXPECT_FALSE(ask(d, "stub load main sometimes")["ok"]);
}

TEST_F(DriverTest, TheExecutableWritesOnlyAnswersAndFailsWhenACommandFailed) {
  fs::path script = storage_ / "script.txt";
  std::ofstream(script) << "# a comment\nadvance 100\nget nothing\nquit\nadvance 5\n";
  fs::path out = storage_ / "out.txt";
  std::string cmd = std::string(DH_DUSKHOLLOW_EXE) + " --headless --storage " + storage_.string() +
                    " --now 0 --tz UTC --script " + script.string() + " > " + out.string() + " 2>/dev/null";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(out);
  std::string line;
  std::vector<json> answers;
  while (std::getline(in, line)) answers.push_back(json::parse(line));
  ASSERT_EQ(answers.size(), 3u);  // advance, get, quit; nothing after quit
  EXPECT_TRUE(answers[0]["ok"]);
  EXPECT_FALSE(answers[1]["ok"]);
  EXPECT_TRUE(answers[2]["ok"]);
}

TEST_F(DriverTest, ABadStartIsReportedNotCrashed) {
  app::Options o = options(false);
  o.settings = (storage_ / "missing-settings.json").string();
  app::HeadlessDriver d(o);
  std::istringstream in("advance 10\n");
  std::ostringstream out;
  EXPECT_EQ(d.run(in, out), 2);
  json a = json::parse(out.str());
  EXPECT_FALSE(a["ok"]);
}

}  // namespace
