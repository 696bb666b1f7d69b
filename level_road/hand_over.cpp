// The hand-over of a loaded level movie to its level container, and the
// small operations around the level's start screen: the way into play.
#include <string>

#include "CL_UI/common_code.h"
#include "level/level_container.h"
#include "level_road/level_road_part.h"
#include "level_road/unlock_lists.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace level_road {

namespace {

using Key = shell::saved::Key;
using Listener = rt::DisplayObject::Listener;

}  // namespace

// Chapters 1 to 4 map to the frame of the same number and anything above to 5, so chapter 7 gives
// 5. A chapter of 0 or less passes the second test and gives 2.
int LevelRoadPart::backgroundFrameOf(int chapter) {
  if (chapter == 1) return 1;
  if (chapter <= 2) return 2;
  if (chapter <= 3) return 3;
  if (chapter <= 4) return 4;
  return 5;
}

// Each band of levels has its own record, so entering level 31 sets lastEntryNo3 and leaves the 30
// in lastEntryNo1 alone. The upper bounds are inclusive: 10, 30, 55 and 75.
void LevelRoadPart::recordLastEntry() {
  shell::GameShell& g = shell();
  const int n = g.ssst;
  if (n <= 10) {
    g.lastEntryNo = n;
    g.keep<Key::lastEntryNo>();
  } else if (n <= 30) {
    g.lastEntryNo1 = n;
    g.keep<Key::lastEntryNo1>();
  } else if (n <= 55) {
    g.lastEntryNo3 = n;
    g.keep<Key::lastEntryNo3>();
  } else if (n <= 75) {
    g.lastEntryNo4 = n;
    g.keep<Key::lastEntryNo4>();
  } else {
    g.lastEntryNo5 = n;
    g.keep<Key::lastEntryNo5>();
  }
}

// The pointer is borrowed: the level movie owns the container, so it must not be kept past the
// movie's removal. It is null when the part is absent or of another type, and callers have to
// check.
level::LevelContainer* LevelRoadPart::loadedContainer() {
  return dynamic_cast<level::LevelContainer*>(rt::partOf(shell().MainRefMc, "gamecontainer").get());
}

// Returns false at three points. The first two come before any change; the last, a refusal by
// getAccess, comes when the lists, the last entry and the layer have already been updated.
bool LevelRoadPart::FileAfterloaded() {
  shell::GameShell& g = shell();
  const rt::DisplayObject* self = &g;
  level::LevelContainer* container = loadedContainer();
  auto layer = std::dynamic_pointer_cast<rt::Container>(rt::partOf(self, "MC1"));
  if (!g.MainRefMc || !container || !layer) {
    rt::log::error("level " + std::to_string(g.ssst) + " cannot be handed over: " +
                   (!g.MainRefMc ? "no level movie has loaded"
                    : !layer     ? "the shell shows no level layer"
                                 : "its movie holds no level container gamecontainer"));
    return false;
  }
  // A movie its container refuses is a load error, before anything changes.
  if (std::optional<std::string> problem = container->handOverProblem()) {
    rt::log::error("level " + std::to_string(g.ssst) + " cannot be handed over: " + *problem);
    return false;
  }
  // 1.
  g.initial_level_loaded = true;
  g.keep<Key::initial_level_loaded>();
  // 2.
  if (auto bgg = rt::pathAs<rt::MovieClip>(self, "bgg")) {
    bgg->gotoAndStop(backgroundFrameOf(g.gameno));
    bgg->setVisible(false);
  }
  // 3. Each list holds a level at most once.
  addOnce(g.RarrWaitingRemove, g.ssst);
  addOnce(g.LevelOpenedArr, g.ssst);
  g.keep<Key::RarrWaitingRemove>();
  g.keep<Key::LevelOpenedArr>();
  // 4. and 5.
  recordLastEntry();
  // From here levelLoaded answers true, since it only counts the children of MC1.
  layer->addChild(g.MainRefMc);
  // 6.
  if (!obj) obj = rt::makeObject();
  // Only a missing value is filled in. obj is created once and used again by later hand-overs, so
  // a ycon already stored there survives.
  if (obj->get("ycon").isMissing()) obj->set("ycon", rt::Value(true));
  // 7.
  if (g.adsFreed || g.ssst == 1) {
    g.NoAdArea();
  } else {
    layer->setY(0);
    g.AdArea();
  }
  // 8.
  std::shared_ptr<cl_ui::CommonCode> common = cl_ui::CommonCode::getInstance();
  container->objCommon = common;
  // The CommonCode instance gets the shell and the language before getAccess is called. After a
  // language change continueIntoLevel refreshes the two language fields.
  common->rootAccess = std::dynamic_pointer_cast<shell::GameShell>(g.self());
  common->Language = g.Language;
  common->Langstr = g.Langstr;
  // 9.
  g.MainRefMc->members().set("WalkThrough_url_no", rt::Value(g.ssst));
  g.WalkThrough_url_no = g.ssst;
  // Passed to getAccess below and again by continueIntoLevel, so it has to keep this level's
  // number while the level is loaded.
  g.walkNO = g.ssst;
  // 10.
  if (!container->getAccess(g, obj, g.Language, g.walkNO)) return false;
  // 11. to 16.
  container->effctsound = g.effctsound;
  container->bgsoundon = g.bgsoundon;
  levelplaycontxy();
  container->isMobilePlatform = false;
  g.updateCoins();
  g.logLevelStartEvent("Level" + std::to_string(g.ssst) + " play");
  g.soundOff();
  // 17.
  if (container->sharedobj && (!container->sharedobj->data || container->sharedobj->data->get("saved").isMissing())) {
    container->resets();
    container->sharedobj->clear();
  }
  // 18. The boosters' ticks start again a moment later.
  const shell::Environment& env = shell::Environment::current();
  // The timers are tied to the level's owner, so leaving the level within the 500 ms drops them.
  if (g.onehrpurchase || g.twohrpurchase || g.halfhrpurchase)
    env.loop->setTimeout(container->levelOwner(), 500, [&g] { g.dailyofferinitTime(); });
  if (g.wonehrpurchase || g.wtwohrpurchase)
    env.loop->setTimeout(container->levelOwner(), 500, [&g] { g.weeklyofferinitTime(); });
  // 19.
  hideGame();
  return true;
}

// Starts the game at once unless an advert is loading for a player who still gets adverts. In that
// case the game clip is made fully transparent and waits for a press.
void LevelRoadPart::hideGame() {
  shell::GameShell& g = shell();
  if (!g.adloading || g.adsFreed) {
    // displayToStartGame ignores its event, so a placeholder is enough for the direct call.
    rt::Event none("none");
    displayToStartGame(none);
    return;
  }
  level::LevelContainer* container = loadedContainer();
  if (!container || !container->gameMc) return;
  container->gameMc->setAlpha(0);
  container->gameMc->addEventListener(rt::events::press, g.handler(&LevelRoadPart::displayToStartGame));
}

// Reached directly from hideGame or by the press it waits for. Removing the listener makes the
// press count once, so later presses in the game neither jump back to "game" nor log another
// start.
void LevelRoadPart::displayToStartGame(rt::Event&) {
  shell::GameShell& g = shell();
  auto layer = std::dynamic_pointer_cast<rt::Container>(rt::partOf(&g, "MC1"));
  if (!layer || layer->numChildren() == 0) return;
  level::LevelContainer* container = loadedContainer();
  if (!container || !container->gameMc) return;
  container->gameMc->removeEventListener(rt::events::press, g.handler(&LevelRoadPart::displayToStartGame));
  container->gameMc->setAlpha(1);
  container->gameMc->gotoAndStop(std::string("game"));
  g.log_LEVEL_EVENT("Level " + std::to_string(g.ssst) + " Started", g.ssst);
}

// Sets an absolute height, so the repeated call from continueIntoLevel does not shift the holders
// further.
void LevelRoadPart::levelplaycontxy() {
  level::LevelContainer* container = loadedContainer();
  if (!container || !container->gameMc) return;
  for (const char* holder : {"playbt", "btnCon"})
    if (auto at = container->gameMc->child<rt::DisplayObject>(holder)) at->setY(950);
}

// Prepares the start screen from the saved state. Without a "saved" entry the level is reset and
// the continue button is dimmed and gets no listener; the play button is connected in both cases.
void LevelRoadPart::eneryadded() {
  shell::GameShell& g = shell();
  level::LevelContainer* container = loadedContainer();
  if (!container) {
    rt::log::debug("eneryadded: no level is loaded");
    return;
  }
  const bool saved = container->bbj && !container->bbj->get("saved").isMissing();
  if (!saved) container->resets();
  if (const std::shared_ptr<rt::MovieClip>& page = container->titilepage) {
    auto* self = container;
    if (auto resume = page->child<rt::DisplayObject>("btncontinue")) {
      if (!saved) resume->setAlpha(0.4);
      else resume->addEventListener(rt::events::press, Listener::method(self, &level::LevelContainer::btnContinueclickfun));
    }
    if (auto play = page->child<rt::DisplayObject>("btnplay"))
      play->addEventListener(rt::events::press, Listener::method(self, &level::LevelContainer::btnPlayclickfun));
  }
  g.updateCoins();
}

// Only hides the container; the movie stays in MC1. levelLoaded therefore remains true, and
// Titlecontinuefun1 returns through continueIntoLevel instead of going to the title.
void LevelRoadPart::main_langfun() {
  shell::GameShell& g = shell();
  g.soundOff();
  rt::hide(rt::partOf(g.MainRefMc, "gamecontainer"));
  g.gotoAndStop(std::string("LangBg"));
}

}  // namespace level_road
