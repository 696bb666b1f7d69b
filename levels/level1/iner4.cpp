// Window iner4 (container item 24) and its trial: six holes `h1`..`h6` wait
// for the hidden-box tray's pieces (level/inventory/hidden_box.cpp), piece K
// going into hole K. Piece 1 is the right one: its hole sends the tray away
// and the window plays on to item 25 ("a2"). A wrong piece stays in its hole
// and shows the fail panel once (frame 2 at the first failure, 3 later),
// which counts the failure (level/object_reveal.cpp).
#include <string>

#include "level/step_chain.h"
#include "levels/level1/panels.h"
#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/trial_pieces.h"
#include "levels/level1/window_steps.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::GameContainer;
using level::StepRow;
using level::StepWait;
using Listener = rt::DisplayObject::Listener;

Rgamecontainer1& l1(GameContainer& c) { return static_cast<Rgamecontainer1&>(c); }

// Hole 1's step "a2": the right piece is in.
bool holeh1fun2(GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  Rgamecontainer1& l = l1(c);
  l.sendTrayAway();
  l.ipuzzle4 = 1;
  l.keepProgress(key::ipuzzle4);
  if (auto window = windowClip(l)) window->gotoAndPlay(std::string("a1"));
  return false;
}

// Hole K's step "a2" (K = 2 to 6): a wrong piece, its failure shown once.
template <int K>
bool wrongHole(GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  Rgamecontainer1& l = l1(c);
  auto window = windowClip(l);
  rt::show(rt::partOf(window, "part"), true);
  const level::IntKey counter = kTrialPieces[K - 1];
  if (l.progress.value(counter) >= 2) return false;
  l.progress.set(counter.name, rt::Value(std::int32_t{2}));
  l.keepProgress(counter);
  if (auto panel = l.partOfLevelAs<rt::MovieClip>("failpanel")) {
    panel->setVisible(true);
    if (auto close = panel->child<rt::DisplayObject>("spclosebtn"))
      close->addEventListener(rt::events::press, Listener::method(static_cast<GameContainer*>(&l), &GameContainer::spclose));
    panel->gotoAndStop(l.failedcount < 1 ? 2 : 3);
  }
  l.FailLanguagecontrol();
  return false;
}

// The hole's sound as its piece goes in.
constexpr const char* kHoleSounds[] = {"knot", "rope", "rope", "rope", "rope", "tape"};

// Hole K's steps: "a1" (holeh<K>fun1) shows the piece in when it was placed
// earlier, "s1" (holeh<K>funs1) its sound, "a2" (holeh<K>fun2) the verdict.
template <int K>
constexpr StepRow kHole[] = {
    {.label = "a1", .counter = kTrialPieces[K - 1], .doneAt = 1, .next = "a2", .wait = StepWait::Nothing},
    {.label = "s1", .cue = kHoleSounds[K - 1]},
    {.label = "a2", .counter = kTrialPieces[K - 1], .doneAt = 1, .wait = StepWait::Nothing,
     .named = K == 1 ? &holeh1fun2 : &wrongHole<K>},
};

using HoleRows = std::span<const StepRow>;
const HoleRows kHoles[] = {kHole<1>, kHole<2>, kHole<3>, kHole<4>, kHole<5>, kHole<6>};

bool trialStep(GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  l1(c).imc4fun1();
  return true;
}

constexpr StepRow kSteps[] = {
    {.label = "a1", .counter = key::ipuzzle4, .doneAt = 1, .next = "a2", .wait = StepWait::Need, .spark = true,
     .named = &trialStep},
    {.label = "s1", .cue = "scroll"},
    {.label = "a2", .counter = key::ipuzzle4, .doneAt = 2, .wait = StepWait::PickUp, .target = "obj25", .item = 25},
};

}  // namespace

void iner4Handler(Rgamecontainer1& level) {
  auto window = windowClip(level);
  if (!window) return;
  window->gotoAndStop(1);
  level::bindSteps(level, window, kSteps);
}

void Rgamecontainer1::imc4fun1() {
  if (ipuzzle4 >= 1) return;
  auto window = windowClip(*this);
  // 3. The hand at the bag while the tray is away with the pieces found.
  rt::hide(partOfLevel("handmc"));
  auto tray = partOfLevel("hiddenbox");
  if (tray && tray->x() <= 0 && puzzle71 < 1 && HidPuzvar1 >= 1) {
    rt::show(partOfLevel("handmc"), true);
    rt::hide(partOfLevel("bag"));
  }
  // 5. The holes from empty, each placed piece shown in.
  for (int k = 1; k <= 6; ++k) {
    auto hole = window ? window->child<rt::MovieClip>("h" + std::to_string(k)) : nullptr;
    if (!hole) continue;
    hole->gotoAndStop(1);
    level::bindSteps(*this, hole, kHoles[k - 1]);
  }
}

void Rgamecontainer1::trayPieceDropped(std::int32_t k) {
  auto window = windowClip(*this);
  rt::hide(rt::partOf(window, "part"));
  if (auto hole = window ? window->child<rt::MovieClip>("h" + std::to_string(k)) : nullptr)
    hole->gotoAndPlay(std::string("a1"));
}

}  // namespace level1
