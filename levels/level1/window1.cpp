// Window iner1, the examine window of item 1 (a closed box): a press on the
// box opens it, and inside lie items 7 and 8, offered at once, so either may
// be taken first. The collect that takes the second closes the window
// (levels/level1/inventory.cpp, its window stage) and item 1 leaves the strip.
#include "level/step_chain.h"
#include "levels/level1/panels.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::StepWait;

constexpr level::StepRow kSteps[] = {
    // imc1fun1: the box opens at a press on the window.
    {.label = "a1", .counter = key::ipuzzle1, .doneAt = 1, .next = "a2", .wait = StepWait::Click},
    {.label = "s1", .cue = "boxopen"},
    {.label = "s2", .cue = "rat"},
    {.label = "s3", .cue = "flick"},
    // imc1fun2: items 7 and 8, each with a pick-up registration of its own.
    {.label = "a2", .counter = key::ipuzzle1, .doneAt = 2, .wait = StepWait::PickUp, .target = "obj7", .item = 7},
    {.label = "a2", .counter = key::ipuzzle1a, .doneAt = 1, .wait = StepWait::PickUp, .target = "obj8", .item = 8,
     .copy = 2},
};

}  // namespace

void iner1Handler(Rgamecontainer1& l) {
  auto window = l.partOfLevelAs<rt::MovieClip>("panell.mc");
  if (!window) return;
  window->gotoAndStop(1);
  level::bindSteps(l, window, kSteps);
}

}  // namespace level1
