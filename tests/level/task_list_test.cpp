// The task list through the headless driver on level 1, entered by its road
// with a saved game in the band file written before the run: the card's
// announcements at room entries, its motion on the virtual clock, the HUD's
// task button, the shell's answer (no advert set up, and adverts off), room
// 3's choice panel, and the level left while the card still waits.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "platform/storage/storage.h"
#include "runtime/core/log.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/event_loop.h"
#include "runtime/value/amf3.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
#include "support/level_run.h"
#include "tests/support/headless_run.h"
#include "tests/support/start_record.h"

namespace {

constexpr const char* kLevel = "MC1.#0.gamecontainer.gameMc";

class TaskListTest : public test_support::LevelRunTest {
 protected:
  // The saved game of level 1 the run starts with; empty: none.
  virtual rt::ObjectRef savedGame() { return nullptr; }
  // Whether the record the run starts with has adverts off.
  virtual bool adsFree() { return false; }
  void expectTheShellsAnswer();

  // No advert service: the shell answers a task at once (the task adverts
  // are the adverts' tests).
  void beforeStartUp(app::HeadlessDriver& d) override { ask(d, "stub ads supported no"); }

  void prepareStorage() override {
    rt::ObjectRef record = shell::record::freshHolder();
    record->set("tcoin", rt::Value(std::int32_t{40}));
    test_support::settledPlayer(record);
    if (adsFree()) record->set("adsFreed", rt::Value(true));
    plat::Storage storage(storage_.string());
    ASSERT_TRUE(shell::record::write(storage, record));
    if (rt::ObjectRef game = savedGame()) {
      rt::ObjectRef band = rt::makeObject();
      band->set("Game1", rt::Value(game));
      ASSERT_TRUE(storage.write("File1to10.conf", rt::amf3::encode(rt::Value(band))).ok());
    }
  }
  static rt::ObjectRef game(std::initializer_list<std::pair<const char*, std::int32_t>> counters,
                            const char* room = "main1") {
    rt::ObjectRef o = rt::makeObject();
    o->set("saved", rt::Value("saved"));
    o->set("labelname", rt::Value(room));
    o->set("_Hardmode", rt::Value(true));
    o->set("puzzle91", rt::Value(std::int32_t{9}));
    for (const auto& [key, value] : counters) o->set(key, rt::Value(value));
    return o;
  }
  level1::Rgamecontainer1* play() { return playLevel1ToARoom(); }
  json get(const std::string& path) { return ask(*driver_, "get " + std::string(kLevel) + "." + path); }
  rt::ObjectRef storedGame1() {
    rt::amf3::DecodeResult band = rt::amf3::decode(fileBytes("File1to10.conf"), true);
    EXPECT_TRUE(band.ok) << band.error;
    return band.ok ? band.value.object()->get("Game1").object() : nullptr;
  }
  void expectCardAt(double y) {
    json card = get("taskcompl");
    EXPECT_TRUE(card["visible"]);
    EXPECT_DOUBLE_EQ(card["x"].get<double>(), 977);
    EXPECT_DOUBLE_EQ(card["y"].get<double>(), y);
    EXPECT_DOUBLE_EQ(card["alpha"].get<double>(), 1);
  }
};

// A game saved in room 1 with task 1 achieved (puzzle7 2) but never
// announced: the entry announces it, and the card stands with the tick.
class AchievedTaskTest : public TaskListTest {
  rt::ObjectRef savedGame() override { return game({{"puzzle7", 2}, {"task1", 1}}); }
};

TEST_F(AchievedTaskTest, EnteringRoom1AnnouncesTheAchievedTaskWithTheTick) {
  level1::Rgamecontainer1* c = play();
  ASSERT_TRUE(c);
  ASSERT_EQ(c->gameMc->currentLabel(), "main1");
  EXPECT_EQ(c->tasvar1, 1);
  EXPECT_EQ(c->sharedobj->data->get("tasvar1").toInt(), 1) << "written through on entry";
  ask(*driver_, "advance 600");
  expectCardAt(534.75);
  EXPECT_EQ(get("taskcompl.txt")["currentFrame"], 1);
  EXPECT_EQ(get("taskcompl.txt.lang_box")["currentFrame"], 2) << "english";
  EXPECT_EQ(get("taskcompl.txt.lang_box.Txtbox1")["text"], "Place the cake in the fridge");
  EXPECT_TRUE(get("taskcompl.mpan.#0.a1")["visible"]) << "the tick";
  EXPECT_EQ(get("taskcompl.mpan.#0.tpan")["currentFrame"], 2);
  EXPECT_TRUE(get("taskcompl.mpan.#0.txt")["visible"]);
  // The background stores the band: the announced state is on file.
  ask(*driver_, "app deactivate");
  rt::ObjectRef stored = storedGame1();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get("tasvar1").toInt(), 1);
  EXPECT_EQ(stored->get("labclose").toInt(), 1);
  EXPECT_EQ(stored->get("labelname").toString(), "main1");
}

// The shell's answer, at once, since no advert is set up: task 1 is done in
// the same moment as the question 2000 ms after the card, and on file after
// going to the background; task 2 shows, then the fade and the park; a second
// answer finds nothing to mark.
void TaskListTest::expectTheShellsAnswer() {
  level1::Rgamecontainer1* c = play();
  ASSERT_TRUE(c);
  rt::EventLoop& loop = driver_->application()->loop();
  ask(*driver_, "advance 1900");
  ASSERT_TRUE(loop.isScheduled(c->taskQuestionTimer)) << "not asked before 2000 ms";
  for (int ms = 0; ms < 200 && loop.isScheduled(c->taskQuestionTimer); ++ms) {
    EXPECT_EQ(c->tasvar1, 1) << "answered before the question";
    ask(*driver_, "advance 1");
  }
  ASSERT_FALSE(loop.isScheduled(c->taskQuestionTimer)) << "asked";
  EXPECT_EQ(c->tasvar1, 2) << "answered with the question";
  EXPECT_EQ(c->sharedobj->data->get("tasvar1").toInt(), 2);
  EXPECT_EQ(get("taskcompl.txt")["currentFrame"], 2);
  EXPECT_EQ(get("taskcompl.txt.lang_box.Txtbox1")["text"], "Unlock the door");
  EXPECT_FALSE(get("taskcompl.mpan.#0.a1")["visible"]);
  EXPECT_EQ(get("taskcompl.mpan.#0.tpan")["currentFrame"], 1);
  ask(*driver_, "advance 2100");
  EXPECT_LT(get("taskcompl")["alpha"].get<double>(), 1) << "fading";
  ask(*driver_, "advance 500");
  expectCardAt(1651.3);
  c->funActionTaskCompleted();
  EXPECT_EQ(c->tasvar2, 0) << "a second answer marks nothing";
  ask(*driver_, "app deactivate");
  rt::ObjectRef stored = storedGame1();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get("tasvar1").toInt(), 2);
}

TEST_F(AchievedTaskTest, TheShellAnswersAtOnceTheNextTaskShowsAndTheCardFades) {
  EXPECT_FALSE(g_->interstitial) << "no advert is set up";
  expectTheShellsAnswer();
}

class AdsFreeAchievedTaskTest : public AchievedTaskTest {
  bool adsFree() override { return true; }
};

TEST_F(AdsFreeAchievedTaskTest, TheShellAnswersAtOnce) {
  EXPECT_TRUE(g_->adsFreed);
  expectTheShellsAnswer();
}

// The level left 1000 ms after a card: its question and its tweens end with
// it; nothing of the level runs later.
TEST_F(AchievedTaskTest, ALevelLeftWhileTheCardWaitsAsksAndTouchesNothingLater) {
  level1::Rgamecontainer1* c = play();
  ASSERT_TRUE(c);
  rt::EventLoop& loop = driver_->application()->loop();
  const rt::TimerHandle question = c->taskQuestionTimer;
  ASSERT_TRUE(loop.isScheduled(question));
  ask(*driver_, "advance 1000");
  g_->MainMenu();
  EXPECT_FALSE(loop.isScheduled(question)) << "the question outlived the level";
  ask(*driver_, "advance 5000");
  EXPECT_EQ(g_->currentLabel(), "selectionLevel");
}

// A game saved in room 1 after the intro with the list not introduced yet.
class IntroductionTest : public TaskListTest {
  rt::ObjectRef savedGame() override { return game({{"task1", 0}}); }
};

TEST_F(IntroductionTest, TheListIsIntroducedParkedAndShownAgainByTheTaskButton) {
  level1::Rgamecontainer1* c = play();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->task1, 0);
  EXPECT_EQ(get("taskcompl")["x"].get<double>(), 1663.05) << "the grow starts at the lower right";
  ask(*driver_, "advance 600");
  EXPECT_EQ(c->task1, 1) << "at the grow's end";
  EXPECT_EQ(c->sharedobj->data->get("task1").toInt(), 1);
  expectCardAt(534.75);
  EXPECT_EQ(get("taskcompl.txt.lang_box.Txtbox1")["text"], "Place the cake in the fridge");
  EXPECT_FALSE(get("taskcompl.mpan.#0.a1")["visible"]) << "no tick for a task to do";
  ask(*driver_, "advance 2000");
  ask(*driver_, "advance 600");
  expectCardAt(1651.3);
  EXPECT_TRUE(ask(*driver_, std::string("press ") + kLevel + ".gamebtn.#0.taskl")["ok"]);
  ask(*driver_, "advance 600");
  expectCardAt(534.75);
  EXPECT_EQ(get("taskcompl.txt.lang_box.Txtbox1")["text"], "Place the cake in the fridge");
}

// A game saved in room 3 with the question open.
class ChoiceTest : public TaskListTest {
  rt::ObjectRef savedGame() override { return game({{"puzzle52", 1}, {"task1", 1}, {"puzzle34", 1}}, "main3"); }
};

TEST_F(ChoiceTest, Room3AsksTheQuestionAndNoAnswersItForGood) {
  level1::Rgamecontainer1* c = play();
  ASSERT_TRUE(c);
  ASSERT_EQ(c->gameMc->currentLabel(), "main3");
  EXPECT_TRUE(get("atxt")["visible"]);
  EXPECT_EQ(get("atxt.lang_box.Txtbox1")["text"], "There is a narrow passage behind the wardrobe.");
  EXPECT_EQ(get("atxt.lang_box2.Txtbox1")["text"], "Do you want to take the short way through it?");
  EXPECT_EQ(get("atxt.lang_box3.Txtbox1")["text"], "Yes or No");
  EXPECT_TRUE(ask(*driver_, std::string("press ") + kLevel + ".atxt.no")["ok"]);
  EXPECT_FALSE(get("atxt")["visible"]);
  rt::ObjectRef data = c->sharedobj->data;
  EXPECT_EQ(data->get("ipuzzle1c").toInt(), 1);
  EXPECT_EQ(data->get("puzzle52b").toInt(), 1);
  EXPECT_FALSE(data->has("dynamicgame")) << "dynamicgame unchanged";
  EXPECT_FALSE(c->dynamicgame);
  ASSERT_TRUE(g_->arrWalkthroughUrl);
  EXPECT_EQ(g_->arrWalkthroughUrl->at(1).toString(), "https://video.example.com/watch?v=duskhollow-level1-hard-yes");
  // Entered again, the room asks no more.
  c->gameMc->gotoAndStop(std::string("main1"));
  c->gameMc->gotoAndStop(std::string("main3"));
  EXPECT_FALSE(get("atxt")["visible"]);
}

}  // namespace
