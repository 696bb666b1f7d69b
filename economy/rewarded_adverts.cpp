// Rewarded adverts: the two slots, the watch-advert press, the slots'
// events and the payment of a watched advert by the table of
// economy/advert_rewards.h.
//
// One payment per watched advert: the row is chosen at the press, from the
// panels open then, and paid at the reward only while its panel is still
// open and the level of the press (if any) still runs. A second reward event
// of the same showing, or a pending rewarded-interstitial reward on top of a
// paid one, finds nothing left to pay.
#include <memory>
#include <string>

#include "economy/advert_rewards.h"
#include "economy/economy_part.h"
#include "economy/panel_support.h"
#include "level/level_container.h"
#include "platform/services/adverts.h"
#include "platform/services/services.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using shell::saved::Key;
using ObjectPtr = std::shared_ptr<rt::DisplayObject>;

constexpr double kHelpCoins = 5;
// Walkthrough and video-solution adverts are counted, and every fourth one gives a credit.
constexpr double kVideosPerCredit = 4;
constexpr std::int32_t kAdvertSkipPrice = 10;

const shell::Environment& env() { return shell::Environment::current(); }
plat::AdService& ads() { return env().services->ads(); }
rt::EventLoop& loop() { return *env().loop; }

bool shown(const ObjectPtr& object) { return object && object->visible(); }
ObjectPtr child(shell::GameShell& g, const char* name) { return g.getChildByName(name); }
// The free wheel's layer while it holds its wheel.
ObjectPtr freeWheel(shell::GameShell& g) {
  // A layer without children counts as no wheel, so row 9 cannot be chosen while the wheel is
  // absent.
  auto layer = std::dynamic_pointer_cast<rt::Container>(child(g, "spinmcfree"));
  return layer && layer->numChildren() > 0 ? layer : nullptr;
}
ObjectPtr hudHintPanel(shell::GameShell& g) {
  level::LevelContainer* level = level::runningLevel(g);
  return level ? rt::pathOf(level->mcGamePlayUI, "hintpanel") : nullptr;
}

}  // namespace

// The order is the priority, since openAdRewardRow takes the first open row. The number is what
// the press remembers, and 0 stands there for no row, so no row may use it. The flag requires the
// earn page to be hidden; row 8 is the earn page itself and so has false. Panels are given as
// functions because they are looked up anew at each test.
const AdRewardRow kAdRewardRows[12] = {
    {1, "locked level", [](shell::GameShell& g) { return child(g, "cantUse_Panel"); }, true,
     AdPayment::GoldKeyAndUnlock},
    {2, "hint", [](shell::GameShell& g) { return g.mcHintPuzzleContainer; }, true, AdPayment::HintCoins},
    {3, "special hint", [](shell::GameShell& g) { return g.mcHintPuzzleContainer1; }, true, AdPayment::HelpCoins},
    {4, "puzzle skip", [](shell::GameShell& g) { return g.mcSkipPuzzleContainer; }, true, AdPayment::SkipCoins},
    {5, "level skip", [](shell::GameShell& g) { return g.mcSkiplevelContainer; }, true, AdPayment::HelpCoins},
    {6, "walkthrough", [](shell::GameShell& g) { return g.mcWalkthrough; }, true, AdPayment::VideoCount},
    {7, "video solution", [](shell::GameShell& g) { return g.mcVideoPuzzleContainer; }, true, AdPayment::VideoCount},
    {8, "earn page", [](shell::GameShell& g) { return g.mcEarnCoins; }, false, AdPayment::ClaimPopup},
    {9, "free wheel", freeWheel, true, AdPayment::FreeSpin},
    {10, "special object", [](shell::GameShell& g) { return g.SpecialobjectContainer; }, true, AdPayment::HelpCoins},
    {11, "level hint panel", hudHintPanel, true, AdPayment::HelpCoins},
    {12, "mini-game page", [](shell::GameShell& g) { return child(g, "minigametitle"); }, true, AdPayment::ClaimCoins},
};

// With the earn page showing, each row whose flag is set counts as closed even if its panel is
// visible underneath.
bool adRewardRowOpen(shell::GameShell& g, const AdRewardRow& row) {
  if (row.earnPageHidden && shown(g.mcEarnCoins)) return false;
  return shown(row.panel(g));
}

// If the hint panel (2) and the level's own hint panel (11) are both visible, row 2 is returned.
const AdRewardRow* openAdRewardRow(shell::GameShell& g) {
  for (const AdRewardRow& row : kAdRewardRows)
    if (adRewardRowOpen(g, row)) return &row;
  return nullptr;
}

// Null for 0, which is how doWatchVideoAction learns that nothing is left to pay.
const AdRewardRow* adRewardRow(std::int32_t number) {
  for (const AdRewardRow& row : kAdRewardRows)
    if (row.number == number) return &row;
  return nullptr;
}

// The flags do not add up: with both 2X and 4X set the result is 4. The smallest result is 1, so
// it can be used as a plain factor.
std::int32_t rewardMultiplier(const shell::GameShell& g) {
  if (g.rewards4X) return 4;
  if (g.rewards3X) return 3;
  if (g.rewards2X) return 2;
  return 1;
}

namespace {

// ---- the spinners of the watch-advert buttons ----

std::shared_ptr<rt::MovieClip> spinnerIn(const ObjectPtr& panel, const char* path) {
  return rt::pathAs<rt::MovieClip>(panel, path);
}

// A help panel's inner clip (the one that shows the no-coins offer at
// frame 2).
struct InnerPanel {
  const char* item;  // the opened event's item
  // A pointer to the member, not to the panel, so a holder made or replaced later is found through
  // the same table.
  ObjectPtr shell::StartupPart::*holder;
  const char* inner;
};
const InnerPanel kInnerPanels[] = {
    {"NoCoinPop_Hint", &shell::StartupPart::mcHintPuzzleContainer, "mcHintPuzzle"},
    {"NoCoinPop_SpecialHint", &shell::StartupPart::mcHintPuzzleContainer1, "mcHintPuzzle1"},
    {"NoCoinPop_Skip", &shell::StartupPart::mcSkipPuzzleContainer, "mcSkipPuzzle"},
};

ObjectPtr holderOf(shell::GameShell& g, const InnerPanel& p) { return static_cast<shell::StartupPart&>(g).*p.holder; }
std::shared_ptr<rt::MovieClip> innerOf(shell::GameShell& g, const InnerPanel& p) {
  return rt::pathAs<rt::MovieClip>(holderOf(g, p), p.inner);
}
// A visible holder is not enough: the inner clip must stand at frame 2, the no-coins frame. A
// panel asking to confirm a price gets no spinner and no opened event.
bool onOffer(shell::GameShell& g, const InnerPanel& p) {
  auto inner = innerOf(g, p);
  return shown(holderOf(g, p)) && inner && inner->currentFrame() == 2;
}

// Plays from frame 2; frame 1 is the resting frame to which stopSpinner returns it.
void startSpinner(const std::shared_ptr<rt::MovieClip>& spinner) {
  if (!spinner) return;
  spinner->setVisible(true);
  spinner->gotoAndPlay(2);
}
void stopSpinner(const std::shared_ptr<rt::MovieClip>& spinner) {
  if (!spinner) return;
  spinner->setVisible(false);
  spinner->gotoAndStop(1);
}

// The earn page lies in its holder mcEarnCoins under the same name.
bool lastEarnTab(shell::GameShell& g, int frame) {
  // False also when the page does not exist, so callers need no test of their own.
  auto page = std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(g.mcEarnCoins, "mcEarnCoins"));
  return page && page->currentFrame() == frame;
}

constexpr int kEarnCoinsTab = 2;
constexpr int kEarnKeysTab = 3;

}  // namespace

// Stops the spinners of all panels without asking which one was pressed, since another panel may
// be showing by the time the advert ends. A spinner newly started in displayIncentivizedAd needs
// its path here as well, or it would keep turning.
void EconomyPart::stopAdSpinners() {
  shell::GameShell& g = shell();
  stopSpinner(spinnerIn(child(g, "cantUse_Panel"), "pros1"));
  for (const InnerPanel& p : kInnerPanels) stopSpinner(spinnerIn(innerOf(g, p), "pros1"));
  stopSpinner(spinnerIn(g.mcWalkthrough, "pros1"));
  stopSpinner(spinnerIn(g.mcVideoPuzzleContainer, "pros1"));
  stopSpinner(spinnerIn(g.SpecialobjectContainer, "specialobjectpanel.pros1"));
  stopSpinner(spinnerIn(g.SpecialobjectContainer, "pros1"));
  stopSpinner(spinnerIn(g.mcEarnCoins, "mcEarnCoins.pros1"));
  stopSpinner(spinnerIn(g.mcEarnCoins, "mcEarnCoins.keypopup.keypurchase.pros1"));
  stopSpinner(spinnerIn(g.mcEarnCoins, "mcEarnCoins.hintpopup.hintpurchase.pros1"));
  stopSpinner(spinnerIn(child(g, "minigametitle"), "pros1"));
  stopSpinner(spinnerIn(hudHintPanel(g), "pros1"));
  stopSpinner(spinnerIn(std::dynamic_pointer_cast<rt::DisplayObject>(g.spinmcPanelfree), "spinner.pros1"));
}

// ---- the press ----

void EconomyPart::displayIncentivizedAd() {
  shell::GameShell& g = shell();
  if (!rewardedVideoAd) {
    // No rewarded slot in this run (adverts unsupported or never set up).
    stopAdSpinners();
    rt::log::warn("no rewarded advert exists in this run; the watch-advert press pays nothing");
    return;
  }
  // The reward of this press.
  const AdRewardRow* row = openAdRewardRow(g);
  // Row and level are recorded before ShowRewarded, so a reward event finds them however soon it
  // comes. If no panel is open 0 is recorded, and the advert pays nothing.
  watchedAdRow = row ? row->number : 0;
  level::LevelContainer* level = level::runningLevel(g);
  // 0 means that no level ran at the press; the payment then skips its test for a level that has
  // ended.
  watchedAdLevelOwner = level ? level->levelOwner() : 0;
  // 1.
  rewardbtnclk = true;
  // 2.
  ShowRewarded();
  // 3.
  if (shown(child(g, "minigametitle")) && !lastEarnTab(g, kEarnKeysTab))
    startSpinner(spinnerIn(child(g, "minigametitle"), "pros1"));
  // The earn page has a spinner on each of two tabs: frame 3 starts the one for keys, frame 2 the
  // one for coins. Other tabs start none.
  if (shown(g.mcEarnCoins)) {
    if (lastEarnTab(g, kEarnKeysTab)) startSpinner(spinnerIn(g.mcEarnCoins, "mcEarnCoins.keypopup.keypurchase.pros1"));
    else if (lastEarnTab(g, kEarnCoinsTab)) startSpinner(spinnerIn(g.mcEarnCoins, "mcEarnCoins.hintpopup.hintpurchase.pros1"));
  }
  if (g.levelLoaded()) {
    // More than one panel may pass this test, and then each of them shows its spinner.
    for (const InnerPanel& p : kInnerPanels)
      if (onOffer(g, p)) startSpinner(spinnerIn(innerOf(g, p), "pros1"));
    if (shown(g.SpecialobjectContainer)) startSpinner(spinnerIn(g.SpecialobjectContainer, "specialobjectpanel.pros1"));
  }
}

void EconomyPart::displayIncentivizedAd1() {
  rewardbtnclk = true;
  ShowRewarded1();
}

// ---- the slots ----

namespace {

// Connects a slot's events to one of two sets of handlers. The failed show is handled alike for
// both and is added after the branch. Each callback is keyed by the part and a handler name, and
// the names differ between the slots.
void attachSlot(EconomyPart* part, const std::shared_ptr<plat::Advert>& slot, bool second) {
  if (!second) {
    slot->onLoaded.add(rt::Callback<>::keyed(part, "R_loadedHandler", [part] { part->R_loadedHandler(); }));
    slot->onLoadError.add(rt::Callback<const std::string&>::keyed(
        part, "R_errorHandler", [part](const std::string& r) { part->R_errorHandler(r); }));
    slot->onShown.add(rt::Callback<>::keyed(part, "R_openedHandler", [part] { part->R_openedHandler(); }));
    slot->onDismissed.add(rt::Callback<>::keyed(part, "R_closedHandler", [part] { part->R_closedHandler(); }));
    slot->onReward.add(rt::Callback<const plat::AdReward&>::keyed(
        part, "rewardHandler", [part](const plat::AdReward& r) { part->rewardHandler(r); }));
  } else {
    slot->onLoaded.add(rt::Callback<>::keyed(part, "R_loadedHandler1", [part] { part->R_loadedHandler1(); }));
    slot->onLoadError.add(
        rt::Callback<const std::string&>::keyed(part, "R_errorHandler1", [part](const std::string&) {
          part->R_errorHandler1();
        }));
    slot->onShown.add(rt::Callback<>::keyed(part, "R_openedHandler1", [part] { part->R_openedHandler1(); }));
    slot->onDismissed.add(rt::Callback<>::keyed(part, "R_closedHandler1", [part] { part->R_closedHandler1(); }));
    slot->onReward.add(rt::Callback<const plat::AdReward&>::keyed(
        part, "rewardHandler1", [part](const plat::AdReward& r) { part->rewardHandler1(r); }));
  }
  // A show that fails ends the wait as a dismissal without reward would.
  slot->onShowFailed.add(rt::Callback<const std::string&>::keyed(
      part, second ? "R_showFailed1" : "R_showFailed", [part](const std::string& reason) {
        rt::log::debug("the rewarded advert did not show: " + reason);
        part->adloading = false;
        part->stopAdSpinners();
      }));
}

}  // namespace

namespace {

// A slot made for its unit, wired, and asked for its first advert; null when
// the service makes no rewarded adverts.
std::shared_ptr<plat::Advert> makeSlot(EconomyPart* part, const std::string& unit, bool second) {
  // Null leaves the slot member empty. displayIncentivizedAd tests the first slot for this before
  // it records a reward, and the load and show helpers do nothing without a slot.
  if (!ads().supports(plat::AdKind::Rewarded)) return nullptr;
  auto slot = ads().createAdvert(plat::AdKind::Rewarded, unit);
  if (!slot) return nullptr;
  // The handlers are attached before load(), so an answer that comes at once is not missed.
  attachSlot(part, slot, second);
  slot->load();
  return slot;
}

// The slot's advert shown, or the show asked for once one has loaded.
void showOrAsk(bool& request, const std::shared_ptr<plat::Advert>& slot) {
  // Both slots pass the same flag, IWantToSeeVideoNow, so a request raised for one can be carried
  // out by whichever loads first.
  if (!slot) return;
  if (slot->isLoaded()) {
    slot->show();
    return;
  }
  // Raised before load(), so that a load finishing inside the call already finds the request.
  request = true;
  slot->load();
}

// A slot's load: the pending show request carried out by this slot.
void showWhenLoaded(bool& request, const std::shared_ptr<plat::Advert>& slot) {
  // A load in the background has no request and shows nothing. The request is dropped after the
  // first load, so when the second slot loads later it does not show another advert for the same
  // press.
  if (!request) return;
  if (slot && slot->isLoaded()) slot->show();
  request = false;
}

}  // namespace

void EconomyPart::InitRewarded() { rewardedVideoAd = makeSlot(this, Rewaredvideoads, false); }
void EconomyPart::InitRewarded1() { rewardedVideoAd1 = makeSlot(this, Rewaredvideoads1, true); }

void EconomyPart::LoadRewarded() {
  if (rewardedVideoAd) rewardedVideoAd->load();
}
void EconomyPart::LoadRewarded1() {
  if (rewardedVideoAd1) rewardedVideoAd1->load();
}

void EconomyPart::ShowRewarded() {
  // Read before showOrAsk, which may change the slot's state by showing or loading.
  const bool waits = rewardedVideoAd && !rewardedVideoAd->isLoaded();
  showOrAsk(IWantToSeeVideoNow, rewardedVideoAd);
  // The second slot, when its background load failed, is asked again: the
  // first of the two to load shows, and its failure tells the player.
  if (waits && rewardedVideoAd1 && !rewardedVideoAd1->isLoaded()) LoadRewarded1();
}

void EconomyPart::ShowRewarded1() { showOrAsk(IWantToSeeVideoNow, rewardedVideoAd1); }

void EconomyPart::R_loadedHandler() { showWhenLoaded(IWantToSeeVideoNow, rewardedVideoAd); }
void EconomyPart::R_loadedHandler1() { showWhenLoaded(IWantToSeeVideoNow, rewardedVideoAd1); }

void EconomyPart::R_errorHandler(const std::string& reason) {
  // The show request is not withdrawn here, so the second slot can still carry it out if it loads.
  rt::log::debug("the rewarded advert did not load: " + reason);
  adloading = false;
  // Every waiting spinner stops (the level's help panels and the menus'
  // locked-level panel alike); a press asks again.
  stopAdSpinners();
}

void EconomyPart::R_errorHandler1() {
  shell::GameShell& g = shell();
  // The message needs both consent_showed and a watch-advert press. The flag is cleared once the
  // message is visible, so a further failure stays silent until the next press.
  if (!g.consent_showed || !rewardbtnclk) return;
  InitadspanelMc();
  if (!adspanel) return;
  showLanguage(adspanel, {"txt77", "txt78", "txt79"}, g.Language);
  adspanel->setVisible(true);
  rewardbtnclk = false;
}

void EconomyPart::R_openedHandler() {
  shell::GameShell& g = shell();
  if (g.levelLoaded()) {
    // Inside a level each panel on offer logs its own item; outside a level there is one common
    // item.
    for (const InnerPanel& p : kInnerPanels) {
      if (!onOffer(g, p)) continue;
      stopSpinner(spinnerIn(innerOf(g, p), "pros1"));
      // Only the two hint panels can change to the video item, and only up to level 10 with this
      // puzzle number. The skip panel is ruled out by its holder and keeps its own item.
      const bool videoHint = p.holder != &shell::StartupPart::mcSkipPuzzleContainer && g.ssst <= 10 && HpuzzNo == 95491;
      g.logRewardVideoOpenedEvent(videoHint ? "NoCoinPop_videoSpecialHint" : p.item);
    }
  } else {
    g.logRewardVideoOpenedEvent("NoCoin_Shop");
  }
  g.logRewardVideoSuccessEvent();
  // deActivate takes an event, so an empty one is made for it. The closed handlers call
  // continueFun in the same way, and the two belong together: whatever pauses here goes on there.
  rt::Event none("none");
  g.deActivate(none);
}

void EconomyPart::R_openedHandler1() {
  shell::GameShell& g = shell();
  stopSpinner(spinnerIn(g.mcEarnCoins, "mcEarnCoins.pros1"));
  g.logRewardKeyOpenedEvent("NoKey_Shop");
  g.logRewardKeySuccessEvent();
  rt::Event none("none");
  g.deActivate(none);
}

// The service's own reward data is ignored. What is paid follows from the recorded row and the
// multiplier, whichever slot showed the advert.
void EconomyPart::rewardHandler(const plat::AdReward&) { doWatchVideoAction(); }
void EconomyPart::rewardHandler1(const plat::AdReward&) { doWatchVideoAction(); }

void EconomyPart::R_closedHandler() {
  shell::GameShell& g = shell();
  if (adspanel && adspanel->visible()) adspanel->setVisible(false);
  adloading = false;
  // Lowered before the payment so that it is used once. If the reward event has already paid, the
  // recorded row is 0 and this call ends without paying.
  if (riadshow) {
    riadshow = false;
    doWatchVideoAction();
  }
  stopAdSpinners();
  rt::Event none("none");
  g.continueFun(none);
  // The next advert is loaded as soon as this one closes, so a later press may find it ready.
  LoadRewarded();
}

void EconomyPart::R_closedHandler1() {
  shell::GameShell& g = shell();
  if (adspanel && adspanel->visible()) adspanel->setVisible(false);
  stopAdSpinners();
  rt::Event none("none");
  g.continueFun(none);
  LoadRewarded1();
}

// ---- the payment ----

void EconomyPart::doWatchVideoAction() {
  shell::GameShell& g = shell();
  // Row and level are copied and cleared before the tests. A repeated call therefore finds
  // nothing, and a payment refused below is given up rather than kept for later.
  const AdRewardRow* row = adRewardRow(watchedAdRow);
  const rt::OwnerId levelOwner = watchedAdLevelOwner;
  watchedAdRow = 0;
  watchedAdLevelOwner = 0;
  if (!row) {
    rt::log::debug("a rewarded advert ended with nothing left to pay");
    return;
  }
  // An advert watched in a level that has since ended is not paid, even if the next level shows
  // the same panel. Owner 0 skips this test.
  if (levelOwner != 0 && !loop().ownerAlive(levelOwner)) {
    rt::log::warn("the level of the watched advert was left; its reward (" + std::string(row->name) +
                  ") is not paid");
    return;
  }
  // Tested again because the panel may have closed, or the earn page opened over it, while the
  // advert ran.
  if (!adRewardRowOpen(g, *row)) {
    rt::log::debug("the panel of the watched advert (" + std::string(row->name) + ") closed; nothing is paid");
    return;
  }
  const std::int32_t m = rewardMultiplier(g);
  // Shared by three payments: five coins times the multiplier, so 15 at three times. The balance
  // is kept and shown before the callers run checkYouHaveEnoughCoins, which compares it with the
  // panel's price.
  auto helpCoins = [&] {
    videoseen = true;
    g.NewTotalHintCount += kHelpCoins * m;
    g.keep<Key::NewTotalHintCount>();
    g.MainStorage();
    updateCoins();
  };
  switch (row->payment) {
    case AdPayment::GoldKeyAndUnlock:
      g.NewTotalKeyCount += m;
      g.keep<Key::NewTotalKeyCount>();
      g.MainStorage();
      updateCoins();
      // Called after the key has been added and stored, so it works with the new balance.
      openfunn();
      break;
    case AdPayment::HelpCoins:
      helpCoins();
      checkYouHaveEnoughCoins();
      break;
    case AdPayment::HintCoins:
      helpCoins();
      checkYouHaveEnoughCoins();
      // The flag is cleared as it is counted, so one setting of it adds one to watchvideo.
      if (Addon_ADSVIP) {
        Addon_ADSVIP = false;
        g.watchvideo += 1;
        g.keep<Key::watchvideo>();
      }
      break;
    case AdPayment::SkipCoins:
      helpCoins();
      // Set before the re-offer reads the price. It lasts only until deductSkipPuzzleCoins sets
      // the member again by tier.
      REQUIRED_SKIP_PUZZLE_COINS = kAdvertSkipPrice;
      checkYouHaveEnoughCoins();
      break;
    case AdPayment::VideoCount:
      // The multiplier plays no part here. From a count of 3 this advert makes 4, which adds one
      // credit and returns the count to 0. The count is kept after that step, so the stored value
      // is the 0.
      videoseen = true;
      g.videoadcount += 1;
      if (g.videoadcount >= kVideosPerCredit) {
        g.TotalGemCount += 1;
        g.keep<Key::TotalGemCount>();
        g.videoadcount = 0;
      }
      g.keep<Key::videoadcount>();
      g.MainStorage();
      updateCoins();
      checkYouHaveEnoughCoins();
      break;
    case AdPayment::ClaimPopup:
      // Nothing is credited yet; the pop-up pays when the player presses claim.
      adrewardpopuppanel();
      break;
    case AdPayment::ClaimCoins:
      // Forces the coin look, even if a key was asked for earlier and that flag is still set.
      StoreAdkeyClick = false;
      adrewardpopuppanel();
      break;
    case AdPayment::FreeSpin:
      // Count and spinner are put in order before spinvisiblefree() is called at the end, so it
      // starts from the granted spin.
      g.spincountfree = 1;
      g.keep<Key::spincountfree>();
      if (auto spinner = rt::pathAs<rt::MovieClip>(std::dynamic_pointer_cast<rt::DisplayObject>(g.spinmcPanelfree),
                                                   "spinner"))
        spinner->gotoAndStop(1);
      g.setMouseChildren(true);
      g.freespinwatchadcount = 1;
      g.keep<Key::freespinwatchadcount>();
      g.spinvisiblefree();
      break;
  }
}

void EconomyPart::WatchVideoSuccess() {
  shell::GameShell& g = shell();
  // Goes straight to the claim pop-up without the table or the recorded row, so the tests in
  // doWatchVideoAction do not apply on this path.
  adrewardpopuppanel();
  g.MainStorage();
  updateCoins();
  checkYouHaveEnoughCoins();
  g.CheckNetBeforeSave();
}

}  // namespace economy
