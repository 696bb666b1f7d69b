// Room entries, close-ups, the task card's states and the story box on a
// small fixture level movie driven by level 1's container: the movie gives
// the close-up panel its frames and rectangles, the story box its pages and
// the rooms their overlays, so each step can be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "platform/sound/sound_system.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "support/level_run.h"
#include "support/placed_level.h"
#include "tests/support/headless_run.h"

namespace {

using test_support::PlacedLevel;


// Frames: 1 add, 2 empty, 3 start, 4 inst, 5 game, 6 main1, 7 main2, 8 main3,
// 9 zoom51, 10 zoom54, 11 zoom2, 12 cong, 13 main4. Room 3 has no bgfade.
std::string fixtureLevel() {
  std::string text =
      "duskhollow-movie 1\nmovie RoomsFixture\nroot r\n"
      "clip r\n  place c name gamecontainer\nend\n"
      "clip c class Rgamecontainer1 behaviour Rgamecontainer1\n  place t name gameMc\nend\n"
      "clip t\n  frames 13\n"
      "  label 1 add\n  label 2 empty\n  label 3 start\n  label 4 inst\n  label 5 game\n  label 6 main1\n"
      "  label 7 main2\n  label 8 main3\n  label 9 zoom51\n  label 10 zoom54\n  label 11 zoom2\n  label 12 cong\n"
      "  label 13 main4\n"
      "  action 1 stop\n"
      "  place h name sharebtn frames 3\n  place h name btnCon frames 3\n  place h name playbt frames 3\n"
      "  place h name imc frames 4\n  place box name intstbox1 frames 4\n  place box name intstbox2 frames 4\n"
      "  place h name Ttxt1 frames 4\n";
  for (const char* name : {"repan", "ss", "rewardpan", "Mtxt", "p_mc", "pobjMc", "pobjMc1", "S_mc",
                           "_mcScrollbar", "mcContent", "DownHintpath_mc", "InvenHintpath_mc", "BGHintpath_mc",
                           "FreeZoomHintpath_mc", "_tween12", "level_comp", "puzzlebtn", "gamebtn", "pausebtn",
                           "mcHintContainer", "Invbox", "LanguageMC"})
    text += std::string("  place h name ") + name + " frames 5-13\n";
  // The hidden-box tray, closed: out of view on the left.
  text += "  place h name hiddenbox frames 5-13 x -750\n";
  text +=
      "  place card name taskcompl frames 5-13 hidden\n"
      "  place panel name panell frames 5-13 x 100 y 50 hidden\n"
      "  place horse name horse frames 8\n  place hot name mov19 frames 8 x 700 y 600\n"
      "  place story name stxt frames 6-11 x 200 y 400 hidden\n"
      "  place mark2 name bgfade frames 6-7\n"
      "  place h name bag frames 6-8\n  place h name handmc frames 6-8\n  place mark2 name failpanel frames 6-8\n"
      "  place h name atxt frames 8\n"
      "  place hot name mov12 frames 7 x 900 y 600\n"
      "  place scene name zm1 frames 6-11\n  place scene name zm2 frames 6-11\n"
      "  place hot name butt frames 9-10\n"
      "end\n"
      "container h\nend\n"
      "clip box\n  frames 5\n  place f name Txtbox1\nend\n"
      "clip box2\n  frames 5\n  place f name Txtbox1\n  place f name Txtbox2\nend\n"
      "text f\n  text \"\"\n  size 800 100\n  font-size 30\nend\n"
      "shape sq\n  rect 0 0 100 60 fill #808080\nend\n"
      "shape big\n  rect 0 0 600 400 fill #406080\nend\n"
      "clip hot\n  place sq\nend\n"
      "clip mark2\n  frames 2\n  action 1 stop\nend\n"
      "clip scene\n  frames 9\n  action 1 stop\n"
      "  label 2 a2\n  label 3 a3\n  label 4 a4\n  label 5 a5\n  label 6 a6\n  label 7 a7\n  label 8 a8\n  label 9 a9\n"
      "end\n"
      "clip lang behaviour LanguageFrames\n  place f name caption text \"language\"\nend\n"
      // The task card: faces 1-3 with their language box and language clip.
      "clip card\n  place big\n  place h name mpan\n  place face name txt\nend\n"
      "clip face\n  frames 3\n  action 1 stop\n  place box name lang_box\n  place lang name txt y 200\nend\n"
      // The close-up panel: close-ups 1, 2 and 12, an item window on frame 25.
      "clip panel\n  frames 25\n  action 1 stop\n"
      "  label 1 a1\n  label 2 a2\n  label 12 a12\n  label 25 iner1\n"
      "  place close name n1 frames 1\n  place close name n2 frames 2\n"
      "  place close12 name n12 frames 12 x 300.4 y 80.6\n"
      "  place sq name setx x 1400 y 700\n  place hot name but x 1000 y 500\n  place hot name b1 x 20 y 20\n"
      "end\n"
      "clip close\n  place big\n  place h name zoomUI2\n  place anim name mc1\n"
      "  place hot name obj2\nend\n"
      // Close-up 12 without a frame holder: its set-up leaves its size as drawn.
      "clip close12\n  place big\nend\n"
      "clip horse\n  frames 6\n  action 1 stop\n  label 2 a1\n  label 6 a2\nend\n"
      "clip anim\n  place anim2 name mc1a\nend\n"
      "clip anim2\n  frames 2\n  place hot name sl1\n  place hot name obj1\nend\n"
      // The story box: idle frame 1, pages 2-13.
      "clip story\n  frames 13\n  action 1 stop\n"
      "  place box2 name lang_box frames 2-13\n"
      "  place hot name prevbtn frames 2-13 x 0 y 300\n  place hot name nextbtn frames 2-13 x 200 y 300\n"
      "  place hot name closetextbtn frames 2-13 x 400 y 300\n  place skip name skipbtn frames 1-13 x 600 y 300\n"
      "end\n"
      "clip skip\n  place wide\n  place lang name txt\nend\n"
      "shape wide\n  rect 0 0 800 100 fill #808080\nend\n"
      "sound m class MsoundBg1\n  tone 300 100\nend\n"
      "sound b class btnclick_1\n  tone 900 50\nend\n";
  for (int k = 1; k <= 12; ++k)
    text += "sound v" + std::to_string(k) + " class text" + std::to_string(k) + "_1\n  tone 220 50\nend\n";
  text += "end-movie\n";
  return text;
}

class RoomsTest : public test_support::LevelRunTest {
 protected:
  // The fixture handed over with a saved game and in play on "game" (which
  // leads on to `room`).
  level1::Rgamecontainer1& play(std::initializer_list<std::pair<const char*, std::int32_t>> counters = {},
                                const char* room = "main2") {
    return playFixture("RoomsFixture", fixtureLevel(), savedGame(room, counters), sheet());
  }
  // A sheet whose text of each key in column 1 is the key itself.
  static rt::ObjectRef sheet() {
    std::vector<std::string> keys = {"L1_task_1", "L1_task_2", "L1_task_3", "L1_starttextname_1", "L1_starttextname_2",
                                     "L1_starttextname_4"};
    for (int k = 1; k <= 12; ++k) keys.push_back("L1_starttext_" + std::to_string(k));
    return keySheet(keys);
  }
  void enter(const std::string& room) {
    c().gameMc->gotoAndStop(std::string("zoom54"));
    c().gameMc->gotoAndStop(room);
  }
};

// Every entry writes its keys and resets the overlays its row names; a room
// whose timeline lacks an overlay skips it and says so once.
TEST_F(RoomsTest, RoomEntriesWriteTheirKeysAndResetTheirOverlays) {
  level1::Rgamecontainer1& l = play();
  struct Case {
    const char* room;
    std::int32_t number;
    bool failpanelReset;
  };
  for (const Case& k : {Case{"main1", 1, true}, Case{"main2", 2, true}, Case{"main3", 3, true}}) {
    SCOPED_TRACE(k.room);
    at("failpanel")->setVisible(true);
    at("Mtxt")->setVisible(true);
    rt::log::Capture log;
    enter(k.room);
    rt::ObjectRef data = l.sharedobj->data;
    EXPECT_EQ(data->get("labelname").toString(), k.room);
    EXPECT_EQ(data->get("saved").toString(), "saved");
    EXPECT_EQ(data->get("labclose").toInt(), k.number);
    EXPECT_EQ(l.currentlabel.toString(), k.room);
    EXPECT_FALSE(at("failpanel")->visible());
    EXPECT_FALSE(at("Mtxt")->visible());
    EXPECT_FALSE(at("taskcompl")->visible());
    EXPECT_FALSE(at("stxt")->visible());
    EXPECT_EQ(at<rt::MovieClip>("stxt")->currentFrame(), 1);
    if (k.number == 3) {
      EXPECT_TRUE(log.contains("no bgfade")) << log.text();
    }
  }
  rt::log::Capture again;
  enter("main3");
  EXPECT_FALSE(again.contains("no bgfade")) << "said once";
}

// The panel set-up runs on entry only for a room whose range holds the
// panel's frame: panel 1 in room 1, nothing in room 2.
TEST_F(RoomsTest, AnEntryRunsThePanelSetUpOfItsRangeOnly) {
  level1::Rgamecontainer1& l = play({{"puzzle1", 1}});
  for (const char* room : {"main2", "main1"}) {
    SCOPED_TRACE(room);
    at("panell.n1.mc1.mc1a.obj1")->setVisible(true);
    enter(room);
    const bool setUp = std::string(room) == "main1";
    EXPECT_EQ(at("panell.n1.mc1.mc1a.obj1")->visible(), !setUp) << "panel 1's pick-up hidden as taken";
    if (setUp) {
      EXPECT_EQ(l.zoomUI1 ? l.zoomUI1->parent() : nullptr, at("panell.n1.zoomUI2").get());
    }
  }
}

// Panel 1's silver marker shows until its pick-up is listed as taken under
// this level's key, in the new form or an older record's digits; another
// level's or item's key leaves it shown.
TEST_F(RoomsTest, PanelOnesSilverMarkerHidesOnceItsPickUpIsTaken) {
  struct Case {
    std::vector<const char*> taken;
    bool shown;
  };
  for (const Case& c : {Case{{}, true}, Case{{"1_1"}, false}, Case{{"11"}, false}, Case{{"1_12", "11_1"}, true}}) {
    SCOPED_TRACE(c.taken.empty() ? "none" : c.taken.front());
    play();
    g_->ZSarrReward = rt::makeList();
    for (const char* key : c.taken) g_->ZSarrReward->push(rt::Value(key));
    auto marker = at("panell.n1.mc1.mc1a.sl1");
    marker->setVisible(!c.shown);
    enter("main1");
    EXPECT_EQ(marker->visible(), c.shown);
    EXPECT_EQ(marker->hasEventListener(rt::events::press), c.shown);
  }
}

// A task at 1 is announced again on entry, at 2 never.
TEST_F(RoomsTest, AnAchievedTaskIsAnnouncedAgainUntilItIsDone) {
  struct Case {
    std::int32_t tasvar1;
    bool announced;
  };
  for (const Case& k : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(k.tasvar1);
    level1::Rgamecontainer1& l = play({{"puzzle7", 2}, {"tasvar1", k.tasvar1}});
    enter("main1");
    EXPECT_EQ(at("taskcompl")->visible(), k.announced);
    EXPECT_EQ(l.tasvar1, k.announced ? 1 : 2);
    EXPECT_EQ(l.taskQuestionTimer != 0, k.announced);
  }
}

// Close-up 12 in room 2 zooms in from setx and back out into it; its own
// rectangle comes back in whole numbers.
TEST_F(RoomsTest, CloseUp12ZoomsFromItsRectangleAndBack) {
  level1::Rgamecontainer1& l = play();
  ASSERT_EQ(l.gameMc->currentLabel(), "main2");
  auto setx = at("panell.setx");
  // The room's refresh wires its hotspots.
  at("mov12")->addEventListener(rt::events::press, rt::DisplayObject::Listener::method(static_cast<level::GameContainer*>(&l), &level::GameContainer::phitfun));
  std::size_t mark = soundMark();
  press("mov12");
  auto panel = at<rt::MovieClip>("panell");
  EXPECT_TRUE(panel->visible());
  EXPECT_EQ(panel->currentFrame(), 12);
  auto n12 = at("panell.n12");
  EXPECT_DOUBLE_EQ(n12->x(), setx->x()) << "starts on setx";
  EXPECT_DOUBLE_EQ(n12->width(), setx->width());
  EXPECT_FALSE(l.hintnewvar);
  EXPECT_TRUE(at("ss")->visible());
  EXPECT_EQ(l.str, "12");
  ask(*driver_, "advance 600");
  EXPECT_DOUBLE_EQ(n12->x(), 300);
  EXPECT_DOUBLE_EQ(n12->y(), 80);
  EXPECT_DOUBLE_EQ(n12->width(), 600);
  EXPECT_TRUE(l.hintnewvar);
  EXPECT_FALSE(at("ss")->visible());
  EXPECT_TRUE(at("panell.but")->visible());
  EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"panel"});
  mark = soundMark();
  press("panell.but");
  EXPECT_TRUE(at("ss")->visible()) << "zooming out";
  EXPECT_FALSE(at("panell.but")->visible());
  ask(*driver_, "advance 300");
  EXPECT_GT(n12->x(), 300) << "on its way to setx";
  ask(*driver_, "advance 300");
  EXPECT_FALSE(panel->visible());
  EXPECT_EQ(panel->currentFrame(), 1);
  EXPECT_FALSE(at("ss")->visible());
  EXPECT_EQ(soundsSince(mark), (std::vector<std::string>{"panel", "Mclosebtn"}));
  EXPECT_DOUBLE_EQ(n12->x(), 300) << "its rectangle as before, in whole numbers";
  EXPECT_DOUBLE_EQ(n12->y(), 80);
  EXPECT_DOUBLE_EQ(n12->width(), 600);
  EXPECT_DOUBLE_EQ(n12->height(), 400);
}

// Zooming out in room 4, close-up 12 (label "a12") hides its b1; in room 2 it keeps it.
TEST_F(RoomsTest, TheRoomsB1RowHidesB1AsItsPanelZoomsOut) {
  level1::Rgamecontainer1& l = play();
  for (const char* room : {"main2", "main4"}) {
    SCOPED_TRACE(room);
    enter(room);
    auto panel = at<rt::MovieClip>("panell");
    panel->setVisible(true);
    panel->gotoAndStop(12);
    l.str = "12";
    at("panell.b1")->setVisible(true);
    l.closezoom();
    EXPECT_TRUE(at("ss")->visible()) << "zooming out, animated";
    EXPECT_EQ(at("panell.b1")->visible(), std::string(room) == "main2");
    ask(*driver_, "advance 600");
    EXPECT_FALSE(panel->visible());
  }
}

// The horse of room 3 plays once the item of its close-up is taken and then
// stands at its end.
TEST_F(RoomsTest, TheHorsePlaysOnceAndThenStands) {
  level1::Rgamecontainer1& l = play({{"puzzle19", 1}}, "main3");
  auto horse = at<rt::MovieClip>("horse");
  l.horsefun1();
  EXPECT_EQ(horse->currentLabel(), "a1");
  EXPECT_TRUE(horse->isPlaying());
  horse->gotoAndStop(std::string("a2"));
  l.horsefun2();
  EXPECT_EQ(l.puzzle19a, 1);
  EXPECT_EQ(l.sharedobj->data->get("puzzle19a").toInt(), 1);
  EXPECT_FALSE(at("mov19")->visible());
  horse->gotoAndStop(1);
  l.horsefun1();
  EXPECT_EQ(horse->currentLabel(), "a2") << "stands at its end";
  EXPECT_FALSE(horse->isPlaying());
}

// An item window (outside every room's range) closes at once, with both sounds.
TEST_F(RoomsTest, AnItemWindowClosesAtOnceWithBothSounds) {
  level1::Rgamecontainer1& l = play();
  auto panel = at<rt::MovieClip>("panell");
  panel->setVisible(true);
  panel->gotoAndStop(std::string("iner1"));
  l.CFrameL = 7;
  const std::size_t mark = soundMark();
  l.closezoom();
  EXPECT_FALSE(panel->visible());
  EXPECT_EQ(panel->currentFrame(), 1);
  EXPECT_EQ(l.CFrameL, 0);
  EXPECT_FALSE(at("ss")->visible()) << "no zoom";
  EXPECT_EQ(soundsSince(mark), (std::vector<std::string>{"panel", "Mclosebtn"}));
}

// The puzzle scene's close button returns to its room, or stays.
TEST_F(RoomsTest, APuzzleSceneClosesIntoItsRoomOrStays) {
  level1::Rgamecontainer1& l = play();
  struct Case {
    const char* scene;
    const char* endsOn;
  };
  for (const Case& k : {Case{"zoom51", "main2"}, Case{"zoom54", "zoom54"}}) {
    SCOPED_TRACE(k.scene);
    l.gameMc->gotoAndStop(std::string(k.scene));
    rt::Event e(rt::events::press);
    l.closezoomfun51(e);
    EXPECT_EQ(l.gameMc->currentLabel(), k.endsOn);
  }
}

// Tasks 1 and 2 both left at 1: the card shows task 1 with the tick, one
// answer marks task 1 only and shows task 2.
TEST_F(RoomsTest, OneAnswerMarksTheFirstAchievedTaskOnly) {
  level1::Rgamecontainer1& l = play({{"tasvar1", 1}, {"tasvar2", 1}});
  l.taskappearfun();
  EXPECT_EQ(at<rt::MovieClip>("taskcompl.txt")->currentFrame(), 1);
  ask(*driver_, "advance 600");
  EXPECT_TRUE(rt::partOf(l.taskpan, "a1")->visible());
  l.funActionTaskCompleted();
  EXPECT_EQ(l.tasvar1, 2);
  EXPECT_EQ(l.tasvar2, 1);
  EXPECT_EQ(at<rt::MovieClip>("taskcompl.txt")->currentFrame(), 2);
  EXPECT_EQ(textAt("taskcompl.txt.lang_box.Txtbox1"), "L1_task_2");
}

// Task 3's answer leads to the ending; the bar shows its last frame.
TEST_F(RoomsTest, Task3sAnswerLeadsToTheEnding) {
  level1::Rgamecontainer1& l = play({{"tasvar1", 2}, {"tasvar2", 2}, {"tasvar3", 1}, {"procount", 20}});
  l.taskappearfun();
  auto bar = rt::pathAs<rt::MovieClip>(l.mcGamePlayUI, "progressbar");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->currentFrame(), bar->totalFrames());
  l.funActionTaskCompleted();
  EXPECT_EQ(l.tasvar3, 2);
  EXPECT_EQ(l.sharedobj->data->get("tasvar3").toInt(), 2);
  EXPECT_EQ(l.gameMc->currentLabel(), "zoom2");
}

// The card's language box: drawn languages keep their frame's text.
TEST_F(RoomsTest, TheCardsTextFollowsTheLanguageBoxConvention) {
  struct Case {
    const char* language;
    int frame;
    const char* text;
  };
  for (const Case& k : {Case{"arabic", 3, ""}, Case{"vietnamese", 5, "L1_task_1"}, Case{"german", 1, "L1_task_1"}}) {
    SCOPED_TRACE(k.language);
    g_->Language = k.language;
    level1::Rgamecontainer1& l = play();
    l.taskappearfun();
    EXPECT_EQ(at<rt::MovieClip>("taskcompl.txt.lang_box")->currentFrame(), k.frame);
    EXPECT_EQ(textAt("taskcompl.txt.lang_box.Txtbox1"), k.text);
  }
}

// A newer grow replaces a running one: only its end step runs.
TEST_F(RoomsTest, ANewerGrowReplacesTheRunningOne) {
  level1::Rgamecontainer1& l = play({{"tasvar1", 1}});
  l.taskappearfun();
  ask(*driver_, "advance 200");
  rt::Event e(rt::events::press);
  l.tasknewfun(e);
  ask(*driver_, "advance 600");
  EXPECT_FALSE(rt::partOf(l.taskpan, "a1")->visible()) << "the replaced grow's tick never came";
  EXPECT_EQ(at("taskcompl")->y(), 534.75);
  ask(*driver_, "advance 2600");
  EXPECT_EQ(at("taskcompl")->y(), 1651.3) << "the task button's grow faded and parked";
}

// The story pages: the language frame, the voice, the texts, the flag, and
// what plays on.
TEST_F(RoomsTest, StoryPagesAsATable) {
  struct Case {
    int page;
    const char* language;
    const char* button;
    int boxFrame;
    const char* text;
    const char* speaker;
    const char* flag;
    const char* playsOn;  // clip.label, or nullptr
    bool music;
  };
  const Case cases[] = {
      {5, "arabic", "closetextbtn", 3, "", "", "panel4", "zm1.a5", false},
      {12, "english", "closetextbtn", 2, "L1_starttext_11", "L1_starttextname_4", "panell1", "zm2.a4", false},
      {13, "english", "closetextbtn", 2, "L1_starttext_12", "L1_starttextname_2", "panell2", nullptr, false},
      {9, "english", "closetextbtn", 2, "L1_starttext_8", "L1_starttextname_2", "panel8", "zm1.a9", true},
      {3, "english", "skipbtn", 2, "L1_starttext_2", "L1_starttextname_1", "panel2", "zm1.a3", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.page);
    g_->Language = k.language;
    level1::Rgamecontainer1& l = play({}, "main1");
    std::size_t mark = soundMark();
    l.openStoryPage(k.page);
    auto box = at<rt::MovieClip>("stxt");
    EXPECT_TRUE(box->visible());
    EXPECT_EQ(at<rt::MovieClip>("stxt.lang_box")->currentFrame(), k.boxFrame);
    EXPECT_EQ(textAt("stxt.lang_box.Txtbox1"), k.text);
    EXPECT_EQ(textAt("stxt.lang_box.Txtbox2"), k.speaker);
    const std::string voice = "text" + std::to_string(k.page - 1) + "_1";
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{voice}) << "the voice in every language";
    mark = soundMark();
    press(std::string("stxt.") + k.button);
    EXPECT_FALSE(box->visible());
    EXPECT_EQ(l.progressField(k.flag)->toInt(), 1);
    EXPECT_EQ(l.sharedobj->data->get(k.flag).toInt(), 1);
    std::vector<std::string> sounds = soundsSince(mark);
    EXPECT_EQ(sounds.front(), "Mclosebtn");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "MsoundBg1"), k.music ? 1 : 0);
    for (const plat::SoundRecord& r : shell::Environment::current().sound->records())
      if (r.name == voice) {
        EXPECT_NE(r.state, plat::SoundState::Playing) << "the voice stopped";
      }
    if (k.playsOn) {
      const std::string path(k.playsOn);
      auto scene = at<rt::MovieClip>(path.substr(0, 3));
      EXPECT_EQ(scene->currentLabel(), path.substr(4));
      EXPECT_TRUE(scene->isPlaying());
    } else {
      EXPECT_FALSE(at<rt::MovieClip>("zm1")->isPlaying());
      EXPECT_FALSE(at<rt::MovieClip>("zm2")->isPlaying());
    }
    // A press on the hidden box is no longer handled.
    EXPECT_FALSE(box->hasEventListener(rt::events::press));
  }
}

// Next and previous step through the pages and fill each.
TEST_F(RoomsTest, StoryPagesStepForwardAndBack) {
  level1::Rgamecontainer1& l = play({}, "main1");
  l.openStoryPage(2);
  press("stxt.nextbtn");
  EXPECT_EQ(at<rt::MovieClip>("stxt")->currentFrame(), 3);
  EXPECT_EQ(textAt("stxt.lang_box.Txtbox1"), "L1_starttext_2");
  press("stxt.prevbtn");
  EXPECT_EQ(at<rt::MovieClip>("stxt")->currentFrame(), 2);
  EXPECT_EQ(textAt("stxt.lang_box.Txtbox1"), "L1_starttext_1");
  EXPECT_EQ(l.panel1, 0) << "stepping closes nothing";
}

// The coin text: decimal, no grouping.
TEST_F(RoomsTest, TheCoinTextIsDecimalWithoutGrouping) {
  level1::Rgamecontainer1& l = play();
  for (double balance : {0.0, 1234.0}) {
    g_->TotalHintCount = balance;
    l.updateCoins();
    const std::string expected = balance == 0 ? "0" : "1234";
    EXPECT_EQ(l.totalcount, expected);
    auto store = rt::pathAs<rt::TextField>(l.mcGamePlayUI, "store.tCoin_txt");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->text(), expected);
  }
}

}  // namespace
