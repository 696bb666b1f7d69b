// The props of rooms 2 and 3, each a step chain on its own clip in the room:
// room 2's `light` (item 6, which starts `light2`'s animation), `light1`
// (item 19, then items 12 and 20 into its two sockets in either order, then
// item 25) and `mat` (items 14 and 26, which shows close-up 17's hotspot);
// room 3's `dove`, which plays once, and `horse` (levels/level1/horse.cpp).
// Task 3 is tested at the ends of `light2`, `light1` and `mat`. A prop's
// steps leave input as it is unless their row turns it on; the animations
// turn it off and their last step on.
#include <climits>

#include "levels/level1/closeup_steps.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::StepRow;
using level::StepWait;

constexpr std::int32_t kRests = INT_MAX;

bool task3(Rgamecontainer1& l) {
  l.taskRule(3);
  return false;
}

// `light2` "a1": its animation plays, input off, once item 6 is on `light`
// and until it has played to its end once.
bool light2Starts(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  Rgamecontainer1& l = level1Of(c);
  if (l.puzzle31a >= 1) return true;
  if (l.puzzle31 < 1) return false;
  l.enablefalse();
  return true;
}
bool light2Ends(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  Rgamecontainer1& l = level1Of(c);
  if (l.puzzle31a < 1) {
    l.enabletrue();
    l.puzzle31a = 1;
    l.keepProgress(key::puzzle31a);
  }
  return task3(l);
}

constexpr StepRow kLight2[] = {
    {.label = "a1", .counter = key::puzzle31a, .next = "a2", .wait = StepWait::Auto, .inputOn = false,
     .named = &light2Starts},
    {.label = "s1", .cue = "ghost"},
    {.label = "s2", .cue = "flick"},
    {.label = "a2", .counter = key::puzzle31a, .doneAt = kRests, .inputOn = false, .named = &light2Ends},
};

// `light` "a2": `light2` plays from "a1", and its step there decides at once.
bool lightStartsLight2(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  auto light2 = c.partOfLevelAs<rt::MovieClip>("light2");
  if (!light2) return false;
  light2->gotoAndPlay(std::string("a1"));
  level::runStep(c, light2, kLight2[0]);
  return false;
}

constexpr StepRow kLight[] = {
    {.label = "a1", .counter = key::puzzle31, .next = "a2", .wait = StepWait::Need, .fixedSpot = true,
     .inputOn = false},
    {.label = "a2", .counter = key::puzzle31, .doneAt = kRests, .inputOn = false, .named = &lightStartsLight2},
};

// `light1` "a2": its sockets show what is in.
bool light1Sockets(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) {
  Rgamecontainer1& l = level1Of(c);
  rt::stopAt(rt::partOf(clip, "i1"), l.puzzle32a >= 1 ? 2 : 1);
  rt::stopAt(rt::partOf(clip, "i2"), l.puzzle32b >= 1 ? 2 : 1);
  return true;
}
bool light1Ends(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>&) { return task3(level1Of(c)); }

constexpr StepRow kLight1[] = {
    {.label = "a1", .counter = key::puzzle32, .next = "a2", .wait = StepWait::Need, .fixedSpot = true,
     .inputOn = false},
    {.label = "a2", .counter = key::puzzle32, .doneAt = 2, .next = "a3", .wait = StepWait::Need, .fixedSpot = true,
     .named = &light1Sockets},
    {.label = "a3", .counter = key::puzzle32, .doneAt = 3, .next = "a4", .wait = StepWait::Need, .fixedSpot = true},
    {.label = "a4", .counter = key::puzzle32, .doneAt = kRests, .named = &light1Ends},
};

// `mat` "a3": close-up 17's hotspot while its item uses are ahead.
bool matEnds(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  Rgamecontainer1& l = level1Of(c);
  rt::show(l.partOfLevel("mov17"), l.puzzle33 >= 2 && l.puzzle17 < 2);
  return task3(l);
}

constexpr StepRow kMat[] = {
    {.label = "a1", .counter = key::puzzle33, .next = "a2", .wait = StepWait::Need, .fixedSpot = true,
     .inputOn = false},
    {.label = "a2", .counter = key::puzzle33, .doneAt = 2, .next = "a3", .wait = StepWait::Need, .fixedSpot = true},
    {.label = "a3", .counter = key::puzzle33, .doneAt = kRests, .named = &matEnds},
};

// The dove plays by itself, input off, until it has played to its end once.
bool doveStarts(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  if (level1Of(c).puzzle34 < 1) c.enablefalse();
  return true;
}
bool doveEnds(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  Rgamecontainer1& l = level1Of(c);
  if (l.puzzle34 < 1) {
    l.enabletrue();
    l.puzzle34 = 1;
    l.keepProgress(key::puzzle34);
  }
  return false;
}

constexpr StepRow kDove[] = {
    {.label = "a1", .counter = key::puzzle34, .next = "a2", .wait = StepWait::Auto, .inputOn = false,
     .named = &doveStarts},
    {.label = "w1", .cue = "wing"},
    {.label = "s1", .cue = "crash"},
    {.label = "s2", .cue = "breathe"},
    {.label = "s3", .cue = "flick"},
    {.label = "a2", .counter = key::puzzle34, .doneAt = kRests, .inputOn = false, .named = &doveEnds},
};

// The horse's two steps are its own operations.
bool horseStarts(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  level1Of(c).horsefun1();
  return false;
}
bool horseEnds(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  level1Of(c).horsefun2();
  return false;
}

constexpr StepRow kHorse[] = {
    {.label = "a1", .counter = key::puzzle19a, .doneAt = kRests, .inputOn = false, .named = &horseStarts},
    {.label = "s1", .cue = "horse"},
    {.label = "a2", .counter = key::puzzle19a, .doneAt = kRests, .inputOn = false, .named = &horseEnds},
};

// `light2` before `light`, whose "a2" starts it.
constexpr ChainTable kProps[] = {
    {0, "main2", "light2", kLight2}, {0, "main2", "light", kLight}, {0, "main2", "light1", kLight1},
    {0, "main2", "mat", kMat},       {0, "main3", "dove", kDove},   {0, "main3", "horse", kHorse},
};

}  // namespace

std::span<const ChainTable> propChains() { return kProps; }

void Rgamecontainer1::bindPropSteps() {
  if (!gameMc) return;
  const std::string room = gameMc->currentLabel();
  for (const ChainTable& prop : kProps) {
    if (room != prop.room) continue;
    auto clip = partOfLevelAs<rt::MovieClip>(prop.clip);
    if (!clip) continue;
    clip->stop();
    // A prop made afresh with its room starts its chain; one the room shows
    // still is bound again where it stands.
    if (clip->currentFrame() == 1) level::bindSteps(*this, clip, prop.steps);
    else level::bindLabels(*this, clip, prop.steps);
  }
}

}  // namespace level1
