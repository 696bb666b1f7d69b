// The advert reward pop-ups: the claim pop-up `adrewardpopup` (gold coins,
// or a gold key from the earn page's keys tab, times the reward multiplier;
// paid once at the claim), the mini-game reward panel's multiplied amount,
// and the silver-key pop-up `slrewardadpopup`.
#include <memory>
#include <string>

#include "economy/advert_rewards.h"
#include "economy/economy_part.h"
#include "economy/panel_support.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using shell::saved::Key;

constexpr int kCoinLook = 1;
constexpr int kKeyLook = 2;
// The amounts before the multiplier: five coins become 20 at four times, one key becomes 4.
constexpr std::int32_t kBaseCoins = 5;
constexpr std::int32_t kBaseKeys = 1;
constexpr double kHideDelayMs = 500;
constexpr int kSilverKeyFrame = 2;
constexpr double kSilverKeyGrant = 5;
constexpr int kMaintitleFrame = 9;

rt::EventLoop& loop() { return *shell::Environment::current().loop; }

// Looked up by name at each use and not stored, so a pop-up that is no longer on the main movie
// comes back as null and the callers stop there.
std::shared_ptr<rt::MovieClip> claimPopup(shell::GameShell& g) {
  return std::dynamic_pointer_cast<rt::MovieClip>(g.getChildByName("adrewardpopup"));
}

// The box with the multiplied amount, shown with n.
void showMultiplied(const std::shared_ptr<rt::DisplayObject>& panel, double n) {
  auto box = rt::pathOf(panel, "scoin.txt1");
  if (!box) return;
  box->setVisible(true);
  rt::setNumberText(rt::pathOf(box, "txt1"), n);
}

}  // namespace

// ---- the claim pop-up ----

void EconomyPart::adrewardpopuppanel() {
  shell::GameShell& g = shell();
  auto popup = claimPopup(g);
  if (!popup) {
    rt::log::warn("the main movie has no reward claim pop-up adrewardpopup; the reward is not offered");
    return;
  }
  // 1.
  const bool keys = StoreAdkeyClick;
  popup->setVisible(true);
  // This frame decides the currency from here on: the claim and its ending test currentFrame(),
  // not StoreAdkeyClick. Moving the pop-up to another frame before the claim would pay the wrong
  // currency.
  popup->gotoAndStop(keys ? kKeyLook : kCoinLook);
  auto animation = rt::pathAs<rt::MovieClip>(popup, "scoinani");
  if (animation) {
    animation->setVisible(false);
    animation->gotoAndStop(1);
  }
  // 2.
  newadrewardpopupcount = keys ? kBaseKeys : kBaseCoins;
  // This is the balance before the reward. adrewardpopupcoin writes the new one after the claim.
  rt::setNumberText(rt::pathOf(popup, "sctxt"), keys ? g.NewTotalKeyCount : g.NewTotalHintCount);
  rt::setNumberText(rt::pathOf(popup, "scoin.txt"), newadrewardpopupcount);
  // Keeps the plain base amount. The multiplying methods start from it, so a second call replaces
  // the first result: 5 gives 10, then 15, not 30.
  rewardcoins = static_cast<std::int32_t>(newadrewardpopupcount);
  // 3.
  showLanguage(popup, {"txt1", "claim"}, g.Language);
  if (auto claim = rt::partOf(popup, "claim"))
    claim->addEventListener(rt::events::press, g.handler(&EconomyPart::adrewardpopupanim));
  // 4.
  rt::hide(rt::pathOf(popup, "scoin.txt1"));
  // The box was hidden just above, so without a multiplier it stays hidden and the base amount is
  // paid. The highest flag wins, in the same order as in rewardMultiplier.
  if (g.rewards4X) adreward4Xsucesses();
  else if (g.rewards3X) adreward3Xsucesses();
  else if (g.rewards2X) adreward2Xsucesses();
}

void EconomyPart::adreward2Xsucesses() {
  // The product goes into the field that the claim pays from, so the number shown and the number
  // credited are the same.
  newadrewardpopupcount = rewardcoins * 2.0;
  showMultiplied(claimPopup(shell()), newadrewardpopupcount);
}
void EconomyPart::adreward3Xsucesses() {
  newadrewardpopupcount = rewardcoins * 3.0;
  showMultiplied(claimPopup(shell()), newadrewardpopupcount);
}
void EconomyPart::adreward4Xsucesses() {
  newadrewardpopupcount = rewardcoins * 4.0;
  showMultiplied(claimPopup(shell()), newadrewardpopupcount);
}

// Credits the reward at the press, before the animation, so the payment does not depend on the
// animation reaching its end. adrewardpopupcoin then only brings the display up to date and closes
// the pop-up.
void EconomyPart::adrewardpopupanim(rt::Event&) {
  shell::GameShell& g = shell();
  auto popup = claimPopup(g);
  if (!popup) return;
  g.btnSoundFun();
  if (popup->currentFrame() == kKeyLook) {
    g.NewTotalKeyCount += newadrewardpopupcount;
    g.keep<Key::NewTotalKeyCount>();
  } else {
    g.NewTotalHintCount += newadrewardpopupcount;
    g.keep<Key::NewTotalHintCount>();
  }
  // One pop-up pays once.
  if (auto claim = rt::partOf(popup, "claim"))
    claim->removeEventListener(rt::events::press, g.handler(&EconomyPart::adrewardpopupanim));
  g.Playsound("silvercoin");
  auto animation = rt::pathAs<rt::MovieClip>(popup, "scoinani");
  // Without the animation no last frame would call the ending, so it is called directly.
  if (!animation) {
    adrewardpopupcoin();
    return;
  }
  // The ending hangs on the last frame and is attached before playback starts.
  animation->addFrameScript(animation->totalFrames(), [this] { adrewardpopupcoin(); });
  animation->setVisible(true);
  animation->gotoAndPlay(1);
}

void EconomyPart::adrewardpopupcoin() {
  shell::GameShell& g = shell();
  auto popup = claimPopup(g);
  if (!popup) return;
  // 1.
  if (auto animation = rt::pathAs<rt::MovieClip>(popup, "scoinani")) {
    animation->gotoAndStop(1);
    animation->setVisible(false);
  }
  // The timers below hold the pop-up weakly, so a pending hide does not keep it alive. If it is
  // gone after the delay, lock() gives null.
  std::weak_ptr<rt::MovieClip> weak = popup;
  if (popup->currentFrame() == kKeyLook) {
    // 2.
    rt::setNumberText(rt::pathOf(popup, "sctxt"), g.NewTotalKeyCount);
    // Used up with the key reward, so the next pop-up shows coins unless a key was asked for
    // again.
    StoreAdkeyClick = false;
    newadrewardpopupcount = kBaseKeys;
    g.MiniGamePointsUpdate2();
    funFrameScript3();
    loop().setTimeout(g.owner(loop()), kHideDelayMs, [weak] { rt::hide(weak.lock()); });
    return;
  }
  // 3.
  rt::setNumberText(rt::pathOf(popup, "sctxt"), g.NewTotalHintCount);
  newadrewardpopupcount = kBaseCoins;
  g.MiniGamePointsUpdate2();
  funFrameScript2();
  loop().setTimeout(g.owner(loop()), kHideDelayMs, [this, weak] {
    shell::GameShell& hub = shell();
    // The label is read when the timer fires, not at the claim, because the main movie may have
    // moved on during the 500 ms.
    const std::string label = hub.currentLabel();
    if (label == "Title" || label == "chapterselects") hub.rwdbtfun();
    rt::hide(weak.lock());
  });
}

// ---- the mini-game reward panel's amount ----

namespace {

void showMiniGameAmount(shell::GameShell& g, double n) {
  showMultiplied(g.getChildByName("minigamereward"), n);
}

}  // namespace

void EconomyPart::reward2Xsucesses() {
  minigamerewardmultiple();
  // rewardcoins is read after minigamerewardmultiple() has run, so the value it holds then is the
  // one multiplied: 5 gives 10 here, 15 and 20 in the next two methods.
  newminigamerewardcount = rewardcoins * 2.0;
  showMiniGameAmount(shell(), newminigamerewardcount);
}
void EconomyPart::reward3Xsucesses() {
  minigamerewardmultiple();
  newminigamerewardcount = rewardcoins * 3.0;
  showMiniGameAmount(shell(), newminigamerewardcount);
}
void EconomyPart::reward4Xsucesses() {
  minigamerewardmultiple();
  newminigamerewardcount = rewardcoins * 4.0;
  showMiniGameAmount(shell(), newminigamerewardcount);
}

// ---- the silver-key pop-up ----

void EconomyPart::ShowRew_popFrame2() {
  shell::GameShell& g = shell();
  auto popup = std::dynamic_pointer_cast<rt::MovieClip>(g.getChildByName("slrewardadpopup"));
  // Without the pop-up the method ends before the grant, so no keys are added unseen.
  if (!popup) {
    rt::log::warn("the main movie has no silver-key pop-up slrewardadpopup; the keys are not granted");
    return;
  }
  popup->setVisible(true);
  popup->gotoAndStop(kSilverKeyFrame);
  showLanguage(popup, {"txt2"}, g.Language);
  // Written before the grant: with 12 keys the pop-up shows 12 while the count becomes 17.
  // HideRew_pop1 writes the 17.
  rt::setNumberText(rt::pathOf(popup, "slcoinsss"), g.TotalsilverkeyCount);
  if (auto animation = rt::pathAs<rt::MovieClip>(popup, "sm1")) animation->gotoAndPlay(2);
  // Written when the pop-up closes.
  g.TotalsilverkeyCount += kSilverKeyGrant;
  g.keep<Key::TotalsilverkeyCount>();
}

void EconomyPart::HideRew_pop1() {
  shell::GameShell& g = shell();
  // Before this frame the pop-up is left alone and nothing is stored here; only the coin displays
  // are brought up to date.
  if (g.currentFrame() >= kMaintitleFrame) {
    updateCoins();
    g.MainStorage();
    auto popup = g.getChildByName("slrewardadpopup");
    rt::setNumberText(rt::pathOf(popup, "slcoinsss"), g.TotalsilverkeyCount);
    std::weak_ptr<rt::DisplayObject> weak = popup;
    loop().setTimeout(g.owner(loop()), kHideDelayMs, [weak] { rt::hide(weak.lock()); });
  }
  updateCoins();
}

}  // namespace economy
