/*
 * Attaches sounds, stops and one delayed shell call to fixed frames of the reward animations. The
 * frame counts are checked in onContentReady before the late frames get their scripts, and from
 * then on playback alone sets the scripts off.
 */
#include "panels/reward_clips.h"

#include <memory>
#include <string>

#include "panels/clip_support.h"
#include "runtime/content/class_registry.h"
#include "runtime/core/log.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace panels {

void RewardBox::onContentReady() {
  // Both cues depend on the later frame: a clip of 22 frames does contain frame 8, yet gets
  // neither sound.
  if (totalFrames() < kFlipFrame) {
    rt::log::warn("the reward box has " + std::to_string(totalFrames()) + " frames; its cues need " +
                  std::to_string(kFlipFrame));
    return;
  }
  addFrameScript(kBlastFrame, [this] { playCue(*this, "boxjumbblast"); });
  addFrameScript(kFlipFrame, [this] { playCue(*this, "rewardpanelflip"); });
}

void SilverKeyReward::onContentReady() {
  addFrameScript(1, [this] { stop(); });
  if (totalFrames() >= kEndFrame) addFrameScript(kEndFrame, Script::method(this, &SilverKeyReward::end));
}

void SilverKeyReward::end() {
  stop();
  rt::EventLoop& loop = *shell::Environment::current().loop;
  // The timeout ends with the clip: a weak hold, as a frame script's.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  loop.setTimeout(owner(loop), kHideDelayMs, [self] {
    // The shell is looked up when the 500 ms are over, so a clip no longer below a shell by then
    // calls nothing.
    if (auto clip = self.lock())
      if (shell::GameShell* hub = hubOf(*clip)) hub->HideRew_pop1();
  });
}

void CoinFlyClip::registerAll(rt::ClassRegistry& registry) {
  for (const Timing& timing : kClasses)
    registry.add(timing.behaviour, rt::ClassKind::Clip,
                 [&timing](const rt::ClassContext&) -> std::shared_ptr<rt::Referent> {
                   return std::make_shared<CoinFlyClip>(timing);
                 });
}

void CoinFlyClip::onContentReady() {
  // Each row has its sound frame before its end frame, so this one check covers both: Symbol24_466
  // needs 30 frames and sounds on 15.
  if (totalFrames() < timing_.endFrame) {
    rt::log::warn(std::string("the coin-fly clip ") + timing_.behaviour + " has " + std::to_string(totalFrames()) +
                  " frames; it needs " + std::to_string(timing_.endFrame));
    return;
  }
  addFrameScript(1, [this] { stop(); });
  addFrameScript(timing_.soundFrame, [this] { playCue(*this, "slivercoin"); });
  addFrameScript(timing_.endFrame, [this] { gotoAndStop(1); });
}

void IdleClip::onContentReady() {
  addFrameScript(1, [this] { stop(); });
}

}  // namespace panels
