/*
 * Carries a board close-up from set-up to solution. setUpPanel prepares the panel and binds its
 * steps, boardStep brings in the solve bar and hint button once the board is unlocked, and
 * boardSolved takes the help away after a delay. The level holds one solve bar and one hint
 * button, which move into the holders of panel k, and each clip is found by a path built from that
 * number.
 */
#include "levels/level1/boards.h"

#include <cstdlib>

#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1::boards {

namespace {

using level::GameContainer;
using Listener = rt::DisplayObject::Listener;

// Removes the widget only while it still sits in this holder, so one that has moved to another
// panel stays where it is.
void takeOut(const std::shared_ptr<rt::DisplayObject>& widget, const std::shared_ptr<rt::Container>& holder) {
  if (widget && holder && widget->parent() == holder.get()) holder->removeChild(widget.get());
}

}  // namespace

std::string panelPath(int k) { return "panell.n" + std::to_string(k); }

// For k = 15 this gives panell.n15.mc15.mc15a.
std::string stepPath(int k) {
  const std::string n = std::to_string(k);
  return panelPath(k) + ".mc" + n + ".mc" + n + "a";
}

std::shared_ptr<rt::MovieClip> stepClip(Rgamecontainer1& l, int k) { return l.partOfLevelAs<rt::MovieClip>(stepPath(k)); }

void setUpPanel(Rgamecontainer1& l, int k, const char* slide, std::int32_t read, bool unsolved,
                std::span<const level::StepRow> steps) {
  l.preparePanel(k, 1);
  showCardCopy(l, k, slide, read, unsolved);
  level::bindSteps(l, stepClip(l, k), steps);
}

void boardStep(Rgamecontainer1& l, int k, const std::shared_ptr<rt::MovieClip>& clip, bool unlocked,
               void (Rgamecontainer1::*setUp)()) {
  if (unlocked) {
    rt::hide(rt::partOf(clip, "objtext"));
    placeSolveBar(l, k);
  }
  (l.*setUp)();
}

void placeSolveBar(Rgamecontainer1& l, int k) {
  GameContainer& c = l;
  if (auto bar = l.partOfLevelAs<rt::Container>(panelPath(k) + ".solveUI2"); bar && l.solveUI1) {
    bar->addChild(l.solveUI1);
    l.solveUI1->addEventListener(rt::events::press, Listener::method(&c, &GameContainer::solvefun));
  }
  if (auto holder = l.partOfLevelAs<rt::Container>(panelPath(k) + ".hintUI2"); holder && l.hintUI) {
    holder->addChild(l.hintUI);
    l.hintUI->addEventListener(rt::events::press, Listener::method(&c, &GameContainer::BghintFun));
  }
}

void showCardCopy(Rgamecontainer1& l, int k, const char* slide, std::int32_t read, bool unsolved) {
  auto close = l.partOfLevel("panell.but");
  rt::show(l.partOfLevel(panelPath(k) + "." + slide), read >= 1 && unsolved && close && close->visible());
}

void takeBoardHelpAway(Rgamecontainer1& l, int k, const char* slide) {
  rt::hide(l.partOfLevel(panelPath(k) + "." + slide));
  takeOut(l.hintUI, l.partOfLevelAs<rt::Container>(panelPath(k) + ".hintUI2"));
  rt::hide(l.partOfLevel(panelPath(k) + ".solveUI2"));
}

void boardSolved(Rgamecontainer1& l, int k, const char* slide, level::IntKey counter, double delayMs) {
  l.playsoundk("complete");
  l.enablefalse();
  std::weak_ptr<rt::MovieClip> panel = stepClip(l, k);
  l.after(delayMs, [&l, k, slide, counter, panel] {
    // The counter is read again when the delay ends: if it has reached 1 meanwhile, as after a
    // second call, nothing is saved or played twice.
    if (l.progress.value(counter) >= 1) return;
    l.progress.set(counter.name, rt::Value(std::int32_t{1}));
    l.keepProgress(counter);
    takeBoardHelpAway(l, k, slide);
    // The clip is held weakly, so if it is gone by now the progress is still saved and only the
    // playing on is skipped.
    if (auto clip = panel.lock()) clip->gotoAndPlay(std::string("a1"));
  });
}

std::shared_ptr<rt::MovieClip> cell(const std::shared_ptr<rt::MovieClip>& board, int n) {
  return std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(board, "a" + std::to_string(n)));
}

void clearCells(const std::shared_ptr<rt::MovieClip>& board) {
  for (int n = 1; n <= kCells; ++n)
    if (auto c = cell(board, n)) c->setFilters({});
}

// Parses all digits after the first letter, so "a12" gives 12; a missing cell, a one-letter name
// or a name without digits there gives 0, which is no cell.
int cellNumber(const rt::DisplayObject* cell) {
  if (!cell || cell->name().size() < 2) return 0;
  return std::atoi(cell->name().c_str() + 1);
}

}  // namespace level1::boards
