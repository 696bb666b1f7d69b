// iner5's one-stroke figure: nine dots `q1`..`q9` in rows of three and the
// twenty lines `a1`..`a20` between neighbours (frame 1 drawn, 2 not). Each
// press joins the dot to the one pressed before; a dot that is no neighbour,
// the same dot again, or a line drawn twice wipes the figure. It is solved
// when lines a2, a3, a7, a10, a11 and a12 are drawn and the stroke went from
// dot 8 to dot 5 (the marker `s1`): 250 ms later `ipuzzle5` is 1 and the
// window plays on from "a1".
#include <algorithm>
#include <array>
#include <vector>
#include <string>

#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/window_steps.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using Listener = rt::DisplayObject::Listener;

constexpr double kDotMs = 50;
constexpr double kSolvedMs = 250;

// The lines: line n (a<n>) joins these two dots.
struct Line {
  std::int32_t one, other;
};
constexpr std::array<Line, 20> kLines = {{{1, 2}, {2, 3}, {4, 5}, {5, 6}, {7, 8}, {8, 9}, {1, 4},
                                          {4, 7}, {2, 5}, {5, 8}, {3, 6}, {6, 9}, {1, 5}, {2, 4},
                                          {4, 8}, {5, 7}, {2, 6}, {3, 5}, {5, 9}, {6, 8}}};
// The lines of the solution, and the move that shows the marker.
constexpr std::int32_t kSolution[] = {2, 3, 7, 10, 11, 12};
constexpr Line kMarkedMove{8, 5};

// puz1adjarr: the neighbours of each dot (index 1 to 9), the line table read both ways.
const std::array<std::vector<std::int32_t>, 10> puz1adjarr = [] {
  std::array<std::vector<std::int32_t>, 10> near;
  for (const Line& line : kLines) {
    near[static_cast<std::size_t>(line.one)].push_back(line.other);
    near[static_cast<std::size_t>(line.other)].push_back(line.one);
  }
  return near;
}();

std::int32_t lineBetween(std::int32_t a, std::int32_t b) {
  for (std::size_t n = 0; n < kLines.size(); ++n)
    if ((kLines[n].one == a && kLines[n].other == b) || (kLines[n].one == b && kLines[n].other == a))
      return static_cast<std::int32_t>(n) + 1;
  return 0;
}

std::int32_t dotNumber(const rt::DisplayObject* o) {
  if (!o || o->name().size() != 2 || o->name()[0] != 'q') return 0;
  const std::int32_t n = o->name()[1] - '0';
  return n >= 1 && n <= 9 ? n : 0;
}

}  // namespace

void Rgamecontainer1::z31fun() {
  // 1.
  puz1_A = false;
  puz1_A1 = false;
  puz1_mc11 = puz1_mc22 = ds1 = 0;
  puz1nearr.clear();
  puz1temparr.clear();
  if (!puz1) return;
  // 2.
  rt::hide(puz1->child<rt::DisplayObject>("s1"));
  for (std::size_t n = 1; n <= kLines.size(); ++n) rt::stopAt(puz1->child<rt::DisplayObject>("a" + std::to_string(n)), 2);
  // 3.
  for (int k = 1; k <= 9; ++k)
    if (auto dot = puz1->child<rt::MovieClip>("q" + std::to_string(k))) {
      dot->gotoAndStop(1);
      dot->setFilters({});
      dot->addEventListener(rt::events::press, Listener::method(this, &Rgamecontainer1::puz1_fun));
    }
}

void Rgamecontainer1::puz1_fun(rt::Event& event) {
  auto dot = std::dynamic_pointer_cast<rt::MovieClip>(event.currentTargetRef());
  const std::int32_t n = dotNumber(dot.get());
  if (n == 0) return;
  // 1.
  playsoundk("dial");
  dot->gotoAndStop(2);
  after(kDotMs, [dot] { dot->gotoAndStop(1); });
  // 2.
  if (!puz1_A) {
    puz1_A = true;
    puz1_mc11 = ds1 = n;
    puz1nearr = puz1adjarr[static_cast<std::size_t>(n)];
    puz1temparr = {n};
    return;
  }
  // 3. and 4.
  if (puz1_A1) {
    puz1_mc11 = puz1_mc22;
    puz1nearr = puz1adjarr[static_cast<std::size_t>(puz1_mc11)];
  }
  puz1_mc22 = n;
  // 5. and 6.
  if (n == puz1_mc11 || std::find(puz1nearr.begin(), puz1nearr.end(), n) == puz1nearr.end()) {
    z31fun();
    return;
  }
  // 7.
  puz1_A1 = true;
  puz1temparr.push_back(n);
  puz1_check(puz1_mc11, n);
}

void Rgamecontainer1::puz1_check(std::int32_t from, std::int32_t to) {
  if (!puz1) return;
  // 1.
  auto line = puz1->child<rt::MovieClip>("a" + std::to_string(lineBetween(from, to)));
  if (!line) return;
  // 2.
  if (from == kMarkedMove.one && to == kMarkedMove.other) rt::show(puz1->child<rt::DisplayObject>("s1"), true);
  // 3.
  if (line->currentFrame() != 2) {
    z31fun();
    return;
  }
  line->gotoAndStop(1);
  // 4.
  puz1_mc11 = 0;
  final_check1();
}

void Rgamecontainer1::final_check1() {
  if (!puz1 || puz1Solving) return;
  for (std::int32_t n : kSolution)
    if (auto line = puz1->child<rt::MovieClip>("a" + std::to_string(n)); !line || line->currentFrame() != 1) return;
  auto marker = puz1->child<rt::DisplayObject>("s1");
  if (!marker || !marker->visible()) return;
  puz1Solving = true;
  auto window = windowClip(*this);
  after(kSolvedMs, [this, window] {
    puz1Solving = false;
    ipuzzle5 = 1;
    keepProgress(key::ipuzzle5);
    showCard(window, "slide5", false);
    hintButtonOut(*this, window);
    if (window) window->gotoAndPlay(std::string("a1"));
  });
}

}  // namespace level1
