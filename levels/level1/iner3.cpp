// Window iner3 (container item 23): item 27 opens it ("a1"), the pump puzzle
// waits behind the clue of iner5's four-digit code ("a2", levels/level1/
// pumps.cpp), then item 24 waits ("a3"). Item 13 leaves the inventory at
// "a3" only once iner5 is done with it (its four-digit code right): the
// medium mode presets iner3 past the pumps while iner5 still needs item 13.
#include "levels/level1/panels.h"
#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/window_steps.h"
#include "level/step_chain.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::GameContainer;
using level::StepWait;

Rgamecontainer1& l1(GameContainer& c) { return static_cast<Rgamecontainer1&>(c); }

bool pumpStep(GameContainer& c, const std::shared_ptr<rt::MovieClip>& window) {
  Rgamecontainer1& l = l1(c);
  showCard(window, "slide4", l.slide4 >= 1 && l.ipuzzle3 < 2);
  if (l.ipuzzle3 >= 2) return true;
  clueGate(l, window, l.ipuzzle5 >= 5);
  l.puz30 = window->child<rt::MovieClip>("puz30");
  l.puz30_fun();
  return true;
}

bool spendItem13(GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  if (l1(c).ipuzzle5 >= 5) c.visiblefalse(13);
  return true;
}

constexpr level::StepRow kSteps[] = {
    {.label = "a1", .counter = key::ipuzzle3, .doneAt = 1, .next = "a2", .wait = StepWait::Need, .spark = true},
    {.label = "s1", .cue = "fix"},
    {.label = "a2", .counter = key::ipuzzle3, .doneAt = 2, .next = "a3", .wait = StepWait::Nothing, .named = &pumpStep},
    {.label = "a3", .counter = key::ipuzzle3, .doneAt = 3, .wait = StepWait::PickUp, .target = "obj24", .item = 24,
     .named = &spendItem13},
};

}  // namespace

void iner3Handler(Rgamecontainer1& level) {
  auto window = windowClip(level);
  if (!window) return;
  window->gotoAndStop(1);
  level::bindSteps(level, window, kSteps);
}

}  // namespace level1
