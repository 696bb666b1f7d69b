// The pause, the background and the return, and the small operations beside
// them (shell/pause_resume.h).
#include "shell/pause_resume.h"

#include "level/level_container.h"
#include "platform/lifecycle/lifecycle.h"
#include "platform/storage/storage.h"
#include "runtime/core/log.h"
#include "runtime/display/lookup.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/fields.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
#include "shell/transient_fields.h"

namespace shell {

#define DH_PART_CLASS PauseResumePart
#define DH_PART_TABLE "shell/pause_resume_fields.def"
#include "shell/part_fields.inc"

namespace {

// The frames from which the defaults and the record are in place, and from
// which the player is in the menus or a level.
constexpr int kSavingFrame = 3;
constexpr int kMenusFrame = 9;
// The loading page's frame, on which a resume outside a level plays the
// loading sound.
constexpr int kLoadingFrame = 12;

}  // namespace

bool PauseResumePart::levelInPlay() {
  level::LevelContainer* container = level::runningLevel(shell());
  return container && container->inPlay();
}

// ---- pause ----

void PauseResumePart::pauseGame() {
  GameShell& g = shell();
  // 1. The pop-up in the current language (english for an id it has no frame of).
  if (auto popup = g.getChildByName("popupMc1")) {
    popup->setVisible(true);
    if (auto text = rt::pathAs<rt::MovieClip>(popup, "txt")) {
      bool known = false;
      for (const rt::FrameLabel& l : text->labels()) known = known || l.name == g.Language;
      if (known) {
        text->gotoAndStop(g.Language);
      } else {
        rt::log::debug("the pause pop-up has no text in the language '" + g.Language + "'; it shows english");
        text->gotoAndStop(1);
      }
    }
  }
  // 2. and 3.
  g.soundOff();
  _isAppInBackground = true;
  // 4.
  if (g.currentFrame() >= kSavingFrame)
    if (level::LevelContainer* container = level::runningLevel(g)) freezeLevel(*container, true);
  // 5. and 6.
  if (g.currentFrame() >= kSavingFrame) keepSwitches();
  g.soundOff();
}

void PauseResumePart::freezeLevel(level::LevelContainer& container, bool pauseWidget) {
  GameShell& g = shell();
  // The play timer, the pause widget, the level's input.
  container.freeze(pauseWidget);
  if (container.inPlay()) {
    // The level's progress value, and a copy of the list in the record.
    if (g.ssst >= 1 && g.ssst <= g.totalLevels) {
      if (!g.PROGRESS_COUNT) g.PROGRESS_COUNT = rt::makeList();
      const rt::Value pcount(container.progressField("pcount").value_or(rt::Value(0)).toInt());
      g.PROGRESS_COUNT->set(static_cast<std::size_t>(g.ssst), pcount);
      if (g.sharedobj3) {
        const SavedKey& row = savedKeys().at(static_cast<std::size_t>(saved::Key::PROGRESS_COUNT));
        g.sharedobj3->set(std::string(row.key), rt::Value(g.PROGRESS_COUNT->copy()));
      }
    } else {
      rt::log::warn("the running level's number " + std::to_string(g.ssst) +
                    " is no level's; its progress value is not kept");
    }
  }
  // Whether in play or not: the level's state to its band file.
  if (container.sharedobj && container.sharedobj->data) g.storeData1(container.sharedobj->data);
}

void PauseResumePart::keepSwitches() {
  GameShell& g = shell();
  g.keep<saved::Key::bgsoundon>();
  g.keep<saved::Key::effctsound>();
  g.MainStorage();
}

// ---- background and return ----

void PauseResumePart::deActivate(rt::Event&) {
  GameShell& g = shell();
  const Environment& env = Environment::current();
  // 1.
  if (g.currentFrame() >= kMenusFrame) {
    g.soundOff();
    show(g.getChildByName("popupMc1"), false);
    show(g.getChildByName("popupMc"), true);
  }
  // 2.
  _isAppInBackground = true;
  // 3.
  if (g.currentFrame() >= kSavingFrame)
    if (level::LevelContainer* container = level::runningLevel(g)) {
      env.lifecycle->setFrameRate(kBackgroundFrameRate);
      freezeLevel(*container, false);
    }
  // 4. and 5.
  if (g.currentFrame() >= kSavingFrame) keepSwitches();
  g.soundOff();
}

void PauseResumePart::Activate(rt::Event&) {
  GameShell& g = shell();
  const Environment& env = Environment::current();
  // 1.
  env.lifecycle->setFrameRate(kActiveFrameRate);
  env.lifecycle->setLandscape(true);
  // 2. (runningLevel finds no level without the level layer)
  if (level::LevelContainer* container = level::runningLevel(g))
    container->soundComplete();
  // 3. Nothing resumes until the player presses the overlay.
  _isAppInBackground = false;
}

// ---- resume ----

void PauseResumePart::continueFun(rt::Event&) {
  GameShell& g = shell();
  const Environment& env = Environment::current();
  // 1.
  env.lifecycle->setFrameRate(kActiveFrameRate);
  if (g.currentFrame() < kSavingFrame) return;
  // 2.1
  show(g.getChildByName("popupMc"), false);
  show(g.getChildByName("popupMc1"), false);
  g.soundOff();
  g.ClickSound();
  if (level::LevelContainer* container = level::runningLevel(g)) {
    // 2.2 The levels that have voice lines end the one cut off. The
    // container's own `soundplay` flag has no member in the interface.
    if (g.ssst >= 11 && g.ssst <= 30)
      container->soundComplete();
    soundreset();
    UrateusFun();
    g.AdArea();
  } else {
    // 2.3
    if (g.bgsoundon) g.gamesound1();
    if (g.currentFrame() == kLoadingFrame) g.loaderSound();
  }
}

void PauseResumePart::soundreset() {
  GameShell& g = shell();
  if (g.currentFrame() < kSavingFrame) return;
  level::LevelContainer* container = level::runningLevel(g);
  if (container) {
    const std::string label = container->currentLabel();
    // 1. Outside play the level clears its flag itself when play begins.
    container->endPause();
    // 2.
    if (label != "cong" && label != "start" && label != "inst") container->gamesound();
  }
  // 3.
  g.MainStorage();
}

void PauseResumePart::UrateusFun() {
  if (level::LevelContainer* container = level::runningLevel(shell())) container->resumePlay();
}

// ---- small operations ----

void PauseResumePart::CalculatelevelslcountssSpent(std::int32_t k) {
  GameShell& g = shell();
  if (k < 1 || g.ssst < 1 || g.ssst > g.totalLevels) {
    rt::log::warn("silver pick-up " + std::to_string(k) + " of level " + std::to_string(g.ssst) +
                  " is not counted: no such pick-up or level");
    return;
  }
  if (!g.levelslcountss) g.levelslcountss = rt::makeList({rt::Value("")});
  const auto slot = static_cast<std::size_t>(g.ssst);
  const rt::Value was = g.levelslcountss->at(slot);
  g.levelslcountss->set(slot, rt::Value((was.isNumeric() ? was.toInt() : 0) + 1));
  g.keep<saved::Key::levelslcountss>();
}

void PauseResumePart::push_null() {
  if (!Main_gamearr) Main_gamearr = rt::makeList();
  for (int slot = 0; slot < kLevelSlots; ++slot) Main_gamearr->push(rt::Value(""));
}

void PauseResumePart::CrashRecover(rt::Event&) {
  GameShell& g = shell();
  record::ReadResult read = record::read(*Environment::current().storage);
  if (read.outcome != record::ReadOutcome::Decoded || !read.record) {
    rt::log::debug("the save record was not read again: " + read.message);
    return;
  }
  if (!read.record->find("tcoin")) return;
  g.sharedobj3 = read.record;
  g.retriveDatas1();
}

}  // namespace shell
