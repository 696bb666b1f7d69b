// "zoom58", the puzzle-complete screen after the knight relay: a bare screen
// with the UI library's completion animation, then room 2 with close-up 12
// showing the relay's reward.
#include <string>

#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/scenes.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"

namespace level1 {

void zoom58Handler(Rgamecontainer1& l) {
  if (!l.gameMc || !l.parentContainer) return;
  shell::GameShell& g = *l.parentContainer;
  // 1. The resume point, and the screen bare.
  l.currentlabel = rt::Value("zoom58");
  l.keepProgress(level::key::labelname);
  if (l.sharedobj && l.sharedobj->data) l.sharedobj->data->set("saved", rt::Value("saved"));
  rt::hide(l.partOfLevel("Mtxt"));
  if (auto panel = l.partOfLevelAs<rt::MovieClip>("panell")) {
    panel->setVisible(false);
    panel->gotoAndStop(1);
  }
  rt::hide(l.mcGamePlayUI);
  rt::hide(l.partOfLevel("mcContent"));
  rt::hide(l.partOfLevel("_mcScrollbar"));
  rt::hide(l.puzzle_design);
  // The completion clip: kept on the shell between loads.
  const std::string member = std::string(l.themePrefix()) + "_puzzlecompleted";
  const std::string className = std::string(l.themePrefix()) + "puzzlecomplete";
  if (g.isVersionNumber != 0) {
    l.puzzlecompleted = g.members().get(member).refAs<rt::MovieClip>();
    if (!l.puzzlecompleted) {
      l.puzzlecompleted = l.getClass(className);
      if (l.puzzlecompleted) g.members().set(member, rt::Value(l.puzzlecompleted));
    }
  } else {
    l.puzzlecompleted = l.getClass(className);
  }
  auto holder = l.partOfLevelAs<rt::Container>("puzzlecompleted");
  if (!holder || !l.puzzlecompleted) return;
  holder->addChild(l.puzzlecompleted);
  l.puzzlecompleted->setVisible(true);
  l.puzzlecompleted->gotoAndStop(1);
  l.puzzlecompleted->addFrameScript(std::string("a1"), [&l] { l.puzzlefun1(); });
  l.puzzlecompleted->addFrameScript(std::string("a2"), [&l] { l.puzzlefun2(); });
  l.puzzlecompleted->play();
}

void Rgamecontainer1::puzzlefun1() {
  // 2.
  if (!puzzlecompleted) return;
  puzzlecompleted->stop();
  enablefalse();
  puzzlecompleted->gotoAndPlay(std::string("a1"));
  playsound("puzzlecompletesound");
}

void Rgamecontainer1::puzzlefun2() {
  // 3.
  if (puzzlecompleted) puzzlecompleted->stop();
  if (parentContainer) parentContainer->soundOff();
  // The animation that took the input has ended: the level takes presses
  // again (room 2's close-up opens now, and its close button must answer).
  enabletrue();
  if (puzzle81 != 1) return;
  puzzle81 = 2;
  keepProgress(key::puzzle81);
  puzzle12 = 2;
  keepProgress(key::puzzle12);
  relaySolved();
}

}  // namespace level1
