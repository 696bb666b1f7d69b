// The connectivity monitor's handler and the advert loading overlay
// (shell/pause_resume.h).
#include <memory>
#include <string>

#include "level/level_container.h"
#include "platform/services/adverts.h"
#include "platform/services/services.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace shell {

// ---- connectivity ----

void PauseResumePart::onConnection(bool available) {
  GameShell& g = shell();
  if (!available) {
    g.isNetworkFailed = true;
    return;
  }
  if (!g.isNetworkFailed) return;
  // The network is back after a loss: an interstitial that waits without an
  // advert gets a new one.
  if (Environment::current().services->ads().isSupported() && !g.adsFreed && g.interstitial &&
      !g.interstitial->isLoaded()) {
    rt::log::debug("the network is back: a new interstitial advert is asked for");
    g.LoadInterstitials();
  }
  g.isNetworkFailed = false;
}

// ---- the advert loading overlay ----

void PauseResumePart::showAdPopUp(bool showIt, std::int32_t frame) {
  GameShell& g = shell();
  if (!showIt) {
    if (adload) {
      adload->setVisible(false);
      adload->gotoAndStop(kAdLoadHidden);
    }
    return;
  }
  if (frame != kAdLoadWaiting && frame != kAdLoadClosable) {
    rt::log::warn("the advert loading overlay has no shown frame " + std::to_string(frame) + "; it is not shown");
    return;
  }
  bool made = false;
  if (!adload) {
    adload = std::dynamic_pointer_cast<rt::MovieClip>(g.getClass(kAdLoadClass));
    if (!adload) {
      rt::log::warn(std::string("the main movie has no clip class ") + kAdLoadClass +
                    "; the advert loading overlay is not shown");
      return;
    }
    adload->setName("adload");
    adload->addFrameScript(kAdLoadWaiting, [this] { adLoadFrame1Action(); });
    adload->addFrameScript(kAdLoadClosable, [this] { adLoadFrame2Action(); });
    made = true;
  }
  // The topmost child when it is made; it stays where it is afterwards.
  if (!adload->parent()) g.addChild(adload);
  adload->setVisible(true);
  // A new clip already stands on its frame 1, where a go-to runs nothing.
  if (made && adload->currentFrame() == frame) {
    adload->stop();
    if (frame == kAdLoadWaiting) adLoadFrame1Action();
    else adLoadFrame2Action();
    return;
  }
  adload->gotoAndStop(frame);
}

void PauseResumePart::adLoadFrame1Action() {
  if (auto pros = rt::pathAs<rt::MovieClip>(adload, "pros")) pros->gotoAndPlay(1);
}

void PauseResumePart::adLoadFrame2Action() {
  if (auto close = rt::partOf(adload, "btnClose"))
    close->addEventListener(rt::events::press, shell().handler(&PauseResumePart::adloadCloseFun));
}

void PauseResumePart::adloadCloseFun(rt::Event&) {
  GameShell& g = shell();
  if (adload) {
    adload->setVisible(false);
    adload->gotoAndStop(kAdLoadHidden);
  }
  if (!g._isTaskCompletionStage) return;
  g._isTaskCompletionStage = false;
  level::LevelContainer* container = level::runningLevel(g);
  if (!container) return;
  // The task hand-shake's answer: the level marks its achieved task done.
  container->funActionTaskCompleted();
}

}  // namespace shell
