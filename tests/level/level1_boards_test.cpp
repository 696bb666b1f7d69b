// Level 1's close-ups with boards, on the packaged level movie: panel 6's
// ten-dial lock, panel 15's tile swap and panel 24's lamp board, played by
// presses through the headless driver on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <array>
#include <string>
#include <vector>

#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/container.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "support/level_run.h"
#include "tests/support/level1_boards.h"

namespace {

namespace boards = test_support::boards;

class BoardsTest : public test_support::LevelRunTest {
 protected:
  level1::Rgamecontainer1& play(const char* room, std::initializer_list<std::pair<const char*, std::int32_t>> counters) {
    return playFixture("DE_1", boards::level1Movie(*driver_), savedGame(room, counters), keySheet({}));
  }
  void advance(int ms) { ask(*driver_, "advance " + std::to_string(ms)); }
  // The close-up K opened from its room, its zoom-in over.
  void open(int k) {
    boards::openCloseUp(c(), k);
    advance(600);
  }
  void closeCloseUp() {
    press("panell.but");
    advance(600);
  }
  // A press through the driver that the level may refuse (input off).
  bool tryPress(const std::string& path) {
    return json::parse(driver_->execute("press MC1.#0.gamecontainer.gameMc." + path))["ok"].get<bool>();
  }
  bool tryClick(const std::string& path) {
    const json answer = json::parse(driver_->execute("click MC1.#0.gamecontainer.gameMc." + path));
    if (!answer["ok"].get<bool>()) std::cerr << "click " << path << ": " << answer.dump() << "\n";
    return answer["ok"].get<bool>();
  }
  int frame(const std::string& path) {
    auto clip = at<rt::MovieClip>(path);
    return clip ? clip->currentFrame() : -1;
  }
  std::int32_t saved(const char* key) { return c().sharedobj->data->get(key).toInt(); }
  bool filtered(const std::string& path) { return !at(path)->filters().empty(); }
  bool soundSince(std::size_t mark, const std::string& name) {
    const auto names = soundsSince(mark);
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  // ---- panel 6 ----
  std::string dial(int i) { return boards::stepPath(6) + ".n" + std::to_string(i); }
  std::array<int, 10> dials() {
    std::array<int, 10> frames{};
    for (int i = 1; i <= 10; ++i) frames[static_cast<std::size_t>(i - 1)] = frame(dial(i));
    return frames;
  }
  void tapDial(int i) {
    press(dial(i));
    advance(25);
  }
  // Taps each dial on until it shows its frame.
  void turnDialsTo(const std::array<int, 10>& wanted) {
    for (int i = 1; i <= 10; ++i)
      for (int turn = 0; turn < boards::kDialFrames && frame(dial(i)) != wanted[static_cast<std::size_t>(i - 1)]; ++turn)
        tapDial(i);
    ASSERT_EQ(dials(), wanted);
  }

  // ---- panel 15 ----
  std::string tile(int n) { return boards::stepPath(15) + ".puz15.a" + std::to_string(n); }
  std::vector<int> middleRow() { return {frame(tile(5)), frame(tile(6)), frame(tile(7)), frame(tile(8))}; }
  // One swap by two presses, played to the end of its goal test.
  void swapTiles(int a, int b) {
    press(tile(a));
    press(tile(b));
    advance(500);
  }

  // ---- panel 24 ----
  std::string cell(int n) { return boards::stepPath(24) + ".puz24.a" + std::to_string(n); }
  std::string lamp(int n) { return boards::stepPath(24) + ".puz24.z" + std::to_string(n); }
  void clickCells(const std::vector<int>& cells) {
    for (int n : cells) {
      ASSERT_TRUE(tryClick(cell(n))) << "cell " << n;
      advance(600);
    }
  }
};

// ---- the dial lock ----

// The start is no solution: the handle refuses it silently and changes nothing.
TEST_F(BoardsTest, TheLocksStartIsRefusedSilently) {
  level1::Rgamecontainer1& l = play("main1", {{"puzzle6", 1}, {"puzzle6a", 1}, {"puzzle6b", 1}});
  open(6);
  ASSERT_EQ(frame(boards::stepPath(6)), *at<rt::MovieClip>(boards::stepPath(6))->frameOfLabel("a2"));
  EXPECT_EQ(dials(), boards::kDialsStart);
  EXPECT_FALSE(l.dialsRight());
  const auto mark = soundMark();
  press(boards::stepPath(6) + ".lock1");
  advance(400);
  EXPECT_EQ(soundsSince(mark), std::vector<std::string>{}) << "no sound";
  EXPECT_EQ(frame(boards::stepPath(6) + ".lock1"), 1);
  EXPECT_EQ(dials(), boards::kDialsStart);
  EXPECT_EQ(l.puzzle6, 1);
  EXPECT_TRUE(l.gameMc->mouseChildren()) << "input stays on";
}

// A tap glows the dial with input off; 25 ms later the dial is one frame on
// (its last frame wraps to the first), the glow gone and input back.
TEST_F(BoardsTest, ATapTurnsTheDialAfter25Ms) {
  level1::Rgamecontainer1& l = play("main1", {{"puzzle6", 1}});
  open(6);
  struct Case {
    int dial, before, after;
  };
  for (const Case& k : {Case{1, 1, 2}, Case{8, 4, 1}, Case{7, 3, 4}}) {
    SCOPED_TRACE(k.dial);
    ASSERT_EQ(frame(dial(k.dial)), k.before);
    const auto mark = soundMark();
    press(dial(k.dial));
    EXPECT_TRUE(soundSince(mark, "btnclick_1"));
    EXPECT_TRUE(filtered(dial(k.dial)));
    EXPECT_FALSE(l.gameMc->mouseChildren());
    EXPECT_FALSE(tryPress(dial(2))) << "no second tap during the glow";
    advance(24);
    EXPECT_EQ(frame(dial(k.dial)), k.before);
    advance(1);
    EXPECT_EQ(frame(dial(k.dial)), k.after);
    EXPECT_FALSE(filtered(dial(k.dial)));
    EXPECT_TRUE(l.gameMc->mouseChildren());
  }
}

// Dials 1, 6 and 10 open the lock at frame 2 and at frame 4; a near miss
// (dial 2 one frame short) does not.
TEST_F(BoardsTest, DialsOneSixAndTenTakeTwoOrFour) {
  struct Case {
    int dial, frame;
    bool opens;
  };
  for (const Case& k : {Case{1, 2, true}, Case{1, 4, true}, Case{6, 2, true}, Case{6, 4, true}, Case{10, 2, true},
                        Case{10, 4, true}, Case{1, 3, false}, Case{2, 3, false}}) {
    SCOPED_TRACE(std::to_string(k.dial) + " at " + std::to_string(k.frame));
    level1::Rgamecontainer1& l = play("main1", {{"puzzle6", 1}});
    open(6);
    std::array<int, 10> wanted = boards::kDialsSolved;
    wanted[static_cast<std::size_t>(k.dial - 1)] = k.frame;
    turnDialsTo(wanted);
    EXPECT_EQ(l.dialsRight(), k.opens);
    EXPECT_EQ(l.puzzleReadyForHint(level::HintTest::DialsRight), k.opens) << "the hint script's test";
    press(boards::stepPath(6) + ".lock1");
    EXPECT_EQ(frame(boards::stepPath(6) + ".lock1"), k.opens ? 2 : 1);
    advance(400);
    EXPECT_EQ(saved("puzzle6"), k.opens ? 2 : 1);
  }
}

// The right arrangement: "complete", the handle open and input off; 350 ms
// later puzzle6 2 (saved), the help gone, the card hidden, and the step clip
// plays on to "a3", which moves to panel 7 with "lightglow".
TEST_F(BoardsTest, TheOpenedLockLeadsToPanelSeven) {
  level1::Rgamecontainer1& l = play("main1", {{"puzzle6", 1}, {"slide1", 1}});
  open(6);
  EXPECT_TRUE(at("panell.n6.slide1")->visible()) << "the read card's copy";
  ASSERT_TRUE(l.solveUI1 && l.hintUI);
  EXPECT_EQ(l.solveUI1->parent(), at("panell.n6.solveUI2").get());
  EXPECT_EQ(l.hintUI->parent(), at("panell.n6.hintUI2").get());
  turnDialsTo(boards::kDialsSolved);
  at("mcHintContainer")->setVisible(true);
  const auto mark = soundMark();
  press(boards::stepPath(6) + ".lock1");
  EXPECT_TRUE(soundSince(mark, "complete_1"));
  EXPECT_FALSE(l.gameMc->mouseChildren());
  advance(349);
  EXPECT_EQ(l.puzzle6, 1);
  advance(1);
  EXPECT_EQ(saved("puzzle6"), 2);
  EXPECT_FALSE(at("mcHintContainer")->visible());
  EXPECT_FALSE(at("panell.n6.slide1")->visible());
  EXPECT_FALSE(at("panell.n6.solveUI2")->visible());
  EXPECT_NE(l.hintUI->parent(), at("panell.n6.hintUI2").get());
  advance(500);
  EXPECT_EQ(at<rt::MovieClip>("panell")->currentLabel(), "a7");
  EXPECT_EQ(l.str, "7");
  EXPECT_TRUE(soundSince(mark, "lightglow_1"));
}

// Reopening the panel and the solve bar's restart bring the start back.
TEST_F(BoardsTest, ReopeningOrRestartingTheLockStartsItAgain) {
  play("main1", {{"puzzle6", 1}});
  open(6);
  tapDial(1);
  tapDial(9);
  ASSERT_NE(dials(), boards::kDialsStart);
  closeCloseUp();
  open(6);
  EXPECT_EQ(dials(), boards::kDialsStart);
  tapDial(4);
  press("panell.n6.solveUI2.#0.n3");
  EXPECT_EQ(dials(), boards::kDialsStart);
}

// Step "a1": the sockets show what is in, the missing one waits with its spark.
TEST_F(BoardsTest, TheSocketsShowTheirItems) {
  level1::Rgamecontainer1& l = play("main1", {{"puzzle6a", 1}});
  open(6);
  const std::string step = boards::stepPath(6);
  EXPECT_EQ(at<rt::MovieClip>(step)->currentLabel(), "a1");
  EXPECT_EQ(frame(step + ".i1"), 2);
  EXPECT_EQ(frame(step + ".i2"), 1);
  EXPECT_EQ(l.spark2->parent(), at(step + ".spark2").get());
  EXPECT_NE(l.spark1->parent(), at(step + ".spark1").get());
  EXPECT_TRUE(at(step + ".objtext")->hasEventListener(rt::events::press));
}

// ---- the tile swap ----

// The seven swaps solve the board; the solution by play adds no progress
// step, and 350 ms after "complete" panel 15 plays on to its items.
TEST_F(BoardsTest, TheGivenSwapsSolveTheTilesWithoutAProgressStep) {
  level1::Rgamecontainer1& l = play("main2", {{"puzzle14", 1}});
  open(15);
  EXPECT_FALSE(at(boards::stepPath(15) + ".objtext")->visible());
  EXPECT_EQ(middleRow(), (std::vector<int>{10, 6, 11, 8}));
  const std::int32_t steps = l.procount;
  const auto mark = soundMark();
  for (auto [a, b] : boards::kTileSwaps) swapTiles(a, b);
  EXPECT_EQ(middleRow(), (std::vector<int>{2, 5, 4, 7}));
  EXPECT_TRUE(soundSince(mark, "complete_1"));
  EXPECT_FALSE(l.gameMc->mouseChildren());
  advance(400);
  EXPECT_EQ(saved("puzzle15"), 1);
  EXPECT_FALSE(at("panell.n15.solveUI2")->visible());
  advance(500);
  EXPECT_EQ(at<rt::MovieClip>(boards::stepPath(15))->currentLabel(), "a2");
  EXPECT_TRUE(l.gameMc->mouseChildren());
  EXPECT_EQ(l.procount, steps) << "no progress step by play";
}

// A skip solves it with one progress step and plays on to the same step.
TEST_F(BoardsTest, ASkipOfTheTilesAddsOneProgressStep) {
  level1::Rgamecontainer1& l = play("main2", {{"puzzle14", 1}});
  open(15);
  const std::int32_t steps = l.procount;
  l.funskip1Puzzle(true);
  advance(500);
  EXPECT_EQ(saved("puzzle15"), 1);
  EXPECT_GT(l.procount, steps);
  EXPECT_EQ(at<rt::MovieClip>(boards::stepPath(15))->currentLabel(), "a2");
}

// A second press on the same tile or on one that is no orthogonal
// neighbour clears both highlights and swaps nothing; the same tile twice
// plays no cue the second time.
TEST_F(BoardsTest, ASecondPressOffTheNeighboursChoosesNothing) {
  struct Case {
    int first, second;
  };
  for (const Case& k : {Case{1, 6}, Case{6, 6}, Case{4, 7}, Case{5, 12}}) {
    SCOPED_TRACE(std::to_string(k.first) + "-" + std::to_string(k.second));
    level1::Rgamecontainer1& l = play("main2", {{"puzzle14", 1}});
    open(15);
    const std::vector<int> before = middleRow();
    const int firstPicture = frame(tile(k.first));
    press(tile(k.first));
    EXPECT_TRUE(filtered(tile(k.first)));
    const auto mark = soundMark();
    press(tile(k.second));
    EXPECT_FALSE(filtered(tile(k.first)));
    EXPECT_FALSE(filtered(tile(k.second)));
    EXPECT_FALSE(soundSince(mark, "btnclick_1"));
    EXPECT_TRUE(l.gameMc->mouseChildren());
    advance(500);
    EXPECT_EQ(middleRow(), before);
    EXPECT_EQ(frame(tile(k.first)), firstPicture);
    // The next press chooses a new first tile.
    press(tile(2));
    EXPECT_TRUE(l.puz15_A);
    EXPECT_EQ(l.puz15_mc15, at<rt::MovieClip>(tile(2)));
  }
}

// A swap keeps input off until its goal test has run (150 ms after both
// tiles are home again), and turns it on when the goal is not met.
TEST_F(BoardsTest, NoSwapStartsBeforeTheGoalTestHasRun) {
  level1::Rgamecontainer1& l = play("main2", {{"puzzle14", 1}});
  open(15);
  press(tile(2));
  press(tile(6));
  advance(150 + 170);
  EXPECT_EQ(frame(tile(6)), 7) << "the pictures are exchanged";
  EXPECT_DOUBLE_EQ(at(tile(6))->x(), l.puz15Home[6].x);
  EXPECT_FALSE(tryPress(tile(1))) << "input is off until the goal test";
  advance(160);
  EXPECT_TRUE(l.gameMc->mouseChildren()) << "the goal is not met: input on";
  EXPECT_TRUE(tryPress(tile(1)));
}

// Reopening or restarting the board shows the start pictures again.
TEST_F(BoardsTest, ReopeningTheTilesShowsTheStart) {
  play("main2", {{"puzzle14", 1}});
  open(15);
  swapTiles(6, 7);
  ASSERT_NE(middleRow(), (std::vector<int>{10, 6, 11, 8}));
  closeCloseUp();
  open(15);
  EXPECT_EQ(middleRow(), (std::vector<int>{10, 6, 11, 8}));
  swapTiles(6, 7);
  press("panell.n15.solveUI2.#0.n3");
  EXPECT_EQ(middleRow(), (std::vector<int>{10, 6, 11, 8}));
}

// Before panel 14 was viewed the need spot lies over the board and neither
// the solve bar nor the hint button is placed.
TEST_F(BoardsTest, TheTilesWaitForPanelFourteen) {
  level1::Rgamecontainer1& l = play("main2", {});
  open(15);
  EXPECT_TRUE(at(boards::stepPath(15) + ".objtext")->visible());
  EXPECT_NE(l.solveUI1->parent(), at("panell.n15.solveUI2").get());
  EXPECT_FALSE(tryPress(tile(6))) << "the need spot takes the press";
  EXPECT_TRUE(tryPress(boards::stepPath(15) + ".objtext"));
}

// Step "a2": items 12 and 13 and the tray piece, which flies into the bag;
// as the last of the six pieces it fills the tray.
TEST_F(BoardsTest, PanelFifteensCompartmentGivesItsTrayPiece) {
  level1::Rgamecontainer1& l = play("main2", {{"puzzle15", 1},
                                              {"puzzle15a", 1},
                                              {"puzzle51", 1},
                                              {"puzzle11b", 1},
                                              {"puzzle11c", 1},
                                              {"puzzle16b", 1},
                                              {"puzzle22a", 1}});
  open(15);
  const std::string step = boards::stepPath(15);
  ASSERT_EQ(at<rt::MovieClip>(step)->currentLabel(), "a2");
  EXPECT_TRUE(at(step + ".obj12")->visible());
  EXPECT_FALSE(at(step + ".obj13")->visible()) << "taken before";
  press(step + ".obj5");
  EXPECT_FALSE(l.gameMc->mouseChildren());
  advance(850);
  EXPECT_EQ(l.puzzle15b, 0) << "still flying";
  advance(100);
  EXPECT_EQ(saved("puzzle15b"), 1);
  EXPECT_EQ(saved("HidPuzvar1"), 1);
  EXPECT_FALSE(at(step + ".obj5")->visible());
  EXPECT_TRUE(l.gameMc->mouseChildren());
  closeCloseUp();
  open(15);
  EXPECT_FALSE(at(step + ".obj5")->visible()) << "stays in the bag";
}

// ---- the lamp board ----

// The first clicks lay goal A and light z1 with its 240 ms glow, the next
// ones goal B and z2, which solves the board 300 ms after "complete".
TEST_F(BoardsTest, TheClicksLightBothLampsAndSolveTheBoard) {
  level1::Rgamecontainer1& l = play("main3", {{"ipuzzle6", 1}});
  open(24);
  EXPECT_EQ(frame(lamp(1)), 1);
  EXPECT_EQ(frame(lamp(2)), 1);
  const auto mark = soundMark();
  clickCells({boards::kLampClicksA.begin(), boards::kLampClicksA.end() - 1});
  ASSERT_TRUE(tryClick(cell(boards::kLampClicksA.back())));
  advance(600);
  EXPECT_EQ(frame(lamp(1)), 2);
  EXPECT_EQ(saved("puzzle24a"), 1);
  EXPECT_TRUE(soundSince(mark, "lightglow_1"));
  EXPECT_TRUE(filtered(cell(5)));
  EXPECT_FALSE(l.gameMc->mouseChildren()) << "input off while the lamp glows";
  advance(240);
  EXPECT_FALSE(filtered(cell(5)));
  EXPECT_TRUE(l.gameMc->mouseChildren());
  EXPECT_EQ(frame(lamp(2)), 1);
  clickCells(boards::kLampClicksB);
  EXPECT_EQ(frame(lamp(2)), 2);
  EXPECT_EQ(saved("puzzle24b"), 1);
  advance(240);
  EXPECT_TRUE(soundSince(mark, "complete_1"));
  EXPECT_FALSE(l.gameMc->mouseChildren());
  EXPECT_EQ(l.puzzle24, 0);
  advance(300);
  EXPECT_EQ(saved("puzzle24"), 1);
  advance(500);
  EXPECT_EQ(at<rt::MovieClip>(boards::stepPath(24))->currentLabel(), "a2");
}

// A click beside no empty place (a diagonal one, or the empty place itself)
// moves nothing; a move leaves both cells at home, the clicked one empty.
TEST_F(BoardsTest, OnlyACellBesideTheEmptyPlaceSlides) {
  level1::Rgamecontainer1& l = play("main3", {{"ipuzzle6", 1}});
  open(24);
  for (int n : {2, 5, 7}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(tryClick(cell(n)));
    EXPECT_TRUE(l.gameMc->mouseChildren());
    advance(600);
    EXPECT_EQ(frame(cell(2)), 3) << "the empty place stays";
  }
  ASSERT_TRUE(tryClick(cell(3)));
  EXPECT_FALSE(l.gameMc->mouseChildren());
  advance(600);
  EXPECT_EQ(frame(cell(3)), 3);
  EXPECT_EQ(frame(cell(2)), 2);
  EXPECT_DOUBLE_EQ(at(cell(3))->x(), l.z21Cells[3].x);
  EXPECT_DOUBLE_EQ(at(cell(2))->x(), l.z21Cells[2].x);
}

// Closed after lamp z1 and opened again: the start layout, both lamps off
// and goal A to lay again (its saved value stays).
TEST_F(BoardsTest, ClosingAfterTheFirstLampPutsBothOut) {
  level1::Rgamecontainer1& l = play("main3", {{"ipuzzle6", 1}});
  open(24);
  clickCells(boards::kLampClicksA);
  advance(300);
  ASSERT_EQ(frame(lamp(1)), 2);
  closeCloseUp();
  open(24);
  EXPECT_EQ(frame(lamp(1)), 1);
  EXPECT_EQ(frame(lamp(2)), 1);
  EXPECT_EQ(frame(cell(2)), 3);
  EXPECT_EQ(l.puzzle24a, 0);
  EXPECT_EQ(saved("puzzle24a"), 1);
  clickCells(boards::kLampClicksB);
  EXPECT_EQ(frame(lamp(2)), 1) << "goal B from the start layout is not laid";
  EXPECT_EQ(l.puzzle24, 0);
}

// Step "a2" takes item 9 away and offers item 21.
TEST_F(BoardsTest, PanelTwentyFoursDrawerTakesItemNine) {
  level1::Rgamecontainer1& l = play("main3", {{"puzzle24", 1}});
  l.visibletrue(9);
  ASSERT_GT(l.invdis(9), 0);
  open(24);
  EXPECT_EQ(l.invdis(9), 0);
  EXPECT_TRUE(at(boards::stepPath(24) + ".obj21")->visible());
}

// ---- through the game, on saved games ----

class BoardsFlowTest : public test_support::LevelRunTest {
 protected:
  level1::Rgamecontainer1* resume(const rt::ObjectRef& game) {
    writeStartRecord(game);
    startRun(options());
    return playLevel1ToARoom();
  }
  void advance(int ms) { ask(*driver_, "advance " + std::to_string(ms)); }
  void pressPart(const std::string& path) { ask(*driver_, "press MC1.#0.gamecontainer.gameMc." + path); }
  static int frameOf(level1::Rgamecontainer1& l, const std::string& path) {
    auto clip = rt::pathAs<rt::MovieClip>(l.gameMc, path);
    return clip ? clip->currentFrame() : -1;
  }
};

// Room 1 with both sockets filled: the lock opened by taps leads to panel 7.
TEST_F(BoardsFlowTest, TheLockOpenedByTapsLeadsToPanelSeven) {
  level1::Rgamecontainer1* l = resume(savedGame("main1", {{"puzzle6", 1}, {"puzzle6a", 1}, {"puzzle6b", 1}}));
  ASSERT_TRUE(l);
  boards::openCloseUp(*l, 6);
  advance(600);
  for (int i = 1; i <= 10; ++i) {
    const std::string d = boards::stepPath(6) + ".n" + std::to_string(i);
    for (int turn = 0; turn < boards::kDialFrames && frameOf(*l, d) != boards::kDialsSolved[static_cast<std::size_t>(i - 1)];
         ++turn) {
      pressPart(d);
      advance(25);
    }
  }
  pressPart(boards::stepPath(6) + ".lock1");
  advance(1000);
  EXPECT_EQ(l->puzzle6, 2);
  EXPECT_EQ(rt::pathAs<rt::MovieClip>(l->gameMc, "panell")->currentLabel(), "a7");
  EXPECT_TRUE(l->gameMc->mouseChildren());
}

// Room 2 after panel 14: the tiles solved by presses, no progress step.
TEST_F(BoardsFlowTest, TheTilesSolvedByPressesAddNoProgressStep) {
  level1::Rgamecontainer1* l = resume(savedGame("main2", {{"puzzle14", 1}, {"procount", 20}}));
  ASSERT_TRUE(l);
  boards::openCloseUp(*l, 15);
  advance(600);
  for (auto [a, b] : boards::kTileSwaps) {
    pressPart(boards::stepPath(15) + ".puz15.a" + std::to_string(a));
    pressPart(boards::stepPath(15) + ".puz15.a" + std::to_string(b));
    advance(500);
  }
  advance(1000);
  EXPECT_EQ(l->puzzle15, 1);
  EXPECT_EQ(l->procount, 20);
  EXPECT_EQ(rt::pathAs<rt::MovieClip>(l->gameMc, boards::stepPath(15))->currentLabel(), "a2");
}

}  // namespace
