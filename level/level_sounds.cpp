// The level's sounds (music by scene, interface cues, the level's own cues
// and voice lines, each obeying one of the shell's switches at the moment of
// playing), the in-level settings menu's opening and the hint box's reset.
#include <string>
#include <string_view>

#include "level/rgamecontainer1.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/tween/tween_manager.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace level {

namespace {

using Listener = rt::DisplayObject::Listener;

// Level 1's music by the label of its timeline; other labels are silent.
struct Track {
  std::string_view label;
  const char* track;
};
constexpr Track kMusic[] = {
    {"main1", "MsoundBg1"}, {"main2", "MsoundBg1"}, {"main3", "MsoundBg1"},
    {"zoom1", "MsoundBg2"}, {"zoom2", "MsoundBg3"},
};

// The music loops this many times: for as long as the scene shows.
constexpr std::int32_t kMusicLoops = 2147483647;

const char* trackOf(const std::string& label) {
  for (const Track& t : kMusic)
    if (t.label == label) return t.track;
  return nullptr;
}

void silence(plat::SoundChannelRef& channel) {
  if (channel) channel->stop();
}

}  // namespace

void Rgamecontainer1::gamesound() {
  // 1. and 2.
  silence(mySoundChanel);
  if (!gameMc || !parentContainer) return;
  const char* track = trackOf(gameMc->currentLabel());
  if (!track) return;
  // 3. The track is looked up by its bare name, in the level movie first.
  if (!parentContainer->bgsoundon) return;
  mySoundTransform.volume = 1;
  mySoundChanel = shell::playLibrarySound(parentContainer->getClass1(track), kMusicLoops, mySoundTransform.volume);
  if (!mySoundChanel) rt::log::warn(std::string("the level has no music ") + track);
}

void Rgamecontainer1::playsound(const std::string& name) {
  if (!parentContainer || !parentContainer->effctsound) return;
  shell::playLibrarySound(parentContainer->getClass(name), 1, 1);
}

void Rgamecontainer1::playsoundk(const std::string& name) {
  if (!parentContainer) return;
  std::shared_ptr<rt::Referent> sound = parentContainer->getClass1(name + "_1");
  if (!parentContainer->effctsound) return;
  silence(mySoundChanelk);
  mySoundTransformk.volume = 1;
  if (sound) mySoundChanelk = shell::playLibrarySound(sound, 1, mySoundTransformk.volume);
}

void Rgamecontainer1::stopSound() { silence(mySoundChanelk); }

void Rgamecontainer1::playsoundChar(const std::string& name) {
  if (!parentContainer) return;
  std::shared_ptr<rt::Referent> line = parentContainer->getClass1(name + "_1");
  if (!parentContainer->voicesound) {
    soundComplete();
    return;
  }
  silence(mySoundChanelChar);
  if (!line) return;
  silence(mySoundChanel);
  mySoundTransformChar.volume = 1;
  mySoundChanelChar = shell::playLibrarySound(line, 1, mySoundTransformChar.volume);
  if (!mySoundChanelChar) return;
  // Only a line that plays to its end brings the music back.
  mySoundChanelChar->addCompleteListener(plat::SoundChannel::Listener::keyed(this, "voice", [this](plat::SoundChannel&) {
    soundComplete();
    gamesound();
  }));
}

void Rgamecontainer1::soundComplete() {}

void Rgamecontainer1::glowsound() { playsound("Mglowsnd1"); }
void Rgamecontainer1::glowsound1() { playsound("Mglowsnd2"); }
void Rgamecontainer1::locksound() { playsound("lock"); }

void Rgamecontainer1::soundcontrolfun() {
  if (!gameMc) return;
  const std::string label = gameMc->currentLabel();
  auto panel = gameMc->child<rt::DisplayObject>("panell");
  const bool panelShown = panel && panel->visible();
  auto hint = rt::partOf(mcGamePlayUI, "s_hint");
  double volume = 0.3;
  double hintAlpha = 0.5;
  if ((label == "zoom1" || label == "zoom2") && !panelShown) {
    volume = 0.5;
    hintAlpha = 1;
  } else if ((label == "main1" || label == "main2" || label == "main3") && !panelShown) {
    volume = 1;
    hintAlpha = 1;
  }
  if (hint) hint->setAlpha(hintAlpha);
  mySoundTransform.volume = volume;
  if (mySoundChanel) mySoundChanel->setVolume(volume);
}

void Rgamecontainer1::onclickMenu(rt::Event&) {
  // 1. and 2.
  hintnewvar = true;
  GlowVisFalseFun();
  reomvFin = false;
  playsound("Marrowsnd");
  if (!settingMc) return;
  // 3. and 4. The panel slides in with the level's input off.
  settingMc->setY(150);
  enablefalse();
  settingMc->setVisible(true);
  rt::TweenVars vars;
  vars.y = 0;
  vars.ease = rt::Ease::ElasticOut;
  vars.onComplete = [this] { enabletrue(); };
  shell::Environment::current().tweens->to(settingMc, 0.8, std::move(vars));
}

void Rgamecontainer1::onclickMenuSET(rt::Event&) {
  GlowVisFalseFun();
  reomvFin = false;
  playsound("Marrowsnd");
  SupFun();
  if (settingMc) settingMc->setVisible(true);
}

void Rgamecontainer1::mcHintAdd() {
  if (auto panel = std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(gameMc, "hintpanel")); panel) {
    panel->setMouseEnabled(false);
    panel->setMouseChildren(false);
    panel->gotoAndStop(2);
  }
  if (auto box = gameMc ? gameMc->child<rt::MovieClip>("mcHintContainer") : nullptr) {
    box->setVisible(false);
    box->gotoAndStop(1);
  }
}

void Rgamecontainer1::hintfuncom() {
  if (auto close = rt::pathOf(gameMc, "mcHintContainer.but"))
    close->addEventListener(rt::events::press, Listener::method(this, &Rgamecontainer1::hideHint));
  hintCountFun();
}

void Rgamecontainer1::hintCountFun() {
  if (parentContainer && parentContainer->TotalHintCount <= 0) parentContainer->TotalHintCount = 0;
}

void Rgamecontainer1::countValue1() { hintCountFun(); }

void Rgamecontainer1::adsfun(rt::Event&) {
  if (parentContainer) parentContainer->adsFun();
}

void Rgamecontainer1::levelskipfun(rt::Event&) {
  if (parentContainer)
    parentContainer->deductSkiplevelkeys(1, rt::Callback<bool>::method(this, &Rgamecontainer1::level_skipfun));
}

void Rgamecontainer1::level_skipfun(bool paid) {
  if (paid) removel();
}

}  // namespace level
