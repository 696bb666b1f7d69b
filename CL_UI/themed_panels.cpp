/*
 * Sets up four panels on their first frames or when they reach the stage: texts and switch frames
 * come from the shell, presses go to CommonCode. Each method looks the shell up afresh and skips
 * what depends on it when there is none, while stopping and wiring still take place. The settings
 * panel handles one click itself, the quality switch, whose frame number doubles as the shell's
 * quality code. The level-complete clip instead acts on the running level.
 */
#include "CL_UI/themed_panels.h"

#include <utility>

#include "CL_UI/common_code.h"
#include "CL_UI/themed_sets.h"
#include "level/level_container.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "shell/game_shell.h"

namespace cl_ui {

using namespace themed;

ThemedLevelComplete::ThemedLevelComplete() { registerOperations(*this, handlers); }

void ThemedLevelComplete::finishLevel() {
  stop();
  const std::shared_ptr<shell::GameShell> g = shellFor(*this, "the level's end");
  if (!g) return;
  level::LevelContainer* running = level::runningLevel(*g);
  if (!running) {
    rt::log::warn(describe() + ": no level is loaded; the level's end left out");
    return;
  }
  // Comes before the gameMc test, so that a level without a scene clip is still shut down; only
  // the jump to "cong" is then left out.
  running->removel();
  if (!running->gameMc) {
    rt::log::warn(describe() + ": the running level has no scene clip gameMc; it is not sent to \"cong\"");
    return;
  }
  running->gameMc->gotoAndStop(std::string("cong"));
}

ThemedPuzzleFrame::ThemedPuzzleFrame() { registerOperations(*this, handlers); }

void ThemedPuzzleFrame::preparePuzzleFrame() {
  stop();
  wirePress(*this, "videobtn", &CommonCode::funpuzzlevideo);
  const std::shared_ptr<shell::GameShell> g = shellFor(*this, "the coins and the prices");
  if (g) {
    writeNumber(*this, "tCoin_txt", g->NewTotalHintCount);
    writeNumber(*this, "thint_txt", g->NewTotalHintCount);
    // One flag moves both prices together: videobtn from "-5" to "-10" and skipbtn from "-10" to
    // "-20". These are only the texts shown; no coins are taken here.
    const bool higher = higherPrices(*g);
    writeText(*this, "hint_btn.txt.txt", "-5");
    writeText(*this, "videobtn.txt.txt", higher ? "-10" : "-5");
    writeText(*this, "skipbtn.txt.txt", higher ? "-20" : "-10");
  }
  // Runs with or without a shell, so the holders are made opaque even when their prices were not
  // written.
  for (const char* holder : {"hint_btn.txt", "videobtn.txt", "skipbtn.txt"})
    if (auto label = part(*this, holder)) label->setAlpha(1);
}

ThemedSettingsPanel::ThemedSettingsPanel() { registerOperations(*this, handlers); }

void ThemedSettingsPanel::prepareSettings() {
  stop();
  using Press = void (CommonCode::*)(rt::Event&);
  // One row per control, so a new button needs only a row here. The handler decides what a control
  // does, not its name: gHome_btn calls GotoLevels and gLevel_btn calls GotoHome. The cbtn row
  // means the outMenuClose of CommonCode, not the method of the same name in this class.
  const std::pair<const char*, Press> presses[] = {
      {"chk_box", &CommonCode::paneloffmutefun}, {"grate_btn", &CommonCode::funRateUs},
      {"gHome_btn", &CommonCode::GotoLevels},    {"gLevel_btn", &CommonCode::GotoHome},
      {"sharebtn", &CommonCode::gotoshareGame},  {"gskip_btn", &CommonCode::Mlevelskipfun},
      {"gbtnMute", &CommonCode::bgmutefun},      {"gbtnMute1", &CommonCode::effectmutefun},
      {"gbtnMute2", &CommonCode::voicemutefun},  {"Earn_btn", &CommonCode::gotostorefun},
      {"cbtn", &CommonCode::outMenuClose},       {"ResetBtn", &CommonCode::ResetGameFun},
      {"x1", &CommonCode::supportfun1},          {"x2", &CommonCode::supportfun2},
      {"x3", &CommonCode::supportfun3},          {"x4", &CommonCode::supportfun4},
      {"x5", &CommonCode::supportfun5},
  };
  for (const auto& [control, handler] : presses) wirePress(*this, control, handler);
  auto quality = partAs<rt::MovieClip>(*this, "qualitySettingMcf");
  if (quality) {
    quality->stop();
    // Wired before the shell is looked up; settingssssfff makes its own look-up on every click and
    // does nothing without a shell.
    quality->addEventListener(rt::events::click, Listener::method(this, &ThemedSettingsPanel::settingssssfff));
  }
  const std::shared_ptr<shell::GameShell> g = shellFor(*this, "the switches' frames");
  if (!g) return;
  // Puts the switch on the frame of the current quality, from which the next click then counts on.
  if (quality) quality->gotoAndStop(g->quality);
  stopAt(*this, "gbtnMute", g->bgsoundon ? 1 : 2);
  stopAt(*this, "gbtnMute2", g->voicesound ? 1 : 2);
  stopAt(*this, "gbtnMute1", g->effctsound ? 1 : 2);
  // The other way round from the sound switches above: here a set flag gives frame 2, there it
  // gives frame 1.
  stopAt(*this, "chk_box", g->dontshow_hintvar2 ? 2 : 1);
}

void ThemedSettingsPanel::settingssssfff(rt::Event&) {
  auto quality = partAs<rt::MovieClip>(*this, "qualitySettingMcf");
  if (!quality) return;
  const std::shared_ptr<shell::GameShell> g = shellFor(*this, "the quality change");
  if (!g) return;
  // The frame on show, not the shell's field, picks the next step. From frame 3 a click sets
  // quality to 1, returns the switch to frame 1 and calls qualityChangeF. Frame, field and
  // qualityChange call must stay matched in each case, because prepareSettings later restores the
  // frame from the field.
  switch (quality->currentFrame()) {
    case 1:
      g->quality = 2;
      quality->gotoAndStop(2);
      g->qualityChangeS();
      break;
    case 2:
      g->quality = 3;
      quality->gotoAndStop(3);
      g->qualityChangeT();
      break;
    case 3:
      g->quality = 1;
      quality->gotoAndStop(1);
      g->qualityChangeF();
      break;
    // A switch with more than three frames, or on none of these, is left alone and only logged.
    default:
      rt::log::debug(describe() + ": the quality switch is on frame " + std::to_string(quality->currentFrame()) +
                     "; the click changes nothing");
      break;
  }
}

void ThemedSettingsPanel::outMenuClose(rt::Event&) { setVisible(false); }

ThemedSolveOffer::ThemedSolveOffer() { registerOperations(*this, handlers); }

void ThemedSolveOffer::prepareSolveOffer() {
  stop();
  // The price is not written on frame 1 but on each addedToStage event, so an offer shown again
  // after more levels were completed gets the price that holds then.
  addEventListener(rt::events::addedToStage, Listener::method(this, &ThemedSolveOffer::funInStage));
}

void ThemedSolveOffer::funInStage(rt::Event&) {
  const std::shared_ptr<shell::GameShell> g = shellFor(*this, "the skip's price");
  // Without a shell the text keeps its last price.
  if (g) writeText(*this, "txt.txt", higherPrices(*g) ? "-10" : "-5");
}

}  // namespace cl_ui
