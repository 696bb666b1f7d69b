// The close-up panels of room 1 but panel 6 (panels 1-5 and 7-10): each
// panel's step chain as a table of rows on its step clip mc<K>a, and its
// set-up. Panels 1 to 3 carry no labels: their set-up settles their one row
// on the clip directly.
#include "levels/level1/room1_panels.h"

#include "level/step_chain.h"
#include "levels/level1/panels.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"

namespace level1 {

namespace {

using level::StepRow;
using level::StepWait;
using Clip = std::shared_ptr<rt::MovieClip>;

L1& level1Of(level::GameContainer& c) { return static_cast<L1&>(c); }

// ---- the named parts of the steps ----

// Panel 5 "a2": its silver marker, pick-up 14.
bool panel5Marker(level::GameContainer& c, const Clip& clip) {
  c.showSilverMarker(rt::partOf(clip, "sl14"), 14);
  return true;
}

// Panel 7: with the lock open, "light" gives way to "light1".
void panel7Lights(L1& l, const Clip& clip) {
  if (l.puzzle6 >= 2) {
    rt::hide(rt::partOf(clip, "light"));
    rt::show(rt::partOf(clip, "light1"), true);
  } else {
    rt::hide(rt::partOf(clip, "light1"));
  }
}
// Panel 7 "a1": opened after the lock, the door opens by itself.
bool panel7Opens(level::GameContainer& c, const Clip& clip) {
  L1& l = level1Of(c);
  if (l.puzzle6 >= 2 && l.puzzle7 < 1) {
    clip->gotoAndPlay(std::string("a1"));
    return false;
  }
  return true;
}
// Panel 7 "l1" (mc7afunl1).
bool panel7Light(level::GameContainer& c, const Clip& clip) {
  L1& l = level1Of(c);
  if (l.puzzle6 >= 2 && l.puzzle7 < 1) rt::hide(rt::partOf(clip, "light"));
  return true;
}
// Panel 7 "s1".
bool panel7Door(level::GameContainer& c, const Clip& clip) {
  panel7Lights(level1Of(c), clip);
  return true;
}
// Panel 7 "a2": the door's opening done.
bool panel7Opened(level::GameContainer& c, const Clip& clip) {
  L1& l = level1Of(c);
  if (l.puzzle6 >= 2 && l.puzzle7 < 1) {
    l.puzzle7 = 1;
    l.keepProgress(key::puzzle7);
    panel7Lights(l, clip);
  }
  return true;
}
// Panel 7 "a3": task 1's rule; the door waits for the mat's first item.
bool panel7Task(level::GameContainer& c, const Clip&) {
  L1& l = level1Of(c);
  l.taskRule(1);
  return l.puzzle7 >= 3 || l.puzzle33 >= 1;
}

// Panel 9 "a2": with panel 10's switch on, the pump plays by itself; before,
// the need message.
bool panel9Pump(level::GameContainer& c, const Clip& clip) {
  L1& l = level1Of(c);
  if (l.puzzle9 < 2 && l.puzzle10 >= 2) {
    rt::hide(rt::partOf(clip, "objtext"));
    clip->gotoAndPlay(std::string("a2"));
    return false;
  }
  return true;
}
// Panel 9 "a3": the pump's run done.
bool panel9Pumped(level::GameContainer& c, const Clip&) {
  L1& l = level1Of(c);
  if (l.puzzle10 >= 2 && l.puzzle9 < 2) {
    l.puzzle9 = 2;
    l.keepProgress(key::puzzle9);
  }
  return true;
}
// Panel 9 "a5": story page 13 until it was closed once; item 27 back unless
// window iner3 has used it.
bool panel9End(level::GameContainer& c, const Clip&) {
  L1& l = level1Of(c);
  if (l.panell2 < 1) l.openStoryPage(13);
  if (l.ipuzzle3 >= 1) l.visiblefalse(27);
  else l.visibletrue(27);
  return false;
}

// Panel 10 "a2": the switch only once item 22 is in panel 9.
bool panel10Switch(level::GameContainer& c, const Clip& clip) {
  L1& l = level1Of(c);
  if (l.puzzle10 >= 2) return true;
  auto need = rt::partOf(clip, "objtext");
  if (l.puzzle9 < 1) {
    if (need) need->addEventListener(rt::events::press, rt::DisplayObject::Listener::method(&c, &level::GameContainer::needobjtext));
    return false;
  }
  rt::hide(need);
  return true;
}
// Panel 10 "a3": with item 22 in and the pump not run, on to panel 9.
bool panel10ToPanel9(level::GameContainer& c, const Clip&) {
  L1& l = level1Of(c);
  if (l.puzzle9 == 1) moveToPanel(l, 9);
  return false;
}

// ---- the tables ----

constexpr StepRow kPanel1 = {.label = "a1", .counter = key::puzzle1, .wait = StepWait::PickUp, .target = "obj1", .item = 1};
constexpr StepRow kPanel2 = {.label = "a1", .counter = key::puzzle2, .wait = StepWait::PickUp, .target = "obj2", .item = 2};
constexpr StepRow kPanel3 = {.label = "a1", .counter = key::puzzle3, .wait = StepWait::PickUp, .target = "obj3", .item = 3};

constexpr StepRow kPanel4[] = {
    {.label = "a1", .counter = key::puzzle4, .next = "a2", .wait = StepWait::Click},
    {.label = "s1", .cue = "cloth"},
    {.label = "a2", .counter = key::puzzle4, .doneAt = 2, .wait = StepWait::PickUp, .target = "obj4", .item = 4},
};

constexpr StepRow kPanel5[] = {
    {.label = "a1", .counter = key::puzzle5, .next = "a2", .wait = StepWait::Need, .spark = true},
    {.label = "s1", .cue = "key"},
    {.label = "s2", .cue = "draw"},
    {.label = "a2", .counter = key::puzzle5, .doneAt = 2, .wait = StepWait::PickUp, .target = "obj5", .item = 5,
     .named = &panel5Marker},
};

const StepRow kPanel7[] = {
    {.label = "a1", .counter = key::puzzle7, .next = "a2", .wait = StepWait::Click, .named = &panel7Opens},
    {.label = "l1", .named = &panel7Light},
    {.label = "s1", .cue = "door", .named = &panel7Door},
    {.label = "s2", .cue = "fridgehorr"},
    {.label = "s3", .cue = "fix"},
    {.label = "a2", .counter = key::puzzle7, .doneAt = 2, .next = "a3", .wait = StepWait::Need, .spark = true,
     .named = &panel7Opened},
    {.label = "a3", .cue = "door", .counter = key::puzzle7, .doneAt = 3, .next = "a4", .wait = StepWait::Click,
     .named = &panel7Task},
    {.label = "a4", .counter = key::puzzle7, .doneAt = 4, .wait = StepWait::PickUp, .target = "obj26", .item = 26},
};

constexpr StepRow kPanel8[] = {
    {.label = "a1", .counter = key::puzzle8, .next = "a2", .wait = StepWait::Click},
    {.label = "s1", .cue = "draw"},
    {.label = "a2", .counter = key::puzzle8a, .next = "a3", .wait = StepWait::Click},
    {.label = "a3", .counter = key::puzzle8, .doneAt = 2, .wait = StepWait::PickUp, .target = "obj6", .item = 6},
};

const StepRow kPanel9[] = {
    {.label = "a1", .counter = key::puzzle9, .next = "a2", .wait = StepWait::Need, .spark = true},
    {.label = "s1", .cue = "fix"},
    {.label = "s2", .cue = "fix"},
    {.label = "s3", .cue = "pump"},
    {.label = "s4", .cue = "blast"},
    {.label = "a2", .counter = key::puzzle9, .doneAt = 2, .next = "a3", .wait = StepWait::Need, .named = &panel9Pump},
    {.label = "a3", .counter = key::puzzle9, .doneAt = 3, .next = "a4", .wait = StepWait::Need, .spark = true,
     .named = &panel9Pumped},
    {.label = "a4", .counter = key::puzzle9, .doneAt = 4, .next = "a5", .wait = StepWait::Need, .spark = true},
    {.label = "a5", .counter = key::puzzle9, .doneAt = 5, .named = &panel9End},
};

const StepRow kPanel10[] = {
    {.label = "a1", .counter = key::puzzle10, .next = "a2", .wait = StepWait::Need, .spark = true},
    {.label = "s1", .cue = "plug"},
    {.label = "a2", .cue = "switch", .counter = key::puzzle10, .doneAt = 2, .next = "a3", .wait = StepWait::Click,
     .target = "t1", .named = &panel10Switch},
    {.label = "a3", .counter = key::puzzle10, .doneAt = 3, .named = &panel10ToPanel9},
};

// The step clip of panel K, once the panel is prepared.
Clip stepClip(L1& l, int k) {
  const std::string n = std::to_string(k);
  return l.partOfLevelAs<rt::MovieClip>("panell.n" + n + ".mc" + n + ".mc" + n + "a");
}

void chainPanel(L1& l, int k, std::span<const StepRow> rows, bool withZoomFrame = true) {
  l.preparePanel(k, 1, withZoomFrame);
  level::bindSteps(l, stepClip(l, k), rows);
}

void settlePanel(L1& l, int k, int startFrame, const StepRow& row) {
  l.preparePanel(k, startFrame);
  level::settleStep(l, stepClip(l, k), row);
}

}  // namespace

const std::vector<PanelChain>& room1PanelChains() {
  static const std::vector<PanelChain> chains = {
      {1, {&kPanel1, 1}}, {2, {&kPanel2, 1}}, {3, {&kPanel3, 1}}, {4, kPanel4},  {5, kPanel5},
      {7, kPanel7},       {8, kPanel8},       {9, kPanel9},       {10, kPanel10},
  };
  return chains;
}

void moveToPanel(L1& l, int k) {
  l.str = std::to_string(k);
  if (auto panel = l.partOfLevelAs<rt::MovieClip>("panell")) panel->gotoAndStop("a" + std::to_string(k));
  l.callOperation("panelln" + std::to_string(k) + "fun2");
}

void panelln1fun2(L1& l) {
  settlePanel(l, 1, 1, kPanel1);
  l.showSilverMarker(l.partOfLevel("panell.n1.mc1.mc1a.sl1"), 1);
}
void panelln2fun2(L1& l) { settlePanel(l, 2, 1, kPanel2); }
void panelln3fun2(L1& l) { settlePanel(l, 3, 3, kPanel3); }
void panelln4fun2(L1& l) { chainPanel(l, 4, kPanel4); }
void panelln5fun2(L1& l) { chainPanel(l, 5, kPanel5); }
void panelln7fun2(L1& l) { chainPanel(l, 7, kPanel7, false); }
void panelln8fun2(L1& l) { chainPanel(l, 8, kPanel8); }
void panelln9fun2(L1& l) { chainPanel(l, 9, kPanel9); }
void panelln10fun2(L1& l) { chainPanel(l, 10, kPanel10); }

}  // namespace level1
