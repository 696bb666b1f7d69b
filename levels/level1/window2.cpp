// Window iner2, the examine window of item 16: item 21 dropped on it (the
// use table, levels/level1/inventory.cpp) opens it, a press before that shows
// message 8 (the need-object table), and inside lies item 23. The collect
// that takes it closes the window and item 16 leaves the strip.
#include "level/step_chain.h"
#include "levels/level1/panels.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::StepWait;

constexpr level::StepRow kSteps[] = {
    // imc2fun1: waits for item 21.
    {.label = "a1", .counter = key::ipuzzle2, .doneAt = 1, .next = "a2", .wait = StepWait::Need, .spark = true},
    {.label = "s1", .cue = "fix"},
    // imc2fun2: item 23.
    {.label = "a2", .counter = key::ipuzzle2, .doneAt = 2, .wait = StepWait::PickUp, .target = "obj23", .item = 23},
};

}  // namespace

void iner2Handler(Rgamecontainer1& l) {
  auto window = l.partOfLevelAs<rt::MovieClip>("panell.mc");
  if (!window) return;
  window->gotoAndStop(1);
  level::bindSteps(l, window, kSteps);
}

}  // namespace level1
