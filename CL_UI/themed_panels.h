// The level-complete clip, the puzzle frame, the settings panel and the
// solve offer of the themed sets (CL_UI/themed_sets.def). Each sets itself
// up on its frame 1, which runs again whenever the level container takes a
// reused instance through frame 2 back to frame 1; a second set-up wires
// nothing twice.
#pragma once

#include "runtime/display/movie_clip.h"

namespace rt {
class Event;
}

namespace cl_ui {

// `<prefix>level_comp1`: frame 1 stops; from frame 2 it plays to frame 3,
// which stops, asks the running level to stop its sounds, timer and input
// (removel) and sends the level's scene clip gameMc to "cong".
class ThemedLevelComplete : public rt::MovieClip {
 public:
  ThemedLevelComplete();
  void finishLevel();
  static constexpr rt::Handler<ThemedLevelComplete> handlers[] = {
      {"finishLevel", &ThemedLevelComplete::finishLevel}};
};

// `<prefix>puzzle_design`, the full-screen puzzle's frame. Frame 1: stop;
// videobtn's press to funpuzzlevideo; tCoin_txt and thint_txt the gold
// coins; the prices of hint_btn "-5", videobtn "-5" / "-10" and skipbtn
// "-10" / "-20" (from 10 completed levels); the three price holders opaque.
class ThemedPuzzleFrame : public rt::MovieClip {
 public:
  ThemedPuzzleFrame();
  void preparePuzzleFrame();
  static constexpr rt::Handler<ThemedPuzzleFrame> handlers[] = {
      {"preparePuzzleFrame", &ThemedPuzzleFrame::preparePuzzleFrame}};
};

// `<prefix>setting_mc`, the level's settings panel. Frame 1: stop; every
// control's press to its CommonCode handler; the quality switch
// qualitySettingMcf stopped at the frame of the shell's quality code, its
// click to settingssssfff; the switches gbtnMute (music), gbtnMute1
// (effects), gbtnMute2 (voice) at frame 1 when on, else 2, and chk_box at
// frame 2 while paid hints skip their confirmation.
class ThemedSettingsPanel : public rt::MovieClip {
 public:
  ThemedSettingsPanel();
  void prepareSettings();
  // The quality switch's click: frame 1 (MEDIUM) -> 2 LOW, 2 -> 3 HIGH,
  // 3 -> 1 MEDIUM; the shell's quality := the new frame and the quality is
  // applied. Only the field changes: the choice made in a level is not saved.
  void settingssssfff(rt::Event& event);
  // Hides the panel.
  void outMenuClose(rt::Event& event);
  static constexpr rt::Handler<ThemedSettingsPanel> handlers[] = {
      {"prepareSettings", &ThemedSettingsPanel::prepareSettings}};
};

// `<prefix>solveUI`, the solve offer of a window puzzle: n1 hint, n2 skip,
// n3 restart, and the skip's price in txt.txt. Frame 1 stops and registers
// funInStage, which writes the price each time the offer is added to the
// stage: "-10" from 10 completed levels, else "-5".
class ThemedSolveOffer : public rt::MovieClip {
 public:
  ThemedSolveOffer();
  void prepareSolveOffer();
  void funInStage(rt::Event& event);
  static constexpr rt::Handler<ThemedSolveOffer> handlers[] = {
      {"prepareSolveOffer", &ThemedSolveOffer::prepareSolveOffer}};
};

}  // namespace cl_ui
