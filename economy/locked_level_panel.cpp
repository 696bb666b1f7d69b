// The locked-level panel of the menus: a level opened at once for 2 gold
// keys, or, with too few keys, the ways to more keys.
#include <string>

#include "economy/economy_part.h"
#include "economy/help_panels.h"
#include "economy/panel_support.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using shell::saved::Key;
using Listener = rt::DisplayObject::Listener;

const HelpPanelRow& lockedRow() { return helpPanel(HelpPanel::LockedLevel); }

// Null when the holder is missing or is not a movie clip; cantUsefun then does nothing.
std::shared_ptr<rt::MovieClip> lockedPanel(shell::GameShell& g) {
  return std::dynamic_pointer_cast<rt::MovieClip>(holderOf(g, lockedRow()));
}

void wire(const std::shared_ptr<rt::DisplayObject>& panel, const char* button, const Listener& handler) {
  if (auto control = rt::partOf(panel, button)) control->addEventListener(rt::events::press, handler);
}

// Makes the list on first use and adds the level only if absent: with 7 in the list, a second 7
// leaves it unchanged.
void addOnce(rt::ListRef& list, std::int32_t level) {
  if (!list) list = rt::makeList();
  if (!list->contains(rt::Value(level))) list->push(rt::Value(level));
}

}  // namespace

// Fits the buttons and texts to the frame the panel stands on, so the frame must be set before the
// call. Frame 3 offers the unlock for keys, frame 4 the ways to more keys; on another frame only
// closeBtn is wired.
void EconomyPart::cantUsefun() {
  shell::GameShell& g = shell();
  auto panel = lockedPanel(g);
  if (!panel) return;
  wire(panel, "closeBtn", g.handler(&EconomyPart::closepanel));
  const std::int32_t price = priceOf(g, lockedRow());
  if (panel->currentFrame() == 3) {
    showLanguage(panel, {"txt1", "txt2", "mc"}, g.Language);
    rt::setNumberText(rt::pathOf(panel, "txt1.ktxt"), price);
    wire(panel, "cbtn", Listener::keyed(this, "openfunn", [this](rt::Event& e) { openfunn(&e); }));
  } else if (panel->currentFrame() == 4) {
    showLanguage(panel, {"mc", "txt1", "txt2", "txt3", "txt4"}, g.Language);
    rt::setNumberText(rt::pathOf(panel, "txt1.ktxt"), price);
    wire(panel, "rbtn", g.handler(&EconomyPart::refifub));
    wire(panel, "kconvert", g.handler(&EconomyPart::connnnvvv));
    wire(panel, "wad", g.handler(&EconomyPart::wadfub));
    rt::stopAt(panel->getChildByName("xreward"), rewardBadgeFrame(g));
  }
}

// Takes the keys for level g.ssst, or moves to frame 4. The balance is read at the press, not when
// the panel was opened. With the price at 2, a balance of 2 pays and leaves 0, while a balance of
// 1 charges nothing.
void EconomyPart::openfunn(rt::Event*) {
  shell::GameShell& g = shell();
  const HelpPanelRow& row = lockedRow();
  auto panel = lockedPanel(g);
  // 1.
  g.ClickSound();
  const std::int32_t price = priceOf(g, row);
  if (balanceOf(g, row.currency) < price) {
    // 3.
    if (panel) panel->gotoAndStop(4);
    // The buttons of frame 4 need their own listeners, so the wiring runs again after the frame
    // change.
    cantUsefun();
    return;
  }
  // 2. The keys and the unlock go into the record together, before its
  // first write.
  rt::hide(panel);
  g.NewTotalKeyCount -= price;
  g.keep<Key::NewTotalKeyCount>();
  addOnce(g.RarrWaitingRemove, g.ssst);
  g.keep<Key::RarrWaitingRemove>();
  addOnce(g.LevelOpenedArr, g.ssst);
  g.keep<Key::LevelOpenedArr>();
  updateCoins();
  g.CheckNetBeforeSave();
  g.MainStorage();
  g.RI_TimerAd = true;
  g.levelState();
  g.LoadCheck2();
}

void EconomyPart::refifub(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  rt::hide(lockedPanel(g));
  gemsvalue = 1;
  earnCoins(0);
  visiblekeypanell();
}

void EconomyPart::connnnvvv(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  rt::hide(lockedPanel(g));
  convalue = 2;
  convertor();
}

void EconomyPart::wadfub(rt::Event&) {
  shell::GameShell& g = shell();
  // The panel stays open while the advert is requested; a panel without pros1 still asks for the
  // advert.
  if (auto waiting = rt::pathAs<rt::MovieClip>(lockedPanel(g), "pros1")) {
    waiting->setVisible(true);
    waiting->gotoAndPlay(2);
  }
  displayIncentivizedAd();
}

void EconomyPart::closepanel(rt::Event&) {
  shell::GameShell& g = shell();
  rt::hide(lockedPanel(g));
  g.ClickSound();
}

}  // namespace economy
