// "zoom7", the reward coin screen: the silver marker sl25 pays pick-up 25
// (level/silver_pickups.cpp), the coin plays (puzrewardfun,
// levels/level1/rewards.cpp) and at its end the screen ends as the knight
// relay does: room 2 with close-up 12 handing out item 11. Its back button
// keeps the player on it. No room offers the screen; a game saved on it
// resumes there.
#include <string>

#include "level/step_chain.h"
#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/scenes.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

using level::GameContainer;
using Listener = rt::DisplayObject::Listener;

Rgamecontainer1& l1(GameContainer& c) { return static_cast<Rgamecontainer1&>(c); }

// coinfun1: the panel's text in the language, the marker offered.
bool coinfun1(GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  Rgamecontainer1& l = l1(c);
  rt::stopAt(l.partOfLevel("puzreward.panel.txt"), l.language());
  if (auto marker = l.partOfLevel("puzreward.sl25"))
    marker->addEventListener(rt::events::press, Listener::method(&c, &GameContainer::CoinKeyBgTweenStart));
  return false;
}

// coinfun2: the relay rewarded, and room 2's close-up 12 opened.
bool coinfun2(GameContainer& c, const std::shared_ptr<rt::MovieClip>&) {
  Rgamecontainer1& l = l1(c);
  l.puzzle81 = 2;
  l.keepProgress(key::puzzle81);
  l.puzzle12 = 2;
  l.keepProgress(key::puzzle12);
  l.relaySolved();
  return false;
}

// The coin's two steps leave input as the screen and the pick-up set it.
constexpr level::StepRow kCoinSteps[] = {
    {.label = "a1", .inputOn = false, .named = &coinfun1},
    {.label = "a2", .inputOn = false, .named = &coinfun2},
};

}  // namespace

void zoom7Handler(Rgamecontainer1& l) {
  if (!l.gameMc) return;
  // 1.
  l.currentlabel = rt::Value(l.gameMc->currentLabel());
  l.keepProgress(level::key::labelname);
  if (l.sharedobj && l.sharedobj->data) l.sharedobj->data->set("saved", rt::Value("saved"));
  // 2.
  l.gamesound();
  l.backFrame = "zoom7";
  // 3.
  rt::show(l.mcGamePlayUI, true);
  rt::show(l.partOfLevel("mcContent"), true);
  rt::show(l.partOfLevel("_mcScrollbar"), true);
  if (auto panel = l.partOfLevelAs<rt::MovieClip>("panell")) {
    panel->setVisible(false);
    panel->gotoAndStop(1);
  }
  rt::hide(l.partOfLevel("taskcompl"));
  // 4.
  l.enabletrue();
  // 5.
  auto coin = l.partOfLevelAs<rt::MovieClip>("puzreward.coin");
  if (!coin) return;
  coin->gotoAndStop(1);
  level::bindSteps(l, coin, kCoinSteps);
}

}  // namespace level1
