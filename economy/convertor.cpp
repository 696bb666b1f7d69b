// The convertor pop-up `convertpopup`: silver coins, silver keys and gold
// coins exchanged for gold coins (tab 1) and gold keys (tab 2) at the fixed
// rates of kExchanges.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "CL_UI/language_frames.h"
#include "economy/economy_part.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using shell::saved::Key;
using ClipPtr = std::shared_ptr<rt::MovieClip>;
using ObjectPtr = std::shared_ptr<rt::DisplayObject>;

enum class Purse { SilverCoins, SilverKeys, GoldCoins, GoldKeys };

double& balance(shell::GameShell& g, Purse purse) {
  switch (purse) {
    case Purse::SilverCoins: return g.TotalsilvercoinCount;
    case Purse::SilverKeys: return g.TotalsilverkeyCount;
    case Purse::GoldCoins: return g.NewTotalHintCount;
    case Purse::GoldKeys: break;
  }
  return g.NewTotalKeyCount;
}

constexpr int kCoinsTab = 1;
constexpr int kKeysTab = 2;

// One exchange: the tab, the digit of its button (c<n> on the coins tab,
// b<n> of z<n> on the keys tab), what it takes while the balance covers it,
// what it gives, and its flight animation.
struct Exchange {
  int tab;
  int number;
  Purse pays;
  double cost;
  Purse gets;
  double gain;
  const char* animation;
};

constexpr Exchange kExchanges[] = {
    {kCoinsTab, 1, Purse::SilverCoins, 10, Purse::GoldCoins, 1, "coinanim2"},
    {kCoinsTab, 2, Purse::SilverCoins, 50, Purse::GoldCoins, 5, "coinanim"},
    {kCoinsTab, 3, Purse::SilverCoins, 150, Purse::GoldCoins, 15, "coinanim"},
    {kCoinsTab, 4, Purse::SilverCoins, 550, Purse::GoldCoins, 57, "coinanim"},
    {kCoinsTab, 5, Purse::SilverCoins, 750, Purse::GoldCoins, 78, "coinanim"},
    {kCoinsTab, 6, Purse::SilverCoins, 1000, Purse::GoldCoins, 105, "coinanim"},
    {kKeysTab, 1, Purse::SilverKeys, 10, Purse::GoldKeys, 1, "keyanim1"},
    {kKeysTab, 2, Purse::SilverKeys, 20, Purse::GoldKeys, 2, "keyanim2"},
    {kKeysTab, 3, Purse::SilverKeys, 50, Purse::GoldKeys, 5, "keyanim2"},
    {kKeysTab, 4, Purse::SilverCoins, 100, Purse::GoldKeys, 2, "keyanim4"},
    {kKeysTab, 5, Purse::GoldCoins, 5, Purse::GoldKeys, 1, "keyanim5"},
    {kKeysTab, 6, Purse::GoldCoins, 10, Purse::GoldKeys, 2, "keyanim6"},
};

// The keys tab and its gold-key and silver-key displays need this many
// silver keys.
constexpr double kKeysTabFromSilverKeys = 10;
// The refresh after an exchange, by tab.
constexpr double kRefreshMs[] = {0, 500, 800};

const Exchange* exchangeOf(int tab, int number) {
  for (const Exchange& row : kExchanges)
    if (row.tab == tab && row.number == number) return &row;
  return nullptr;
}

ClipPtr popupOf(shell::GameShell& g) { return std::dynamic_pointer_cast<rt::MovieClip>(g.getChildByName("convertpopup")); }

int tabOf(std::int32_t convalue) { return convalue == kKeysTab ? kKeysTab : kCoinsTab; }

// The row's button as placed on its tab, and the part of it that takes the
// press.
ObjectPtr buttonOf(const ClipPtr& popup, const Exchange& row) {
  return rt::partOf(popup, (row.tab == kCoinsTab ? "c" : "z") + std::to_string(row.number));
}
ObjectPtr pressableOf(const ClipPtr& popup, const Exchange& row) {
  const ObjectPtr button = buttonOf(popup, row);
  return row.tab == kCoinsTab ? button : rt::partOf(button, "b" + std::to_string(row.number));
}

void showLanguageAt(const ObjectPtr& from, std::string_view path, const std::string& language) {
  if (auto text = rt::pathAs<cl_ui::LanguageFrameClip>(from, path)) text->showLanguage(language);
}

// The digit at the end of the name of the object that took the press.
int pressedNumber(const rt::Event& event) {
  const rt::DisplayObject* at = event.currentTarget();
  const std::string name = at ? at->name() : std::string();
  if (name.empty() || name.back() < '1' || name.back() > '9') return 0;
  return name.back() - '0';
}

}  // namespace

void EconomyPart::convertor() {
  shell::GameShell& g = shell();
  const ClipPtr popup = popupOf(g);
  if (!popup) return;
  // 1.
  popup->setVisible(true);
  popup->stop();
  for (const char* path : {"convertor.txt1", "btxt", "s1.txt", "s2.txt"}) showLanguageAt(popup, path, g.Language);
  const ObjectPtr coinsTab = rt::partOf(popup, "s1");
  const ObjectPtr keysTab = rt::partOf(popup, "s2");
  rt::stopAt(coinsTab, 1);
  rt::stopAt(keysTab, 1);
  if (coinsTab) coinsTab->addEventListener(rt::events::press, g.handler(&EconomyPart::cclick));
  // 2.
  const bool keys = g.TotalsilverkeyCount >= kKeysTabFromSilverKeys;
  for (const char* name : {"s2", "coinconvertvalue", "keyconvertvalue"}) rt::show(rt::partOf(popup, name), keys);
  if (keys && keysTab) keysTab->addEventListener(rt::events::press, g.handler(&EconomyPart::kclick));
  // 3.
  const int tab = tabOf(convalue);
  popup->gotoAndStop(tab);
  // 4.
  rt::setNumberText(rt::partOf(popup, "gctxt"), g.NewTotalHintCount);
  rt::setNumberText(rt::pathOf(popup, "coinconvertvalue.gktxt"), g.NewTotalKeyCount);
  rt::setNumberText(rt::partOf(popup, "sctxt"), g.TotalsilvercoinCount);
  rt::setNumberText(rt::pathOf(popup, "keyconvertvalue.sktxt"), g.TotalsilverkeyCount);
  // 5. and 6.
  rt::stopAt(tab == kCoinsTab ? coinsTab : keysTab, 2);
  const auto press = tab == kCoinsTab ? g.handler(&EconomyPart::conyesfun) : g.handler(&EconomyPart::conyesfun2);
  for (const Exchange& row : kExchanges) {
    if (row.tab != tab) continue;
    const ObjectPtr button = buttonOf(popup, row);
    const ObjectPtr pressable = pressableOf(popup, row);
    rt::stopAt(button, 2);
    showLanguageAt(button, "txt", g.Language);
    if (pressable) pressable->removeEventListener(rt::events::press, press);
    if (balance(g, row.pays) < row.cost) continue;
    rt::stopAt(button, 1);
    if (pressable) pressable->addEventListener(rt::events::press, press);
  }
}

void EconomyPart::cclick(rt::Event&) { convertorOn(kCoinsTab, true); }

void EconomyPart::kclick(rt::Event&) { convertorOn(kKeysTab, true); }

void EconomyPart::convertorOn(std::int32_t tab, bool tabButton) {
  shell::GameShell& g = shell();
  if (tabButton) g.ClickSound();
  convalue = tabOf(tab);
  const ClipPtr popup = popupOf(g);
  // A tab button refreshes only when it switches the tab.
  if (!popup || (tabButton && popup->currentFrame() == convalue)) return;
  popup->gotoAndStop(convalue);
  convertor();
}

void EconomyPart::conyesfun(rt::Event& event) {
  shell::GameShell& g = shell();
  // 1.
  g.ClickSound();
  const ClipPtr popup = popupOf(g);
  const int tab = popup && popup->currentFrame() == kKeysTab ? kKeysTab : kCoinsTab;
  const Exchange* row = exchangeOf(tab, pressedNumber(event));
  if (!popup || !row) return;
  // A cost the balance no longer covers takes nothing.
  if (balance(g, row->pays) < row->cost) {
    convertor();
    return;
  }
  // 2.
  balance(g, row->pays) -= row->cost;
  balance(g, row->gets) += row->gain;
  if (auto flight = std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(popup, row->animation))) flight->gotoAndPlay(2);
  // 3.
  g.keep<Key::NewTotalHintCount>();
  g.keep<Key::TotalsilvercoinCount>();
  // 4.
  g.Playsound("slivercoin");
  // 5.
  const auto press = tab == kCoinsTab ? g.handler(&EconomyPart::conyesfun) : g.handler(&EconomyPart::conyesfun2);
  for (const Exchange& each : kExchanges)
    if (each.tab == tab)
      if (const ObjectPtr pressable = pressableOf(popup, each))
        pressable->removeEventListener(rt::events::press, press);
  // 6. A pop-up closed meanwhile stays closed; the balances are saved and
  // shown all the same.
  rt::EventLoop& loop = *shell::Environment::current().loop;
  loop.setTimeout(g.owner(loop), kRefreshMs[tab], [this] {
    shell::GameShell& hub = shell();
    if (const ClipPtr shown = popupOf(hub); shown && shown->visible()) convertor();
    hub.MainStorage();
    updateCoins();
    hub.CheckNetBeforeSave();
  });
}

void EconomyPart::conyesfun2(rt::Event& event) { conyesfun(event); }

}  // namespace economy
