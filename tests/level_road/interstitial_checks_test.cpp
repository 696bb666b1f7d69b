// The interstitial checks of a level on the platform's advert double: the
// entry check of the game page and the task check of an achieved task, with a
// level that records its answers. The task hand-shake: every task check is
// answered once, at once or by the end of its advert, and never after the
// level was left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/headless_driver.h"
#include "level/level_container.h"
#include "level_road/level_road_part.h"
#include "platform/services/service_doubles.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "shell/game_shell.h"
#include "support/fake_level.h"
#include "support/level_run.h"
#include "tests/support/headless_run.h"

namespace {

constexpr double kInterval = 600000;
constexpr int kLevelLayerFrame = 14;

class AnsweringLevel : public test_support::FakeLevel {
 public:
  int answers = 0;
  void funActionTaskCompleted() override { ++answers; }
};

enum class Object { none, notLoaded, loaded };
// How long ago the last interstitial was shown; never: none since the start.
constexpr double kNever = -1;

struct Setting {
  bool adsFreed = false;
  Object object = Object::none;
  bool consent = false;
  double lastAgo = kNever;
  bool initialLevelLoaded = true;
};

class InterstitialChecksTest : public test_support::LevelRunTest {
 protected:
  void SetUp() override {
    LevelRunTest::SetUp();
    if (g_->currentFrame() != kLevelLayerFrame) g_->gotoAndStop(kLevelLayerFrame);
    root_ = std::make_shared<rt::MovieClip>();
    level_ = std::make_shared<AnsweringLevel>();
    level_->setName("gamecontainer");
    root_->addChild(level_);
    auto layer = std::dynamic_pointer_cast<rt::Container>(rt::partOf(g_.get(), "MC1"));
    ASSERT_TRUE(layer);
    layer->addChild(root_);
    g_->MainRefMc = root_;
  }
  void TearDown() override {
    level_.reset();
    root_.reset();
    LevelRunTest::TearDown();
  }
  rt::EventLoop& loop() { return driver_->application()->loop(); }
  void apply(const Setting& s) {
    g_->adsFreed = s.adsFreed;
    g_->consent_showed = s.consent;
    g_->initial_level_loaded = s.initialLevelLoaded;
    g_->adloaded = false;
    g_->adloading = false;
    g_->taskAdvertPending = false;
    g_->interstitial = nullptr;
    if (s.object != Object::none) {
      g_->interstitial = driver_->application()->doubles()->ads().createAdvert(plat::AdKind::Interstitial, "unit");
      ASSERT_TRUE(g_->interstitial);
      if (s.object == Object::loaded) {
        g_->interstitial->load();
        ask(*driver_, "advance 3000");
        ASSERT_TRUE(g_->interstitial->isLoaded());
      }
    }
    const double now = loop().epochMs();
    ASSERT_GT(now, 2 * kInterval) << "the clock runs from a real date";
    g_->numLastAdsSeenTime = s.lastAgo == kNever ? 0 : now - s.lastAgo;
    if (g_->adload) g_->showAdPopUp(false);
    level_->answers = 0;
  }
  // The interstitial loads asked for since the last mark.
  int loadsAsked() {
    int n = 0;
    for (const std::string& line : driver_->application()->doubles()->calls("ads"))
      if (line == "ads.loadInterstitial") ++n;
    return n - loadsMark_;
  }
  void markLoads() {
    loadsMark_ = 0;
    loadsMark_ = loadsAsked();
  }
  // A show carried out or on its way (at the task stage 2000 ms later).
  bool showAsked() const { return g_->adloading || g_->taskAdvertPending; }
  int loadsMark_ = 0;

  bool popUpWaiting() const { return g_->adload && g_->adload->visible() && g_->adload->currentFrame() == 1; }

  std::shared_ptr<rt::MovieClip> root_;
  std::shared_ptr<AnsweringLevel> level_;
};

// The due rule: never shown, or at least ten minutes in whole milliseconds.
TEST(InterstitialDue, TenMinutesInWholeMilliseconds) {
  struct Case {
    double now, last;
    bool due;
  };
  const double t = 1.8e12;
  const Case cases[] = {{t, 0, true},
                        {t, t, false},
                        {t, t - 599999, false},
                        {t, t - 600000, true},
                        {t, t - 600001, true},
                        {t + 0.9, t - 599999, false},
                        {t + 0.2, t - 599999.9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.now - c.last));
    EXPECT_EQ(level_road::LevelRoadPart::interstitialDue(c.now, c.last, kInterval), c.due);
  }
}

// The task check: (ads-free, object, consent, last shown, first level) ->
// (show request, task advert, waiting overlay, answered at once, load and
// show asked).
TEST_F(InterstitialChecksTest, TheTaskCheck) {
  struct Case {
    const char* name;
    Setting s;
    bool adloaded, taskStage, popUp, answered, loadAsked, showAsked;
  };
  const Case cases[] = {
      {"ads-free", {true, Object::loaded, true, kNever}, false, false, false, true, false, false},
      {"ads-free, nothing loaded", {true, Object::notLoaded, false, kNever}, false, false, false, true, false, false},
      {"no interstitial object", {false, Object::none, true, kNever}, false, false, false, true, false, false},
      {"none loaded, no consent", {false, Object::notLoaded, false, kNever}, false, false, false, true, true, false},
      {"none loaded, consent, due", {false, Object::notLoaded, true, kNever}, true, true, true, false, true, true},
      {"none loaded, consent, not due", {false, Object::notLoaded, true, 599999}, true, false, false, true, false,
       false},
      {"loaded, never shown", {false, Object::loaded, false, kNever}, false, true, true, false, false, true},
      {"loaded, 599 999 ms ago", {false, Object::loaded, false, 599999}, false, false, false, true, false, false},
      {"loaded, 600 000 ms ago", {false, Object::loaded, false, 600000}, false, true, true, false, false, true},
      {"loaded, before the first hand-over", {false, Object::loaded, true, 600000, false}, false, true, true, false,
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    apply(c.s);
    g_->_isTaskCompletionStage = false;
    markLoads();
    g_->TaskcompletedFun();
    EXPECT_EQ(g_->adloaded, c.adloaded);
    EXPECT_EQ(g_->_isTaskCompletionStage, c.taskStage);
    EXPECT_EQ(popUpWaiting(), c.popUp);
    EXPECT_EQ(level_->answers, c.answered ? 1 : 0);
    EXPECT_EQ(loadsAsked() > 0, c.loadAsked);
    EXPECT_EQ(showAsked(), c.showAsked);
  }
}

// The entry check: it never answers a level; a show request left set when
// none is due stays set; a loaded advert is not shown before the first
// hand-over. A task advert flag left set shows what the check clears.
TEST_F(InterstitialChecksTest, TheEntryCheck) {
  struct Case {
    const char* name;
    Setting s;
    bool adloaded, taskStage, loadAsked, showAsked;
  };
  const Case cases[] = {
      {"ads-free", {true, Object::loaded, true, kNever}, false, true, false, false},
      {"no interstitial object", {false, Object::none, true, kNever}, false, true, false, false},
      {"none loaded, no consent", {false, Object::notLoaded, false, kNever}, false, true, true, false},
      {"none loaded, consent, due", {false, Object::notLoaded, true, kNever}, true, false, true, false},
      {"none loaded, consent, not due", {false, Object::notLoaded, true, 599999}, true, true, false, false},
      {"loaded, first entry after installation", {false, Object::loaded, false, kNever, false}, false, false, false,
       false},
      {"loaded, 600 000 ms ago", {false, Object::loaded, false, 600000}, false, false, false, true},
      {"loaded, 599 999 ms ago", {false, Object::loaded, false, 599999}, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    apply(c.s);
    g_->_isTaskCompletionStage = true;
    markLoads();
    g_->TaskcompletedFun2();
    EXPECT_EQ(g_->adloaded, c.adloaded);
    EXPECT_EQ(g_->_isTaskCompletionStage, c.taskStage);
    EXPECT_FALSE(popUpWaiting());
    EXPECT_EQ(level_->answers, 0);
    EXPECT_EQ(loadsAsked() > 0, c.loadAsked);
    EXPECT_EQ(showAsked(), c.showAsked);
  }
}

// A pending task advert is answered exactly once, by the overlay's close.
TEST_F(InterstitialChecksTest, APendingTaskAdvertIsAnsweredOnceByTheClose) {
  apply({false, Object::loaded, true, kNever});
  g_->TaskcompletedFun();
  ASSERT_TRUE(g_->_isTaskCompletionStage);
  EXPECT_EQ(level_->answers, 0) << "the answer waits for the advert";
  ask(*driver_, "advance 5000");
  EXPECT_EQ(level_->answers, 0) << "nothing but the advert's end answers";
  g_->showAdPopUp(true, 2);
  ask(*driver_, "press adload.btnClose");
  EXPECT_EQ(level_->answers, 1);
  EXPECT_FALSE(g_->_isTaskCompletionStage);
  g_->showAdPopUp(true, 2);
  ask(*driver_, "press adload.btnClose");
  EXPECT_EQ(level_->answers, 1) << "once";
}

// Two checks with no advert due are answered twice, each at once.
TEST_F(InterstitialChecksTest, TwoChecksAreAnsweredTwice) {
  apply({false, Object::loaded, false, 1000});
  g_->TaskcompletedFun();
  g_->TaskcompletedFun();
  EXPECT_EQ(level_->answers, 2);
}

// A level left while its task advert is pending gets no answer.
TEST_F(InterstitialChecksTest, ALevelLeftBeforeItsAnswerGetsNone) {
  apply({false, Object::loaded, true, kNever});
  g_->TaskcompletedFun();
  ASSERT_TRUE(g_->_isTaskCompletionStage);
  g_->MainMenu();
  EXPECT_FALSE(level::runningLevel(*g_));
  g_->showAdPopUp(true, 2);
  ask(*driver_, "press adload.btnClose");
  EXPECT_EQ(level_->answers, 0);
  // Nor does a check after it has gone.
  g_->_isTaskCompletionStage = false;
  apply({false, Object::none, false, kNever});
  g_->TaskcompletedFun();
  EXPECT_EQ(level_->answers, 0);
}

// The answer of a task advert pending when its level was left does not go
// to the level loaded next: that level asked nothing.
TEST_F(InterstitialChecksTest, TheNextLevelGetsNoAnswerToTheLeftLevelsQuestion) {
  apply({false, Object::loaded, true, kNever});
  g_->TaskcompletedFun();
  ASSERT_TRUE(g_->_isTaskCompletionStage);
  g_->MainMenu();
  auto nextRoot = std::make_shared<rt::MovieClip>();
  auto next = std::make_shared<AnsweringLevel>();
  next->setName("gamecontainer");
  nextRoot->addChild(next);
  std::dynamic_pointer_cast<rt::Container>(rt::partOf(g_.get(), "MC1"))->addChild(nextRoot);
  g_->MainRefMc = nextRoot;
  ASSERT_EQ(level::runningLevel(*g_), next.get());
  g_->showAdPopUp(true, 2);
  ask(*driver_, "press adload.btnClose");
  EXPECT_EQ(next->answers, 0);
  EXPECT_EQ(level_->answers, 0);
}

}  // namespace
