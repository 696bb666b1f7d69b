// Handler tables: a timeline's frame labels bound to the handlers named
// label + "Handler", its frames bound by number, and the operations a clip
// takes from its table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "display_fixture.h"
#include "runtime/core/log.h"

namespace dt {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A level container's stand-in: not a clip itself, it owns the handlers of
// its level timeline, and one handler that no label names.
class Scenes {
 public:
  explicit Scenes(Log& log) : log_(log) {}

  void addHandler() { log_.push_back("add"); }
  void emptyHandler() {
    log_.push_back("empty");
    timeline->gotoAndStop(std::string("start"));
  }
  void startHandler() { log_.push_back("start"); }
  void gameHandler() { log_.push_back("game"); }
  void congHandler() { log_.push_back("cong"); }
  void btnPlayclickfun() { log_.push_back("play pressed"); }

  static constexpr rt::Handler<Scenes> handlers[] = {
      {"addHandler", &Scenes::addHandler},     {"emptyHandler", &Scenes::emptyHandler},
      {"startHandler", &Scenes::startHandler}, {"gameHandler", &Scenes::gameHandler},
      {"congHandler", &Scenes::congHandler},   {"btnPlayclickfun", &Scenes::btnPlayclickfun},
  };

  rt::MovieClip* timeline = nullptr;

 private:
  Log& log_;
};

// Collects the log's lines with their levels, down to debug.
class LogLines {
 public:
  LogLines() : saved_(rt::log::minimumLevel()) {
    rt::log::setMinimumLevel(rt::log::Level::Debug);
    rt::log::setSink([this](rt::log::Level level, std::string_view message) { lines.emplace_back(level, message); });
  }
  ~LogLines() {
    rt::log::setSink(nullptr);
    rt::log::setMinimumLevel(saved_);
  }
  std::vector<std::pair<rt::log::Level, std::string>> lines;

 private:
  rt::log::Level saved_;
};

class HandlerTable : public StageTest {
 protected:
  // Frame 4 ("game") has an authored action the binding replaces; frame 5
  // ("plain", no handler) keeps its authored stop.
  void SetUp() override {
    StageTest::SetUp();
    content::ClipDef def = clip(6, {}, {{1, "add"}, {2, "empty"}, {3, "start"}, {4, "game"}, {5, "plain"}, {6, "cong"}});
    def.actions[4] = callAction("missing");
    def.actions[5] = stopAction();
    lib->add("gameMc", def);
  }

  // The level timeline, bound as a container binds it when it is built: its
  // first frame's handler runs when the frame is first shown.
  std::shared_ptr<rt::MovieClip> makeBound(Scenes& scenes) {
    rt::FirstFrameBatch batch;
    auto timeline = lib->make("gameMc");
    scenes.timeline = timeline.get();
    rt::bindLabels(*timeline, scenes, Scenes::handlers);
    batch.finish();
    return timeline;
  }
};

TEST_F(HandlerTable, EachLabelRunsItsHandlerWhenTheTimelineArrives) {
  Scenes scenes(log);
  auto timeline = makeBound(scenes);
  main->addChild(timeline);
  EXPECT_THAT(log, ElementsAre("add"));

  struct Step {
    const char* what;
    std::function<void()> move;
    int frame;
    Log ran;
  };
  const Step steps[] = {
      {"a handler's go-to nests before the go-to returns", [&] { timeline->gotoAndStop(std::string("empty")); }, 3,
       {"empty", "start"}},
      {"by frame number, replacing the authored action", [&] { timeline->gotoAndStop(4); }, 4, {"game"}},
      {"to the frame already shown", [&] { timeline->gotoAndPlay(4); }, 4, {}},
      {"into a label without a handler", [&] { stage->tick(); }, 5, {}},
      {"played into", [&] {
         timeline->play();
         stage->tick();
       }, 6, {"cong"}},
      {"wrapping to frame 1", [&] { stage->tick(); }, 1, {"add"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    log.clear();
    step.move();
    EXPECT_EQ(timeline->currentFrame(), step.frame);
    EXPECT_EQ(log, step.ran);
  }
}

TEST_F(HandlerTable, BindingAgainInsideADispatchRunsNothingMore) {
  Scenes scenes(log);
  auto timeline = makeBound(scenes);
  main->addChild(timeline);
  log.clear();
  inDispatch([&] {
    timeline->gotoAndStop(std::string("game"));
    rt::bindLabels(*timeline, scenes, Scenes::handlers);
  });
  EXPECT_THAT(log, ElementsAre("game"));
}

TEST_F(HandlerTable, ALabelWithoutAHandlerIsSkippedAndSaidAtDebugLevel) {
  Scenes scenes(log);
  LogLines said;
  auto timeline = makeBound(scenes);
  ASSERT_EQ(said.lines.size(), 1u);
  EXPECT_EQ(said.lines[0].first, rt::log::Level::Debug);
  EXPECT_THAT(said.lines[0].second, HasSubstr("label 'plain'"));
  EXPECT_THAT(said.lines[0].second, HasSubstr("'plainHandler'"));

  // The skipped frame keeps its own action: the authored stop.
  log.clear();
  timeline->gotoAndPlay(5);
  EXPECT_EQ(timeline->currentFrame(), 5);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_THAT(log, IsEmpty());
}

// A timeline owner that knows its frames by number.
class Steps {
 public:
  explicit Steps(Log& log) : log_(log) {}
  void first() { log_.push_back("first"); }
  void third() { log_.push_back("third"); }
  static constexpr rt::FrameHandler<Steps> frames[] = {{1, &Steps::first}, {3, &Steps::third}};

 private:
  Log& log_;
};

TEST_F(HandlerTable, EachFrameOfAFrameTableRunsItsHandlerAndTheOthersKeepTheirActions) {
  content::ClipDef def = clip(4);
  def.actions[2] = stopAction();
  def.actions[3] = callAction("missing");
  lib->add("steps", def);
  auto timeline = lib->make("steps");
  Steps steps(log);
  rt::bindFrames(*timeline, steps, Steps::frames);
  main->addChild(timeline);

  timeline->gotoAndStop(3);
  timeline->gotoAndPlay(1);
  EXPECT_THAT(log, ElementsAre("third", "first"));
  stage->tick();  // frame 2: its authored stop
  EXPECT_EQ(timeline->currentFrame(), 2);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_THAT(log, ElementsAre("third", "first"));
}

// A clip that makes its table its operations.
class Spinner : public rt::MovieClip {
 public:
  explicit Spinner(Log& log) : log_(log) { registerOperations(*this, handlers); }
  void spin_fun() { log_.push_back("spin"); }
  void spinendfun() { log_.push_back("spin end"); }
  static constexpr rt::Handler<Spinner> handlers[] = {{"spin_fun", &Spinner::spin_fun},
                                                       {"spinendfun", &Spinner::spinendfun}};

 private:
  Log& log_;
};

TEST_F(HandlerTable, AuthoredCallsRunTheOperationsOfTheTable) {
  content::ClipDef def = clip(3);
  def.actions[2] = callAction("spinendfun");
  def.actions[3] = callAction("spinFun");
  lib->add("wheel", def, [this] { return std::make_shared<Spinner>(log); });
  auto wheel = lib->make("wheel");
  ASSERT_NE(wheel, nullptr);
  wheel->gotoAndStop(2);
  EXPECT_THAT(log, ElementsAre("spin end"));
  EXPECT_TRUE(wheel->callOperation("spin_fun"));
  EXPECT_THAT(log, ElementsAre("spin end", "spin"));

  testing::internal::CaptureStderr();
  wheel->gotoAndStop(3);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("has no operation 'spinFun'"));
  EXPECT_THAT(log, ElementsAre("spin end", "spin"));
}

}  // namespace
}  // namespace dt
