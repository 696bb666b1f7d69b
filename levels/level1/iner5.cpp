// Window iner5 (container item 13): the one-stroke figure ("a1", behind
// iner7's view one, levels/level1/figure.cpp), a press on `n1` ("a2"), the
// six-digit keypad ("a3", behind iner7's view two, levels/level1/
// keypads.cpp), item 8 spent and a second press on `n1` ("a4"), and the
// four-digit keypad ("a5", run again at "a6", where the window rests once
// its code is right). Its `t1` plays the clue of the four-digit code from
// "p1".
#include <string>

#include "level/step_chain.h"
#include "levels/level1/panels.h"
#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/window_steps.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::GameContainer;
using level::StepWait;

Rgamecontainer1& l1(GameContainer& c) { return static_cast<Rgamecontainer1&>(c); }

bool figureStep(GameContainer& c, const std::shared_ptr<rt::MovieClip>& window) {
  Rgamecontainer1& l = l1(c);
  showCard(window, "slide5", l.slide5 >= 1 && l.ipuzzle5 < 1);
  if (l.ipuzzle5 >= 1) return true;
  clueGate(l, window, l.ipuzzle7 >= 1);
  l.puz1 = window->child<rt::MovieClip>("puz1");
  l.z31fun();
  return true;
}

bool sixDigitStep(GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  l1(c).imc5fun3();
  return true;
}

bool spendItem8(GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  c.visiblefalse(8);
  return true;
}

bool fourDigitStep(GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  l1(c).imc5fun5();
  return true;
}

constexpr level::StepRow kSteps[] = {
    {.label = "a1", .counter = key::ipuzzle5, .doneAt = 1, .next = "a2", .wait = StepWait::Nothing,
     .named = &figureStep},
    {.label = "a2", .cue = "btnclick", .counter = key::ipuzzle5, .doneAt = 2, .next = "a3", .wait = StepWait::Click,
     .target = "n1"},
    {.label = "s1", .cue = "noti"},
    {.label = "a3", .counter = key::ipuzzle5, .doneAt = 3, .next = "a4", .wait = StepWait::Nothing,
     .named = &sixDigitStep},
    {.label = "a4", .cue = "btnclick", .counter = key::ipuzzle5, .doneAt = 4, .next = "a5", .wait = StepWait::Click,
     .target = "n1", .named = &spendItem8},
    {.label = "a5", .counter = key::ipuzzle5, .doneAt = 5, .next = "a6", .wait = StepWait::Nothing,
     .named = &fourDigitStep},
    {.label = "a6", .counter = key::ipuzzle5, .doneAt = 5, .next = "a6", .wait = StepWait::Nothing,
     .named = &fourDigitStep},
};

}  // namespace

void iner5Handler(Rgamecontainer1& level) {
  auto window = windowClip(level);
  if (!window) return;
  window->gotoAndStop(1);
  level::bindSteps(level, window, kSteps);
}

void Rgamecontainer1::t1fun1(rt::Event&) {
  auto window = windowClip(*this);
  if (window && window->currentLabel() == "a5") window->gotoAndPlay(std::string("p1"));
}

}  // namespace level1
