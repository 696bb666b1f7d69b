// The level's sounds (music by scene, interface cues, the level's own cues
// and voice lines, each obeying one of the shell's switches at the moment of
// playing), the in-level settings menu's opening and the hint box's reset.
#include <string>
#include <string_view>

#include "level/game_container.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/tween/tween_manager.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace level {

namespace {

using Listener = rt::DisplayObject::Listener;

// The music loops this many times: for as long as the scene shows.
constexpr std::int32_t kMusicLoops = 2147483647;

const SceneMusic* musicOf(std::span<const SceneMusic> music, const std::string& label) {
  for (const SceneMusic& m : music)
    if (m.label == label) return &m;
  return nullptr;
}

void silence(plat::SoundChannelRef& channel) {
  if (channel) channel->stop();
}

}  // namespace

void GameContainer::gamesound() {
  // 1. and 2.
  silence(mySoundChanel);
  if (!gameMc || !parentContainer) return;
  const SceneMusic* scene = musicOf(music(), gameMc->currentLabel());
  if (!scene) return;
  const char* track = scene->track;
  // 3. The track is looked up by its bare name, in the level movie first.
  if (!parentContainer->bgsoundon) return;
  mySoundTransform.volume = 1;
  mySoundChanel = shell::playLibrarySound(parentContainer->getClass1(track), kMusicLoops, mySoundTransform.volume);
  if (!mySoundChanel) rt::log::warn(std::string("the level has no music ") + track);
}

void GameContainer::playsound(const std::string& name) {
  if (!parentContainer || !parentContainer->effctsound) return;
  shell::playLibrarySound(parentContainer->getClass(name), 1, 1);
}

void GameContainer::playsoundk(const std::string& name) {
  if (!parentContainer) return;
  std::shared_ptr<rt::Referent> sound = parentContainer->getClass1(name + "_1");
  if (!parentContainer->effctsound) return;
  silence(mySoundChanelk);
  mySoundTransformk.volume = 1;
  if (sound) mySoundChanelk = shell::playLibrarySound(sound, 1, mySoundTransformk.volume);
}

void GameContainer::stopSound() { silence(mySoundChanelk); }

void GameContainer::playsoundChar(const std::string& name) {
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

void GameContainer::soundComplete() {}

void GameContainer::glowsound() { playsound("Mglowsnd1"); }
void GameContainer::glowsound1() { playsound("Mglowsnd2"); }
void GameContainer::locksound() { playsound("lock"); }

void GameContainer::soundcontrolfun() {
  if (!gameMc) return;
  const std::string label = gameMc->currentLabel();
  auto panel = gameMc->child<rt::DisplayObject>("panell");
  const bool panelShown = panel && panel->visible();
  auto hint = rt::partOf(mcGamePlayUI, "s_hint");
  double volume = 0.3;
  double hintAlpha = 0.5;
  // A scene with music plays it at its own level while no close-up covers it.
  if (const SceneMusic* scene = musicOf(music(), label); scene && !panelShown) {
    volume = scene->volume;
    hintAlpha = 1;
  }
  if (hint) hint->setAlpha(hintAlpha);
  mySoundTransform.volume = volume;
  if (mySoundChanel) mySoundChanel->setVolume(volume);
}

void GameContainer::onclickMenu(rt::Event&) {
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
  tween(settingMc, 0.8, std::move(vars));
}

void GameContainer::onclickMenuSET(rt::Event&) {
  GlowVisFalseFun();
  reomvFin = false;
  playsound("Marrowsnd");
  SupFun();
  if (settingMc) settingMc->setVisible(true);
}

void GameContainer::mcHintAdd() {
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

void GameContainer::hintfuncom() {
  if (auto close = rt::pathOf(gameMc, "mcHintContainer.but"))
    close->addEventListener(rt::events::press, Listener::method(this, &GameContainer::hideHint));
  hintCountFun();
}

void GameContainer::hintCountFun() {
  if (parentContainer && parentContainer->TotalHintCount <= 0) parentContainer->TotalHintCount = 0;
}

void GameContainer::countValue1() { hintCountFun(); }

void GameContainer::adsfun(rt::Event&) {
  if (parentContainer) parentContainer->adsFun();
}

void GameContainer::levelskipfun(rt::Event&) {
  if (parentContainer)
    parentContainer->deductSkiplevelkeys(1, rt::Callback<bool>::method(this, &GameContainer::level_skipfun));
}

void GameContainer::level_skipfun(bool paid) {
  if (paid) removel();
}

}  // namespace level
