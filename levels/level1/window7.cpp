// Window iner7, the examine window of item 8: two views that a press on the
// window switches (i7fun). The first press on view one plays the animation
// to view two; once view two has been seen the presses switch at once, both
// ways. Each view marks itself seen (ipuzzle7 1 and 2, raised only): view one
// is the clue of iner5's figure, view two shows the six-digit keypad's code.
#include <cstdint>

#include "level/step_chain.h"
#include "levels/level1/panels.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using Listener = rt::DisplayObject::Listener;

void i7fun(Rgamecontainer1& l, rt::Event& event) {
  l.GlowVisFalseFun();
  auto window = std::dynamic_pointer_cast<rt::MovieClip>(event.currentTargetRef());
  if (!window) return;
  const std::string shown = window->currentLabel();
  if (shown == "a1") {
    if (l.ipuzzle7 < 2) window->gotoAndPlay(std::string("a1"));
    else window->gotoAndStop(std::string("a2"));
  } else if (shown == "a2") {
    window->gotoAndStop(std::string("a1"));
  }
}

// A view seen: its counter raised, the press wired to i7fun.
bool showView(Rgamecontainer1& l, const std::shared_ptr<rt::MovieClip>& window, std::int32_t view) {
  if (l.ipuzzle7 < view) {
    l.ipuzzle7 = view;
    l.keepProgress(key::ipuzzle7);
  }
  window->addEventListener(rt::events::press, Listener::keyed(&l, "i7fun", [&l](rt::Event& e) { i7fun(l, e); }));
  return false;
}

// imc7fun1, imc7fun2.
bool viewOne(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>& window) {
  return showView(static_cast<Rgamecontainer1&>(c), window, 1);
}
bool viewTwo(level::GameContainer& c, const std::shared_ptr<rt::MovieClip>& window) {
  return showView(static_cast<Rgamecontainer1&>(c), window, 2);
}

constexpr level::StepRow kSteps[] = {
    {.label = "a1", .named = &viewOne},
    {.label = "s1", .cue = "handsc"},
    {.label = "a2", .named = &viewTwo},
};

}  // namespace

void iner7Handler(Rgamecontainer1& l) {
  auto window = l.partOfLevelAs<rt::MovieClip>("panell.mc");
  if (!window) return;
  window->gotoAndStop(1);
  level::bindSteps(l, window, kSteps);
}

}  // namespace level1
