// Room 2's close-ups 11 to 14, 16 and 17 (15 is the tile board's): each
// panel's step table, and the step operations a row cannot say.
//
// 11: a click on `t1` opens it; item 9 lies there throughout; behind it two
//     of the tray's pieces.
// 12: item 10 goes in; the knight relay (scene "zoom51", its hotspot on the
//     step clip from "a2" on) plays its solved animation; item 11 comes out.
// 13: item 11 opens the door: task 2.
// 14: the visit flag that panel 15 and its message read.
// 16: a click opens it; item 14 goes into the inventory by itself; item 15
//     and a tray piece lie there.
// 17: items 18 and 15 go in: the last part of task 3.
#include <climits>

#include "levels/level1/closeup_steps.h"
#include "levels/level1/panels.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::StepRow;
using level::StepWait;

constexpr std::int32_t kRests = INT_MAX;  // a step that is never done: it rests

// Panel 11: item 9 at both steps; the two pieces at "a2".
bool item9(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) {
  offerItem(level1Of(c), clip, 9, key::puzzle11a, 1);
  return true;
}
bool panel11Open(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) {
  Rgamecontainer1& l = level1Of(c);
  l.offerBagPiece(clip, &Rgamecontainer1::obj10);
  l.offerBagPiece(clip, &Rgamecontainer1::obj2);
  item9(c, clip);
  return false;
}

constexpr StepRow kPanel11[] = {
    {.label = "a1", .counter = key::puzzle11, .next = "a2", .wait = StepWait::Click, .target = "t1", .named = &item9},
    {.label = "s1", .cue = "slide"},
    {.label = "a2", .counter = key::puzzle11, .doneAt = kRests, .named = &panel11Open},
};

// Panel 12 "a2": the relay's answer (puzzle12 2) plays the solved animation.
bool relayAnswered(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) {
  if (level1Of(c).puzzle12 != 2) return true;
  c.enablefalse();
  clip->gotoAndPlay(std::string("a2"));
  return false;
}
// Panel 12 "a3": the end of that animation is recorded.
bool relayShown(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  Rgamecontainer1& l = level1Of(c);
  if (l.puzzle12 == 2) {
    l.puzzle12 = 3;
    l.keepProgress(key::puzzle12);
  }
  return true;
}

constexpr StepRow kPanel12[] = {
    {.label = "a1", .counter = key::puzzle12, .next = "a2", .wait = StepWait::Need, .spark = true},
    {.label = "s1", .cue = "draw"},
    {.label = "a2", .counter = key::puzzle12, .doneAt = 3, .next = "a3", .named = &relayAnswered},
    {.label = "a3", .counter = key::puzzle12, .doneAt = 4, .wait = StepWait::PickUp, .target = "obj11", .item = 11,
     .named = &relayShown},
};

bool task2(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  level1Of(c).taskRule(2);
  return false;
}

constexpr StepRow kPanel13[] = {
    {.label = "a1", .counter = key::puzzle13, .next = "a2", .wait = StepWait::Need, .spark = true},
    {.label = "s1", .cue = "key"},
    {.label = "s2", .cue = "door"},
    {.label = "a2", .counter = key::puzzle13, .doneAt = kRests, .named = &task2},
};

// Panel 16 "a2": item 14 goes into the inventory without a press. Its
// counter is set at once, so that the set-up's second run collects nothing,
// and written into the saved progress only at the landing (the collect's
// own write): a game saved while the item flies has not got it and offers
// it again.
bool panel16Open(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) {
  Rgamecontainer1& l = level1Of(c);
  rt::hide(rt::partOf(clip, "obj14"));
  if (l.puzzle16 < 1) {
    l.puzzle16 = 1;
    l.clickFunction(14, std::string(key::puzzle16.name), 0);
  }
  l.offerBagPiece(clip, &Rgamecontainer1::obj3);
  offerItem(l, clip, 15, key::puzzle16a, 1, 2);
  return false;
}

constexpr StepRow kPanel16[] = {
    {.label = "a1", .counter = key::puzzle16c, .next = "a2", .wait = StepWait::Click},
    {.label = "a2", .counter = key::puzzle16, .doneAt = kRests, .named = &panel16Open},
};

bool task3(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  level1Of(c).taskRule(3);
  return false;
}

constexpr StepRow kPanel17[] = {
    {.label = "a1", .counter = key::puzzle17, .next = "a2", .wait = StepWait::Need, .spark = true},
    {.label = "s1", .cue = "fix"},
    {.label = "a2", .counter = key::puzzle17, .doneAt = 2, .next = "a3", .wait = StepWait::Need, .spark = true},
    {.label = "s2", .cue = "litopen"},
    {.label = "a3", .counter = key::puzzle17, .doneAt = kRests, .named = &task3},
};

constexpr ChainTable kChains[] = {
    {11, "main2", "panell.n11.mc11.mc11a", kPanel11}, {12, "main2", "panell.n12.mc12.mc12a", kPanel12},
    {13, "main2", "panell.n13.mc13.mc13a", kPanel13}, {16, "main2", "panell.n16.mc16.mc16a", kPanel16},
    {17, "main2", "panell.n17.mc17.mc17a", kPanel17},
};

}  // namespace

std::span<const ChainTable> roomTwoCloseUpChains() { return kChains; }

void panelln11fun2(Rgamecontainer1& level) { setUpChain(level, 11, kPanel11); }
void panelln12fun2(Rgamecontainer1& level) { setUpChain(level, 12, kPanel12); }
void panelln13fun2(Rgamecontainer1& level) { setUpChain(level, 13, kPanel13); }

void panelln14fun2(Rgamecontainer1& level) {
  level.preparePanel(14, 1);
  // The visit flag, only while the panel is really open on this frame.
  auto panel = level.partOfLevelAs<rt::MovieClip>("panell");
  if (level.puzzle14 < 1 && panel && panel->visible() && panel->currentLabel() == "a14") {
    level.puzzle14 = 1;
    level.keepProgress(key::puzzle14);
  }
}

void panelln16fun2(Rgamecontainer1& level) { setUpChain(level, 16, kPanel16); }
void panelln17fun2(Rgamecontainer1& level) { setUpChain(level, 17, kPanel17); }

}  // namespace level1
