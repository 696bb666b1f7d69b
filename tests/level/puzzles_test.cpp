// The puzzle frame and its skip, the hidden-box trial's special object, the
// silver pick-ups and the level's end in the container, on a small fixture
// level movie driven by level 1's container.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_driver.h"
#include "economy/paid_help_key.h"
#include "levels/level1/rgamecontainer1.h"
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
// 9 zoom51, 10 zoom3, 11 zoom58, 12 reset, 13 cong, 14 zoom54.
std::string fixtureLevel(bool withHolders = true) {
  std::string text =
      "duskhollow-movie 1\nmovie PuzzlesFixture\nroot r\n"
      "clip r\n  place c name gamecontainer\nend\n"
      "clip c class Rgamecontainer1 behaviour Rgamecontainer1\n  place t name gameMc\nend\n"
      "clip t\n  frames 14\n"
      "  label 1 add\n  label 2 empty\n  label 3 start\n  label 4 inst\n  label 5 game\n  label 6 main1\n"
      "  label 7 main2\n  label 8 main3\n  label 9 zoom51\n  label 10 zoom3\n  label 11 zoom58\n  label 12 reset\n"
      "  label 13 cong\n  label 14 zoom54\n"
      "  action 1 stop\n"
      "  place h name sharebtn frames 3\n  place h name btnCon frames 3\n  place h name playbt frames 3\n"
      "  place h name imc frames 4\n  place box name intstbox1 frames 4\n  place box name intstbox2 frames 4\n"
      "  place h name Ttxt1 frames 4\n";
  for (const char* name : {"repan", "ss", "Mtxt", "p_mc", "pobjMc", "pobjMc1", "S_mc", "_mcScrollbar", "mcContent",
                           "DownHintpath_mc", "InvenHintpath_mc", "BGHintpath_mc", "FreeZoomHintpath_mc", "_tween12",
                           "level_comp", "puzzlebtn", "gamebtn", "pausebtn", "Invbox", "LanguageMC"})
    text += std::string("  place h name ") + name + " frames 5-14\n";
  text +=
      "  place card name taskcompl frames 5-14 hidden\n"
      "  place pop name rewardpan frames 5-14 hidden\n"
      // the hidden-box tray, closed: out of view on the left
      "  place tray name hiddenbox frames 5-14 x -750\n"
      "  place fail name failpanel frames 5-14 hidden\n"
      "  place hintcard name mcHintContainer frames 5-14 hidden\n"
      "  place panel name panell frames 5-14 x 100 y 50 hidden\n"
      "  place hot name sl2 frames 6 x 300 y 700\n"
      "  place hot name sl5 frames 6 x 500 y 700\n"
      "  place hoscene name zm3 frames 10\n"
      "  place screen name puzreward frames 14 x 1200 y 800\n";
  if (withHolders) text += "  place h name puzzlecompleted frames 11\n  place h name congUI frames 13\n";
  text +=
      "end\n"
      "container h\nend\n"
      "clip box\n  frames 5\n  place f name Txtbox1\nend\n"
      "text f\n  text \"\"\n  size 800 40\n  font-size 30\nend\n"
      "text n\n  text \"\"\n  size 200 40\nend\n"
      "shape sq\n  rect 0 0 100 60 fill #808080\nend\n"
      "clip hot\n  place sq\nend\n"
      "clip two\n  frames 2\n  action 1 stop\n  place sq\nend\n"
      "clip hoscene\n  place found name hidenpanel hidden\nend\n"
      "clip found\n  place two name obj hidden\n  place two name obj1 hidden\n  place langbtn name collect x 300\nend\n"
      "clip langbtn\n  frames 3\n  label 1 english\n  label 2 arabic\n  label 3 french\n  action 1 stop\n  place sq\nend\n"
      "clip screen\n  place hot name panel\n  place coinclip name coin x 300\n  place hot name sl25 x 600\nend\n"
      "clip coinclip\n  frames 3\n  action 1 stop\n  label 2 a1\n  place sq\nend\n"
      "clip card\n  place h name mpan\n  place h name txt\nend\n"
      "clip pop\n  frames 3\n  action 1 stop\n  place n name count frames 1-2\n  place lang name txt1 frames 1-2\nend\n"
      "clip lang\n  frames 3\n  label 1 english\n  label 2 arabic\n  label 3 french\n  action 1 stop\nend\n"
      "clip fail\n  frames 5\n  action 1 stop\n  place box name lang_box\n  place hot name spclosebtn\nend\n"
      "clip hintcard\n  frames 19\n  action 1 stop\n  place box name lang_box frames 13-19\nend\n";
  text += "clip tray\n";
  for (int k = 1; k <= 6; ++k)
    text += "  place hot name i" + std::to_string(k) + "\n  place hot name m" + std::to_string(k) + " hidden\n";
  text +=
      "end\n"
      // The close-up panel: close-ups 6, 12, 15, 22 and 24.
      "clip panel\n  frames 24\n  action 1 stop\n"
      "  label 1 a1\n  label 6 a6\n  label 12 a12\n  label 15 a15\n  label 22 a22\n  label 24 a24\n"
      "  place close6 name n6 frames 6\n  place close12 name n12 frames 12\n  place close15 name n15 frames 15\n"
      "  place close22 name n22 frames 22\n  place close24 name n24 frames 24\n"
      "  place hot name but x 1000 y 500\n"
      "end\n"
      "clip step\n  frames 4\n  action 1 stop\n  label 2 a1\n  label 3 a2\n  place hot name sl16\n  place hot name sl17 x 700 y 400\nend\n"
      "clip close6\n  place hot name slide1\n  place h name solveUI2\n  place in6 name mc6\nend\n"
      "clip in6\n  place step name mc6a\nend\n"
      "clip close12\n  place in12 name mc12\nend\n"
      // Close-up 12's step clip as its set-up reads it: its steps from frame 1.
      "clip in12\n  place step12 name mc12a\nend\n"
      "clip step12\n  frames 4\n  action 1 stop\n  label 1 a1\n  label 3 a2\nend\n"
      "clip close15\n  place hot name slide2\n  place h name solveUI2\n  place in15 name mc15\nend\n"
      "clip in15\n  place step name mc15a\nend\n"
      "clip close22\n  place in22 name mc22\nend\n"
      "clip in22\n  place step name mc22a\nend\n"
      "clip close24\n  place hot name slide3\n  place h name solveUI2\n  place in24 name mc24\nend\n"
      "clip in24\n  place step name mc24a\nend\n"
      "end-movie\n";
  return text;
}

class PuzzlesTest : public test_support::LevelRunTest {
 protected:
  level1::Rgamecontainer1& play(std::initializer_list<std::pair<const char*, std::int32_t>> counters = {},
                                const char* room = "main2", bool withHolders = true) {
    return playFixture("PuzzlesFixture", fixtureLevel(withHolders), savedGame(room, counters),
                       keySheet({"L1_interacttext_19", "L1_interacttext_20", "L1_interacttext_21", "L1_free_hint_1",
                                 "L1_free_hint_4"}));
  }
  void advance(int ms) { ask(*driver_, "advance " + std::to_string(ms)); }
  std::int32_t saved(const char* key) { return c().sharedobj->data->get(key).toInt(); }
  void openCloseUp(const char* label) {
    auto panel = at<rt::MovieClip>("panell");
    panel->setVisible(true);
    panel->gotoAndStop(std::string(label));
  }
  std::string frameOf(const std::string& path) { return at<rt::MovieClip>(path)->currentLabel(); }
};

// The frame's price labels hide for what the saved mode's lists hold.
TEST_F(PuzzlesTest, TheFramesPriceLabelsFollowTheModesLists) {
  struct Case {
    bool skipPaid, hintPaid;
  };
  for (const Case& k : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(k.skipPaid) + std::to_string(k.hintPaid));
    g_->SSKarrShownHint_Hard = rt::makeList();
    g_->ZSarrShownHint_Hard = rt::makeList();
    g_->SSKarrShownHint_Medium = rt::makeList();
    if (k.skipPaid) economy::listPaidHelp(g_->SSKarrShownHint_Hard, 1, 1);
    if (k.hintPaid) economy::listPaidHelp(g_->ZSarrShownHint_Hard, 1, 20067);
    economy::listPaidHelp(g_->SSKarrShownHint_Medium, 1, 1);  // another mode's list is not read
    level1::Rgamecontainer1& l = play();
    l.zoomID = 20067;
    l.startpuzzz(1, [] {});
    EXPECT_EQ(l.videoID1, 1);
    EXPECT_TRUE(l.puzzle_design->visible());
    EXPECT_EQ(rt::pathOf(l.puzzle_design, "skipbtn.txt")->visible(), !k.skipPaid);
    EXPECT_EQ(rt::pathOf(l.puzzle_design, "hint_btn.txt")->visible(), !k.hintPaid);
  }
}

// The frame offers the solution videos of puzzles 1 and 2 of the level, the
// second none in medium mode.
TEST_F(PuzzlesTest, TheFrameOffersTheLevelsSolutionVideos) {
  for (bool medium : {false, true}) {
    SCOPED_TRACE(medium);
    level1::Rgamecontainer1& l = play();
    l._Mediummode = medium;
    l.startpuzzz(1, [] {});
    rt::ListRef list = g_->arrskipvideoUrl->at(1).list()->at(1).list();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 4u);
    EXPECT_EQ(list->at(0).toString(), "");
    EXPECT_NE(list->at(1).toString().find("L1-P1"), std::string::npos);
    EXPECT_EQ(list->at(2).toString().find("L1-P2") != std::string::npos, !medium);
    EXPECT_EQ(list->at(3).toString(), "");
  }
}

// A granted skip on the relay leads to room 2 with close-up 12 playing its
// solved animation; the later rows (the close-up rows among them) miss.
TEST_F(PuzzlesTest, ASkipOfTheRelayOpensCloseUpTwelveInRoomTwo) {
  level1::Rgamecontainer1& l = play({{"puzzle81", 1}}, "main1");
  l.gameMc->gotoAndStop(std::string("zoom51"));
  l.funskip1Puzzle(true);
  EXPECT_EQ(l.gameMc->currentLabel(), "main2");
  EXPECT_EQ(saved("puzzle81"), 2);
  EXPECT_EQ(saved("puzzle12"), 2);
  EXPECT_EQ(l.str, "12");
  EXPECT_EQ(frameOf("panell"), "a12");
  EXPECT_TRUE(at("panell")->visible());
  EXPECT_EQ(frameOf("panell.n12.mc12.mc12a"), "a2");
}

// Each close-up row applies only to its own unsolved puzzle; a refused skip
// changes nothing but the coin displays.
TEST_F(PuzzlesTest, CloseUpSkipsSolveTheirPuzzleOnly) {
  struct Case {
    const char* closeUp;
    const char* counter;
    std::int32_t before, after;
    const char* step;
    const char* playsFrom;
  };
  for (const Case& k : {Case{"a24", "puzzle24", 0, 1, "panell.n24.mc24.mc24a", "a1"},
                        Case{"a6", "puzzle6", 1, 2, "panell.n6.mc6.mc6a", "a2"},
                        Case{"a15", "puzzle15", 0, 1, "panell.n15.mc15.mc15a", "a1"}}) {
    SCOPED_TRACE(k.closeUp);
    for (bool granted : {false, true}) {
      level1::Rgamecontainer1& l = play({{k.counter, k.before}});
      openCloseUp(k.closeUp);
      l.funskip1Puzzle(granted);
      EXPECT_EQ(l.progress.get(k.counter)->toInt(), granted ? k.after : k.before);
      EXPECT_EQ(frameOf(k.step), granted ? k.playsFrom : "");
    }
    // Solved already: the row misses.
    level1::Rgamecontainer1& l = play({{k.counter, k.after}});
    openCloseUp(k.closeUp);
    l.funskip1Puzzle(true);
    EXPECT_EQ(frameOf(k.step), "");
  }
}

// A skip asked on one close-up and answered after the player moved to
// another (the shell's panel came back after the earn page) solves nothing:
// it only refreshes the coin displays.
TEST_F(PuzzlesTest, ALateSkipAnswerOnAnotherCloseUpChangesNothing) {
  level1::Rgamecontainer1& l = play({{"puzzle24", 0}, {"puzzle15", 0}});
  g_->TotalHintCount = 500;
  openCloseUp("a24");
  l.videoID1 = 4;
  l.yes_skip();
  ASSERT_TRUE(g_->funSuccess);
  openCloseUp("a15");
  l.videoID1 = 7;
  g_->funSuccess(true);
  EXPECT_EQ(l.puzzle24, 0);
  EXPECT_EQ(l.puzzle15, 0) << "the other close-up's puzzle is not skipped";
  EXPECT_EQ(frameOf("panell.n15.mc15.mc15a"), "");
  // Back where it was asked, the same answer applies.
  openCloseUp("a24");
  l.videoID1 = 4;
  g_->funSuccess(true);
  EXPECT_EQ(l.puzzle24, 1);
}

// A skip paid before in the saved game's mode is given again at once.
TEST_F(PuzzlesTest, ASkipPaidBeforeIsGivenAgainAtOnce) {
  level1::Rgamecontainer1& l = play({{"puzzle24", 0}});
  g_->SSKarrShownHint_Hard = rt::makeList();
  economy::listPaidHelp(g_->SSKarrShownHint_Hard, 1, 4);
  openCloseUp("a24");
  l.videoID1 = 4;
  l.yes_skip();
  EXPECT_EQ(l.puzzle24, 1);
  EXPECT_EQ(saved("puzzle24"), 1);
}

// The solve bar's n2 on close-up 24 asks the shell to skip puzzle 4, only
// while the board is unsolved.
TEST_F(PuzzlesTest, TheSolveBarsSkipOnCloseUp24AsksPuzzleFour) {
  level1::Rgamecontainer1& l = play({{"puzzle24", 0}});
  openCloseUp("a24");
  auto bar = at<rt::Container>("panell.n24.solveUI2");
  ASSERT_TRUE(l.solveUI1);
  bar->addChild(l.solveUI1);
  l.solveUI1->addEventListener(rt::events::press,
                               rt::DisplayObject::Listener::method(static_cast<level::GameContainer*>(&l), &level::GameContainer::solvefun));
  g_->SpuzzNo = 0;
  press("panell.n24.solveUI2.#0.n2");
  EXPECT_EQ(l.videoID1, 4);
  EXPECT_EQ(g_->SpuzzNo, 4);
}

// Reset re-enters the scene through "reset" (its entry handler runs again),
// and on the relay resets it in place.
TEST_F(PuzzlesTest, ResetReentersTheSceneOrResetsTheRelayInPlace) {
  level1::Rgamecontainer1& l = play({}, "main1");
  at("Mtxt")->setVisible(true);
  l.startpuzzz(1, [] {});
  press("puzzlebtn.#0.resetbtn");
  EXPECT_EQ(l.gameMc->currentLabel(), "main1");
  EXPECT_FALSE(at("Mtxt")->visible()) << "the room entry ran again";
  l.gameMc->gotoAndStop(std::string("zoom51"));
  l.startpuzzz(1, [] {});
  l.f1 = 1;  // the relay's first socket used
  press("puzzlebtn.#0.resetbtn");
  EXPECT_EQ(l.gameMc->currentLabel(), "zoom51");
  EXPECT_EQ(l.f1, 0) << "the relay put back to its start";
}

// The info card: the row's frame and, except in Arabic and Hebrew, its text.
TEST_F(PuzzlesTest, TheInfoCardShowsItsRowsTextOnItsFrame) {
  struct Case {
    const char* language;
    const char* scene;
    int frame;
    int boxFrame;
    const char* text;
  };
  for (const Case& k : {Case{"english", "zoom54", 19, 2, "L1_free_hint_4"}, Case{"arabic", "zoom51", 13, 3, ""},
                        Case{"vietnamese", "zoom51", 13, 1, "L1_free_hint_1"}}) {
    SCOPED_TRACE(k.language);
    level1::Rgamecontainer1& l = play();
    g_->Language = k.language;
    l.gameMc->gotoAndStop(std::string(k.scene));
    l.startpuzzz(1, [] {});
    press("puzzlebtn.#0.identy");
    EXPECT_TRUE(at("mcHintContainer")->visible());
    EXPECT_EQ(at<rt::MovieClip>("mcHintContainer")->currentFrame(), k.frame);
    EXPECT_EQ(at<rt::MovieClip>("mcHintContainer.lang_box")->currentFrame(), k.boxFrame);
    EXPECT_EQ(textAt("mcHintContainer.lang_box.Txtbox1"), k.text);
  }
}

// The fail panel as the trial goes: counted, its frame's text, the markers.
TEST_F(PuzzlesTest, TheFailPanelCountsAndShowsTheMarkersOfPiecesNotDropped) {
  level1::Rgamecontainer1& l = play({}, "main2");
  g_->Language = "english";
  at("hiddenbox")->setX(0);  // the tray open, as window iner4 opens it
  auto panel = at<rt::MovieClip>("failpanel");
  auto markers = [this] {
    std::string shown;
    for (int k = 1; k <= 6; ++k) shown += at("hiddenbox.m" + std::to_string(k))->visible() ? '1' : '0';
    return shown;
  };
  struct Step {
    const char* drop;  // the piece counter set before
    int frame;
    std::int32_t failures;
    const char* text;
    const char* markers;
  };
  const Step steps[] = {
      {nullptr, 1, 0, "L1_interacttext_19", "000000"},   // the instruction: nothing counted
      {"puzzle72", 2, 1, "L1_interacttext_20", "000000"},
      {"puzzle73", 3, 2, "L1_interacttext_21", "100111"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.frame);
    if (s.drop) l.progress.set(s.drop, rt::Value(std::int32_t{2}));
    panel->setVisible(true);
    panel->gotoAndStop(s.frame);
    l.FailLanguagecontrol();
    EXPECT_EQ(l.failedcount, s.failures);
    EXPECT_EQ(saved("failedcount"), s.failures);
    EXPECT_EQ(textAt("failpanel.lang_box.Txtbox1"), s.text);
    EXPECT_EQ(markers(), s.markers);
  }
  // Frames 4 and 5 show frame 3's text, moved up by the whole height change.
  for (int frame : {4, 5}) {
    auto field = at<rt::TextField>("failpanel.lang_box.Txtbox1");
    field->setText("");
    field->setAutoSize(rt::AutoSize::None);
    field->setHeight(40);
    field->setY(100);
    panel->gotoAndStop(frame);
    l.FailLanguagecontrol();
    EXPECT_EQ(field->text(), "L1_interacttext_21");
    EXPECT_DOUBLE_EQ(field->y() + field->height(), 140) << "the bottom edge stays";
  }
  // The close asks the shell 100 ms later.
  at("failpanel.spclosebtn")
      ->addEventListener(rt::events::press, rt::DisplayObject::Listener::method(static_cast<level::GameContainer*>(&l), &level::GameContainer::spclose));
  // The shell's special-object panel sets its price when it opens.
  auto asked = [&] { return g_->REQUIRED_SPECIAL_OBJECT_COINS == 5; };
  g_->REQUIRED_SPECIAL_OBJECT_COINS = 0;
  press("failpanel.spclosebtn");
  EXPECT_FALSE(panel->visible());
  EXPECT_FALSE(asked());
  advance(100);
  EXPECT_TRUE(asked());
  // So does a marker's press.
  g_->REQUIRED_SPECIAL_OBJECT_COINS = 0;
  press("hiddenbox.m6");
  advance(50);
  EXPECT_FALSE(asked());
  advance(60);
  EXPECT_TRUE(asked());
  // Granted: 200 ms later written and the markers gone; later failures show none.
  l.specialobjectsucees();
  advance(150);
  EXPECT_EQ(l.specialobjectsucess1, 0);
  advance(60);
  EXPECT_EQ(saved("specialobjectsucess1"), 1);
  EXPECT_EQ(markers(), "000000");
  l.progress.set("puzzle74", rt::Value(std::int32_t{2}));
  l.FailLanguagecontrol();
  EXPECT_EQ(l.failedcount, 5);
  EXPECT_EQ(markers(), "000000");
}

// Stack 2 in room 1 flies to the counter first; its pop-up shows the amount
// for a second, the coin animation plays and the shell credits it 1300 ms
// after the flight, even when the level was left meanwhile.
TEST_F(PuzzlesTest, ARoomStackFliesShowsItsPopUpAndIsCreditedByTheShell) {
  level1::Rgamecontainer1& l = play({}, "main1");
  g_->TotalsilvercoinCount = 0;
  l.showSilverMarker(at("sl2"), 2);
  rt::log::Capture log;
  press("sl2");
  EXPECT_FALSE(at("rewardpan")->visible()) << "still flying";
  advance(600);
  EXPECT_DOUBLE_EQ(at("sl2")->x(), 1000);
  EXPECT_DOUBLE_EQ(at("sl2")->y(), 500);
  EXPECT_FALSE(at("sl2")->visible());
  EXPECT_TRUE(at("rewardpan")->visible());
  EXPECT_EQ(at<rt::MovieClip>("rewardpan")->currentFrame(), 1);
  EXPECT_EQ(textAt("rewardpan.count"), "10");
  EXPECT_EQ(saved("rwd2"), 1);
  const auto sounds = shell::Environment::current().sound->records().size();
  advance(1000);
  EXPECT_FALSE(at("rewardpan")->visible());
  EXPECT_EQ(at<rt::MovieClip>("rewardpan")->currentFrame(), 3);
  EXPECT_EQ(rt::pathAs<rt::MovieClip>(l.rpan, "r1")->currentFrame() >= 2, true);
  bool coinSound = false;
  const auto& records = shell::Environment::current().sound->records();
  for (std::size_t i = sounds; i < records.size(); ++i) coinSound = coinSound || records[i].name == "silvercoin";
  EXPECT_TRUE(coinSound);
  EXPECT_DOUBLE_EQ(g_->TotalsilvercoinCount, 0) << "not yet credited";
  l.endLevel();  // the level's own schedule ends; the shell's credit does not
  advance(400);
  EXPECT_DOUBLE_EQ(g_->TotalsilvercoinCount, 10);
  EXPECT_TRUE(economy::isPaidHelpListed(g_->ZSarrReward, 1, 2)) << "the stack is recorded";
}

// Stacks in a close-up take no flight; keys show the key pop-up and their
// animation by amount; a number without a row only hides the hints.
TEST_F(PuzzlesTest, CloseUpStacksAndKeysAndUnknownMarkers) {
  struct Case {
    const char* closeUp;
    const char* marker;
    int popUp;
    const char* count;
    const char* animation;
    double coins, keys;
  };
  for (const Case& k : {Case{"a15", "panell.n15.mc15.mc15a.sl16", 1, "10", "r1", 10, 0},
                        Case{"a22", "panell.n22.mc22.mc22a.sl17", 2, "2", "k2", 0, 2}}) {
    SCOPED_TRACE(k.marker);
    level1::Rgamecontainer1& l = play({}, "main2");
    g_->TotalsilvercoinCount = 0;
    g_->TotalsilverkeyCount = 0;
    openCloseUp(k.closeUp);
    l.showSilverMarker(at(k.marker), std::atoi(std::string(k.marker).substr(std::string(k.marker).rfind("sl") + 2).c_str()));
    press(k.marker);
    EXPECT_TRUE(at("rewardpan")->visible()) << "no flight";
    EXPECT_EQ(at<rt::MovieClip>("rewardpan")->currentFrame(), k.popUp);
    EXPECT_EQ(textAt("rewardpan.count"), k.count);
    advance(1000);
    EXPECT_GE(rt::pathAs<rt::MovieClip>(l.rpan, k.animation)->currentFrame(), 2);
    advance(400);
    EXPECT_DOUBLE_EQ(g_->TotalsilvercoinCount, k.coins);
    EXPECT_DOUBLE_EQ(g_->TotalsilverkeyCount, k.keys);
  }
  level1::Rgamecontainer1& l = play({}, "main1");
  g_->TotalsilvercoinCount = 0;
  at("panell")->setVisible(true);
  l.showSilverMarker(at("sl5"), 5);
  press("sl5");
  advance(2000);
  EXPECT_FALSE(at("rewardpan")->visible());
  EXPECT_DOUBLE_EQ(g_->TotalsilvercoinCount, 0);
}

// A skip of a hidden-object scene shows its reward panel, the mode's picture
// and the collect button wired.
TEST_F(PuzzlesTest, AHiddenObjectSkipShowsTheRewardPanelOfTheMode) {
  for (bool medium : {false, true}) {
    SCOPED_TRACE(medium);
    level1::Rgamecontainer1& l = play({}, "main1");
    l.gameMc->gotoAndStop(std::string("zoom3"));
    l._Mediummode = medium;
    l.funskip1Puzzle(true);
    EXPECT_EQ(saved("HidPuzvar"), 1);
    EXPECT_TRUE(at("zm3.hidenpanel")->visible());
    EXPECT_EQ(at("zm3.hidenpanel.obj1")->visible(), medium);
    EXPECT_EQ(at("zm3.hidenpanel.obj")->visible(), !medium);
    press("zm3.hidenpanel.collect");
    EXPECT_EQ(saved("HidPuzvar"), 2) << "the collect button runs colfun";
  }
}

// The puzzle-reward screen's coin: its own clip plays, the shell records it
// at once and credits 10 coins 200 ms later; a stack taken before shows its
// pop-up and credits nothing.
TEST_F(PuzzlesTest, TheRewardScreensCoinAndATakenStack) {
  level1::Rgamecontainer1& l = play({}, "main2");
  l.gameMc->gotoAndStop(std::string("zoom54"));
  g_->TotalsilvercoinCount = 0;
  l.showSilverMarker(at("puzreward.sl25"), 25);
  rt::log::Capture log;
  press("puzreward.sl25");
  EXPECT_EQ(saved("rwd25"), 1);
  EXPECT_FALSE(at("puzreward.panel")->visible());
  EXPECT_FALSE(at("puzreward.sl25")->visible());
  EXPECT_EQ(at<rt::MovieClip>("puzreward.coin")->currentFrame(), 2);
  EXPECT_TRUE(economy::isPaidHelpListed(g_->ZSarrReward, 1, 25)) << "recorded at once";
  advance(210);
  EXPECT_DOUBLE_EQ(g_->TotalsilvercoinCount, 10);

  play({}, "main1");
  g_->TotalsilvercoinCount = 0;
  economy::listPaidHelp(g_->ZSarrReward, 1, 2);
  at("sl2")->setVisible(true);
  at("sl2")->addEventListener(rt::events::press, rt::DisplayObject::Listener::method(
                                                     static_cast<level::GameContainer*>(&c()),
                                                     &level::GameContainer::CoinKeyBgTweenStart));
  press("sl2");
  advance(600);
  EXPECT_TRUE(at("rewardpan")->visible());
  advance(2000);
  EXPECT_DOUBLE_EQ(g_->TotalsilvercoinCount, 0);
}

// A timeline without the holders a step fills skips the step and says so once.
TEST_F(PuzzlesTest, AMissingHolderIsSkippedAndSaidOnce) {
  level1::Rgamecontainer1& l = play({{"puzzle81", 1}}, "main1", false);
  rt::log::Capture log;
  l.gameMc->gotoAndStop(std::string("zoom58"));
  l.gameMc->gotoAndStop(std::string("cong"));
  l.gameMc->gotoAndStop(std::string("main1"));
  l.gameMc->gotoAndStop(std::string("zoom58"));
  EXPECT_EQ(log.count(rt::log::Level::Warn, "puzzlecompleted"), 1) << log.text();
  EXPECT_EQ(log.count(rt::log::Level::Warn, "congUI"), 1) << log.text();
}

// The replay goes back to "start" with an empty state and leaves the shell's
// records as they were.
TEST_F(PuzzlesTest, PlayAgainRestartsAtStartAndReportsNothing) {
  level1::Rgamecontainer1& l = play({{"puzzle24", 1}, {"timeCount", 300}});
  g_->starCount = 7;
  g_->timeValue = 11;
  const double coins = g_->TotalHintCount;
  rt::Event press(rt::events::press);
  l.playagnfn(press);
  EXPECT_EQ(l.puzzle24, 0);
  EXPECT_EQ(l.timeCount, 0);
  EXPECT_EQ(g_->starCount, 7);
  EXPECT_EQ(g_->timeValue, 11);
  EXPECT_DOUBLE_EQ(g_->TotalHintCount, coins);
  EXPECT_FALSE(l.sharedobj->data->has("puzzle24"));
  EXPECT_EQ(l.gameMc->currentLabel(), "start");
}

// The level-complete clip, started, plays on to "cong"; stopped, it leads
// there 15 ms later.
TEST_F(PuzzlesTest, TheLevelCompleteClipLeadsToCong) {
  level1::Rgamecontainer1& started = play({}, "main1");
  ASSERT_TRUE(started.level_comps);
  started.startlevel_comps();
  EXPECT_GE(started.level_comps->currentFrame(), 2);
  advance(1000);
  EXPECT_EQ(started.gameMc->currentLabel(), "cong");
  level1::Rgamecontainer1& l = play({}, "main1");
  l.stoplevel_comps();
  advance(10);
  EXPECT_EQ(l.gameMc->currentLabel(), "main1");
  advance(10);
  EXPECT_EQ(l.gameMc->currentLabel(), "cong");
}

// The grade and score against the reference time.
TEST(CompletionGrade, GradeAndScoreByPlayTime) {
  struct Case {
    double t, stars, score;
  };
  for (const Case& k : {Case{0, 5, 4600}, Case{600, 5, 4000}, Case{601, 4, 3999}, Case{900, 4, 3700},
                        Case{901, 3, 3699}, Case{1200, 3, 3400}, Case{1201, 0, 3399}, Case{5000, 0, -400}}) {
    SCOPED_TRACE(k.t);
    const level::CompletionGrade g = level::completionGrade(k.t, 600);
    EXPECT_EQ(g.stars, k.stars);
    EXPECT_EQ(g.score, k.score);
  }
}

}  // namespace
