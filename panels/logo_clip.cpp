/*
 * Ends the logo from a script on one late frame, which silences the sounds and moves the timeline
 * above the clip.
 */
#include "panels/logo_clip.h"

#include "runtime/core/log.h"


#include "platform/sound/sound_system.h"
#include "shell/environment.h"

namespace panels {

LogoClip::LogoClip() { registerOperations(*this, handlers); }

void LogoClip::onContentReady() {
  // With 99 frames the script could never be reached, so it is not attached and a warning is
  // logged.
  if (totalFrames() < kEndFrame) {
    rt::log::warn("the logo clip has " + std::to_string(totalFrames()) + " frames; it needs " +
                  std::to_string(kEndFrame) + " to end the first frame");
    return;
  }
  addFrameScript(kEndFrame, Script::method(this, &LogoClip::logoEnd));
}

void LogoClip::logoEnd() {
  stop();
  if (plat::SoundSystem* sound = shell::Environment::current().sound) sound->stopAll();
  // The shell moves on once, however often the frame is reached again.
  if (ended_) return;
  ended_ = true;
  DisplayObject* top = root();
  // Without a root the direct parent is tried; nothing moves if it is no MovieClip.
  if (!top) top = parent();
  if (auto* shellTimeline = dynamic_cast<rt::MovieClip*>(top)) shellTimeline->gotoAndStop(std::string(kNextLabel));
}

}  // namespace panels
