// The two pacing checks of a level's interstitial adverts: the entry of the
// game page (TaskcompletedFun2) and an achieved task (TaskcompletedFun).
//
// The task check is one half of the task hand-shake: every call is answered
// by exactly one funActionTaskCompleted of the running level, here at once or,
// when a task advert is on its way, by the end of that advert (the advert
// overlay's close, adloadCloseFun). A level that is no longer loaded gets no
// answer.
//
// Without an interstitial object (no advert service on the device, or the
// adverts not set up yet) there is nothing to pace: the entry check does
// nothing, and the task check shows no overlay, asks for no load and answers
// at once.
#include <cmath>

#include "level/level_container.h"
#include "level_road/level_road_part.h"
#include "platform/services/adverts.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace level_road {

bool LevelRoadPart::interstitialDue(double nowMs, double lastShownMs, double intervalMs) {
  if (lastShownMs == 0) return true;
  return std::floor(nowMs) - std::floor(lastShownMs) >= intervalMs;
}

bool LevelRoadPart::interstitialDueNow() const {
  const shell::GameShell& g = shell();
  rt::EventLoop* loop = shell::Environment::current().loop;
  const double now = loop ? loop->epochMs() : 0;
  return interstitialDue(now, g.numLastAdsSeenTime, numInterstitialAdsInterval);
}

void LevelRoadPart::TaskcompletedFun2() {
  shell::GameShell& g = shell();
  if (g.adsFreed || !g.interstitial) return;
  if (g.interstitial->isLoaded()) {
    funCheckToShowInterstitialAds2();
  } else if (g.consent_showed) {
    adloaded = true;
    funCheckToShowInterstitialAds2();
  } else {
    g.LoadInterstitials();
  }
}

void LevelRoadPart::funCheckToShowInterstitialAds2() {
  shell::GameShell& g = shell();
  // Not due: a show request left set stays set.
  if (!interstitialDueNow()) return;
  g._isTaskCompletionStage = false;
  // The very first level entry after installation shows none.
  if (g.initial_level_loaded) g.ShowInterstitials();
}

void LevelRoadPart::TaskcompletedFun() {
  shell::GameShell& g = shell();
  const bool adverts = !g.adsFreed && g.interstitial;
  if (adverts && g.interstitial->isLoaded()) {
    funCheckToShowInterstitialAds();
  } else if (adverts && g.consent_showed) {
    adloaded = true;
    funCheckToShowInterstitialAds();
  } else {
    if (adverts) g.LoadInterstitials();
    answerTask();
  }
}

void LevelRoadPart::funCheckToShowInterstitialAds() {
  shell::GameShell& g = shell();
  if (!interstitialDueNow()) {
    answerTask();
    return;
  }
  // The answer waits for the advert's end (adloadCloseFun).
  g._isTaskCompletionStage = true;
  g.showAdPopUp(true, 1);
  g.ShowInterstitials();
}

void LevelRoadPart::answerTask() {
  if (level::LevelContainer* container = level::runningLevel(shell())) container->funActionTaskCompleted();
}

}  // namespace level_road
