// The special-object panel, which sells the reveal of a level's special
// objects for 5 gold coins (frame 3 asks to confirm, frame 2 says the coins
// are too few) and answers the running level when paid or free; and the
// record of the silver pick-ups a level has credited.
#include <memory>
#include <string>

#include "economy/economy_part.h"
#include "economy/help_panels.h"
#include "economy/paid_help_key.h"
#include "economy/panel_support.h"
#include "level/level_container.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using shell::saved::Key;

constexpr std::int32_t kSpecialObjectPrice = 5;
constexpr int kNoCoinsFrame = 2;
constexpr int kConfirmFrame = 3;

const HelpPanelRow& objectRow() { return helpPanel(HelpPanel::SpecialObject); }

// The running level's answer: its special objects revealed.
void reveal(shell::GameShell& g) {
  if (level::LevelContainer* level = g.levelLoaded() ? level::runningLevel(g) : nullptr) level->specialobjectsucees();
  else rt::log::warn("no level is loaded to reveal its special objects");
}

}  // namespace

void EconomyPart::deductspecialobjectCoins() {
  shell::GameShell& g = shell();
  const HelpPanelRow& row = objectRow();
  // 1.
  REQUIRED_SPECIAL_OBJECT_COINS = kSpecialObjectPrice;
  auto holder = openableHolder(g, row);
  if (!holder) return;
  holder->gotoAndStop(1);
  holder->setVisible(true);
  specialobjectpanel = holder->child<rt::MovieClip>("specialobjectpanel");
  if (row.freeUnderBooster && g.norestriction) {
    // 2. Nothing charged.
    g.MainStorage();
    updateCoins();
    holder->setVisible(false);
    reveal(g);
  } else if (balanceOf(g, row.currency) >= priceOf(g, row)) {
    // 3.
    if (specialobjectpanel) {
      specialobjectpanel->gotoAndStop(kConfirmFrame);
      showLanguage(specialobjectpanel, {"txt11", "txt1", "txt2", "txt3", "txt5", "txt22"}, g.Language);
      rt::show(specialobjectpanel->getChildByName("txt2"), true);
      rt::hide(specialobjectpanel->getChildByName("txt22"));
    }
    addListerspecialobjectPanel();
  } else {
    // 4.
    if (specialobjectpanel) {
      specialobjectpanel->gotoAndStop(kNoCoinsFrame);
      stopWaiting(specialobjectpanel);
      showLanguage(specialobjectpanel, {"txt11", "txt1", "txt2", "txt3", "txt5"}, g.Language);
    }
    addListerspecialobjectPanel();
  }
}

void EconomyPart::addListerspecialobjectPanel() {
  if (specialobjectpanel)
    specialobjectpanel->addEventListener(rt::events::press, shell().handler(&EconomyPart::McspecialAction));
}

void EconomyPart::McspecialAction(rt::Event& event) {
  shell::GameShell& g = shell();
  const HelpPanelRow& row = objectRow();
  const std::string pressed = pressedChild(event);
  if (pressed == "btnConfirm") {
    // The balance tested again at the press, against the price itself.
    if (balanceOf(g, row.currency) < kSpecialObjectPrice) return;
    g.NewTotalHintCount -= kSpecialObjectPrice;
    g.keep<Key::NewTotalHintCount>();
    g.MainStorage();
    updateCoins();
    rt::hide(g.SpecialobjectContainer);
    reveal(g);
  } else if (pressed == "btnConfirm2") {
    LevelID = row.levelIdOnGetCoins;
    gemsvalue = 0;
    earnCoins(LevelID);
  } else if (pressed == "btnConfirm1") {
    startWaiting(specialobjectpanel);
    g.ClickSound();
    WatchAdspecialobject();
  } else if (pressed == "btnClose") {
    g.ClickSound();
    rt::hide(g.SpecialobjectContainer);
  }
}

void EconomyPart::WatchAdspecialobject() { displayIncentivizedAd(); }

void EconomyPart::DeductRewardFun(std::int32_t, std::int32_t pickup) {
  shell::GameShell& g = shell();
  HpuzzNo = pickup;
  listPaidHelp(g.ZSarrReward, g.ssst, pickup);
  // Written with the credit's refresh of the same pick-up.
  g.keep<Key::ZSarrReward>();
}

}  // namespace economy
