#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless_driver.h"
#include "tests/support/forked_writer.h"
#include "platform/storage/storage.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "runtime/value/amf3.h"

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

  // Every answer of a run over the lines, and its exit status.
  static std::vector<json> runLines(app::HeadlessDriver& d, const std::string& lines, int* status) {
    std::istringstream in(lines);
    std::ostringstream out;
    *status = d.run(in, out);
    std::vector<json> answers;
    std::istringstream read(out.str());
    for (std::string line; std::getline(read, line);) answers.push_back(json::parse(line));
    return answers;
  }

  // An overlay folder with the given files (relative path, contents).
  fs::path overlay(const std::vector<std::pair<std::string, std::string>>& files) const {
    const fs::path root = storage_ / "overlay";
    for (const auto& [name, text] : files) {
      fs::create_directories((root / name).parent_path());
      std::ofstream(root / name) << text;
    }
    fs::create_directories(root);
    return root;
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

// The hit is tested before anything is sent: a covered object's press sends
// nothing (neither the covered object nor its cover hears of it), and a press
// that replaces the caption it landed on is still the press that reached it.
TEST_F(DriverTest, APressIsTestedBeforeItIsSentAndNamesItsTargetAsItWent) {
  app::HeadlessDriver d(options());
  rt::DisplayObject* timeline = d.application()->mainTimeline();
  int underHeard = 0, overHeard = 0;
  for (const char* type : {rt::events::press, rt::events::release, rt::events::click}) {
    rt::pathOf(timeline, "under")->addEventListener(type, rt::DisplayObject::Listener::anonymous([&](rt::Event&) { ++underHeard; }));
    rt::pathOf(timeline, "over")->addEventListener(type, rt::DisplayObject::Listener::anonymous([&](rt::Event&) { ++overHeard; }));
  }
  for (const char* cmd : {"press", "release", "click"}) {
    SCOPED_TRACE(cmd);
    json covered = ask(d, std::string(cmd) + " under");
    EXPECT_FALSE(covered["ok"]);
    EXPECT_EQ(covered["hit"], "over");
    EXPECT_NE(covered["error"].get<std::string>().find("would hit 'over'"), std::string::npos) << covered.dump();
  }
  EXPECT_EQ(underHeard, 0);
  EXPECT_EQ(overHeard, 0);

  // 'free' carries a caption over its centre; its press puts a new caption
  // in the old one's place, as a switch that shows its state does.
  auto button = rt::pathAs<rt::Container>(timeline, "free");
  ASSERT_TRUE(button);
  auto caption = [&] {
    auto t = std::make_shared<rt::TextField>();
    t->setText("on");
    t->setWidth(200);
    t->setHeight(100);
    return t;
  };
  button->addChild(caption());
  int presses = 0;
  button->addEventListener(rt::events::press, rt::DisplayObject::Listener::anonymous([&](rt::Event& e) {
    ++presses;
    EXPECT_NE(dynamic_cast<rt::TextField*>(e.target()), nullptr);
    button->removeChildAt(button->numChildren() - 1);
    button->addChild(caption());
  }));
  for (const char* cmd : {"press", "click"}) {
    SCOPED_TRACE(cmd);
    json pressed = ask(d, std::string(cmd) + " free");
    EXPECT_TRUE(pressed["ok"]) << pressed.dump();
    EXPECT_EQ(pressed["hit"], "free.#1");
  }
  EXPECT_EQ(presses, 2);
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

TEST_F(DriverTest, PathsReachChildrenWithoutNamesByClassAndIndex) {
  app::HeadlessDriver d(options());
  // The tree answers each node's path, and every path reads back to its node.
  json tree = ask(d, "tree panel");
  ASSERT_TRUE(tree["ok"]) << tree.dump();
  std::vector<std::string> paths;
  for (const json& kid : tree["tree"]["children"]) paths.push_back(kid["path"]);
  EXPECT_EQ(paths, (std::vector<std::string>{"panel.#0", "panel.#1", "panel.picked", "panel.twin"}));
  for (const std::string& p : paths) EXPECT_EQ(ask(d, "get " + p)["path"], p);

  struct Case {
    const char* path;
    const char* reached;  // the path of the object reached
  } cases[] = {
      {"panel.#1", "panel.#1"},
      {"panel.@LanguageButton", "panel.#0"},
      {"panel.@LanguageButton[1]", "panel.#1"},
      {"panel.@LanguageButton[2]", "panel.picked"},
      {"panel.@MovieClip", "panel.twin"},
      {"panel.twin[0]", "panel.twin"},
      {"#0", "back"},
      {"stage.#0.panel.#0", "panel.#0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    json got = ask(d, std::string("get ") + c.path);
    ASSERT_TRUE(got["ok"]) << got.dump();
    EXPECT_EQ(got["path"], c.reached);
  }
  // A press on a button without a name goes through hit testing like any.
  json click = ask(d, "click panel.@LanguageButton[1]");
  EXPECT_TRUE(click["ok"]) << click.dump();
  EXPECT_EQ(click["hit"], "panel.#1");

  // find: every object of that name, the visible ones first.
  json twins = ask(d, "find twin");
  EXPECT_EQ(twins["paths"], json::array({"panel.twin", "twin"})) << twins.dump();
  EXPECT_EQ(twins["visible"], 1);
  EXPECT_EQ(ask(d, "find nobody")["paths"], json::array());
  EXPECT_FALSE(ask(d, "find")["ok"]);
}

// Inputs that once hung, aborted or ended the run silently: each answers an
// error (or a bounded answer) and the run goes on.
TEST_F(DriverTest, BadInputsAnswerAndTheRunGoesOn) {
  // A small record whose completion map is a DAG of 2^60 leaves: each level
  // holds the next one twice.
  rt::ObjectRef dag = std::make_shared<rt::Object>();
  dag->set("leaf", rt::Value(1));
  for (int level = 0; level < 60; ++level) {
    rt::ObjectRef up = std::make_shared<rt::Object>();
    up->set("a", rt::Value(dag));
    up->set("b", rt::Value(dag));
    dag = up;
  }
  rt::ObjectRef record = std::make_shared<rt::Object>();
  record->set("tcoin", rt::Value(40));
  record->set("completed", rt::Value(dag));
  const rt::Bytes bytes = rt::amf3::encode(rt::Value(record));
  ASSERT_LT(bytes.size(), 1000u);
  ASSERT_TRUE(plat::Storage(storage_.string()).write("duskhollow.conf", bytes));

  struct Case {
    std::string line;
    bool ok;
    const char* said;  // in the answer
  } cases[] = {
      {"advance 4200", true, "time"},  // past the record's restore
      {"advance 1e10", false, "30 days"},
      {"advance 1e300", false, "30 days"},
      {"advance 2592000001", false, "30 days"},
      {"advance 1" + std::string(70000, ' '), false, "longer than"},
      {"field completed", true, "<ref 2>"},
      {"get vTxt.#x", false, "child index"},
      {"get askpanel.#7", false, "has no child '#7'"},
      {"get askpanel.@", false, "names no class"},
      {"get askpanel.bg[x]", false, "[K]"},
      {"get vTxt..x", false, "empty segment"},
      {"advance 1", true, "4201"},
  };
  std::string lines;
  for (const Case& c : cases) lines += c.line + "\n";
  app::HeadlessDriver d(options(false));
  int status = 0;
  std::vector<json> answers = runLines(d, lines, &status);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(answers.size(), std::size(cases));
  for (std::size_t i = 0; i < answers.size(); ++i) {
    SCOPED_TRACE(cases[i].line.substr(0, 40));
    const std::string text = answers[i].dump();
    EXPECT_EQ(answers[i]["ok"].get<bool>(), cases[i].ok) << text.substr(0, 300);
    EXPECT_NE(text.find(cases[i].said), std::string::npos) << text.substr(0, 300);
    EXPECT_LT(text.size(), 20000u);
  }
}

TEST_F(DriverTest, CallsListWhatLeftTheApplicationInOrder) {
  app::HeadlessDriver d(options(false));
  ask(d, "advance 9000");
  json all = ask(d, "calls");
  ASSERT_TRUE(all["ok"]) << all.dump();
  ASSERT_FALSE(all["calls"].empty());
  // One service's calls are its lines of the whole list, in the same order.
  for (const char* service : {"analytics", "games", "links"}) {
    SCOPED_TRACE(service);
    json some = ask(d, std::string("calls ") + service);
    ASSERT_TRUE(some["ok"]) << some.dump();
    json expected = json::array();
    for (const json& line : all["calls"])
      if (line.get<std::string>().rfind(std::string(service) + ".", 0) == 0) expected.push_back(line);
    EXPECT_EQ(some["calls"], expected);
  }
  EXPECT_FALSE(ask(d, "calls frobnicator")["ok"]);
  EXPECT_FALSE(ask(d, "calls links games")["ok"]);
  // A new run starts a new list.
  ask(d, "restart");
  EXPECT_LT(ask(d, "calls")["calls"].size(), all["calls"].size());
}

TEST_F(DriverTest, ABrokenMainMovieShowsTheErrorScreen) {
  struct Case {
    const char* name;
    const char* file;
    const char* text;
  } cases[] = {
      {"taken away", "movies/main.movie.absent", ""},
      {"damaged", "movies/main.movie", "duskhollow-movie 1\nmovie main\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(storage_ / "overlay");
    app::Options o = options(false);
    o.data = overlay({{c.file, c.text}}).string();
    app::HeadlessDriver d(o);
    ask(d, "advance 100");
    EXPECT_FALSE(ask(d, "get .")["ok"]);
    json screen = ask(d, "get stage.startupError");
    ASSERT_TRUE(screen["ok"]) << screen.dump();
    EXPECT_TRUE(screen["visible"]);
    const std::string said = ask(d, "get stage.startupError.txt")["text"];
    EXPECT_NE(said.find("The game could not start"), std::string::npos) << said;
    EXPECT_NE(said.find("main: "), std::string::npos) << said;
    json hit = ask(d, "pointer 960 550 down");
    EXPECT_EQ(hit["hit"].get<std::string>().rfind("stage.startupError", 0), 0u) << hit.dump();
  }
}

// The overlay is looked up, not copied: a run that is killed, or that fails
// to start, leaves nothing in the temporary folder.
TEST_F(DriverTest, AnOverlayLeavesNothingInTheTemporaryFolder) {
  const fs::path temp = storage_ / "tmp";
  fs::create_directories(temp);
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before ? before : "";
  ::setenv("TMPDIR", temp.c_str(), 1);
  app::Options o = options();
  o.data = overlay({{"movies/extra.txt", "over"}}).string();
  {
    test_support::ForkedWriter<int> child;
    ASSERT_NO_FATAL_FAILURE(child.start([&](auto report) {
      app::HeadlessDriver d(o);
      d.execute("advance 10");
      report(1);
      for (;;) ::pause();
    }));
    int seq = 0;
    ASSERT_TRUE(child.readReport(seq));
    child.killAndReap();
  }
  EXPECT_TRUE(fs::is_empty(temp)) << "after a kill";
  {
    app::Options bad = o;
    bad.settings = (storage_ / "missing-settings.json").string();
    app::HeadlessDriver d(bad);
    EXPECT_EQ(d.application(), nullptr);
  }
  EXPECT_TRUE(fs::is_empty(temp)) << "after a failed start";
  if (before) ::setenv("TMPDIR", saved.c_str(), 1);
  else ::unsetenv("TMPDIR");
}

}  // namespace
