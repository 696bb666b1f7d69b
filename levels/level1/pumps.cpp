// iner3's pump puzzle: four balloons to fill with exactly 1, 2, 3 and 4
// strokes of one pump. A selector `a<k>` chooses balloon `n<k>`; the pump
// `b1` adds a stroke to the balloon shown (stroke c plays from "a<c>" and
// rests at "a<c+1>"); a stroke past the target bursts it ("a<k+2>") and
// empties all four. The puzzle is solved once every balloon holds its
// strokes, in any order: 250 ms later `ipuzzle3` is 2 and the window plays on
// from "a2". Nothing of it is saved but the solution.
#include <string>

#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/window_steps.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using Listener = rt::DisplayObject::Listener;

constexpr int kBalloons = 4;
constexpr double kSelectorMs = 200;
constexpr double kStrokeMs = 150;
constexpr double kBurstMs = 150;
constexpr double kSolvedMs = 250;

std::string nth(const char* kind, int k) { return kind + std::to_string(k); }

// The strokes in balloon k (1 to 4), whose target is k.
std::int32_t& strokes(Rgamecontainer1& l, int k) {
  std::int32_t* counts[kBalloons] = {&l.d, &l.d1, &l.d2, &l.d3};
  return *counts[k - 1];
}

// The number after the first character of a child's name ("a3" -> 3), 0 when none.
int numberOf(const rt::DisplayObject* o) {
  if (!o || o->name().size() < 2) return 0;
  const int k = o->name()[1] - '0';
  return o->name().size() == 2 && k >= 1 && k <= kBalloons ? k : 0;
}

}  // namespace

void Rgamecontainer1::puz30_fun() {
  if (!puz30) return;
  // 1.
  for (int k = 1; k <= kBalloons; ++k) strokes(*this, k) = 0;
  // 2.
  for (int k = 1; k <= kBalloons; ++k) {
    auto selector = puz30->child<rt::MovieClip>(nth("a", k));
    if (!selector) continue;
    selector->setVisible(true);
    selector->gotoAndStop(1);
    selector->addEventListener(rt::events::click, Listener::method(this, &Rgamecontainer1::puz30fun));
  }
  // 3.
  for (int k = 1; k <= kBalloons; ++k) {
    auto balloon = puz30->child<rt::MovieClip>(nth("n", k));
    if (balloon) {
      balloon->setVisible(false);
      balloon->gotoAndStop(1);
    }
    rt::hide(puz30->child<rt::DisplayObject>(nth("p", k)));
  }
}

void Rgamecontainer1::puz30fun(rt::Event& event) {
  auto pressed = std::dynamic_pointer_cast<rt::MovieClip>(event.currentTargetRef());
  const int k = numberOf(pressed.get());
  if (!puz30 || k == 0) return;
  // 1.
  strclk = k;
  for (int j = 1; j <= kBalloons; ++j)
    rt::show(puz30->child<rt::DisplayObject>(nth("a", j)), j != k && strokes(*this, j) < j);
  // 2.
  for (int j = 1; j <= kBalloons; ++j)
    if (strokes(*this, j) == j) rt::show(puz30->child<rt::DisplayObject>(nth("p", j)), true);
  // 3.
  enablefalse();
  pressed->gotoAndStop(2);
  after(kSelectorMs, [this, pressed] {
    playsoundk("btnclick");
    enabletrue();
    pressed->gotoAndStop(1);
  });
  // 4.
  for (int j = 1; j <= kBalloons; ++j) rt::show(puz30->child<rt::DisplayObject>(nth("n", j)), j == k);
  rt::hide(puz30->child<rt::DisplayObject>("m1"));
  // 5.
  if (auto pump = puz30->child<rt::DisplayObject>("b1"))
    pump->addEventListener(rt::events::click, Listener::method(this, &Rgamecontainer1::touchclickfun));
}

void Rgamecontainer1::touchclickfun(rt::Event&) {
  if (!puz30) return;
  int k = 0;
  for (int j = 1; j <= kBalloons && k == 0; ++j)
    if (auto b = puz30->child<rt::DisplayObject>(nth("n", j)); b && b->visible()) k = j;
  if (k == 0) return;
  auto balloon = puz30->child<rt::MovieClip>(nth("n", k));
  // 1.
  const std::int32_t c = ++strokes(*this, k);
  if (c <= k) {
    // 2.
    enablefalse();
    playsoundk("pump");
    balloon->gotoAndPlay(nth("a", c));
    after(kStrokeMs, [this, balloon, c] {
      enabletrue();
      balloon->gotoAndStop(nth("a", c + 1));
    });
  } else {
    // 3.
    playsoundk("blast");
    balloon->gotoAndStop(nth("a", k + 2));
    after(kBurstMs, [this] { rstfun(); });
  }
  // 4.
  puz30_checkfun();
}

void Rgamecontainer1::rstfun() {
  if (!puz30) return;
  rt::show(puz30->child<rt::DisplayObject>("m1"), true);
  for (int k = 1; k <= kBalloons; ++k) rt::hide(puz30->child<rt::DisplayObject>(nth("n", k)));
  puz30_fun();
}

void Rgamecontainer1::puz30_checkfun() {
  for (int k = 1; k <= kBalloons; ++k)
    if (strokes(*this, k) < k) return;
  if (puz30Solving) return;
  puz30Solving = true;
  auto window = windowClip(*this);
  after(kSolvedMs, [this, window] {
    puz30Solving = false;
    // 1.
    ipuzzle3 = 2;
    keepProgress(key::ipuzzle3);
    // 2. to 4.
    showCard(window, "slide4", false);
    hintButtonOut(*this, window);
    if (window) window->gotoAndPlay(std::string("a2"));
  });
}

}  // namespace level1
