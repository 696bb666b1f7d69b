// The earn-coins page: the overlay "earncoin_mc" in its holder mcEarnCoins
// (layer Emc1) with the four balances, the coins and keys tabs with their
// watch-advert strips and multiplier badges, and the ways to the convertor
// and the mini-game page. The holder is made once; the page in it is made
// anew after each close.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "CL_UI/language_frames.h"
#include "economy/economy_part.h"
#include "economy/help_panels.h"
#include "level/level_container.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using ClipPtr = std::shared_ptr<rt::MovieClip>;
using ObjectPtr = std::shared_ptr<rt::DisplayObject>;

// Frame 1 is the page's resting frame: a new page starts there, a closing one is put back there,
// and LanSet fills nothing on it.
constexpr int kClosedFrame = 1;
constexpr int kCoinsFrame = 2;
constexpr int kKeysFrame = 3;
constexpr const char* kPageName = "mcEarnCoins";
// The gold coins of the gift entry FFFinFunLang3.
constexpr double kGiftCoins = 200;

// The page's tab buttons and the frame on which each is the selected one.
struct TabButton {
  const char* name;
  int selectedOn;
};
// The 0 given to p4 matches no frame, as frames count from 1, so this button is never drawn as the
// selected one.
constexpr TabButton kTabButtons[] = {{"p1", kCoinsFrame}, {"p2", kKeysFrame}, {"p4", 0}};

// A watch-advert strip: where it lies on its frame and its children.
struct Strip {
  const char* path;
  const char* badge;
};
constexpr Strip kCoinsStrip = {"hintpopup.hintpurchase", "doubleiconcoin"};
constexpr Strip kKeysStrip = {"keypopup.keypurchase", "doubleiconkey"};

void showLanguageAt(const ObjectPtr& from, std::string_view path, const std::string& language) {
  if (auto text = rt::pathAs<cl_ui::LanguageFrameClip>(from, path)) text->showLanguage(language);
}

std::shared_ptr<rt::Container> holderOf(const ObjectPtr& holder) {
  return std::dynamic_pointer_cast<rt::Container>(holder);
}

// The page is looked up by name at each use instead of being kept, so after a close, which takes
// it out of the holder, the result is null and callers have to test for it.
ClipPtr pageOf(const ObjectPtr& holder) { return std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(holder, kPageName)); }

// The tab buttons put on the frame of the page: the one of that frame
// selected, every label on the language.
void selectTab(const ClipPtr& page, int frame, const std::string& language) {
  for (const TabButton& button : kTabButtons) {
    const ObjectPtr clip = rt::partOf(page, button.name);
    // A button's frame 2 is its selected look and frame 1 its plain one: with the page on frame 2,
    // p1 goes to 2 while p2 and p4 go to 1.
    rt::stopAt(clip, button.selectedOn == frame ? 2 : 1);
    showLanguageAt(clip, "txt", language);
  }
}

// A level counts as loaded when the layer MC1 has at least one child; showCoinsPanel leaves the
// sounds alone otherwise.
bool levelLoaded(shell::GameShell& g) {
  auto layer = std::dynamic_pointer_cast<rt::Container>(g.getChildByName("MC1"));
  return layer && layer->numChildren() > 0;
}

}  // namespace

int EconomyPart::multiplierBadgeFrame(int factor) {
  switch (factor) {
    case 4: return 3;
    case 3: return 2;
    case 2: return 1;
    default: return 4;
  }
}

// Empties the holder before adding a page, so it never holds two. When the class yields no movie
// clip the holder stays empty, and earnCoins gives up at its null test.
void EconomyPart::calEarnPage() {
  shell::GameShell& g = shell();
  auto holder = holderOf(mcEarnCoins);
  if (!holder) {
    holder = std::make_shared<rt::MovieClip>();
    mcEarnCoins = holder;
  }
  if (!holder->parent())
    if (auto layer = std::dynamic_pointer_cast<rt::Container>(g.getChildByName("Emc1"))) layer->addChild(holder);
  while (holder->numChildren() > 0) holder->removeChildAt(0);
  auto page = std::dynamic_pointer_cast<rt::MovieClip>(g.getClass("earncoin_mc"));
  if (page) {
    // pageOf finds the page by this name; without it the other methods would treat the page as not
    // there.
    page->setName(kPageName);
    holder->addChild(page);
    page->setVisible(false);
    page->gotoAndStop(kClosedFrame);
  }
  holder->setVisible(false);
}

void EconomyPart::earnCoins(std::int32_t asking) {
  // 1.
  auto holder = holderOf(mcEarnCoins);
  // An empty holder is what earnCoinsActivity leaves behind, so the first opening and one after a
  // close both build a page here, while an open page is reused.
  if (!holder || holder->numChildren() == 0) calEarnPage();
  const ClipPtr page = pageOf(mcEarnCoins);
  if (!page) return;
  // 2.
  page->setCacheAsBitmap(true);
  page->gotoAndStop(kClosedFrame);
  // gemsvalue has to be read before declareFun, which reads it once more for the same choice and
  // then sets it to 0.
  page->gotoAndStop(gemsvalue == 1 ? kKeysFrame : kCoinsFrame);
  // 3.
  if (page->currentFrame() == kCoinsFrame) funFrameScript2();
  else funFrameScript3();
  // 4.
  declareFun();
  // 5.
  selectedState = LevelID != 0 ? LevelID : asking;
  // 6. to 9.
  showCoinsPanel(true);
  addEarnCoinPanel();
  updateCoins();
  // Comes last because LanSet works on the strip of the frame the page stands on by now.
  LanSet();
}

void EconomyPart::shopEarnCoins(std::int32_t tab) {
  LevelID = 0;
  // With tab 1 the keys tab opens, with 0 the coins tab; kTabAsItIs (-1) keeps a choice made
  // earlier. LevelID is already 0, so selectedState becomes 0 too.
  if (tab != kTabAsItIs) gemsvalue = tab;
  earnCoins(0);
}

void EconomyPart::declareFun() {
  shell::GameShell& g = shell();
  const ClipPtr page = pageOf(mcEarnCoins);
  if (!page) return;
  btnClose_EarnCoins = rt::partOf(page, "btnClose");
  const int frame = gemsvalue == 1 ? kKeysFrame : kCoinsFrame;
  page->gotoAndStop(frame);
  selectTab(page, frame, g.Language);
  // The tab request is used up here, so a later opening that sets none lands on the coins tab.
  gemsvalue = 0;
  const auto wire = [&page](const char* name, const rt::DisplayObject::Listener& handler) {
    if (const ObjectPtr control = rt::partOf(page, name)) control->addEventListener(rt::events::press, handler);
  };
  wire("p1", g.handler(&EconomyPart::visiblecoinpane));
  wire("p2", g.handler(&EconomyPart::visiblekeypanel));
  wire("p4", g.handler(&EconomyPart::ccfunn));
  wire("eg", g.handler(&EconomyPart::minigamevisible));
}

void EconomyPart::showCoinsPanel(bool visible) {
  shell::GameShell& g = shell();
  const ClipPtr page = pageOf(mcEarnCoins);
  rt::show(mcEarnCoins, visible);
  rt::show(page, visible);
  if (!levelLoaded(g)) {
    // Without a level there is no sound to stop or restart, but hiding must still take the press
    // handler off the page.
    if (!visible && page) page->removeEventListener(rt::events::press, g.handler(&EconomyPart::earnCoinsActivity));
    return;
  }
  if (visible) {
    g.soundOff();
    return;
  }
  level::LevelContainer* level = level::runningLevel(g);
  const bool onCong = level && level->gameMc && level->gameMc->currentLabel() == "cong";
  if (!onCong) {
    g.soundOff();
    // The sounds are stopped first, so the level's loop starts from silence. With no running level
    // found, they are stopped and nothing restarts.
    if (level) level->gamesound();
  }
  if (page) page->removeEventListener(rt::events::press, g.handler(&EconomyPart::earnCoinsActivity));
}

void EconomyPart::LanSet() {
  shell::GameShell& g = shell();
  const ClipPtr page = pageOf(mcEarnCoins);
  if (!page || page->currentFrame() == kClosedFrame) return;
  for (const TabButton& button : kTabButtons) showLanguageAt(rt::partOf(page, button.name), "txt", g.Language);
  if (page->currentFrame() == kCoinsFrame) funFrameScript2();
  else if (page->currentFrame() == kKeysFrame) funFrameScript3();
}

namespace {

// A strip's watch button wired, its badge on the current factor's frame, its
// texts on the language.
void fillStrip(shell::GameShell& g, const Strip& strip, const char* button, const rt::DisplayObject::Listener& handler) {
  // The strip is searched for from the current page, and nothing is wired or translated when the
  // path leads nowhere.
  const ObjectPtr at = rt::pathOf(pageOf(g.mcEarnCoins), strip.path);
  if (!at) return;
  if (const ObjectPtr watch = rt::partOf(at, button)) watch->addEventListener(rt::events::press, handler);
  const ObjectPtr badge = rt::partOf(at, strip.badge);
  rt::stopAt(badge, 1);
  // The value from rewardBadgeFrame is a factor, not yet a frame: 3 gives badge frame 2, and a
  // value outside 2 to 4 gives frame 4.
  rt::stopAt(badge, EconomyPart::multiplierBadgeFrame(rewardBadgeFrame(g)));
  for (const char* text : {"Mc2", "freecointtxt"}) showLanguageAt(at, text, g.Language);
}

}  // namespace

void EconomyPart::funFrameScript2() {
  shell::GameShell& g = shell();
  fillStrip(g, kCoinsStrip, "watchadbtngcoin", g.handler(&EconomyPart::coinadwatch));
}

void EconomyPart::funFrameScript3() {
  shell::GameShell& g = shell();
  fillStrip(g, kKeysStrip, "watchadbtnkey", g.handler(&EconomyPart::keyadwatch));
}

void EconomyPart::visiblecoinpane(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  // Cleared first so that earnCoins picks the coins tab. Going through earnCoins also sets
  // selectedState anew, to LevelID or 0, which the switch to the keys tab does not do.
  gemsvalue = 0;
  earnCoins(0);
  const ClipPtr page = pageOf(mcEarnCoins);
  if (!page) return;
  page->gotoAndStop(kCoinsFrame);
  selectTab(page, kCoinsFrame, g.Language);
  LanSet();
}

void EconomyPart::visiblekeypanel(rt::Event&) { visiblekeypanell(); }

void EconomyPart::visiblekeypanell() {
  shell::GameShell& g = shell();
  g.ClickSound();
  const ClipPtr page = pageOf(mcEarnCoins);
  if (!page) return;
  page->gotoAndStop(kKeysFrame);
  selectTab(page, kKeysFrame, g.Language);
  LanSet();
}

void EconomyPart::coinadwatch(rt::Event&) {
  // Records which strip was pressed, false for coins and true for keys, and is set before the
  // advert is asked for.
  StoreAdkeyClick = false;
  displayIncentivizedAd();
}

void EconomyPart::keyadwatch(rt::Event&) {
  StoreAdkeyClick = true;
  displayIncentivizedAd();
}

void EconomyPart::ccfunn(rt::Event&) {
  shell().ClickSound();
  convertor();
}

void EconomyPart::minigamevisible(rt::Event&) {
  shell().ClickSound();
  minigameselectionpage();
}

void EconomyPart::earnCoinsActivity(rt::Event& event) {
  const rt::DisplayObject* close = btnClose_EarnCoins.get();
  bool onClose = false;
  // Climbs from the pressed object through its parents, so a press on something inside the close
  // button counts as well. Without a known close button the loop never runs and the press is
  // ignored.
  for (const rt::DisplayObject* at = event.target(); close && at && !onClose; at = at->parent()) onClose = at == close;
  if (!onClose) return;
  shell::GameShell& g = shell();
  // 1.
  showCoinsPanel(false);
  // 2. The holder stays in Emc1 for the next page.
  if (const ClipPtr page = pageOf(mcEarnCoins)) {
    page->gotoAndStop(kClosedFrame);
    // This must follow showCoinsPanel(false), which needs the page still in the holder to find it
    // and remove its handler. The local pointer keeps the page alive during the removal.
    if (auto holder = holderOf(mcEarnCoins)) holder->removeChild(page.get());
  }
  // 3. and 4.
  checkYouHaveEnoughCoins();
  g.ClickSound();
}

void EconomyPart::FFFinFunLang3() { HintGet1(kGiftCoins); }

void EconomyPart::DonclickTakeGift() {
  shell::GameShell& g = shell();
  g.ClickSound();
  g.ClickSound();
  displayIncentivizedAd();
}

void EconomyPart::videoSeeFun() { displayIncentivizedAd(); }

}  // namespace economy
