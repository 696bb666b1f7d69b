// "zoom6", room 2's quiz: six questions of four answers each. A question
// button opens its answer panel; an answer plays its result clip, whose end
// runs the answer's operation of the answer key: a wrong answer returns to
// the question list, a right one also takes its question off it. All six
// right, the quiz hands back to room 2 with close-up 17 open. Only the
// solve is saved; every entry builds the six questions afresh.
#include <string>

#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/scene_entry.h"
#include "levels/level1/scenes.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using Listener = rt::DisplayObject::Listener;

constexpr int kQuestions = 6;
constexpr int kAnswers = 4;

// The answer key: for each question, the answer operation villan_<n> that
// the end of each answer's result clip (s1 to s4) runs, and the right answer.
struct QuizQuestion {
  int operations[kAnswers];
  int right;
};
constexpr QuizQuestion kQuizKey[kQuestions] = {
    {{2, 6, 8, 4}, 2},     {{1, 3, 5, 7}, 1},     {{9, 10, 11, 12}, 3},
    {{13, 14, 15, 16}, 1}, {{17, 18, 19, 20}, 4}, {{21, 22, 23, 24}, 1},
};

// The number in a button's name after its first letter ("q3" 3, "b2" 2), 0
// for none.
int numberOf(const rt::DisplayObject* button) {
  if (!button || button->name().size() < 2) return 0;
  int n = 0;
  for (char ch : button->name().substr(1)) {
    if (ch < '0' || ch > '9') return 0;
    n = n * 10 + (ch - '0');
  }
  return n;
}

std::string question(int k) { return "q" + std::to_string(k); }
std::string panel(int k) { return "a" + std::to_string(k); }

Listener questionListener(Rgamecontainer1& l) { return Listener::method(&l, &Rgamecontainer1::onClick); }

}  // namespace

void zoom6Handler(Rgamecontainer1& l) {
  if (!l.gameMc || !l.parentContainer) return;
  // 1. to 4.
  enterPuzzleScene(l, "main2");
  pressedAsAWhole(l.partOfLevel("downbtn"));
  // 5.
  l.videoID1 = 8;
  l.puzz46 = l.partOfLevelAs<rt::MovieClip>("puzz46");
  if (!l.puzz46) return;
  underTheLevelsParts(l, l.puzz46);
  if (auto skip = l.puzz46->child<rt::DisplayObject>("skipbtn")) {
    skip->addEventListener(rt::events::press,
                           Listener::method(static_cast<level::GameContainer*>(&l), &level::GameContainer::add_skipfun));
    rt::stopAt(rt::partOf(skip, "txt"), l.language());
  }
  if (auto hint = l.puzz46->child<rt::DisplayObject>("fhint"))
    hint->addEventListener(rt::events::press, Listener::method(&l, &Rgamecontainer1::freehinfftzm2a));
  // 6.
  l.puzz46->gotoAndStop(1);
  l.puzzzzzzz();
}

void Rgamecontainer1::puzzzzzzz() {
  if (!puzz46) return;
  for (int k = 1; k <= kQuestions; ++k) {
    // 1.
    if (auto button = puzz46->child<rt::DisplayObject>(question(k))) {
      button->setAlpha(1);
      button->setVisible(true);
      button->addEventListener(rt::events::click, questionListener(*this));
    }
    auto answers = puzz46->child<rt::MovieClip>(panel(k));
    rt::hide(answers);
    // 2.
    for (int s = 1; s <= kAnswers; ++s) {
      auto result = rt::pathAs<rt::MovieClip>(answers, "s" + std::to_string(s));
      if (!result) continue;
      result->gotoAndStop(1);
      const int n = kQuizKey[k - 1].operations[s - 1];
      if (result->frameOfLabel("a2")) result->addFrameScript(std::string("a2"), [this, n] { villan(n); });
    }
  }
}

void Rgamecontainer1::onClick(rt::Event& event) {
  const int k = numberOf(event.currentTarget());
  if (!puzz46 || k < 1 || k > kQuestions) return;
  // 1.
  a = k;
  // 2.
  auto answers = puzz46->child<rt::MovieClip>(panel(k));
  if (!answers) return;
  answers->setVisible(true);
  auto buttons = answers->child<rt::DisplayObject>("but");
  rt::show(buttons, true);
  for (int q = 1; q <= kQuestions; ++q) rt::hide(puzz46->child<rt::DisplayObject>(question(q)));
  // 3.
  for (int s = 1; s <= kAnswers; ++s) {
    rt::hide(answers->child<rt::DisplayObject>("s" + std::to_string(s)));
    if (auto b = rt::partOf(buttons, "b" + std::to_string(s)))
      b->addEventListener(rt::events::click, Listener::method(this, &Rgamecontainer1::onWay));
  }
}

void Rgamecontainer1::onWay(rt::Event& event) {
  const int k = numberOf(event.currentTarget());
  if (!puzz46 || k < 1 || k > kAnswers) return;
  // 1.
  d = k;
  // 2. and 3.
  auto answers = puzz46->child<rt::MovieClip>(panel(a));
  auto result = rt::pathAs<rt::MovieClip>(answers, "s" + std::to_string(d));
  if (!result) return;
  result->setVisible(true);
  rt::hide(answers->child<rt::DisplayObject>("but"));
  result->gotoAndPlay(std::string("a1"));
}

void Rgamecontainer1::villan(int n) {
  if (!puzz46) return;
  for (int k = 1; k <= kQuestions; ++k)
    for (int s = 1; s <= kAnswers; ++s) {
      if (kQuizKey[k - 1].operations[s - 1] != n) continue;
      auto answers = puzz46->child<rt::MovieClip>(panel(k));
      // 1.
      enabletrue();
      rt::stopAt(rt::partOf(answers, "s" + std::to_string(s)), "a2");
      // 2.
      for (int q = 1; q <= kQuestions; ++q) rt::show(puzz46->child<rt::DisplayObject>(question(q)), true);
      rt::hide(answers);
      if (s != kQuizKey[k - 1].right) return;
      // 3. and 4.
      if (auto button = puzz46->child<rt::DisplayObject>(question(k))) {
        button->setVisible(false);
        button->setAlpha(0);
        button->removeEventListener(rt::events::click, questionListener(*this));
      }
      finalBall();
      return;
    }
}

void Rgamecontainer1::finalBall() {
  if (!puzz46) return;
  // 1.
  for (int k = 1; k <= kQuestions; ++k) {
    auto button = puzz46->child<rt::DisplayObject>(question(k));
    if (!button || button->alpha() != 0) return;
  }
  // 2.
  after(250, [this] { quizSolved(); });
}

void Rgamecontainer1::freehinfftzm2a(rt::Event&) {
  hintId = 21;
  ComeId = 4;
  zoomID = 20071;
  showHint();
}

}  // namespace level1
