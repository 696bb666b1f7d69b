/*
 * Runs the intro, the credits roll and the loading clip from scripts on fixed frames. Each first
 * checks that the clip is long enough, then leaves the timing to playback; the loading clip ends
 * by handing over to the shell.
 */
#include "panels/screen_clips.h"

#include <string>

#include "panels/clip_support.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "shell/game_shell.h"

namespace panels {

namespace {

bool hasFrames(const rt::MovieClip& clip, int needed, const char* what) {
  if (clip.totalFrames() >= needed) return true;
  rt::log::warn(std::string(what) + " has " + std::to_string(clip.totalFrames()) + " frames; it needs " +
                std::to_string(needed));
  return false;
}

}  // namespace

// ---- the intro ----

void IntroClip::onContentReady() {
  if (!hasFrames(*this, kLastFrame, "the intro animation")) return;
  // Each script keeps its own copy of the sound field, independent of the loop variable.
  for (const Cue& cue : kCues) addFrameScript(cue.frame, [this, sound = cue.sound] { playCue(*this, sound); });
  addFrameScript(kLastFrame, [this] { stop(); });
}

// ---- the credits roll ----

void CreditsRoll::onContentReady() {
  addFrameScript(1, Script::method(this, &CreditsRoll::atRest));
  // A roll that is too short still rests and closes; only the repeat is left out.
  if (hasFrames(*this, kLastFrame, "the credits roll"))
    addFrameScript(kLastFrame, Script::method(this, &CreditsRoll::nextPass));
}

void CreditsRoll::atRest() {
  stop();
  onClick(*this, "clbtn", Listener::method(this, &CreditsRoll::closecredit));
}

void CreditsRoll::nextPass() {
  stop();
  // The repeat starts on frame 2 because the script of frame 1 would stop the roll.
  gotoAndPlay(2);
}

void CreditsRoll::closecredit(rt::Event&) {
  clickCue(*this);
  setVisible(false);
}

// ---- the loading clip ----

void LoadingClip::onContentReady() {
  if (hasFrames(*this, kLoadFrame, "the loading clip"))
    addFrameScript(kLoadFrame, Script::method(this, &LoadingClip::startLoad));
}

void LoadingClip::startLoad() {
  stop();
  shell::GameShell* hub = hubOf(*this);
  if (!hub) return;
  // A selected mini-game leads to Llod3 whatever the two numbers are. Without one, ssst 4 and
  // offcount 4 run Llod, while ssst 5 runs neither.
  if (hub->ssst <= hub->offcount && !hub->isMiniGameSelect)
    hub->Llod();
  else if (hub->isMiniGameSelect)
    hub->Llod3();
}

}  // namespace panels
