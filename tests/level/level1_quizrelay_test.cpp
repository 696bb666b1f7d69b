// Level 1's quiz ("zoom6") and knight relay ("zoom51") through the headless
// driver: resumed on the scene from a saved game by the level's road and
// played by clicks, on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"
#include "support/level1_quizrelay.h"

namespace {

std::string n(int k) { return std::to_string(k); }

// ---- the quiz ----

class QuizTest : public test_support::Level1SceneRun {
 protected:
  level1::Rgamecontainer1* openQuiz() { return resumeOn("zoom6", savedGame("zoom6")); }
  // Question k answered with answer j, its result played to its end.
  void answer(int k, int j) {
    ASSERT_TRUE(clickOn("puzz46.q" + n(k))) << "question " << k;
    ASSERT_TRUE(clickOn("puzz46.a" + n(k) + ".but.b" + n(j))) << "answer " << j;
    advance(1000);
  }
  // The questions still open (shown at alpha 1), as "1 2 ...".
  std::string openQuestions() {
    std::string open;
    for (int k = 1; k <= 6; ++k) {
      auto q = rt::partOf(l().puzz46, "q" + n(k));
      if (q && q->visible() && q->alpha() == 1) open += (open.empty() ? "" : " ") + n(k);
    }
    return open;
  }
};

// The questions are answered in another order; wrong answers, repeated,
// leave the earlier right ones and their own question open; the sixth right
// answer leads 250 ms later to room 2 with close-up 17 open.
TEST_F(QuizTest, AnswersInAnyOrderSolveItAndWrongOnesKeepTheRightOnes) {
  ASSERT_TRUE(openQuiz());
  EXPECT_EQ(openQuestions(), "1 2 3 4 5 6");
  EXPECT_FALSE(l().mcGamePlayUI->visible());
  EXPECT_EQ(l().videoID1, 8);
  screenshot("quiz_list");
  ASSERT_TRUE(clickOn("puzz46.q6"));
  EXPECT_TRUE(get("puzz46.a6")["visible"]);
  EXPECT_EQ(openQuestions(), "");
  screenshot("quiz_question");
  ASSERT_TRUE(clickOn("puzz46.a6.but.b1"));
  advance(300);
  screenshot("quiz_result");
  advance(700);
  EXPECT_EQ(openQuestions(), "1 2 3 4 5");
  EXPECT_FALSE(get("puzz46.a6")["visible"]);

  struct Step {
    int question, answer;
    const char* openAfter;
  };
  const Step steps[] = {
      {1, 1, "1 2 3 4 5"}, {1, 3, "1 2 3 4 5"}, {1, 4, "1 2 3 4 5"},  // wrong, and wrong again
      {3, 3, "1 2 4 5"},   {2, 2, "1 2 4 5"},   {1, 2, "2 4 5"},
      {5, 4, "2 4"},       {2, 1, "4"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(n(s.question) + "/" + n(s.answer));
    answer(s.question, s.answer);
    EXPECT_EQ(openQuestions(), s.openAfter);
    EXPECT_EQ(l().gameMc->currentLabel(), "zoom6");
  }
  // The sixth: the win 250 ms after its result ends.
  ASSERT_TRUE(clickOn("puzz46.q4"));
  ASSERT_TRUE(clickOn("puzz46.a4.but.b1"));
  auto last = rt::partOf(l().puzz46, "q4");
  for (int waited = 0; waited < 2000 && last->alpha() != 0; waited += 10) advance(10);
  ASSERT_EQ(last->alpha(), 0);
  EXPECT_EQ(openQuestions(), "");
  advance(230);
  EXPECT_EQ(l().gameMc->currentLabel(), "zoom6");
  EXPECT_EQ(saved("puzzle17c"), 0);
  advance(30);
  EXPECT_EQ(l().gameMc->currentLabel(), "main2");
  EXPECT_EQ(saved("puzzle17c"), 1);
  EXPECT_EQ(l().str, "17");
  EXPECT_TRUE(get("panell")["visible"]);
  EXPECT_EQ(get("panell")["currentLabel"], "a17");
}

// The free hint opens text card 21 over the quiz, charging nothing; the
// card's close button answers. The back button returns to room 2, and the
// quiz entered again starts all six questions afresh; its skip asks the
// shell for puzzle 8.
TEST_F(QuizTest, TheFreeHintIsCardTwentyOneAndComingBackRestartsTheQuestions) {
  ASSERT_TRUE(openQuiz());
  const double coins = g_->NewTotalHintCount;
  const std::size_t paidHard = g_->ZSarrShownHint_Hard ? g_->ZSarrShownHint_Hard->size() : 0;
  ASSERT_TRUE(clickOn("puzz46.fhint"));
  EXPECT_TRUE(get("mcHintContainer")["visible"]);
  EXPECT_EQ(frameAt("mcHintContainer"), 21);
  EXPECT_EQ(l().zoomID, 20071);
  EXPECT_EQ(g_->NewTotalHintCount, coins);
  EXPECT_EQ(g_->ZSarrShownHint_Hard ? g_->ZSarrShownHint_Hard->size() : 0, paidHard);
  screenshot("quiz_free_hint");
  ASSERT_TRUE(clickOn("mcHintContainer.but")) << "the card lies over the quiz";
  EXPECT_FALSE(get("mcHintContainer")["visible"]);

  answer(2, 1);
  EXPECT_EQ(openQuestions(), "1 3 4 5 6");
  ASSERT_TRUE(clickOn("downbtn"));
  EXPECT_EQ(l().gameMc->currentLabel(), "main2");
  l().gameMc->gotoAndStop(std::string("zoom6"));
  EXPECT_EQ(openQuestions(), "1 2 3 4 5 6");
  EXPECT_EQ(saved("puzzle17c"), 0);
  g_->SpuzzNo = 0;
  ASSERT_TRUE(ask(*driver_, "press " + std::string(kLevel) + "puzz46.skipbtn")["ok"]);
  EXPECT_EQ(g_->SpuzzNo, 8);
  EXPECT_EQ(l().gameMc->currentLabel(), "zoom6") << "nothing granted yet";
}

// ---- the knight relay ----

class RelayTest : public test_support::Level1SceneRun {
 protected:
  level1::Rgamecontainer1* openRelay() { return resumeOn("zoom51", savedGame("zoom51", {{"puzzle12", 1}})); }
  // A move button clicked and what it starts played out (two legs and a
  // hand-over at most).
  void move(int k) {
    ASSERT_TRUE(clickOn("puzz15.n" + n(k))) << "n" << k;
    advance(1700);
  }
  void moves(std::initializer_list<int> ks) {
    for (int k : ks) move(k);
  }
  // Where the token is: each place showing it, as "f31:1" (name, colour).
  std::string token() {
    std::string at;
    for (const auto& child : l().puzz15->children()) {
      auto place = std::dynamic_pointer_cast<rt::MovieClip>(child);
      if (!place || place->name().size() != 3 || place->name()[0] != 'f') continue;
      if (place->currentFrame() >= 1 && place->currentFrame() <= 4)
        at += (at.empty() ? "" : " ") + place->name() + ":" + n(place->currentFrame());
    }
    return at;
  }
  int loader() { return frameAt("puzz15.loader"); }
};

// From the start only n2 and n4 move the tapped token; nothing moves before
// it is tapped, after a reset too.
TEST_F(RelayTest, FromTheStartOnlyN2AndN4MoveTheTappedToken) {
  ASSERT_TRUE(openRelay());
  EXPECT_EQ(token(), "f10:1");
  EXPECT_EQ(l().videoID1, 1);
  EXPECT_EQ(l().zoomID, 20067);
  move(2);
  EXPECT_EQ(token(), "f10:1") << "nothing tapped";
  screenshot("relay_start");
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE("n" + n(k));
    l().rseet();
    ASSERT_TRUE(clickOn("puzz15.f10"));
    EXPECT_EQ(l().click1_n1, 1);
    EXPECT_EQ(l().click1_n2, 0);
    const std::size_t mark = soundMark();
    move(k);
    const char* expected = k == 2 ? "f31:1" : k == 4 ? "f22:1" : "f10:1";
    EXPECT_EQ(token(), expected);
    const std::vector<std::string> sounds = soundsSince(mark);
    const bool swapped = std::find(sounds.begin(), sounds.end(), "swap_1") != sounds.end();
    EXPECT_EQ(swapped, k == 2 || k == 4);
    EXPECT_EQ(frameAt("puzz15.n" + n(k)), 1) << "the button back at rest";
  }
}

// A delivery in the wrong colour starts the board over (the loader keeps
// its frame); a used socket refuses the token.
TEST_F(RelayTest, WrongDeliveriesStartOverAndAUsedSocketRefuses) {
  ASSERT_TRUE(openRelay());
  ASSERT_TRUE(clickOn("puzz15.f10"));
  // Into f07 before f75.
  moves({4, 8, 4});
  EXPECT_EQ(token(), "f26:1");
  move(6);
  EXPECT_EQ(token(), "f10:1");
  EXPECT_FALSE(l().click1);
  EXPECT_EQ(loader(), 1);

  // f75 taken in colour 1: the token goes on from f65 in colour 2.
  ASSERT_TRUE(clickOn("puzz15.f10"));
  moves({2, 2, 4, 8, 1});
  EXPECT_EQ(token(), "f75:1 f65:2");
  EXPECT_EQ(l().f1, 1);
  EXPECT_EQ(loader(), 2);
  EXPECT_EQ(l().click1_n1 * 10 + l().click1_n2, 65);
  // f75 used: the move into it does nothing.
  moves({5, 1});
  EXPECT_EQ(token(), "f75:1 f63:2");
  move(4);
  EXPECT_EQ(token(), "f75:1 f63:2");
  // Into f78 in colour 2: the board starts over, the loader stays.
  moves({6, 2, 8});
  EXPECT_EQ(token(), "f75:1 f57:2");
  move(2);
  EXPECT_EQ(token(), "f10:1");
  EXPECT_EQ(l().f1, 0);
  EXPECT_EQ(loader(), 2);
}

// The relay resumed on its scene and solved by clicks in the 16 moves: each
// socket's hand-over fills the loader, the last leads to the puzzle-complete
// screen and from it to room 2 with close-up 12 open at its relay's end
// (where its own set-up offers item 11).
TEST_F(RelayTest, ResumedOnItsSceneTheSixteenMovesSolveItAndReturnToPanelTwelve) {
  ASSERT_TRUE(openRelay());
  ASSERT_TRUE(clickOn("puzz15.f10"));
  screenshot("relay_selected");
  moves({2, 2, 4, 8});
  ASSERT_TRUE(clickOn("puzz15.n1"));
  advance(700);
  screenshot("relay_handover");
  advance(1000);
  EXPECT_EQ(loader(), 2);
  moves({5, 8, 8, 5});
  EXPECT_EQ(token(), "f07:2 f75:1 f17:3");
  EXPECT_EQ(loader(), 3);
  moves({1, 2, 2});
  EXPECT_EQ(token(), "f07:2 f75:1 f78:3 f68:4");
  EXPECT_EQ(loader(), 4);
  EXPECT_EQ(l().f1 + l().f2 + l().f3, 3);
  moves({5, 5, 7});
  EXPECT_EQ(saved("puzzle81"), 0);
  ASSERT_TRUE(clickOn("puzz15.n7"));
  advance(1200);
  EXPECT_EQ(l().gameMc->currentLabel(), "zoom58");
  EXPECT_EQ(saved("puzzle81"), 1);
  screenshot("relay_complete");
  advance(3000);
  EXPECT_EQ(l().gameMc->currentLabel(), "main2");
  EXPECT_EQ(saved("puzzle81"), 2);
  // 2, then close-up 12 records the end of its solved animation.
  EXPECT_EQ(saved("puzzle12"), 3);
  EXPECT_EQ(l().str, "12");
  EXPECT_TRUE(get("panell")["visible"]);
  EXPECT_EQ(get("panell")["currentLabel"], "a12");
}

// The puzzle frame's reset puts the board back in place, without leaving
// the scene; its info button shows card 13 over the board.
TEST_F(RelayTest, TheFramesResetAndInfoCardWorkOverTheBoard) {
  ASSERT_TRUE(openRelay());
  ASSERT_TRUE(clickOn("puzz15.f10"));
  moves({2, 2});
  EXPECT_EQ(token(), "f52:1");
  ASSERT_TRUE(ask(*driver_, "press " + std::string(kLevel) + "puzzlebtn.#0.resetbtn")["ok"]);
  EXPECT_EQ(l().gameMc->currentLabel(), "zoom51");
  EXPECT_EQ(token(), "f10:1");
  EXPECT_FALSE(l().click1);
  EXPECT_EQ(get("puzz15.f10")["x"], 0);
  ASSERT_TRUE(ask(*driver_, "press " + std::string(kLevel) + "puzzlebtn.#0.identy")["ok"]);
  EXPECT_EQ(frameAt("mcHintContainer"), 13);
  screenshot("relay_info");
  ASSERT_TRUE(clickOn("mcHintContainer.but")) << "the card lies over the board";
  EXPECT_FALSE(get("mcHintContainer")["visible"]);
}

}  // namespace
