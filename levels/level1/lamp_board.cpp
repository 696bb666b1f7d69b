// Close-up panel 24 of room 3 and its lamp board. Step "a1" sets the board
// up (its solve bar and hint button only once item 9's window has been
// opened): eleven cells and one empty place; a click on a cell beside the
// empty place slides it there. Two lamps stand for two patterns of the four
// lit cells; each lights once its pattern is laid, and both lit in one visit
// solve the board (puzzle24 1); step "a2" takes item 9 away and offers item
// 21 and silver pick-up 19.
//
// Every set-up lays the start states again and puts both lamps out, also
// clearing puzzle24a and puzzle24b in memory (their saved values stay as
// they were): both patterns have to be laid in the same visit.
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "level/step_chain.h"
#include "levels/level1/boards.h"
#include "levels/level1/panels.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::GameContainer;
using level::StepRow;
using level::StepWait;
using Listener = rt::DisplayObject::Listener;

constexpr int kPanel = 24;

// A cell's frame is its state.
constexpr int kUnlit = 1, kLit = 2, kEmpty = 3;

// The start states `frmArrz21` of cells a1..a12 (entry 0 unused).
constexpr std::array<int, boards::kCells + 1> frmArrz21 = {0, kUnlit, kEmpty, kLit,   kUnlit, kUnlit, kLit,
                                                          kUnlit, kLit, kUnlit, kUnlit, kLit,   kUnlit};

// The two lamp goals: the four cells lit, the counter set and the lamp lit.
struct LampGoal {
  std::array<int, 4> cells;
  std::int32_t Rgamecontainer1::*counter;
  level::IntKey key;
  const char* lamp;
};
const LampGoal kLampGoals[] = {
    {{2, 4, 5, 10}, &Rgamecontainer1::puzzle24a, key::puzzle24a, "z1"},
    {{3, 5, 6, 12}, &Rgamecontainer1::puzzle24b, key::puzzle24b, "z2"},
};

constexpr double kMoveSeconds = 0.5;
constexpr double kGlowMs = 240;
constexpr double kSolvedMs = 300;

Rgamecontainer1& l1(GameContainer& c) { return static_cast<Rgamecontainer1&>(c); }

// Step "a1" while unsolved: the solve bar once item 9's window was opened, and the board.
bool setUpLamps(GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) {
  Rgamecontainer1& l = l1(c);
  if (l.puzzle24 < 1) boards::boardStep(l, kPanel, clip, l.ipuzzle6 >= 1, &Rgamecontainer1::funz24);
  return true;
}

// Step "a2": item 9 has done its work; silver pick-up 19 beside item 21.
bool takeItemNine(GameContainer& c, const std::shared_ptr<rt::MovieClip>& clip) {
  Rgamecontainer1& l = l1(c);
  l.visiblefalse(9);
  l.showSilverMarker(rt::partOf(clip, "sl19"), 19);
  return true;
}

constexpr StepRow kSteps[] = {
    {.label = "a1", .counter = key::puzzle24, .doneAt = 1, .next = "a2", .wait = StepWait::Need, .named = &setUpLamps},
    {.label = "s1", .cue = "draw"},
    {.label = "a2",
     .counter = key::puzzle24,
     .doneAt = 2,
     .wait = StepWait::PickUp,
     .target = "obj21",
     .item = 21,
     .named = &takeItemNine},
};

bool laid(const std::shared_ptr<rt::MovieClip>& board, const LampGoal& goal) {
  return std::all_of(goal.cells.begin(), goal.cells.end(), [&board](int n) {
    auto c = boards::cell(board, n);
    return c && c->currentFrame() == kLit;
  });
}

}  // namespace

void panelln24fun2(Rgamecontainer1& l) {
  boards::setUpPanel(l, kPanel, "slide3", l.slide3, l.puzzle24 < 1, kSteps);
}

void Rgamecontainer1::funz24() {
  puzzs18 = std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(boards::stepClip(*this, kPanel), "puz24"));
  *puz24_glow = rt::GlowFilter{0xFFFFFF, 1, 24, 24};
  puzzle24a = 0;
  puzzle24b = 0;
  for (int n = 1; n <= boards::kCells; ++n) {
    auto c = boards::cell(puzzs18, n);
    if (!c) continue;
    LampCell& cell = z21Cells[static_cast<std::size_t>(n)];
    cell = {c->x(), c->y(), false};
    c->gotoAndStop(frmArrz21[static_cast<std::size_t>(n)]);
    c->addEventListener(rt::events::click, Listener::method(this, &Rgamecontainer1::funz21));
  }
  for (const char* lamp : {"z1", "z2"}) rt::stopAt(rt::partOf(puzzs18, lamp), 1);
}

void Rgamecontainer1::funz21(rt::Event& event) {
  playsoundk("btnclick");
  auto clicked = std::dynamic_pointer_cast<rt::MovieClip>(event.currentTargetRef());
  const int n = boards::cellNumber(clicked.get());
  if (!clicked || n < 1 || n > boards::kCells) return;
  z21Cells[static_cast<std::size_t>(n)].select = true;
  tempz21 = nullptr;
  for (int m : boards::cArrz21[static_cast<std::size_t>(n)]) {
    auto neighbour = m > 0 ? boards::cell(puzzs18, m) : nullptr;
    if (!neighbour || neighbour->currentFrame() != kEmpty) continue;
    clicked->setFilters({pressGlow});
    tempz21 = neighbour;
  }
  if (!tempz21) {
    boards::clearCells(puzzs18);
    return;
  }
  clip1z21 = clicked;
  enablefalse();
  frm1z21 = tempz21->currentFrame();
  frm2z21 = clicked->currentFrame();
  rt::TweenVars toClicked, toEmpty;
  toClicked.x = clicked->x();
  toClicked.y = clicked->y();
  toClicked.onComplete = [this] { tweenEndFun(); };
  toEmpty.x = tempz21->x();
  toEmpty.y = tempz21->y();
  toEmpty.onComplete = [this] { tweenEndFun(); };
  tween(tempz21, kMoveSeconds, std::move(toClicked));
  tween(clicked, kMoveSeconds, std::move(toEmpty));
}

void Rgamecontainer1::tweenEndFun() {
  ++correctCountz21;
  playsoundk("swap");
  if (correctCountz21 < 2) return;
  correctCountz21 = 0;
  for (const auto& c : {clip1z21, tempz21}) {
    if (!c) continue;
    LampCell& cell = z21Cells[static_cast<std::size_t>(boards::cellNumber(c.get()))];
    c->setX(cell.x);
    c->setY(cell.y);
    cell.select = false;
    removeFilterz21(c);
  }
  if (tempz21) tempz21->gotoAndStop(frm2z21);
  if (clip1z21) clip1z21->gotoAndStop(frm1z21);
  clip1z21 = nullptr;
  tempz21 = nullptr;
  enabletrue();
  puz24_check();
}

void Rgamecontainer1::removeFilterz21(const std::shared_ptr<rt::DisplayObject>& cell) {
  if (cell) cell->setFilters({});
}

void Rgamecontainer1::puz24_check() {
  for (const LampGoal& goal : kLampGoals) {
    if (!laid(puzzs18, goal) || this->*goal.counter >= 1) continue;
    playsoundk("lightglow");
    this->*goal.counter = 1;
    keepProgress(goal.key);
    rt::stopAt(rt::partOf(puzzs18, goal.lamp), 2);
    enablefalse();
    for (int n : goal.cells)
      if (auto c = boards::cell(puzzs18, n)) c->setFilters({puz24_glow});
    std::weak_ptr<rt::MovieClip> board = puzzs18;
    const std::array<int, 4> cells = goal.cells;
    after(kGlowMs, [this, board, cells] {
      for (int n : cells) removeFilterz21(boards::cell(board.lock(), n));
      enabletrue();
      puz24_check1();
    });
  }
}

void Rgamecontainer1::puz24_check1() {
  if (puzzle24a != 1 || puzzle24b != 1) return;
  boards::boardSolved(*this, kPanel, "slide3", key::puzzle24, kSolvedMs);
}

}  // namespace level1
