// Advert set-up at start-up, the consent flow, the one interstitial advert
// (load, show, the hand-back when it closes or fails), the rewarded
// interstitial that nothing creates yet, the banner hooks and the
// advert-unavailable panel with its way back to the consent form.
//
// The task stage's hand-shake: a task check that asks for an advert
// (_isTaskCompletionStage) is answered exactly once, by the advert's end or
// by any path on which no advert shows (the load fails, the show fails, the
// adverts went off or the advert went during the 2000 ms wait). A second
// task check while one is on its way is answered at once. Nothing is
// answered to a level that was left: its 2000 ms wait runs on the level's
// own owner, and leaving the level clears the task stage.
#include <memory>
#include <string>

#include "CL_UI/language_frames.h"
#include "economy/economy_part.h"
#include "economy/panel_support.h"
#include "level/level_container.h"
#include "platform/services/adverts.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "platform/services/store.h"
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

constexpr double kTaskAdvertDelayMs = 2000;
constexpr double kRewardedInterstitialPopUpMs = 3000;

const shell::Environment& env() { return shell::Environment::current(); }
plat::AdService& ads() { return env().services->ads(); }
rt::EventLoop& loop() { return *env().loop; }

// A handler of the part as a service listener; it does nothing once the part
// is gone (the services may outlive the hub).
template <class... Args, class Fn>
rt::Callback<Args...> guarded(EconomyPart* part, const char* key, Fn fn) {
  std::weak_ptr<int> alive = part->consentGuard;
  return rt::Callback<Args...>::keyed(part, key, [alive, fn](Args... args) {
    if (!alive.expired()) fn(args...);
  });
}

rt::Callback<> onUpdated(EconomyPart* p) {
  return guarded<>(p, "consentInformation_updateSuccessHandler",
                   [p] { p->consentInformation_updateSuccessHandler(); });
}
rt::Callback<const std::string&> onUpdateFailed(EconomyPart* p) {
  return guarded<const std::string&>(p, "consentInformation_updateFailureHandler",
                                     [p](const std::string& r) { p->consentInformation_updateFailureHandler(r); });
}
rt::Callback<> onFormLoaded(EconomyPart* p) {
  return guarded<>(p, "ump_loadFormSuccessHandler", [p] { p->ump_loadFormSuccessHandler(); });
}
rt::Callback<> onFormLoadedAgain(EconomyPart* p) {
  return guarded<>(p, "ump_loadFormSuccessHandler1", [p] { p->ump_loadFormSuccessHandler1(); });
}
rt::Callback<const std::string&> onFormLoadFailed(EconomyPart* p) {
  return guarded<const std::string&>(p, "ump_loadFormFailureHandler",
                                     [p](const std::string& r) { p->ump_loadFormFailureHandler(r); });
}
rt::Callback<const std::string&> onFormDismissed(EconomyPart* p) {
  return guarded<const std::string&>(p, "formDismissedHandler",
                                     [p](const std::string& e) { p->formDismissedHandler(e); });
}

void stopListeningForForm(plat::ConsentService& consent, EconomyPart* p) {
  consent.onFormLoaded.remove(onFormLoaded(p));
  consent.onFormLoaded.remove(onFormLoadedAgain(p));
  consent.onFormLoadFailure.remove(onFormLoadFailed(p));
}

}  // namespace

// ---- start-up ----

void EconomyPart::InitAdIronSource() {
  if (!ads().isMediationSupported()) return;
  ads().initialiseMediation();
}

void EconomyPart::InitAdverts() {
  if (!ads().isSupported()) {
    rt::log::debug("adverts are not supported here: none are set up");
    return;
  }
  rt::log::debug("the advert service is set up for its network");
}

void EconomyPart::Application_Rater_init() { env().services->store().registerRatingApp(env().settings->storeAppId()); }

// ---- the consent flow ----

void EconomyPart::consentInformation_checked() {
  if (!consentInformation) consentInformation = &env().services->consent();
  plat::ConsentService& consent = *consentInformation;
  consent.onInfoUpdateSuccess.add(onUpdated(this));
  consent.onInfoUpdateFailure.add(onUpdateFailed(this));
  consent.requestInfoUpdate();
}

void EconomyPart::consentInformation_updateFailureHandler(const std::string& reason) {
  consentInformation->onInfoUpdateSuccess.remove(onUpdated(this));
  consentInformation->onInfoUpdateFailure.remove(onUpdateFailed(this));
  rt::log::debug("the consent information could not be updated (" + reason + "); the adverts start");
  adintialize();
}

void EconomyPart::consentInformation_updateSuccessHandler() {
  shell::GameShell& g = shell();
  plat::ConsentService& consent = *consentInformation;
  consent.onInfoUpdateSuccess.remove(onUpdated(this));
  consent.onInfoUpdateFailure.remove(onUpdateFailed(this));
  switch (consent.status()) {
    case plat::ConsentStatus::Obtained:
      g.consent_showed = true;
      g.keep<Key::consent_showed>();
      adintialize();
      break;
    case plat::ConsentStatus::Required:
      if (consent.isFormAvailable()) {
        consent.onFormLoaded.add(onFormLoaded(this));
        consent.onFormLoadFailure.add(onFormLoadFailed(this));
        consent.loadForm();
      } else {
        adintialize();
      }
      break;
    case plat::ConsentStatus::NotRequired:
    case plat::ConsentStatus::Unknown:
      adintialize();
      break;
  }
}

void EconomyPart::ump_loadFormSuccessHandler() {
  plat::ConsentService& consent = *consentInformation;
  stopListeningForForm(consent, this);
  consent.onFormDismissed.add(onFormDismissed(this));
  consent.showForm();
}

void EconomyPart::ump_loadFormFailureHandler(const std::string& reason) {
  stopListeningForForm(*consentInformation, this);
  // At start-up no advert object is made in this run; the next run asks
  // again. From the advert-unavailable panel nothing further happens.
  rt::log::warn("the consent form did not load (" + reason + ")");
}

void EconomyPart::formDismissedHandler(const std::string& error) {
  shell::GameShell& g = shell();
  consentInformation->onFormDismissed.remove(onFormDismissed(this));
  if (!error.empty()) rt::log::debug("the consent form ended: " + error);
  adintialize();
  g.consent_showed = true;
  g.keep<Key::consent_showed>();
  if (adspanel && adspanel->visible()) adspanel->setVisible(false);
}

void EconomyPart::adintialize() {
  if (s) return;
  s = true;
  if (!ads().isSupported()) return;
  ads().initialise();
  InitInterstitials();
  InitRewarded();
  InitRewarded1();
}

// ---- the interstitial ----

void EconomyPart::InitInterstitials() {
  if (!ads().supports(plat::AdKind::Interstitial)) return;
  interstitial = ads().createAdvert(plat::AdKind::Interstitial, videoads);
  if (!interstitial) return;
  // The advert object is the part's own, so its listeners go with it.
  interstitial->onLoaded.add(rt::Callback<>::keyed(this, "I_loadedHandler", [this] { I_loadedHandler(); }));
  interstitial->onLoadError.add(rt::Callback<const std::string&>::keyed(
      this, "I_errorHandler", [this](const std::string& r) { I_errorHandler(r); }));
  interstitial->onShown.add(rt::Callback<>::keyed(this, "I_openedHandler", [this] { I_openedHandler(); }));
  interstitial->onShowFailed.add(rt::Callback<const std::string&>::keyed(
      this, "I_leftApplicationHandler", [this](const std::string& r) { I_leftApplicationHandler(r); }));
  interstitial->onDismissed.add(rt::Callback<>::keyed(this, "I_closedHandler", [this] { I_closedHandler(); }));
  LoadInterstitials();
}

void EconomyPart::LoadInterstitials() {
  shell::GameShell& g = shell();
  if (!interstitial || g.adsFreed) return;
  interstitial->load();
  g.logFullVideoRequestEvent();
}

namespace {

// The hand-back of an interstitial that closed or failed: the level waiting
// hidden on "start" is shown, or the pending task is answered.
void handBack(shell::GameShell& g) {
  g.taskAdvertPending = false;
  rt::Event none("none");
  if (!g._isTaskCompletionStage) {
    level::LevelContainer* level = level::runningLevel(g);
    // Only a level that waits on its start screen; one in play stays as it is.
    if (level && level->gameMc && level->gameMc->currentLabel() == "start") g.displayToStartGame(none);
    return;
  }
  if (g.levelLoaded()) g.adloadCloseFun(none);
}

}  // namespace

void EconomyPart::ShowInterstitials() {
  shell::GameShell& g = shell();
  // 1.
  g.soundOff();
  const bool taskStage = g._isTaskCompletionStage;
  level::LevelContainer* level = level::runningLevel(g);
  if (taskStage && taskAdvertPending && loop().ownerAlive(taskAdvertOwner)) {
    // A second task check while the first one's advert is on its way: this
    // one is answered now, the first at its advert's end.
    if (level) level->funActionTaskCompleted();
    return;
  }
  // 2.
  if (!ads().isSupported() || g.adsFreed || !interstitial) {
    if (taskStage) handBack(g);
    return;
  }
  if (taskStage) {
    taskAdvertPending = true;
    taskAdvertOwner = level ? level->levelOwner() : 0;
  }
  if (!interstitial->isLoaded()) {
    // The load's result shows it or hands back.
    if (taskStage) g.adloaded = true;
    LoadInterstitials();
    return;
  }
  if (!taskStage) {
    InterstitialShow();
    return;
  }
  if (!level) {
    handBack(g);
    return;
  }
  loop().setTimeout(level->levelOwner(), kTaskAdvertDelayMs, [this] {
    shell::GameShell& hub = shell();
    // The wait was ended meanwhile (its task answered another way).
    if (!taskAdvertPending) return;
    if (hub.adsFreed || !interstitial || !interstitial->isLoaded()) {
      rt::log::debug("the task advert is no longer at hand; the task is answered");
      handBack(hub);
      return;
    }
    InterstitialShow();
  });
}

void EconomyPart::InterstitialShow() {
  if (!interstitial) return;
  interstitial->show();
  numLastAdsSeenTime = loop().epochMs();
  adloading = true;
}

void EconomyPart::I_loadedHandler() {
  shell::GameShell& g = shell();
  if (!g.adloaded) return;
  g.adloaded = false;
  // The request that waited for this load is carried out now.
  taskAdvertPending = false;
  ShowInterstitials();
}

void EconomyPart::I_errorHandler(const std::string& reason) {
  shell::GameShell& g = shell();
  rt::log::debug("the interstitial did not load: " + reason);
  g.logFullVideoRequestFailed();
  adloading = false;
  handBack(g);
}

void EconomyPart::I_openedHandler() {
  shell::GameShell& g = shell();
  g.logFullVideoSuccessEvent();
  rt::Event none("none");
  g.deActivate(none);
}

void EconomyPart::I_leftApplicationHandler(const std::string& reason) {
  rt::log::debug("the interstitial did not show: " + reason);
  adloading = false;
  handBack(shell());
}

void EconomyPart::I_closedHandler() {
  shell::GameShell& g = shell();
  rt::Event none("none");
  g.continueFun(none);
  LoadInterstitials();
  adloading = false;
  handBack(g);
}

// ---- the rewarded interstitial ----

void EconomyPart::InitRewardedInterstitials() {
  if (!ads().supports(plat::AdKind::RewardedInterstitial)) return;
  rewardedAd = ads().createAdvert(plat::AdKind::RewardedInterstitial, RewaredInterstitialAd1);
  if (!rewardedAd) return;
  rewardedAd->onLoaded.add(rt::Callback<>::keyed(this, "RI_loadedHandler", [this] { RI_loadedHandler(); }));
  rewardedAd->onLoadError.add(rt::Callback<const std::string&>::keyed(
      this, "RI_errorHandler", [this](const std::string& r) { RI_errorHandler(r); }));
  rewardedAd->onShown.add(rt::Callback<>::keyed(this, "RI_showHandler", [this] { RI_showHandler(); }));
  rewardedAd->onShowFailed.add(rt::Callback<const std::string&>::keyed(
      this, "RI_failedHandler", [this](const std::string& r) { RI_failedHandler(r); }));
  rewardedAd->onDismissed.add(rt::Callback<>::keyed(this, "RI_dismissedHandler", [this] { RI_dismissedHandler(); }));
  rewardedAd->onReward.add(rt::Callback<const plat::AdReward&>::keyed(
      this, "RI_rewardHandler", [this](const plat::AdReward&) { RI_rewardHandler(); }));
  LoadRewardedInterstitials();
}

void EconomyPart::LoadRewardedInterstitials() {
  if (rewardedAd) rewardedAd->load();
}

void EconomyPart::ShowRewardedInterstitials() {
  if (!ads().isSupported() || !rewardedAd) return;
  if (!rewardedAd->isLoaded()) {
    LoadRewardedInterstitials();
    return;
  }
  riadshow = false;
  adloading = true;
  rewardInterstitialShow();
}

void EconomyPart::rewardInterstitialShow() {
  shell::GameShell& g = shell();
  if (!rewardedAd) return;
  rewardedAd->show();
  adloading = true;
  level::LevelContainer* level = level::runningLevel(g);
  if (level && g._isTaskCompletionStage)
    loop().setTimeout(level->levelOwner(), kRewardedInterstitialPopUpMs, [this] { shell().showAdPopUp(true, 2); });
}

void EconomyPart::RI_errorHandler(const std::string&) { adloading = false; }
void EconomyPart::RI_failedHandler(const std::string&) { adloading = false; }
void EconomyPart::RI_showHandler() { riadshow = false; }
void EconomyPart::RI_rewardHandler() { riadshow = true; }

void EconomyPart::RI_dismissedHandler() {
  rt::Event none("none");
  shell().continueFun(none);
  LoadRewardedInterstitials();
  adloading = false;
  if (riadshow) {
    riadshow = false;
    doWatchVideoAction();
  }
}

// ---- banner hooks ----

void EconomyPart::B_loadedHandler(double width, double height) {
  rt::log::debug("banner " + std::to_string(width) + " x " + std::to_string(height) + " px");
  isBannerAdLoaded = true;
}

// ---- the advert-unavailable panel ----

void EconomyPart::InitadspanelMc() {
  shell::GameShell& g = shell();
  if (!adspanel) {
    adspanel = std::dynamic_pointer_cast<rt::DisplayObject>(g.getClass("adspanelMc"));
    if (!adspanel) {
      rt::log::warn("the main movie has no class adspanelMc; the advert-unavailable panel is not shown");
      return;
    }
    adspanel->setName("adspanel");
    adspanel->setVisible(false);
  }
  // On top of the shell's display.
  g.addChild(adspanel);
  showLanguage(adspanel, {"txt77", "txt78", "txt79"}, g.Language);
  if (auto button = rt::partOf(adspanel, "test_btn"))
    button->addEventListener(rt::events::press, g.handler(&EconomyPart::ShowFun));
}

void EconomyPart::ShowFun(rt::Event&) {
  shell::GameShell& g = shell();
  if (!consentInformation) consentInformation = &env().services->consent();
  plat::ConsentService& consent = *consentInformation;
  if (auto popup = g.getChildByName("consentrtpopup")) {
    popup->setVisible(true);
    if (auto pros = rt::pathAs<rt::MovieClip>(popup, "pros")) pros->gotoAndPlay(2);
  }
  n(consent.isFormAvailable() ? "true" : "false");
  consent.onFormLoaded.add(onFormLoadedAgain(this));
  consent.onFormLoadFailure.add(onFormLoadFailed(this));
  consent.loadForm();
}

void EconomyPart::ump_loadFormSuccessHandler1() {
  shell::GameShell& g = shell();
  plat::ConsentService& consent = *consentInformation;
  if (auto popup = g.getChildByName("consentrtpopup"); popup && popup->visible()) popup->setVisible(false);
  stopListeningForForm(consent, this);
  consent.onFormDismissed.add(onFormDismissed(this));
  consent.showForm();
}

}  // namespace economy
