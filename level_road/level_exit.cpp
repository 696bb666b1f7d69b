// The ways out of a level (MainMenu and its callers), the language change
// inside a level, the earn-page openers of the level road and the small
// operations a level movie may call on the shell.
#include <string>

#include "CL_UI/common_code.h"
#include "economy/economy_part.h"
#include "level/level_container.h"
#include "level_road/level_road_part.h"
#include "level_road/unlock_lists.h"
#include "platform/services/settings.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace level_road {

namespace {

using Key = shell::saved::Key;

}  // namespace

// Leaves the level in a fixed order: progress and saved state are read while the container exists,
// then the level is ended, its movie removed and the selection screen entered. MainRefMc is
// cleared last, because loadedContainer finds the container through it.
void LevelRoadPart::MainMenu() {
  shell::GameShell& g = shell();
  // 1. and 2.
  g.soundOff();
  g.LanSet();
  g.LastEntryLevel = g.ssst;
  g.keep<Key::LastEntryLevel>();
  // 3.
  auto layer = rt::pathAs<rt::Container>(&g, "MC1");
  // Null when the layer is empty or its movie has no container. The movie is still taken off the
  // layer in the second case, but no progress is recorded.
  level::LevelContainer* container = levelLoaded() ? loadedContainer() : nullptr;
  bool wasInPlay = false;
  if (levelLoaded()) {
    const std::string label = container && container->gameMc ? container->gameMc->currentLabel() : std::string();
    // Fetched before removel runs, so storeData1 below gets the data object the level held on
    // entry to this method.
    const rt::ObjectRef state = container && container->sharedobj ? container->sharedobj->data : nullptr;
    // A level left from its completion panel is recorded as 100, whatever its own counters say.
    if (label == "cong") {
      setEntry(g.PROGRESS_COUNT, g.ssst, rt::Value(100.0));
      g.keep<Key::PROGRESS_COUNT>();
      g.nextBtnClick = false;
    } else if (container && !level::isOutOfPlayLabel(label)) {
      wasInPlay = true;
      // A missing pcount is recorded as 0. Labels that count as out of play skip this branch, so
      // progress stored earlier is not overwritten.
      setEntry(g.PROGRESS_COUNT, g.ssst, rt::Value(container->progressField("pcount").value_or(rt::Value(0)).toNumber()));
      g.logLevelExitEvent(g.ssst, container->progressField("procount").value_or(rt::Value(0)).toInt());
      g.keep<Key::PROGRESS_COUNT>();
      container->removel();
    }
    if (container) {
      g.storeData1(state);
      container->removegame = true;
      // Nothing the level or the shell started for it runs after this.
      container->endLevel();
      // A task advert still showing answers no one: its question was this
      // level's, and the next level asks its own.
      g._isTaskCompletionStage = false;
    }
    g.MainStorage();
    // Removes just the level movie when it is known; without a reference the whole layer is
    // emptied, so that levelLoaded turns false.
    if (layer && g.MainRefMc) layer->removeChild(g.MainRefMc.get());
    else if (layer) layer->removeChildren();
    if (wasInPlay) g.CheckNetBeforeSave();
    // The level's slot of the level list is empty again.
    if (g.Main_gamearr && g.ssst >= 0 && static_cast<std::size_t>(g.ssst) < g.Main_gamearr->size())
      g.Main_gamearr->set(static_cast<std::size_t>(g.ssst), rt::Value(""));
  }
  // 4. to 7.
  g.keep<Key::effctsound>();
  g.keep<Key::bgsoundon>();
  if (loader) loader->unload();
  g.gamesound1();
  g.MainStorage();
  // 8. The selection screen's set-up runs now (a restart asked for from the
  // level goes on to the level again there).
  g.gotoAndStop(std::string("selectionLevel"));
  // 9.
  g.RI_TimerAd = false;
  g.MainRefMc = nullptr;
}

void LevelRoadPart::langfun() {
  main_langfun();
  shell().ClickSound();
}

// Brings a level hidden by main_langfun back in the new language. Unlike FileAfterloaded it does
// not add the movie, touch the unlock lists or log a level start; it only shows the container and
// calls getAccess again.
void LevelRoadPart::continueIntoLevel() {
  shell::GameShell& g = shell();
  level::LevelContainer* container = loadedContainer();
  if (!container) {
    rt::log::warn("the language panel's continue found no level container to hand the level to");
    return;
  }
  // 3.1 and 3.2.
  g.LanSet();
  g.ContactDetails();
  if (auto root = rt::partOf(g.MainRefMc, "gamecontainer")) root->setVisible(true);
  g.soundOff();
  // The level layer over the language panel, which stays in its holder.
  if (auto layer = rt::partOf(&g, "MC1")) {
    // Adding the layer to the parent that already holds it moves it to the top of the drawing
    // order.
    if (auto parent = layer->parent()) parent->addChild(layer);
  }
  // 3.3 to 3.5.
  if (container->objCommon) {
    container->objCommon->Language = g.Language;
    container->objCommon->Langstr = g.Langstr;
  }
  g.logLanguageEvent(g.Language);
  container->getAccess(g, obj, g.Language, g.walkNO);
  // 3.6 to 3.8.
  if (container->gameMc && container->gameMc->currentLabel() == "start") {
    if (auto title = container->gameMc->child<rt::MovieClip>("Ttxt1"); title && title->frameOfLabel(g.Language))
      title->gotoAndStop(g.Language);
    eneryadded();
  }
  levelplaycontxy();
  g.AdArea();
}

// ---- the earn page ----

void LevelRoadPart::EarnPanelFun() {
  shell::GameShell& g = shell();
  g.panelSoundFun();
  g.LevelID = 0;
  g.earnCoins(0);
  silenceLevelSoon();
}

// A gemsvalue of 0 becomes 2, while a 1 or 2 set earlier is kept. LevelID and gemsvalue change
// even when no panel opens, which happens without a level or on its completion panel.
void LevelRoadPart::EarnPanelFun1() {
  shell::GameShell& g = shell();
  g.panelSoundFun();
  g.LevelID = 0;
  if (g.gemsvalue == 0) g.gemsvalue = 2;
  if (levelInPlayOrOut()) {
    g.earnCoins(0);
    g.visibleenergypanel();
  }
  silenceLevelSoon();
}

// Same course as EarnPanelFun1, with 1 as the value that replaces 0 and the skip panel in place of
// the energy panel.
void LevelRoadPart::EarnPanelFun2() {
  shell::GameShell& g = shell();
  g.panelSoundFun();
  g.LevelID = 0;
  if (g.gemsvalue == 0) g.gemsvalue = 1;
  if (levelInPlayOrOut()) {
    g.earnCoins(0);
    g.visibleskippanell();
  }
  silenceLevelSoon();
}

// Opens the key panel without asking levelInPlayOrOut, so it also works on the completion panel or
// with no level loaded.
void LevelRoadPart::EarnPanelFun3() {
  shell::GameShell& g = shell();
  g.ClickSound();
  g.LevelID = 0;
  g.earnCoins(0);
  g.visiblekeypanell();
  silenceLevelSoon();
}

// True for every label except "cong", the start screen included. Without a loaded level or its
// game clip it is false.
bool LevelRoadPart::levelInPlayOrOut() {
  level::LevelContainer* container = levelLoaded() ? loadedContainer() : nullptr;
  return container && container->gameMc && container->gameMc->currentLabel() != "cong";
}

// Silences the sound 500 ms later rather than at once. The timer belongs to the level, so it
// lapses if the level ends first, and without a level none is set.
void LevelRoadPart::silenceLevelSoon() {
  const shell::Environment& env = shell::Environment::current();
  level::LevelContainer* container = levelLoaded() ? loadedContainer() : nullptr;
  if (!container) return;
  env.loop->setTimeout(container->levelOwner(), 500, [this] { shell().soundOff(); });
}

void LevelRoadPart::onclcikmcearn13(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  g.LevelID = 0;
  g.earnCoins(0);
  g.visiblekeypanell();
}

// Forces gemsvalue to 0, dropping a 1 or 2 left by another opener; EarnPanelFun1 and EarnPanelFun2
// would have kept it.
void LevelRoadPart::onclcikmcearn(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  g.LevelID = 0;
  g.gemsvalue = 0;
  g.earnCoins(0);
}

void LevelRoadPart::onclcikmcearn11(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  g.LevelID = 0;
  g.gemsvalue = 1;
  g.earnCoins(0);
  g.visibleenergypanel();
}

void LevelRoadPart::onclcikmcearn22(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  g.LevelID = 0;
  g.gemsvalue = 2;
  g.earnCoins(0);
  g.visibleskippanell();
}

void LevelRoadPart::onclcikHomebtn(rt::Event&) {
  shell().ClickSound();
  shell().gotoAndStop(std::string("Title"));
}

void LevelRoadPart::onclcikmcearn1(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  g.LevelID = 0;
  g.gemsvalue = 0;
  g.earnCoins(0);
}

// ---- for level movies ----

void LevelRoadPart::resetAgain() { shell().caseEnter = shell().lastEnter; }

// Puts levels 1 to 95 into both lists. Entries already there keep their place and the missing ones
// are appended in order, so a list holding only 3 becomes 3, 1, 2, 4 and so on.
void LevelRoadPart::randomLevelFun() {
  shell::GameShell& g = shell();
  g.isRandomLevel = true;
  g.keep<Key::isRandomLevel>();
  for (std::int32_t n = 1; n <= 95; ++n) {
    // Pointers to the shell's own references, so that a list created here for an empty one is
    // stored in the shell and not in a copy.
    for (rt::ListRef* list : {&g.RarrWaitingRemove, &g.LevelOpenedArr}) {
      if (!*list) *list = rt::makeList();
      if (!(*list)->contains(rt::Value(n))) (*list)->push(rt::Value(n));
    }
  }
  g.keep<Key::RarrWaitingRemove>();
  g.keep<Key::LevelOpenedArr>();
  // levelState is called only while the selection screen is showing; elsewhere the lists alone
  // change.
  if (g.currentLabel() == "selectionLevel") {
    g.fromlevel = true;
    g.levelState();
  }
  g.MainStorage();
}

// Sets and keeps the flag but does not call MainStorage, and the same holds for the two methods
// after it.
void LevelRoadPart::TutorialFun1() {
  shell().isTutorialcomplete1 = true;
  shell().keep<Key::isTutorialcomplete1>();
}
void LevelRoadPart::TutorialFun2() {
  shell().isTutorialcomplete2 = true;
  shell().keep<Key::isTutorialcomplete2>();
}
void LevelRoadPart::TutorialFun3() {
  shell().isTutorialcomplete3 = true;
  shell().keep<Key::isTutorialcomplete3>();
}

void LevelRoadPart::shareFunCong() { shell().sharingFun(); }

void LevelRoadPart::moreFunCong() {
  shell::GameShell& g = shell();
  // askFun takes no argument, so the page has to be in UrlGet before the call.
  g.UrlGet = shell::Environment::current().settings->developerPage();
  g.askFun();
}

// Stores n as given and adds nothing, so a caller that counts must pass the new total.
void LevelRoadPart::video_popincrement(std::int32_t n) {
  shell().video_pop = n;
  shell().keep<Key::video_pop>();
}

// Sets the mark to 1 rather than subtracting, so repeated calls leave the same value. MainStorage
// follows at once.
void LevelRoadPart::video_coindeduct() {
  shell().video_coin = 1;
  shell().keep<Key::video_coin>();
  shell().MainStorage();
}

}  // namespace level_road
