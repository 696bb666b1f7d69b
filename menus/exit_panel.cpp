// The back key and the exit panel.
//
// The back key never closes the game: it shows the exit panel and hides it
// again, and pauses nothing and closes no other panel. Quitting leaves a
// level for the level selection; outside a level it closes the application.
//
// The exit bucket (in which tenth of its progress a level was left) is
// logged once per quit: the level road's MainMenu logs it for a level in
// play, so the quit itself logs it only where MainMenu does not, at "cong"
// and on the labels before the play HUD exists. Opening the panel logs none.
#include <array>
#include <cstdlib>
#include <string>

#include "economy/economy_part.h"
#include "level/level_container.h"
#include "level_road/level_road_part.h"
#include "menus/menus_part.h"
#include "platform/lifecycle/lifecycle.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace menus {

namespace {

using Key = shell::saved::Key;
using ObjectPtr = std::shared_ptr<rt::DisplayObject>;

ObjectPtr exitPanelOf(shell::GameShell& g) { return rt::partOf(&g, "exit_panel"); }

void setCaptions(shell::GameShell& g, const ObjectPtr& panel) {
  for (const char* caption : {"mv2.yes.txt", "mv2.exitss.txt", "mv2.CbtnClose.txt"})
    rt::stopAt(rt::pathOf(panel, caption), g.Language);
}

// The number the play HUD's progress bar shows, 0 when it shows none.
int hudProgress(const level::LevelContainer& level) {
  const auto text = rt::pathAs<rt::TextField>(level.mcGamePlayUI, "progressbar.Txt");
  return text ? std::atoi(text->text().c_str()) : 0;
}

std::int32_t procountOf(const level::LevelContainer& level) {
  return level.progressField("procount").value_or(rt::Value(0)).toInt();
}

// The overlays the shell hides in one go, in this order; each only where it
// exists.
struct Overlay {
  ObjectPtr (*find)(shell::GameShell&);
  bool toFrameOne = false;
};

template <std::size_t N>
struct Name {
  char text[N];
  constexpr Name(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

template <Name path>
ObjectPtr placed(shell::GameShell& g) {
  return rt::pathOf(&g, path.text);
}

const Overlay kOverlays[] = {
    {placed<"Rew_pop">},
    {[](shell::GameShell& g) { return g.mcVideoPuzzleContainer; }},
    {[](shell::GameShell& g) { return g.mcWalkthrough; }},
    {placed<"popupMc">},
    {placed<"popupMc1">},
    {[](shell::GameShell& g) { return g.mcSkiplevelContainer; }},
    {[](shell::GameShell& g) { return g.mcSkipPuzzleContainer; }},
    {[](shell::GameShell& g) { return g.mcHintPuzzleContainer; }},
    {[](shell::GameShell& g) { return g.mcHintPuzzleContainer1; }},
    {[](shell::GameShell& g) { return g.mcEarnCoins; }},
    {[](shell::GameShell& g) { return rt::partOf(g.mcEarnCoins, "mcEarnCoins"); }},
    {[](shell::GameShell& g) -> ObjectPtr { return g.rateuspanel; }},
    {placed<"cantUse_Panel">},
    {placed<"loginpopup">},
    {placed<"mailpop">},
    {placed<"FullMc">},
    {placed<"RT_POP">},
    {placed<"offermc">, true},
};

}  // namespace

// ---- the back key ----

void MenusPart::buttonPressed(rt::Event& event) {
  if (event.key != rt::keys::back) return;
  shell::GameShell& g = shell();
  // 1.
  rt::hide(rt::partOf(&g, "askpanel"));
  g.ClickSound();
  const ObjectPtr panel = exitPanelOf(g);
  if (panel && !panel->visible()) {
    // 2. The message.
    const ObjectPtr message = rt::pathOf(panel, "mv2.mc");
    if (level::LevelContainer* level = level::runningLevel(g)) {
      if (level->inPlay()) {
        const int left = 100 - hudProgress(*level);
        if (left >= 1 && left <= 70) {
          rt::stopAt(message, 3);
          if (auto number = rt::pathAs<rt::TextField>(message, "mc.progress_text")) number->setText(std::to_string(left));
        } else {
          rt::stopAt(message, 2);
        }
      } else {
        rt::stopAt(message, 2);
      }
    } else {
      rt::stopAt(message, 1);
    }
    rt::stopAt(rt::pathOf(message, "mc"), g.Language);
    panel->setVisible(true);
    rt::hide(rt::partOf(&g, "askpanel"));
    setCaptions(g, panel);
    exit_promo_init();
  } else if (panel) {
    // 3.
    panel->setVisible(false);
  }
  // 4.
  event.preventDefault();
}

void MenusPart::exitFun() {
  rt::Event back(rt::events::keyDown);
  back.key = rt::keys::back;
  buttonPressed(back);
}

// ---- the panel's buttons ----

void MenusPart::quitFun(rt::Event&) {
  shell::GameShell& g = shell();
  level::LevelContainer* level = level::runningLevel(g);
  if (!level) {
    shell::Environment::current().lifecycle->requestClose();
    return;
  }
  // 1. MainMenu logs the bucket of a level in play.
  if (!level->inPlay()) g.logLevelExitEvent(g.ssst, procountOf(*level));
  // 2. and 3.
  rt::hide(exitPanelOf(g));
  level->pausevar = true;
  g.keep<Key::effctsound>();
  g.keep<Key::bgsoundon>();
  // 4.
  g.MainMenu();
  // 5.
  panelfalse();
  newGamePromotion();
  rt::hide(rt::partOf(&g, "mailpop1"));
  // 6.
  if (g.currentLabel() != "selectionLevel") g.gotoAndStop(std::string("selectionLevel"));
  for (const ObjectPtr& layer : {rt::partOf(&g, "spinmc"), rt::partOf(&g, "spinmcfree"), g.SpecialobjectContainer})
    if (layer && layer->visible()) layer->setVisible(false);
}

void MenusPart::Enter_in(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  rt::hide(exitPanelOf(g));
}

void MenusPart::panelfalse() {
  shell::GameShell& g = shell();
  for (const Overlay& overlay : kOverlays) {
    const ObjectPtr object = overlay.find(g);
    if (!object) continue;
    object->setVisible(false);
    if (overlay.toFrameOne) rt::stopAt(object, 1);
  }
}

// ---- offered to level movies ----

void MenusPart::quitFun2(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  level::LevelContainer* level = level::runningLevel(g);
  if (!level) {
    shell::Environment::current().lifecycle->requestClose();
    return;
  }
  if (!level->inPlay()) g.logLevelExitEvent(g.ssst, procountOf(*level));
  panelfalse();
  level->pausevar = true;
  g.keep<Key::effctsound>();
  g.keep<Key::bgsoundon>();
  g.MainMenu();
  newGamePromotion();
  rt::hide(rt::partOf(&g, "mailpop1"));
  g.gotoAndStop(std::string("Title"));
}

void MenusPart::ExitFFun() {
  shell::GameShell& g = shell();
  rt::hide(rt::partOf(&g, "askpanel"));
  g.ClickSound();
  CCFunnn();
  const ObjectPtr panel = exitPanelOf(g);
  if (!panel) return;
  if (!panel->visible()) {
    panel->setVisible(true);
    rt::stopAt(panel, 1);
    rt::hide(rt::partOf(&g, "askpanel"));
    exit_promo_init();
    setCaptions(g, panel);
    rt::stopAt(rt::partOf(panel, "mc1"), g.Language);
  } else {
    panel->setVisible(false);
  }
}

void MenusPart::CCFunnn() {
  shell::GameShell& g = shell();
  const ObjectPtr panel = exitPanelOf(g);
  const ObjectPtr message = rt::pathOf(panel, "mv2.mc");
  rt::stopAt(message, level::runningLevel(g) || g.currentLabel() == "game page" ? 2 : 1);
  rt::stopAt(rt::pathOf(panel, "mv2.exitss.txt"), g.Language);
  rt::stopAt(rt::pathOf(message, "mc"), g.Language);
}

void MenusPart::Continue_in(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  rt::hide(exitPanelOf(g));
  if (level::runningLevel(g)) {
    g.MenuVar = true;
    g.MainMenu();
  } else {
    panelfalse();
    g.MenuVar = true;
    g.gotoAndStop(std::string("selectionLevel"));
  }
}

void MenusPart::exitOnline_promo() {
  pause_promo = false;
  deactivate_promo = false;
  congrate_promo = false;
  Exit_promo = true;
  TonewPromotion();
}

void MenusPart::exitoffline_promo() { rt::log::debug("exit promotion: offline"); }

}  // namespace menus
