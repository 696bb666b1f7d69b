// Level 1's item windows with puzzles, resumed from saved games through the
// headless driver: where iner3, iner4 and iner5 come to rest, iner3's pumps,
// iner4's trial with the hidden-box tray, iner5's figure and keypads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/hints/hint_script.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "support/level1_windows.h"

namespace {

using Counters = std::initializer_list<std::pair<const char*, std::int32_t>>;

class Level1WindowPuzzlesTest : public test_support::Level1WindowTest {
 protected:
  bool shown(const std::string& path) {
    auto o = inWindow(path);
    return o && o->visible();
  }
  int frameOf(const std::string& path) {
    auto c = inWindow<rt::MovieClip>(path);
    return c ? c->currentFrame() : -1;
  }
  std::string display() {
    auto t = inWindow<rt::TextField>("txt");
    return t ? t->text() : "<none>";
  }
  // Keys pressed on the open keypad, each echoed before the next.
  void type(const std::string& digits) {
    for (char d : digits) {
      pressInWindow("r" + std::to_string(d == '0' ? 10 : d - '0'));
      advance(300);
    }
  }
  // The tray slid in over the open window.
  void trayIn() {
    on("press", "gamebtn.#0.bag");
    advance(1600);
  }
  void dropPiece(int k) {
    json answer = ask(*driver_, std::string("drag ") + kLevelPath + "hiddenbox.i" + std::to_string(k) + " " +
                                    kLevelPath + "panell.mc.h3");
    ASSERT_TRUE(answer["ok"]) << answer.dump();
  }
  static constexpr Counters kTrayReady = {{"HidPuzvar1", 1}};
};

// ---- where the windows rest ----

TEST_F(Level1WindowPuzzlesTest, EachWindowRestsAtItsFirstUnfinishedStep) {
  struct Case {
    const char* name;
    Counters counters;
    std::vector<std::int32_t> items;
    const char* label;
    const char* waiting;  // the part shown that the step waits on
  };
  const Case cases[] = {
      {"iner3 waits for item 27", {}, {23}, "a1", "objtext"},
      {"iner3's pumps behind iner5's code", {{"ipuzzle3", 1}}, {23}, "a2", "objtext"},
      {"iner3 offers item 24", {{"ipuzzle3", 2}, {"ipuzzle5", 5}}, {23}, "a3", "obj24"},
      {"iner4's trial", {}, {24}, "a1", "h1"},
      {"iner4 offers item 25", {{"ipuzzle4", 1}}, {24}, "a2", "obj25"},
      {"iner5's figure", {{"ipuzzle7", 1}}, {13}, "a1", "puz1"},
      {"iner5 at 3 waits on the knob", {{"ipuzzle5", 3}}, {13, 8}, "a4", "n1"},
      {"iner5 at 5 rests", {{"ipuzzle5", 5}}, {13}, "a6", "txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(resume("main1", c.counters, c.items));
    openSlot(1);
    EXPECT_EQ(windowLabel(), c.label);
    EXPECT_TRUE(shown(c.waiting));
  }
  // iner5 at 3: item 8 left the strip at "a4"; the knob's press moves it on.
  ASSERT_TRUE(resume("main1", {{"ipuzzle5", 3}}, {13, 8}));
  openSlot(1);
  EXPECT_FALSE(holds(8));
  pressInWindow("n1");
  EXPECT_EQ(saved("ipuzzle5"), 4);
  advance(500);
  EXPECT_EQ(windowLabel(), "a5");
  // iner5 at 5: no card, no keypad wired.
  ASSERT_TRUE(resume("main1", {{"ipuzzle5", 5}, {"slide7", 1}}, {13}));
  openSlot(1);
  EXPECT_FALSE(shown("slide7"));
  EXPECT_FALSE(inWindow("r1")->hasEventListener(rt::events::press));
}

// Item 13 stays in the strip at iner3's "a3" until iner5 is done with it:
// the medium presets put iner3 past its pumps while iner5 still needs it.
TEST_F(Level1WindowPuzzlesTest, Iner3KeepsItem13UntilIner5IsDone) {
  ASSERT_TRUE(resume("main1", {{"ipuzzle3", 2}, {"ipuzzle5", 4}}, {23, 13}));
  openSlot(1);
  EXPECT_EQ(windowLabel(), "a3");
  EXPECT_TRUE(holds(13));
  ASSERT_TRUE(resume("main1", {{"ipuzzle3", 2}, {"ipuzzle5", 5}}, {23, 13}));
  openSlot(1);
  EXPECT_FALSE(holds(13));
}

// ---- iner3's pumps ----

class PumpsTest : public Level1WindowPuzzlesTest {
 protected:
  void SetUp() override {
    Level1WindowPuzzlesTest::SetUp();
    ASSERT_TRUE(resume("main1", {{"ipuzzle3", 1}, {"ipuzzle5", 5}}, {23}));
    openSlot(1);
    ASSERT_EQ(windowLabel(), "a2");
  }
  void pump(int balloon, int strokes) {
    clickInWindow("puz30.a" + std::to_string(balloon));
    advance(250);
    for (int s = 0; s < strokes; ++s) {
      clickInWindow("puz30.b1");
      advance(200);
    }
  }
};

TEST_F(PumpsTest, FillingFourThreeTwoOneSolvesItAfter250Ms) {
  EXPECT_FALSE(shown("objtext"));
  EXPECT_EQ(level().hintUI->parent(), inWindow("hintUI2").get());
  pump(4, 4);
  EXPECT_EQ(inWindow<rt::MovieClip>("puz30.n4")->currentLabel(), "a5");
  pump(3, 3);
  EXPECT_TRUE(shown("puz30.p4"));
  EXPECT_FALSE(shown("puz30.a4"));
  pump(2, 2);
  screenshot("pumps");
  clickInWindow("puz30.a1");
  advance(250);
  clickInWindow("puz30.b1");
  advance(200);
  EXPECT_EQ(saved("ipuzzle3"), 1);
  advance(100);
  EXPECT_EQ(saved("ipuzzle3"), 2);
  EXPECT_NE(level().hintUI->parent(), inWindow("hintUI2").get());
  advance(1000);
  EXPECT_EQ(windowLabel(), "a3");
  EXPECT_TRUE(shown("obj24"));
}

TEST_F(PumpsTest, ASecondStrokeOfBalloonOneBurstsThemAll) {
  pump(2, 2);
  pump(1, 1);
  clickInWindow("puz30.b1");
  EXPECT_EQ(inWindow<rt::MovieClip>("puz30.n1")->currentLabel(), "a3");
  advance(200);
  EXPECT_EQ(level().d + level().d1 + level().d2 + level().d3, 0);
  EXPECT_TRUE(shown("puz30.m1"));
  for (int k = 1; k <= 4; ++k) {
    EXPECT_FALSE(shown("puz30.n" + std::to_string(k)));
    EXPECT_TRUE(shown("puz30.a" + std::to_string(k)));
  }
  // The pump waits for a choice again.
  clickInWindow("puz30.b1");
  EXPECT_EQ(level().d, 0);
  advance(1000);
  EXPECT_EQ(saved("ipuzzle3"), 1);
}

// ---- iner5's figure ----

class FigureTest : public Level1WindowPuzzlesTest {
 protected:
  void SetUp() override {
    Level1WindowPuzzlesTest::SetUp();
    ASSERT_TRUE(resume("main1", {{"ipuzzle7", 1}}, {13}));
    openSlot(1);
    ASSERT_EQ(windowLabel(), "a1");
  }
  void stroke(const std::vector<int>& dots) {
    for (int n : dots) {
      pressInWindow("puz1.q" + std::to_string(n));
      advance(60);
    }
  }
};

TEST_F(FigureTest, TheStrokeThroughEightToFiveSolvesIt) {
  stroke({2, 3, 6, 9, 8, 5, 4, 1});
  screenshot("figure");
  EXPECT_TRUE(shown("puz1.s1"));
  for (int line : {2, 11, 12, 6, 10, 3, 7}) EXPECT_EQ(frameOf("puz1.a" + std::to_string(line)), 1) << line;
  EXPECT_EQ(level().ipuzzle5, 0);
  advance(250);
  EXPECT_EQ(saved("ipuzzle5"), 1);
  advance(500);
  EXPECT_EQ(windowLabel(), "a2");
}

TEST_F(FigureTest, TheReverseNeverShowsTheMarkerAndWipes) {
  stroke({1, 4, 5, 8, 9, 6, 3, 2});
  EXPECT_FALSE(shown("puz1.s1"));
  advance(500);
  EXPECT_EQ(level().ipuzzle5, 0);
  // Back along a drawn line wipes; so does a dot that is no neighbour.
  stroke({5, 8, 5});
  EXPECT_EQ(frameOf("puz1.a10"), 2);
  EXPECT_FALSE(shown("puz1.s1"));
  stroke({9, 7});
  for (int line = 1; line <= 20; ++line) EXPECT_EQ(frameOf("puz1.a" + std::to_string(line)), 2);
  // The press after a wipe begins a new stroke and draws nothing.
  stroke({6, 8});
  EXPECT_EQ(frameOf("puz1.a20"), 1);
}

// ---- iner5's keypads ----

TEST_F(Level1WindowPuzzlesTest, TheSixDigitCodeMovesTheWindowOnAtOnce) {
  ASSERT_TRUE(resume("main1", {{"ipuzzle5", 2}, {"ipuzzle7", 2}}, {13, 8}));
  openSlot(1);
  ASSERT_EQ(windowLabel(), "a3");
  // Nothing typed: enter and clear both give message 11.
  pressInWindow("etr");
  EXPECT_TRUE(part("Mtxt")->visible());
  EXPECT_EQ(part<rt::MovieClip>("Mtxt")->currentFrame(), 11);
  advance(300);
  // A seventh key wipes the entry.
  type("7381424");
  EXPECT_EQ(display(), "");
  EXPECT_EQ(level().count25, 0);
  // Five digits and enter: wiped 245 ms later.
  type("73814");
  screenshot("keypad_six");
  EXPECT_EQ(display(), "73814");
  pressInWindow("etr");
  advance(200);
  EXPECT_EQ(display(), "73814");
  advance(50);
  EXPECT_EQ(display(), "");
  // The code, the hint pointing at enter, and enter.
  type("738142");
  EXPECT_TRUE(level().puzzleReadyForHint(level::HintTest::Keypad25Right));
  pressInWindow("etr");
  EXPECT_EQ(saved("ipuzzle5"), 3);
  EXPECT_FALSE(level().puzzleReadyForHint(level::HintTest::Keypad25Right));
  advance(500);
  EXPECT_EQ(windowLabel(), "a4");
  EXPECT_FALSE(holds(8));
}

TEST_F(Level1WindowPuzzlesTest, TheFourDigitCodeRestsTheWindowAtA6) {
  ASSERT_TRUE(resume("main1", {{"ipuzzle5", 4}}, {13}));
  openSlot(1);
  ASSERT_EQ(windowLabel(), "a5");
  // The plate's back shows the code, then the keypad again.
  pressInWindow("t1");
  advance(100);
  EXPECT_EQ(windowLabel(), "p1");
  screenshot("plate_back");
  advance(3000);
  EXPECT_EQ(windowLabel(), "a5");
  type("50961");
  EXPECT_EQ(display(), "");
  pressInWindow("clr");
  EXPECT_EQ(part<rt::MovieClip>("Mtxt")->currentFrame(), 11);
  type("5096");
  EXPECT_TRUE(level().puzzleReadyForHint(level::HintTest::Keypad26Right));
  pressInWindow("etr");
  EXPECT_EQ(saved("ipuzzle5"), 5);
  advance(500);
  EXPECT_EQ(windowLabel(), "a6");
  EXPECT_EQ(display(), "5096");
}

// ---- iner4's trial and the tray ----

TEST_F(Level1WindowPuzzlesTest, TheRightPieceFirstShowsNoFailure) {
  ASSERT_TRUE(resume("main1", kTrayReady, {24}));
  openSlot(1);
  EXPECT_TRUE(part("handmc")->visible());
  trayIn();
  screenshot("tray_instruction");
  EXPECT_EQ(part("hiddenbox")->x(), 810);
  EXPECT_EQ(part<rt::MovieClip>("failpanel")->currentFrame(), 1);
  EXPECT_TRUE(part("failpanel")->visible());
  on("press", "failpanel.spclosebtn");
  dropPiece(1);
  EXPECT_EQ(saved("puzzle71"), 1);
  advance(2500);
  EXPECT_EQ(saved("ipuzzle4"), 1);
  EXPECT_EQ(level().failedcount, 0);
  EXPECT_EQ(part("hiddenbox")->x(), -750);
  EXPECT_EQ(windowLabel(), "a2");
  EXPECT_TRUE(shown("obj25"));
}

TEST_F(Level1WindowPuzzlesTest, OneWrongPieceThenTheRightOne) {
  ASSERT_TRUE(resume("main1", kTrayReady, {24}));
  openSlot(1);
  trayIn();
  on("press", "failpanel.spclosebtn");
  dropPiece(6);
  advance(500);
  EXPECT_EQ(saved("failedcount"), 1);
  EXPECT_EQ(inWindow<rt::MovieClip>("h6")->currentLabel(), "a2");
  on("press", "failpanel.spclosebtn");
  EXPECT_FALSE(part("failpanel")->visible());
  dropPiece(1);
  advance(2500);
  EXPECT_EQ(saved("ipuzzle4"), 1);
  EXPECT_EQ(saved("failedcount"), 1);
  EXPECT_EQ(part("hiddenbox")->x(), -750);
  // Item 25 taken: the window closes and item 24 is spent.
  pressInWindow("obj25");
  advance(3000);
  EXPECT_EQ(saved("ipuzzle4"), 3);
  EXPECT_FALSE(part("panell")->visible());
  EXPECT_FALSE(holds(24));
  EXPECT_TRUE(holds(25));
}

TEST_F(Level1WindowPuzzlesTest, TwoWrongPiecesShowTheMarkersOfThoseLeft) {
  ASSERT_TRUE(resume("main1", kTrayReady, {24}));
  openSlot(1);
  trayIn();
  on("press", "failpanel.spclosebtn");
  dropPiece(3);
  advance(500);
  EXPECT_EQ(saved("puzzle73"), 2);
  EXPECT_EQ(part<rt::MovieClip>("failpanel")->currentFrame(), 2);
  EXPECT_EQ(saved("failedcount"), 1);
  EXPECT_FALSE(part("hiddenbox.m1")->visible());
  on("press", "failpanel.spclosebtn");
  dropPiece(5);
  advance(500);
  EXPECT_EQ(part<rt::MovieClip>("failpanel")->currentFrame(), 3);
  EXPECT_EQ(saved("failedcount"), 2);
  screenshot("tray_markers");
  for (int k : {1, 2, 4, 6}) EXPECT_TRUE(part("hiddenbox.m" + std::to_string(k))->visible()) << k;
  for (int k : {3, 5}) EXPECT_FALSE(part("hiddenbox.m" + std::to_string(k))->visible()) << k;
  EXPECT_TRUE(inWindow("part")->visible());
}

TEST_F(Level1WindowPuzzlesTest, AResumedThirdFailureShowsTheMarkersUntilTheRevealIsGranted) {
  ASSERT_TRUE(resume("main1", {{"HidPuzvar1", 1}, {"failedcount", 3}, {"puzzle72", 2}, {"puzzle74", 2}, {"puzzle76", 2}},
                     {24}));
  openSlot(1);
  // The placed pieces show in their holes; no instruction any more.
  EXPECT_EQ(inWindow<rt::MovieClip>("h2")->currentLabel(), "a2");
  EXPECT_EQ(inWindow<rt::MovieClip>("h3")->currentLabel(), "a1");
  trayIn();
  EXPECT_FALSE(part("failpanel")->visible());
  for (int k : {1, 3, 5}) EXPECT_TRUE(part("hiddenbox.m" + std::to_string(k))->visible()) << k;
  for (int k : {2, 4, 6}) {
    EXPECT_FALSE(part("hiddenbox.m" + std::to_string(k))->visible()) << k;
    EXPECT_FALSE(part("hiddenbox.i" + std::to_string(k))->visible()) << k;
  }
  // The shell's special-object panel answers that the reveal is paid.
  level().specialobjectsucees();
  advance(150);
  EXPECT_TRUE(part("hiddenbox.m1")->visible());
  advance(100);
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(part("hiddenbox.m" + std::to_string(k))->visible()) << k;
  EXPECT_EQ(saved("specialobjectsucess1"), 1);
}

TEST_F(Level1WindowPuzzlesTest, APieceOnAHudZoneGoesHome) {
  ASSERT_TRUE(resume("main1", kTrayReady, {24}));
  openSlot(1);
  trayIn();
  on("press", "failpanel.spclosebtn");
  auto piece = part("hiddenbox.i2");
  const double x = piece->x(), y = piece->y();
  ask(*driver_, std::string("drag ") + kLevelPath + "hiddenbox.i2 " + kLevelPath + "gamebtn.#0.hit2");
  EXPECT_EQ(piece->x(), x);
  EXPECT_EQ(piece->y(), y);
  EXPECT_TRUE(piece->filters().empty());
  EXPECT_EQ(level().puzzle72, 0);
}

// Only the piece held is dropped: a piece at rest that lies over the window
// (the art keeps them clear, a bug of the art must not count) is no drop.
TEST_F(Level1WindowPuzzlesTest, OnlyTheHeldPieceIsDropped) {
  ASSERT_TRUE(resume("main1", kTrayReady, {24}));
  openSlot(1);
  trayIn();
  on("press", "failpanel.spclosebtn");
  // Piece 2 rests over the window; piece 4 is dragged onto no window part.
  part("hiddenbox.i2")->setY(-300);
  ask(*driver_, std::string("drag ") + kLevelPath + "hiddenbox.i4 " + kLevelPath + "hiddenbox.i6");
  advance(500);
  EXPECT_EQ(level().puzzle72, 0);
  EXPECT_EQ(level().puzzle74, 0);
  EXPECT_FALSE(part("failpanel")->visible());
}

TEST_F(Level1WindowPuzzlesTest, TheBagOutsideIner4GivesMessage14AndNoTray) {
  ASSERT_TRUE(resume("main1", kTrayReady, {24}));
  on("press", "gamebtn.#0.bag");
  EXPECT_EQ(part<rt::MovieClip>("Mtxt")->currentFrame(), 14);
  advance(2500);
  EXPECT_EQ(part("hiddenbox")->x(), -750);
}

}  // namespace
